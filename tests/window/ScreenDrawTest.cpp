// Frames drawn through the render queues and the composition, read back
// from the back buffer.
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "ShellFixture.h"
#include "engine/render/DrawSink.h"
#include "engine/render/Render2DObject.h"
#include "engine/render/RenderBillboard.h"
#include "engine/render/RenderManager.h"
#include "engine/texture/Texture.h"
#include "support/DataTree.h"

namespace screen_draw_test {

using namespace plat;
using shell_test::ShellTest;

namespace {

// Runs a draw callback in every update, after clearing the frame.
class DrawingUser : public zet::CzetUserApplicationBase {
 public:
  int Update(const zet::CzetDxInput*) override {
    if (zet::GetDevice() != nullptr) zet::GetDevice()->Clear(0, nullptr, D3DCLEAR_TARGET, background, 1.0f, 0);
    if (draw) draw();
    return 1;
  }
  std::function<void()> draw;
  D3DCOLOR background = 0xFF000000u;
};

class ScreenDraw : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    drawing_ = std::make_shared<DrawingUser>();
    zet::GetGameHooks().createUserApplication = [this] { return drawing_; };
  }
  void TearDown() override {
    slot_.textures.fill(nullptr);
    textures_.clear();
    ShellTest::TearDown();
  }
  // Settings written where the start reads them.
  void WriteScreenSettings(int width, int height, int tripleBuffer) {
    SetSetting(width, SystemSetting::kScreenWidth);
    SetSetting(height, SystemSetting::kScreenHeight);
    SetSetting(tripleBuffer, SystemSetting::kTripleBuffer);
    const std::string folder = folder_.appData() + "/ORBAL VENTE/KORVANTH Second";
    CreateFolder(folder_.appData() + "/ORBAL VENTE");
    CreateFolder(folder);
    WriteSettings(folder + "/KorvanthSecond.ini");
  }
  // A managed texture of one colour cut into cells, in texture slot i of slot_.
  zet::CzetTexture& SolidTexture(size_t i, uint32_t colour, uint32_t size, int cellWidth, int cellHeight) {
    return PaintedTexture(i, size, cellWidth, cellHeight, [colour](uint32_t, uint32_t) { return colour; });
  }
  // The same with the colour of each texel (x, y).
  zet::CzetTexture& PaintedTexture(size_t i, uint32_t size, int cellWidth, int cellHeight,
                                   const std::function<uint32_t(uint32_t, uint32_t)>& texel) {
    auto t = std::make_unique<zet::CzetTexture>();
    zet::GetDevice()->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &t->texture);
    D3DLOCKED_RECT locked{};
    t->texture->LockRect(0, &locked, 0);
    for (uint32_t y = 0; y < size; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(locked.pBits) + y * locked.Pitch);
      for (uint32_t x = 0; x < size; ++x) row[x] = texel(x, y);
    }
    t->texture->UnlockRect(0);
    zet::CutPatternGrid(size, size, cellWidth, cellHeight, 64, t->cells);
    t->loaded = 1;
    slot_.textures[i] = t.get();
    textures_.push_back(std::move(t));
    return *textures_.back();
  }
  void Sprite(float x, float y, int blendMode, size_t texture = 0, int anchor = 0, float z = 0.0f) {
    zet::SpriteDrawBlock b;
    b.x = x;
    b.y = y;
    b.z = z;
    b.blendMode = blendMode;
    b.textureIndex = static_cast<int32_t>(texture);
    b.anchor = anchor;
    slot_.Draw(b);
  }
  // One frame; the back buffer is read again at the next Pixel.
  void Frame(zet::CzetApplication& app) {
    app.Frame();
    stale_ = true;
  }
  uint32_t Pixel(int x, int y) {
    if (stale_) {
      shot_.clear();
      if (!ReadSurfacePixels(app_->canvas->backBufferSurface, shot_, shotWidth_, shotHeight_)) shot_.clear();
      stale_ = false;
    }
    if (shot_.empty() || x < 0 || y < 0 || static_cast<uint32_t>(x) >= shotWidth_ ||
        static_cast<uint32_t>(y) >= shotHeight_) {
      return 0xDEADBEEF;
    }
    return shot_[static_cast<size_t>(y) * shotWidth_ + static_cast<size_t>(x)] | 0xFF000000u;
  }
  static int Channel(uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); }
  static void ExpectNear(uint32_t actual, uint32_t expected, int tolerance, const std::string& what) {
    for (int shift : {16, 8, 0}) {
      EXPECT_NEAR(Channel(actual, shift), Channel(expected, shift), tolerance)
          << what << std::hex << ": 0x" << actual << " vs 0x" << expected;
    }
  }

  std::shared_ptr<DrawingUser> drawing_;
  zet::CzetRender2DObject slot_;
  std::vector<std::unique_ptr<zet::CzetTexture>> textures_;
  std::vector<uint32_t> shot_;
  uint32_t shotWidth_ = 0, shotHeight_ = 0;
  bool stale_ = true;
};

TEST_F(ScreenDraw, DebugTextShowsTheVersion) {
  const std::string font = "system/system_font.png";
  CreateFolder(folder_.program() + "system");
  testing_support::WriteBytes(folder_.program() + font,
                              testing_support::ReadBytes(testing_support::GeneratedDataTree() + font));
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  ASSERT_NE(app.debugText, nullptr);
  drawing_->draw = [&app] { zet::DrawDebugText("ver1.03", app.debugText.get(), 48, 552); };
  Frame(app);
  int lit = 0, stray = 0;
  for (int y = 540; y < 580; ++y) {
    for (int x = 30; x < 160; ++x) {
      const bool inside = x >= 48 && x < 48 + 7 * 14 && y >= 552 && y < 568;
      const bool bright = Channel(Pixel(x, y), 8) > 128;
      lit += inside && bright;
      stray += !inside && bright;
    }
  }
  EXPECT_GT(lit, 40);
  EXPECT_EQ(stray, 0);
}

TEST_F(ScreenDraw, SpritesLandOnTheLayoutAtBothScreenSizes) {
  struct Case {
    int width, height;
    int left, right, bottom;  // back-buffer pixels of layout x 0, x 800 and y 600
  };
  for (const Case& c : {Case{800, 600, 0, 800, 600}, Case{1280, 720, 160, 1120, 720}}) {
    WriteScreenSettings(c.width, c.height, 1);
    zet::CzetApplication& app = Start();
    ASSERT_EQ(app.ready, 1);
    SolidTexture(0, 0xFFFF0000u, 32, 16, 16);
    drawing_->draw = [this] {
      Sprite(0, 0, 1);
      Sprite(800 - 16, 600 - 16, 1);
    };
    Frame(app);
    const std::string what = std::to_string(c.width) + " x " + std::to_string(c.height);
    ExpectNear(Pixel(c.left + 2, 2), 0xFFFF0000u, 8, what + " top-left inside");
    if (c.left > 0) ExpectNear(Pixel(c.left - 3, 2), 0xFF000000u, 8, what + " left of the layout");
    ExpectNear(Pixel(c.right - 3, c.bottom - 3), 0xFFFF0000u, 8, what + " bottom-right inside");
    if (c.right < c.width) ExpectNear(Pixel(c.right + 2, c.bottom - 3), 0xFF000000u, 8, what + " right of the layout");
    app_.reset();
    zet::gApplication = nullptr;
    slot_.textures.fill(nullptr);
    textures_.clear();
  }
}

TEST_F(ScreenDraw, FourBillboardKindsFaceTheCamera) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  zet::CzetTexture& green = SolidTexture(0, 0xFF00FF00u, 64, 64, 64);
  zet::SetCamera(0, 0, -10, 0, 0, 0, 0, 1, 0);
  drawing_->draw = [&green] {
    // One quad per kind, left to right, each about one unit across.
    const float xs[5] = {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f};
    for (int form = 0; form <= 4; ++form) {
      zet::BillboardDrawBlock b;
      b.texture = &green;
      b.fog = 0;
      b.x = xs[form];
      b.quadScale = 1.0f;
      const float corners[4][3] = {{-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}};
      for (int i = 0; i < 4; ++i) {
        b.corners[i][0] = corners[i][0] + (form == 2 || form == 3 ? xs[form] : 0.0f);
        b.corners[i][1] = corners[i][1];
        b.corners[i][2] = corners[i][2];
      }
      plat::MatrixTranslation(&b.world, xs[form], 0, 0);
      if (form == 3) plat::MatrixIdentity(&b.world);
      zet::GetDrawSink().DrawBillboard(static_cast<zet::BillboardForm>(form), b);
    }
  };
  Frame(app);
  int x = 0, y = 0;
  for (float wx : {-3.0f, -1.5f, 0.0f, 1.5f, 3.0f}) {
    zet::ProjectToScreen({wx, 0.0f, 0.0f}, &x, &y);
    ExpectNear(Pixel(x, y), 0xFF00FF00u, 8, "billboard at " + std::to_string(wx));
  }
}

// A billboard is cut down to the part of its cell that is not transparent:
// the picture is the one the whole quad draws. The same pattern with a
// margin of alpha 0 (cut) and of alpha 1, black (not cut, and all but
// invisible), facing the camera, rolled, and tilted in depth.
TEST_F(ScreenDraw, BillboardsCutToTheirOpaqueTexelsDrawTheSamePicture) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  const auto pattern = [](uint32_t margin) {
    return [margin](uint32_t x, uint32_t y) {
      if (x < 20 || x >= 44 || y < 12 || y >= 40) return margin;
      return 0xFF000000u | (x * 10) << 16 | (y * 6) << 8 | 0x40u;
    };
  };
  zet::CzetTexture& cut = PaintedTexture(0, 64, 64, 64, pattern(0x00000000u));
  zet::CzetTexture& whole = PaintedTexture(1, 64, 64, 64, pattern(0x01000000u));
  zet::SetCamera(0, 0, -10, 0, 0, 0, 0, 1, 0);
  drawing_->background = 0xFF404040u;
  const auto picture = [&](zet::CzetTexture& texture, int blendMode) {
    drawing_->draw = [&texture, blendMode] {
      zet::BillboardDrawBlock b;
      b.texture = &texture;
      b.fog = 0;
      b.blendMode = blendMode;
      b.x = -2.5f;
      b.scaleX = b.scaleY = 3.0f;
      zet::GetDrawSink().DrawBillboard(zet::BillboardForm::kFacing, b);
      b.x = 0.5f;
      b.roll = 0.3f;
      zet::GetDrawSink().DrawBillboard(zet::BillboardForm::kFacing, b);
      const float corners[4][3] = {{1.5f, 2, 2}, {4.5f, 2, -1}, {4.5f, -1, -1}, {1.5f, -1, 2}};
      for (int i = 0; i < 4; ++i)
        for (int k = 0; k < 3; ++k) b.corners[i][k] = corners[i][k];
      zet::GetDrawSink().DrawBillboard(zet::BillboardForm::kRotated, b);
    };
    // The second frame: the first draws with the generic program.
    Frame(app);
    Frame(app);
    Pixel(0, 0);
    return shot_;
  };
  for (int mode : {zet::kBlendAlpha, zet::kBlendAdd}) {
    const std::vector<uint32_t> a = picture(cut, mode), b = picture(whole, mode);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    int lit = 0, apart = 0;
    for (size_t i = 0; i < a.size(); ++i) {
      lit += (a[i] & 0xFFFFFFu) != 0x404040u;
      for (int shift : {16, 8, 0}) apart += std::abs(Channel(a[i], shift) - Channel(b[i], shift)) > 2;
    }
    EXPECT_GT(lit, 3000) << "mode " << mode;
    EXPECT_EQ(apart, 0) << "mode " << mode;
  }
}

// Every mode over a grey background with a half-transparent orange texture.
TEST_F(ScreenDraw, BlendModesOverAKnownBackground) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  drawing_->background = 0xFF404040u;
  SolidTexture(0, 0x80FF8000u, 32, 32, 32);
  SolidTexture(1, 0x00FFFFFFu, 32, 32, 32);  // alpha 0: never drawn
  drawing_->draw = [this] {
    for (int m = 1; m <= 18; ++m) Sprite(static_cast<float>(40 * m), 100, m);
    Sprite(40, 200, 1, 1);
    Sprite(80, 200, 3, 1);
  };
  Frame(app);
  struct Expect {
    int mode;
    uint32_t colour;
  };
  // Background 0x40 grey; source (0xFF, 0x80, 0x00) at alpha 0x80; the
  // texture factor of a sprite is 0, so modes 6 and 17 add nothing.
  const Expect expects[] = {
      {1, 0xFFFF8000u},   // opaque
      {2, 0xFFA06020u},   // source x alpha + background x (1 - alpha)
      {3, 0xFFC08040u},   // background + source x alpha
      {5, 0xFF402000u},   // background x source
      {6, 0xFFFF8000u},   // source + texture factor, opaque
      {12, 0xFFFFA040u},  // source + background x (1 - source)
      {14, 0xFFFF6040u},  // source x source + background x (1 - source)
      {18, 0xFF002040u},  // background x (1 - source), reverse subtract
  };
  for (const Expect& e : expects) {
    ExpectNear(Pixel(40 * e.mode + 16, 116), e.colour, 6, "mode " + std::to_string(e.mode));
  }
  ExpectNear(Pixel(56, 216), 0xFF404040u, 2, "alpha 0 opaque");
  ExpectNear(Pixel(96, 216), 0xFF404040u, 2, "alpha 0 additive");
}

// A billboard in fog over a grey background, half-transparent orange, in
// each mode. The blends that light the screen by their colour (added,
// screened, colour as its own coverage, subtracted) fade to black in fog,
// to nothing, instead of to the fog's colour, which would lay the fog over
// every texel the alpha test keeps; the others take the fog's colour.
TEST_F(ScreenDraw, FogFadesTheBlendsThatLightByTheirColourToNothing) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  drawing_->background = 0xFF404040u;
  zet::CzetTexture& orange = SolidTexture(0, 0x80FF8000u, 32, 32, 32);
  zet::SetCamera(0, 0, -10, 0, 0, 0, 0, 1, 0);
  struct Case {
    int mode;
    float fogStart, fogEnd;  // the billboard stands 10 from the eye
    uint32_t colour;
  };
  // Fog (0x20, 0x80, 0xC0); source (0xFF, 0x80, 0x00) at alpha 0x80.
  constexpr float kAll = 1.0f, kHalf = 5.0f;
  const Case cases[] = {
      {zet::kBlendOpaque, kAll, 2.0f, 0xFF2080C0u},        // the fog
      {zet::kBlendAlpha, kAll, 2.0f, 0xFF306080u},         // the fog at alpha 0x80
      {zet::kBlendMultiply, kAll, 2.0f, 0xFF082030u},      // background x fog
      {zet::kBlendAdd, kAll, 2.0f, 0xFF404040u},           // nothing
      {zet::kBlendAddNoDepth, kAll, 2.0f, 0xFF404040u},
      {zet::kBlendAddAlt, kAll, 2.0f, 0xFF404040u},
      {zet::kBlendScreen, kAll, 2.0f, 0xFF404040u},
      {zet::kBlendScreenNoDepth, kAll, 2.0f, 0xFF404040u},
      {zet::kBlendColourKey, kAll, 2.0f, 0xFF404040u},
      {zet::kBlendColourKeyNoDepth, kAll, 2.0f, 0xFF404040u},
      {zet::kBlendSubtract, kAll, 2.0f, 0xFF404040u},
      {zet::kBlendAdd, kHalf, 15.0f, 0xFF806040u},         // background + half the source x alpha
      {zet::kBlendScreen, kHalf, 15.0f, 0xFFA07040u},      // half the source, screened
      {zet::kBlendAlpha, kHalf, 15.0f, 0xFF686050u},       // half fogged, at alpha 0x80
  };
  for (const Case& c : cases) {
    drawing_->draw = [&orange, &c] {
      zet::FogSettings& fog = *zet::GetRenderManager()->cache.fog;
      fog.SetColour(0xFF2080C0u);
      fog.SetRange(c.fogStart, c.fogEnd);
      zet::BillboardDrawBlock b;
      b.texture = &orange;
      b.fog = 1;
      b.blendMode = c.mode;
      b.scaleX = b.scaleY = 3.0f;
      zet::GetDrawSink().DrawBillboard(zet::BillboardForm::kFacing, b);
    };
    // The second frame: the first draws with the generic program.
    Frame(app);
    Frame(app);
    int x = 0, y = 0;
    zet::ProjectToScreen({0.0f, 0.0f, 0.0f}, &x, &y);
    ExpectNear(Pixel(x, y), c.colour, 6,
               "mode " + std::to_string(c.mode) + (c.fogStart == kAll ? ", all fog" : ", half fog"));
  }
}

// The frame's centre after each of n frames, with a white sprite in the first
// frame only and black after; crossFade starts at 1.0 in the first frame.
TEST_F(ScreenDraw, CrossFadeFadesTheCaptureOutOver31Frames) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  SolidTexture(0, 0xFFFFFFFFu, 64, 64, 64);
  int frame = 0;
  drawing_->draw = [this, &frame] {
    if (frame == 0) Sprite(400, 300, 1, 0, 1);
  };
  app.canvas->crossFade = 1.0f;
  std::vector<int> levels;
  for (frame = 0; frame < 32; ++frame) {
    Frame(app);
    levels.push_back(Channel(Pixel(400, 300), 16));
  }
  // Frame 0 shows the capture fully; frame k at the level after k decays.
  EXPECT_NEAR(levels[0], 255, 2);
  EXPECT_NEAR(levels[1], 246, 3);
  EXPECT_NEAR(levels[2], 238, 3);
  EXPECT_NEAR(levels[29], 8, 3);
  EXPECT_NEAR(levels[30], 0, 2);
  EXPECT_NEAR(levels[31], 0, 2);
  for (size_t i = 1; i < levels.size(); ++i) EXPECT_LE(levels[i], levels[i - 1]) << i;

  // Held, the level stays.
  app.canvas->crossFade = 0.5f;
  app.canvas->holdFades = 1;
  Frame(app);
  const int held = Channel(Pixel(400, 300), 16);
  for (int i = 0; i < 5; ++i) Frame(app);
  EXPECT_EQ(Channel(Pixel(400, 300), 16), held);
  EXPECT_FLOAT_EQ(app.canvas->crossFade, 0.5f);
}

TEST_F(ScreenDraw, ZoomBlurLaysTwoEnlargedCopies) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  // A white block right of the centre; the enlarged copies push it outward.
  SolidTexture(0, 0xFFFFFFFFu, 64, 64, 64);
  drawing_->draw = [this] { Sprite(500, 268, 1); };
  app.canvas->zoomBlur = 3.0f;
  Frame(app);
  // Just past the block's right edge (x 564): the 1.125 copy reaches 584,
  // the 1.25 copy 605, each at alpha 64.
  const int one = Channel(Pixel(575, 300), 16), two = Channel(Pixel(595, 300), 16), none = Channel(Pixel(620, 300), 16);
  EXPECT_NEAR(one, 255 * 64 / 255 + (255 - 64) * 64 / 255, 8);  // both copies
  EXPECT_NEAR(two, 64, 6);                                      // the larger copy only
  EXPECT_NEAR(none, 0, 2);
  // zoomBlur decays by 0.01 a frame: the alpha stays 64 for 100 frames,
  // while the copies shrink (at 2.01 the larger one ends near x 585).
  for (int i = 0; i < 99; ++i) Frame(app);
  EXPECT_NEAR(Channel(Pixel(578, 300), 16), 64, 8);
}

// "RENDER_SCALE" 50: the frame drawn at half the width and height in its
// texture, stretched over the whole window, with the effects that read it.
TEST_F(ScreenDraw, AFrameDrawnAtHalfSizeCoversTheWindowWithItsEffects) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  SetSetting(50, SystemSetting::kRenderScale);
  SolidTexture(0, 0xFFFFFFFFu, 64, 64, 64);
  int frame = 0;
  drawing_->draw = [this, &frame] {
    if (frame == 0) Sprite(500, 268, 1);
  };
  app.canvas->crossFade = 1.0f;
  Frame(app);
  EXPECT_EQ(app.canvas->frameWidth, 400u);
  EXPECT_EQ(app.canvas->frameHeight, 300u);
  // The block (500 to 564, 268 to 332) where it lies at the full size, to
  // within the stretch's pixel; the window's edges black, nothing from
  // outside the drawn area.
  EXPECT_EQ(Channel(Pixel(532, 300), 16), 255);
  EXPECT_EQ(Channel(Pixel(503, 271), 16), 255);
  EXPECT_EQ(Channel(Pixel(560, 328), 16), 255);
  EXPECT_EQ(Channel(Pixel(496, 300), 16), 0);
  EXPECT_EQ(Channel(Pixel(568, 300), 16), 0);
  for (const auto& [x, y] : {std::pair{0, 0}, {799, 0}, {0, 599}, {799, 599}, {400, 0}, {0, 300}}) {
    EXPECT_EQ(Pixel(x, y) & 0xFFFFFFu, 0u) << x << ", " << y;
  }
  // The cross-fade holds the first frame (drawn at half size too) and
  // fades it out over the frames without the block.
  frame = 1;
  Frame(app);
  EXPECT_NEAR(Channel(Pixel(532, 300), 16), 246, 3);
  EXPECT_EQ(Channel(Pixel(568, 300), 16), 0);
  for (int i = 0; i < 30; ++i) Frame(app);
  EXPECT_NEAR(Channel(Pixel(532, 300), 16), 0, 2);
  // The zoom blur's enlarged copies of the block, as at the full size.
  frame = 0;
  app.canvas->zoomBlur = 3.0f;
  Frame(app);
  EXPECT_NEAR(Channel(Pixel(575, 300), 16), 255 * 64 / 255 + (255 - 64) * 64 / 255, 10);
  EXPECT_NEAR(Channel(Pixel(595, 300), 16), 64, 8);
  EXPECT_NEAR(Channel(Pixel(620, 300), 16), 0, 2);
  // Back at the full size.
  SetSetting(100, SystemSetting::kRenderScale);
  app.canvas->zoomBlur = 1.0f;
  Frame(app);
  EXPECT_EQ(app.canvas->frameWidth, 800u);
  EXPECT_EQ(Channel(Pixel(532, 300), 16), 255);
  EXPECT_EQ(Channel(Pixel(496, 300), 16), 0);
}

// Text and menus are sprites near the screen: over a frame drawn smaller
// they are drawn at the window's size, in the order their depths give, with
// a backdrop sprite behind them still in the frame, as at the full size.
TEST_F(ScreenDraw, NearSpritesStaySharpOverAFrameDrawnSmaller) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  // Columns of one pixel, white and black, opaque: stretched from half the
  // size they would turn grey.
  PaintedTexture(0, 64, 64, 64, [](uint32_t x, uint32_t) { return x % 2 == 0 ? 0xFFFFFFFFu : 0xFF000000u; });
  SolidTexture(1, 0xFFFF0000u, 64, 64, 64);
  SolidTexture(2, 0xFF0000FFu, 64, 64, 64);
  SolidTexture(3, 0xFF00FF00u, 64, 64, 64);
  SolidTexture(4, 0xFF404040u, 64, 64, 64);
  SolidTexture(5, 0xFFFFFFFFu, 64, 64, 64);
  int frame = 0;
  drawing_->draw = [this, &frame] {
    Sprite(99.5f, 99.5f, zet::kBlendAlpha, 0, 0, 0.0f);  // each pixel on a texel's centre
    Sprite(300, 100, zet::kBlendOpaque, 1, 0, 0.0004f);  // red, hides the blue behind it
    Sprite(300, 100, zet::kBlendAlpha, 2, 0, 0.0005f);
    Sprite(332, 100, zet::kBlendAlpha, 3, 0, 0.0002f);  // green, over the red
    Sprite(500, 100, zet::kBlendAlpha, 4, 0, 0.7f);     // a grey backdrop
    if (frame == 0) Sprite(532, 100, zet::kBlendAlpha, 5, 0, 0.0f);
  };
  for (int scale : {100, 50}) {
    SetSetting(scale, SystemSetting::kRenderScale);
    frame = 0;
    app.canvas->crossFade = 1.0f;
    Frame(app);
    ASSERT_EQ(app.canvas->frameWidth, scale == 100 ? 800u : 400u);
    const std::string what = "RENDER_SCALE " + std::to_string(scale);
    // Each pixel reads its texel: at the full size in the frame, which the
    // composition copies texel for texel; over a frame drawn smaller
    // straight onto the window. Neither greys the columns.
    int white = 0, black = 0;
    for (int x = 102; x < 162; ++x) {
      const int c = Channel(Pixel(x, 130), 8);
      white += c > 247;
      black += c < 8;
    }
    EXPECT_EQ(white, 30) << what;
    EXPECT_EQ(black, 30) << what;
    ExpectNear(Pixel(316, 130), 0xFFFF0000u, 2, what + ": opaque before the blended behind it");
    ExpectNear(Pixel(348, 130), 0xFF00FF00u, 2, what + ": blended before the opaque behind it");
    ExpectNear(Pixel(516, 130), 0xFF404040u, 2, what + ": the backdrop");
    // The cross-fade's copy holds the near sprites too: the white block
    // drawn in the first frame only fades out over the backdrop.
    frame = 1;
    Frame(app);
    EXPECT_NEAR(Channel(Pixel(544, 130), 16), 0x40 + (255 - 0x40) * 246 / 255, 4) << what;
    for (int i = 0; i < 31; ++i) Frame(app);
    ExpectNear(Pixel(544, 130), 0xFF404040u, 2, what + ": faded");
  }
}

// At the full size the new frame lies at alpha 0x60 over what the back
// buffer held. A frame drawn smaller lies over the last picture at its own
// size, which is then stretched over the window: the first frame at a size,
// with nothing kept at it, is opaque, and the trail runs on from there. (The
// block lies deep, in the frame: text near the screen is drawn over the
// window after the trail.)
TEST_F(ScreenDraw, AfterimageLeavesATrail) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  SolidTexture(0, 0xFFFFFFFFu, 64, 64, 64);
  float x = 100.0f;
  drawing_->draw = [this, &x] { Sprite(x, 268, 1, 0, 0, 0.7f); };
  app.canvas->afterimage = 3.0f;
  Frame(app);
  EXPECT_NEAR(Channel(Pixel(132, 300), 16), 0x60, 4);
  x = 300.0f;
  Frame(app);
  EXPECT_NEAR(Channel(Pixel(132, 300), 16), 0x3C, 4);  // the fading trail
  EXPECT_NEAR(Channel(Pixel(332, 300), 16), 0x60, 4);
  for (int scale : {50, 60}) {
    SCOPED_TRACE(scale);
    SetSetting(scale, SystemSetting::kRenderScale);
    x = 500.0f;
    Frame(app);
    ASSERT_EQ(app.canvas->frameWidth, 8u * static_cast<uint32_t>(scale));
    EXPECT_NEAR(Channel(Pixel(532, 300), 16), 0xFF, 2);
    EXPECT_NEAR(Channel(Pixel(332, 300), 16), 0, 2);
    x = 100.0f;
    Frame(app);
    EXPECT_NEAR(Channel(Pixel(532, 300), 16), 0xFF - 0x60, 4);
    EXPECT_NEAR(Channel(Pixel(132, 300), 16), 0x60, 4);
    x = 300.0f;
    Frame(app);
    EXPECT_NEAR(Channel(Pixel(532, 300), 16), (0xFF - 0x60) * (0xFF - 0x60) / 0xFF, 4);
    EXPECT_NEAR(Channel(Pixel(132, 300), 16), 0x3C, 4);
    EXPECT_NEAR(Channel(Pixel(332, 300), 16), 0x60, 4);
  }
}

// Frames without an afterimage are composed straight into the window. An
// afterimage that starts after them has no kept frame to lie over: its first
// frame is opaque, and the trail starts from it.
TEST_F(ScreenDraw, FramesWithoutAfterimageGoStraightToTheWindow) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  SolidTexture(0, 0xFFFFFFFFu, 64, 64, 64);
  float x = 100.0f;
  drawing_->draw = [this, &x] { Sprite(x, 268, 1); };
  Frame(app);
  Frame(app);
  EXPECT_EQ(OpenGlDeviceCounters().windowFrames, 2);
  EXPECT_EQ(Channel(Pixel(132, 300), 16), 255);
  x = 300.0f;
  app.canvas->afterimage = 3.0f;
  Frame(app);
  EXPECT_EQ(OpenGlDeviceCounters().windowFrames, 2);
  EXPECT_NEAR(Channel(Pixel(132, 300), 16), 0, 2);
  EXPECT_NEAR(Channel(Pixel(332, 300), 16), 255, 2);
  x = 500.0f;
  Frame(app);
  EXPECT_NEAR(Channel(Pixel(332, 300), 16), 255 - 0x60, 4);
  EXPECT_NEAR(Channel(Pixel(532, 300), 16), 0x60, 4);
  app.canvas->afterimage = 0.0f;
  Frame(app);
  EXPECT_EQ(OpenGlDeviceCounters().windowFrames, 3);
  EXPECT_NEAR(Channel(Pixel(332, 300), 16), 0, 2);
}

// Without the off-screen frame no effect shows: the back buffer holds only
// what the frame cleared it to.
TEST_F(ScreenDraw, WithoutTripleBufferingNoEffectIsDrawn) {
  WriteScreenSettings(800, 600, 0);
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  ASSERT_EQ(app.canvas->tripleBuffer, 0);
  drawing_->background = 0xFF204060u;
  app.canvas->crossFade = 1.0f;
  app.canvas->zoomBlur = 3.0f;
  app.canvas->afterimage = 3.0f;
  for (int i = 0; i < 3; ++i) Frame(app);
  for (auto [x, y] : {std::pair{0, 0}, std::pair{400, 300}, std::pair{799, 599}}) {
    EXPECT_EQ(Pixel(x, y), 0xFF204060u) << x << ", " << y;
  }
}

// An additive sprite drawn last must not turn the cross fade opaque.
TEST_F(ScreenDraw, AdditiveSpriteDrawnLastDoesNotChangeTheEffects) {
  zet::CzetApplication& app = Start();
  ASSERT_EQ(app.ready, 1);
  SolidTexture(0, 0xFFFFFFFFu, 64, 64, 64);
  SolidTexture(1, 0x80202020u, 64, 64, 64);
  int frame = 0;
  drawing_->draw = [this, &frame] {
    if (frame == 0) Sprite(400, 300, 1, 0, 1);
    Sprite(10, 10, 3, 1);  // far from the centre; additive
  };
  app.canvas->crossFade = 1.0f;
  for (frame = 0; frame < 16; ++frame) Frame(app);
  // After 15 decays the capture shows at about half strength.
  EXPECT_NEAR(Channel(Pixel(400, 300), 16), static_cast<int>((1.0f - 15 * 0.0333f) * 255.0f), 6);
}

}  // namespace

}  // namespace screen_draw_test
