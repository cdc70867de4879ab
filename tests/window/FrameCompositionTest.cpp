// The frame reaches the window through the composition's screen quad: at the
// window's own size pixel for pixel, its effects included; drawn smaller,
// stretched over the window without the picture's far edge wrapping round
// onto its near one. The picture has detail of one pixel (lines, a checker)
// and a band of its own colour along each edge. Every effect at every size
// keeps each colour's channels where they are.
#include <cstdlib>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "ShellFixture.h"
#include "platform/window/ScreenCapture.h"
#include "support/Screenshot.h"
#include "support/WaitUntil.h"

namespace frame_composition_test {

using namespace plat;
using shell_test::ShellTest;

namespace {

constexpr int kWidth = 800, kHeight = 600;

// Each edge's colour on channels the opposite edge lacks.
constexpr uint32_t kLeft = 0x00C000, kTop = 0x00C000, kRight = 0xC000C0, kBottom = 0xC000C0;
constexpr uint32_t kDetail = 0xFFFFFF;

// The picture, in the window's pixels (the frame's at the full size): black,
// the edge bands `edge` pixels wide (the top and bottom ones over the
// corners), lines of one pixel every 16 and, over them, a one-pixel checker
// in the middle. Nothing but black lies within 100 pixels of the bands, so the zoom
// blur's enlarged copies carry no colour of their own onto the edges.
struct Picture {
  int edge = 1;

  uint32_t At(int x, int y) const {
    if (y < edge) return kTop;
    if (y >= kHeight - edge) return kBottom;
    if (x < edge) return kLeft;
    if (x >= kWidth - edge) return kRight;
    if (x >= 368 && x < 432 && y >= 268 && y < 332 && (x + y) % 2 == 0) return kDetail;
    if (x >= 100 && x < 700 && y >= 100 && y < 500 && (x % 16 == 8 || y % 16 == 8)) return kDetail;
    return 0;
  }

  // Drawn with clears of viewports: no texture or filter of its own.
  void Draw(IDirect3DDevice9& device) const {
    D3DVIEWPORT9 whole;
    device.GetViewport(&whole);
    const auto fill = [&](int x, int y, int w, int h, uint32_t rgb) {
      D3DVIEWPORT9 part = whole;
      part.X = static_cast<DWORD>(x);
      part.Y = static_cast<DWORD>(y);
      part.Width = static_cast<DWORD>(w);
      part.Height = static_cast<DWORD>(h);
      device.SetViewport(&part);
      device.Clear(0, nullptr, D3DCLEAR_TARGET, 0xFF000000u | rgb, 1.0f, 0);
    };
    fill(0, 0, kWidth, kHeight, 0);
    fill(0, 0, edge, kHeight, kLeft);
    fill(kWidth - edge, 0, edge, kHeight, kRight);
    fill(0, 0, kWidth, edge, kTop);
    fill(0, kHeight - edge, kWidth, edge, kBottom);
    for (int x = 104; x < 700; x += 16) fill(x, 100, 1, 400, kDetail);
    for (int y = 104; y < 500; y += 16) fill(100, y, 600, 1, kDetail);
    for (int y = 268; y < 332; ++y) {
      for (int x = 368 + y % 2; x < 432; x += 2) fill(x, y, 1, 1, kDetail);
    }
    device.SetViewport(&whole);
  }
};

class PictureUser : public zet::CzetUserApplicationBase {
 public:
  int Update(const zet::CzetDxInput*) override {
    if (zet::GetDevice() != nullptr) picture.Draw(*zet::GetDevice());
    return 1;
  }
  Picture picture;
};

int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }

std::string Hex(uint32_t c) {
  std::ostringstream s;
  s << std::hex << (c & 0xFFFFFFu);
  return s.str();
}

// Every pixel that differs from the picture (the first few named); empty
// when the pixels are the picture's, one for one.
std::string PixelsApart(const std::vector<uint32_t>& pixels, const Picture& picture) {
  if (pixels.size() != static_cast<size_t>(kWidth) * kHeight) return "no picture of 800 x 600";
  std::ostringstream fault;
  int apart = 0;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const uint32_t got = pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] & 0xFFFFFFu;
      if (got == picture.At(x, y)) continue;
      if (apart++ < 6) fault << "(" << x << ", " << y << ") " << Hex(got) << " for " << Hex(picture.At(x, y)) << "; ";
    }
  }
  if (apart > 0) fault << apart << " pixels apart";
  return fault.str();
}

// The outermost column or row of each side, away from the corners: no
// channel of the opposite edge's colour (a filter that wraps round mixes it
// in) and, when `own`, the edge's own colour (to the rounding of a blend).
std::string EdgeFault(const std::vector<uint32_t>& pixels, bool own) {
  if (pixels.size() != static_cast<size_t>(kWidth) * kHeight) return "no picture of 800 x 600";
  struct Side {
    const char* name;
    bool column;
    int at;
    uint32_t own;
    int foreignShift[2];  // channels of the opposite edge, -1 for none
  };
  const Side sides[] = {{"left", true, 0, kLeft, {16, 0}},
                        {"right", true, kWidth - 1, kRight, {8, -1}},
                        {"top", false, 0, kTop, {16, 0}},
                        {"bottom", false, kHeight - 1, kBottom, {8, -1}}};
  constexpr int kCorner = 16;
  std::ostringstream fault;
  for (const Side& s : sides) {
    int wrong = 0;
    const int length = s.column ? kHeight : kWidth;
    for (int i = kCorner; i < length - kCorner; ++i) {
      const int x = s.column ? s.at : i, y = s.column ? i : s.at;
      const uint32_t got = pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] & 0xFFFFFFu;
      bool bad = false;
      for (int shift : {16, 8, 0}) bad = bad || (own && std::abs(Channel(got, shift) - Channel(s.own, shift)) > 2);
      for (int shift : s.foreignShift) bad = bad || (shift >= 0 && Channel(got, shift) > 2);
      if (bad && wrong++ == 0) fault << s.name << " edge at (" << x << ", " << y << ") " << Hex(got) << "; ";
    }
    if (wrong > 0) fault << s.name << ": " << wrong << " pixels; ";
  }
  return fault.str();
}

class FrameComposition : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    zet::GetGameHooks().createUserApplication = [this] { return user_; };
  }
  std::vector<uint32_t> BackBuffer(zet::CzetApplication& app) {
    std::vector<uint32_t> pixels;
    uint32_t w = 0, h = 0;
    if (!ReadSurfacePixels(app.canvas->backBufferSurface, pixels, w, h) || w != kWidth || h != kHeight) pixels.clear();
    return pixels;
  }
  static void Effects(zet::CzetApplication& app, float crossFade, float zoomBlur, float afterimage, int hold) {
    app.canvas->crossFade = crossFade;
    app.canvas->zoomBlur = zoomBlur;
    app.canvas->afterimage = afterimage;
    app.canvas->holdFades = hold;
  }

  std::shared_ptr<PictureUser> user_ = std::make_shared<PictureUser>();
};

enum class Effect { kNone, kCrossFade, kZoomBlur, kAfterimage };

// Each case's last frame of a few, with the effect held. The plain frame and
// a cross-fade shown whole are the picture itself; the zoom blur blends on
// purpose and the afterimage lays the frame over the last one, but neither
// brings the far edge round.
TEST_F(FrameComposition, FramesReachTheBackBufferWholeAndWithoutWrappedEdges) {
  struct Case {
    int scale;
    Effect effect;
  };
  const Case cases[] = {{100, Effect::kNone},     {100, Effect::kCrossFade}, {100, Effect::kZoomBlur},
                        {100, Effect::kAfterimage}, {50, Effect::kNone},     {75, Effect::kCrossFade},
                        {50, Effect::kZoomBlur},  {60, Effect::kAfterimage}};
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  ASSERT_EQ(app.canvas->tripleBuffer, 1);
  for (const Case& c : cases) {
    SCOPED_TRACE("RENDER_SCALE " + std::to_string(c.scale) + ", effect " + std::to_string(static_cast<int>(c.effect)));
    SetSetting(c.scale, SystemSetting::kRenderScale);
    // Bands wide enough to keep a pixel of the frame drawn smaller.
    user_->picture.edge = c.scale == 100 ? 1 : 8;
    Effects(app, c.effect == Effect::kCrossFade ? 1.0f : 0.0f, c.effect == Effect::kZoomBlur ? 3.0f : 1.0f,
            c.effect == Effect::kAfterimage ? 3.0f : 0.0f, 1);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(app.Frame(), 1);
    ASSERT_EQ(app.canvas->frameWidth, static_cast<uint32_t>(8 * c.scale));
    const std::vector<uint32_t> pixels = BackBuffer(app);
    const bool whole = c.effect == Effect::kNone || c.effect == Effect::kCrossFade;
    if (c.scale == 100 && whole) {
      EXPECT_EQ(PixelsApart(pixels, user_->picture), "");
    }
    EXPECT_EQ(EdgeFault(pixels, whole), "");
    Effects(app, 0.0f, 1.0f, 0.0f, 0);
  }
}

// Under "auto" the frame's size changes with the load, a cross-fade's
// capture keeps the size it was taken at, and the texture keeps whatever
// larger pictures it held before outside the part drawn: a capture at half
// the size fading over a frame at 60 % brings none of it in.
TEST_F(FrameComposition, ACrossFadeCapturedAtAnotherSizeBringsInNoOtherEdge) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  user_->picture.edge = 8;
  for (int scale : {100, 50}) {
    SetSetting(scale, SystemSetting::kRenderScale);
    Effects(app, 1.0f, 1.0f, 0.0f, 0);
    ASSERT_EQ(app.Frame(), 1);
  }
  SetSetting(60, SystemSetting::kRenderScale);
  for (int i = 0; i < 3; ++i) {
    ASSERT_EQ(app.Frame(), 1);
    ASSERT_EQ(app.canvas->frameWidth, 480u);
    ASSERT_EQ(app.canvas->crossFadeWidth, 400u);
    EXPECT_EQ(EdgeFault(BackBuffer(app), true), "") << "frame " << i;
  }
}

// Three bands of saturated colour, each with its channels in another order:
// a frame whose red and blue change places, or whose channels shift, shows
// another colour in every band.
constexpr uint32_t kBands[3] = {0xFF0000, 0xE06020, 0x0000FF};

// The middle of each band (clear of the bands' borders by more than the
// zoom blur's enlargement moves them) against its colour, channel by
// channel; empty when every pixel there has the band's colour.
std::string BandFault(const std::vector<uint32_t>& pixels) {
  if (pixels.size() != static_cast<size_t>(kWidth) * kHeight) return "no picture of 800 x 600";
  std::ostringstream fault;
  for (int i = 0; i < 3; ++i) {
    const int centre = kWidth * (2 * i + 1) / 6;
    int wrong = 0;
    for (int y = 40; y < kHeight - 40; y += 4) {
      for (int x = centre - 40; x <= centre + 40; x += 4) {
        const uint32_t got = pixels[static_cast<size_t>(y) * kWidth + static_cast<size_t>(x)] & 0xFFFFFFu;
        bool bad = false;
        for (int shift : {16, 8, 0}) bad = bad || std::abs(Channel(got, shift) - Channel(kBands[i], shift)) > 3;
        if (bad && wrong++ == 0) fault << "(" << x << ", " << y << ") " << Hex(got) << " for " << Hex(kBands[i]) << "; ";
      }
    }
    if (wrong > 0) fault << "band " << i << ": " << wrong << " pixels; ";
  }
  return fault.str();
}

// Every effect keeps each colour's channels where they are, at every size
// the frame is drawn at ("auto" driven smaller by slow frames as a software
// renderer's would be): red stays red and blue stays blue. (A software
// renderer's fast path swapped the two in every blended quad over a frame
// drawn smaller, and the pictures of the other tests are white, green and
// magenta, which a swap leaves as they are.)
TEST_F(FrameComposition, EffectsKeepEveryColoursChannels) {
  auto bands = std::make_shared<shell_test::ColourCells>(3, 1, std::vector<uint32_t>(std::begin(kBands), std::end(kBands)));
  zet::GetGameHooks().createUserApplication = [bands] { return bands; };
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  ASSERT_EQ(app.canvas->tripleBuffer, 1);
  const char* const names[] = {"none", "cross-fade", "zoom blur", "afterimage"};
  constexpr int kAuto = 0;
  for (int scale : {100, 75, 50, kAuto}) {
    SetSetting(scale, SystemSetting::kRenderScale);
    if (scale == kAuto) {
      // Three frames of 30 ms take "auto" down to about two thirds.
      ASSERT_EQ(app.Frame(), 1);
      for (int i = 0; i < 3; ++i) app.canvas->renderScale.FrameDrawn(30.0);
    }
    for (Effect effect : {Effect::kNone, Effect::kCrossFade, Effect::kZoomBlur, Effect::kAfterimage}) {
      SCOPED_TRACE(std::string("RENDER_SCALE ") + (scale == kAuto ? "auto" : std::to_string(scale)) + ", effect " +
                   names[static_cast<int>(effect)]);
      Effects(app, effect == Effect::kCrossFade ? 1.0f : 0.0f, effect == Effect::kZoomBlur ? 3.0f : 1.0f,
              effect == Effect::kAfterimage ? 3.0f : 0.0f, 1);
      for (int i = 0; i < 3; ++i) ASSERT_EQ(app.Frame(), 1);
      if (scale != kAuto || app.canvas->device->RasterizesInSoftware()) {
        ASSERT_EQ(app.canvas->frameWidth < static_cast<uint32_t>(kWidth), scale != 100);
      }
      EXPECT_EQ(BandFault(BackBuffer(app)), "") << "drawn " << app.canvas->frameWidth << " wide";
      Effects(app, 0.0f, 1.0f, 0.0f, 0);
    }
  }
}

// What the screen shows over the window: the frame composed at the window's
// own size, pixel for pixel.
TEST_F(FrameComposition, TheScreenShowsAFrameAtTheWindowsSizePixelForPixel) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  constexpr const char* kTitle = "KORVANTH Second ver1.03";
  std::string fault = "no window on the screen";
  std::vector<uint32_t> pixels;
  int x = 0, y = 0, w = 0, h = 0;
  const bool shown = testing_support::WaitUntil([&] {
    MSG m;
    while (PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&m);
    if (app.Frame() != 1) return false;
    if (!WindowOnScreen(kTitle, x, y, w, h) || w != kWidth || h != kHeight || !CaptureScreen(x, y, w, h, pixels)) {
      return false;
    }
    fault = PixelsApart(pixels, user_->picture);
    return fault.empty();
  });
  if (!shown && !pixels.empty()) {
    const auto shot = testing_support::FailureScreenshot();
    testing_support::SavePpm(shot, pixels, w, h);
    fault += " (screen in " + shot.string() + ")";
  }
  EXPECT_TRUE(shown) << fault;
}

}  // namespace

}  // namespace frame_composition_test
