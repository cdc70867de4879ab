#include "bench/FrameScan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 800, kHeight = 600;

struct Colour {
  int r, g, b;
};
constexpr Colour kHaze{180, 191, 203};
constexpr Colour kGlow{212, 230, 255};

// Ground with detail in every pixel: no two neighbours alike enough to grow
// a flat region, and no step between them as hard as an edge.
Colour Busy(int x, int y) {
  uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u;
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  const int n = static_cast<int>(h % 40u);
  return {60 + n, 70 + (n * 7) % 40, 50 + (n * 13) % 40};
}

Colour Mix(Colour a, Colour b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * t)); };
  return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

std::vector<uint8_t> Paint(const std::function<Colour(int, int)>& at, int width = kWidth, int height = kHeight) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Colour c = at(x, y);
      uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
      p[0] = static_cast<uint8_t>(c.r);
      p[1] = static_cast<uint8_t>(c.g);
      p[2] = static_cast<uint8_t>(c.b);
    }
  }
  return rgb;
}

bench::FrameScan Scan(const std::vector<uint8_t>& rgb) { return bench::ScanFrame(rgb.data(), kWidth, kHeight); }

struct Flagged {
  const char* what;
  std::function<Colour(int, int)> paint;
  int degrees;  // the edge's direction, up the screen from across it
};

// A flat glow under a line across the whole screen, haze over the ground
// beyond a slanted cut, a square window of flat sky: flagged, with the edge
// found where it lies and in its direction.
TEST(FrameScan, FlagsAFlatPlaneCutByAStraightHardEdge) {
  const Flagged cases[] = {
      {"glow under a line across the screen", [](int x, int y) { return y >= 320 ? kGlow : Busy(x, y); }, 0},
      {"haze beyond a slanted cut", [](int x, int y) { return y < 250 + 0.3 * x ? kHaze : Busy(x, y); }, 163},
      {"window of flat sky",
       [](int x, int y) { return x >= 220 && x < 580 && y >= 150 && y < 450 ? Colour{168, 191, 217} : Busy(x, y); },
       -1},
  };
  for (const Flagged& c : cases) {
    SCOPED_TRACE(c.what);
    const bench::FrameScan scan = Scan(Paint(c.paint));
    EXPECT_TRUE(scan.flagged) << bench::ScanLine(c.what, scan);
    EXPECT_GE(scan.flatShare, 0.2);
    if (c.degrees >= 0) {
      EXPECT_GE(scan.edgeShare, 0.9);
      EXPECT_LE(std::abs(scan.edgeDegrees - c.degrees), 2);
    } else {
      EXPECT_NEAR(scan.edgeLength, 360, 8);
      EXPECT_TRUE(scan.edgeDegrees == 0 || scan.edgeDegrees == 90) << scan.edgeDegrees;
    }
  }
  // The line across the screen is reported where it is, in frame pixels.
  const bench::FrameScan line = Scan(Paint(cases[0].paint));
  EXPECT_NEAR(line.edgeY0, 320, 1);
  EXPECT_NEAR(line.edgeY1, 320, 1);
}

// What a player reads as scenery: fog thinning into haze, detail over the
// whole view, a sky meeting the sea in a blend, a small flat sprite, the
// thin rules of a caption drawn over empty space, and a hard straight line
// that does not bound the flat part.
TEST(FrameScan, PassesSoftEdgesBusyFramesAndSmallFlatShapes) {
  const struct {
    const char* what;
    std::function<Colour(int, int)> paint;
  } cases[] = {
      {"ground fading into haze", [](int x, int y) { return Mix(kHaze, Busy(x, y), (y - 250) / 90.0); }},
      {"busy frame", Busy},
      {"flat sky over a soft horizon",
       [](int, int y) { return Mix(Colour{150, 180, 220}, Colour{30, 60, 110}, (y - 280) / 40.0); }},
      {"small flat sprite",
       [](int x, int y) { return x >= 400 && x < 480 && y >= 300 && y < 360 ? Colour{255, 255, 255} : Busy(x, y); }},
      {"rules of a caption over empty space",
       [](int x, int y) {
         const int from = std::abs(y - 433) < std::abs(y - 483) ? y - 433 : y - 483;
         return x >= 100 && x < 700 && std::abs(from) <= 2 ? Colour{153 - 40 * std::abs(from), 217, 255} : Colour{0, 0, 0};
       }},
      {"hard line between two grounds under soft haze",
       [](int x, int y) {
         const Colour ground = y < 450 ? Busy(x, y) : Colour{Busy(x, y).r + 120, 40, 40};
         return Mix(kHaze, ground, (y - 200) / 90.0);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bench::FrameScan scan = Scan(Paint(c.paint));
    EXPECT_FALSE(scan.flagged) << bench::ScanLine(c.what, scan);
  }
}

// The heads-up display's hard straight bars lie over a sky that fills the
// whole view: in play the score row along the top, the status bar along
// the bottom and a boss's life gauge under the score; in a camera sequence
// the letterbox bars, one with its caption. None of them is the scenery's
// edge.
TEST(FrameScan, LeavesTheHeadsUpDisplayOut) {
  const struct {
    const char* what;
    std::function<Colour(int, int)> paint;
    int viewTop, viewBottom;
  } cases[] = {
      {"play",
       [](int x, int y) {
         if (y < 40 || y >= 562) return Colour{20, 30, 60};                          // score row, status bar
         if (x >= 38 && x < 722 && y >= 36 && y < 66) return Colour{255, 255, 255};  // two life gauges
         return kHaze;
       },
       44, 556},
      {"camera sequence",
       [](int x, int y) {
         if (x >= 60 && x < 420 && y >= 554 && y < 590) return Colour{150, 150, 150};  // the bar's caption
         if (y < 80 || y >= 530) return Colour{0, 0, 0};
         return kHaze;
       },
       80, 530},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bench::FrameScan scan = Scan(Paint(c.paint));
    EXPECT_FALSE(scan.flagged) << bench::ScanLine(c.what, scan);
    EXPECT_GT(scan.flatShare, 0.9);
    EXPECT_EQ(scan.viewY, c.viewTop);
    EXPECT_EQ(scan.viewY + scan.viewHeight, c.viewBottom);
  }
}

}  // namespace

// What covers the ship's disc on a depth picture: its own surface and the
// far scenery behind it leave it clear; a plane nearer than its front hides
// what it crosses; the screen layer's sprites (at depths near 0) are told
// apart from the scenery; only the part of the disc inside the picture
// counts.
TEST(ShipCover, TellsTheSceneryAndTheScreenLayerOverTheShipApart) {
  constexpr int kW = 64, kH = 48;
  constexpr float kFar = 1.0f, kShipSurface = 0.995f, kNearPlane = 0.98f, kSprite = 0.0001f;
  bench::ShipOnScreen ship;
  ship.x = 32.0;
  ship.y = 24.0;
  ship.radius = 10.0;
  ship.frontDepth = 0.99f;
  const struct {
    const char* what;
    std::function<float(int, int)> depth;
    double x, y;
    double clear, screenLayer, scenery;
  } cases[] = {
      {"the ship before far scenery", [](int x, int y) { return std::hypot(x - 32, y - 24) < 6 ? kShipSurface : kFar; },
       32, 24, 1.0, 0.0, 0.0},
      {"a plane nearer than the ship over the lower half", [](int, int y) { return y >= 24 ? kNearPlane : kFar; }, 32,
       24, 0.5, 0.0, 0.5},
      {"a caption's band over all of it", [](int, int) { return kSprite; }, 32, 24, 0.0, 1.0, 0.0},
      {"a band over the upper half, a plane over the lower", [](int, int y) { return y < 24 ? kSprite : kNearPlane; },
       32, 24, 0.0, 0.5, 0.5},
      {"half past the picture's left edge, a plane over the half inside", [](int, int) { return kNearPlane; }, 0, 24,
       0.0, 0.0, 1.0},
      {"wholly outside the picture", [](int, int) { return kNearPlane; }, -20, 24, 0.0, 0.0, 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<float> depths(static_cast<size_t>(kW) * kH);
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) depths[static_cast<size_t>(y) * kW + x] = c.depth(x, y);
    }
    ship.x = c.x;
    ship.y = c.y;
    const bench::ShipCover cover = bench::CoverOfShip(depths.data(), kW, kH, ship);
    EXPECT_NEAR(cover.clear, c.clear, 0.05);
    EXPECT_NEAR(cover.screenLayer, c.screenLayer, 0.05);
    EXPECT_NEAR(cover.scenery, c.scenery, 0.05);
  }
}

// Flat shares of a sweep written every 6 game frames (every 60, a frame a
// second, where it says so), and which of its frames come out flagged: a
// region that comes and goes within a second is; a steady scene, a slow
// fade, a region that stays two seconds, a sweep too coarse to tell and a
// region still there when the sweep ends are not.
TEST(Transient, FlagsARegionThatComesAndGoesWithinASecond) {
  const auto repeat = [](std::vector<double> shares, double share, int n) {
    shares.insert(shares.end(), n, share);
    return shares;
  };
  const auto ramp = [](std::vector<double> shares, double from, double to, int n) {
    for (int i = 0; i < n; ++i) shares.push_back(from + (to - from) * i / (n - 1));
    return shares;
  };
  // A dark scene whose shaft goes black for 6 frames every 56: the frames
  // 0, 6, ... that fall within a blink.
  std::vector<double> shaft;
  std::vector<size_t> blinks;
  for (int i = 0; i < 60; ++i) {
    const bool black = (i * 6) % 56 < 6;
    shaft.push_back(black ? 0.7 : 0.3);
    if (black && i > 0) blinks.push_back(static_cast<size_t>(i));
  }
  std::vector<size_t> blink;
  for (size_t i = 10; i < 20; ++i) blink.push_back(i);
  const struct {
    const char* what;
    std::vector<double> shares;
    int every;
    std::vector<size_t> flagged;
  } cases[] = {
      {"a one-second blink to black", repeat(repeat(repeat({}, 0.05, 10), 0.6, 10), 0.05, 10), 6, blink},
      {"one frame of flat colour", repeat(repeat(repeat({}, 0.05, 10), 0.5, 1), 0.05, 10), 6, {10}},
      {"the shaft going black every 56 frames", shaft, 6, blinks},
      {"a steady dark scene", {0.6, 0.62, 0.58, 0.61, 0.6, 0.59, 0.62, 0.6, 0.6, 0.61}, 6, {}},
      {"a slow fade in and out", ramp(repeat(ramp({}, 0.05, 0.65, 30), 0.65, 10), 0.65, 0.05, 30), 6, {}},
      {"two seconds of black", repeat(repeat(repeat({}, 0.05, 10), 0.6, 20), 0.05, 10), 6, {}},
      {"a blink swept a frame a second", {0.05, 0.05, 0.6, 0.05, 0.05}, 60, {}},
      {"black when the sweep ends", repeat(repeat({}, 0.05, 10), 0.6, 3), 6, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bench::FlatShareAt> frames;
    for (size_t i = 0; i < c.shares.size(); ++i) frames.push_back({static_cast<int>(i) * c.every, c.shares[i]});
    std::vector<size_t> flagged;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (bench::IsTransient(frames, i)) flagged.push_back(i);
    }
    EXPECT_EQ(flagged, c.flagged);
  }
}

// Short sweeps of small frames one game frame apart, and which of them come
// out as a wipe: a lit deck whose straight edge sweeps down over a darker
// floor, level or rolled a little, is one in every frame; a still horizon,
// one climbing a pixel a frame, a caption's thin rule sliding down over the
// ground, busy ground scrolling fast, rows of blocks between streets (a
// city's) scrolling by, a light flashing between two still edges, an edge
// across a third of the view and a wipe written every 13 frames are not.
TEST(Wipe, FlagsAStraightEdgeAcrossTheViewSweepingUpOrDown) {
  constexpr int kW = 320, kH = 240, kFrames = 6;
  const auto lit = [](int x, int y) {
    const Colour c = Busy(x, y);
    return Colour{c.r + 50, c.g + 50, c.b + 50};
  };
  const std::vector<size_t> all{0, 1, 2, 3, 4, 5};
  const struct {
    const char* what;
    std::function<Colour(int, int, int)> paint;  // x, y, the frame's index
    int every;
    std::vector<size_t> wipes;
  } cases[] = {
      {"a lit deck wiping down over a darker floor",
       [&](int x, int y, int i) { return y < 50 + 20 * i ? lit(x, y) : Busy(x, y); }, 1, all},
      {"the same rolled 3 degrees",
       [&](int x, int y, int i) { return y < 50 + 20 * i + 0.05 * x ? lit(x, y) : Busy(x, y); }, 1, all},
      {"a still horizon", [&](int x, int y, int) { return y < 120 ? Colour{150, 180, 220} : Busy(x, y); }, 1, {}},
      {"a horizon climbing a pixel a frame",
       [&](int x, int y, int i) { return y < 120 - i ? Colour{150, 180, 220} : Busy(x, y); }, 1, {}},
      {"a caption's rule sliding down over the ground",
       [&](int x, int y, int i) { return std::abs(y - (60 + 25 * i)) <= 1 ? Colour{153, 217, 255} : Busy(x, y); }, 1,
       {}},
      {"busy ground scrolling fast", [&](int x, int y, int i) { return Busy(x, y - 30 * i); }, 1, {}},
      {"rows of lit blocks between streets scrolling down",
       [&](int x, int y, int i) { return ((y - 20 * i) % 60 + 60) % 60 < 40 ? lit(x, y) : Busy(x, y); }, 1, {}},
      {"a light flashing between two still edges",
       [&](int x, int y, int i) { return y < (i % 2 == 0 ? 60 : 180) ? lit(x, y) : Busy(x, y); }, 1, {}},
      {"an edge across a third of the view",
       [&](int x, int y, int i) { return x < kW / 3 && y < 50 + 20 * i ? lit(x, y) : Busy(x, y); }, 1, {}},
      {"a wipe written every 13 frames, too far apart to tell",
       [&](int x, int y, int i) { return y < 40 + 34 * i ? lit(x, y) : Busy(x, y); }, 13, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<bench::AcrossEdgeAt> frames;
    std::string lines;
    for (int i = 0; i < kFrames; ++i) {
      const auto rgb = Paint([&](int x, int y) { return c.paint(x, y, i); }, kW, kH);
      const bench::FrameScan scan = bench::ScanFrame(rgb.data(), kW, kH);
      frames.push_back(bench::AcrossEdgeOf(i * c.every, scan, kH));
      lines += bench::ScanLine(std::to_string(i * c.every), scan) + "\n";
    }
    std::vector<size_t> wipes;
    for (size_t i = 0; i < frames.size(); ++i) {
      if (bench::IsWipe(frames, i)) wipes.push_back(i);
    }
    EXPECT_EQ(wipes, c.wipes) << lines;
  }
  // The edge is reported where it lies, the brighter side above.
  const auto rgb = Paint([&](int x, int y) { return y < 106 ? lit(x, y) : Busy(x, y); }, kW, kH);
  const bench::FrameScan scan = bench::ScanFrame(rgb.data(), kW, kH);
  EXPECT_GE(scan.acrossShare, 0.9) << bench::ScanLine("edge at 106", scan);
  EXPECT_NEAR(scan.acrossY, 106, 2) << bench::ScanLine("edge at 106", scan);
  EXPECT_EQ(scan.acrossSign, 1);
  EXPECT_EQ(scan.acrossDegrees, 0);
}
