#pragma once
// A look over one frame for what reads on screen as a fault of the scenery
// rather than as scenery: a large part of the play view in one flat colour
// that ends in a straight hard edge (a plane cut off by a line across the
// screen, a window of flat sky, a glow with a ruler-straight rim). The
// scenery tool prints one line of it for every frame it writes, so that a
// sweep of an area can be grepped for the frames worth a look.
//
// The largest region of one colour (every pixel within a few levels of the
// one it grew from) is measured as a share of the play view; then the
// straight runs along its border where the colour steps hard (by many levels
// within a few pixels) are found, in any direction, and the longest is
// measured as a share of the view's width. A frame is flagged when both are
// large. A soft horizon, a haze that fogged scenery fades into, a busy
// textured frame or a small flat sprite are not.
//
// Apart from that, the straight edge that runs across the view (within 15
// degrees of level) between two regions of different colour, whatever they
// hold, is measured too: the columns where the mean colour of a band of
// rows just above it (a fortieth of the view's height) and that of a band
// just below differ by 20 levels or more in a channel, the next band out on
// each side like its own (past a thin line drawn over one colour, such as a
// caption's rule, the colour comes back: no edge), and the line through most
// of them, with the share of the view's width it finds them in where the
// regions a quarter of the view deep either side still differ by half as
// much (not so at the edge of one row of a city's blocks, with a street and
// the next row beyond). Where such an edge covers half the view's width or
// more and, from one written frame to the next, moves up or down the view by
// 1 % of the frame's height a game frame or more (across the view in under
// two seconds) and 10 % or less (farther, it is another edge), it is a wipe:
// one piece of scenery ending in a straight line that sweeps across the
// field (IsWipe). A still or slowly climbing horizon does not move enough.
#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct FrameScanLimits {
  int flatTolerance = 6;           // levels a channel may stray from the pixel a region grew from
  int hardStep = 50;               // levels in one channel that make a step hard ...
  int hardWithin = 5;              // ... when they come within this many pixels
  int edgeGap = 4;                 // pixels a straight edge may break for (a shot crossing it)
  double flaggedFlatShare = 0.15;  // of the play view
  double flaggedEdgeShare = 0.25;  // of the play view's width
  int acrossStep = 20;             // levels in a channel between the regions above and below an edge across
};

struct FrameScan {
  // The play view looked at, in frame pixels: the frame less the rows of the
  // score and the status bar, the corner of the bosses' life gauges and any
  // letterbox bars.
  int viewX = 0, viewY = 0, viewWidth = 0, viewHeight = 0;
  double flatShare = 0.0;  // the largest region of one colour, as a share of the view
  uint8_t flatColour[3] = {0, 0, 0};
  int edgeLength = 0;      // the longest straight hard edge bounding it, in pixels
  double edgeShare = 0.0;  // the same as a share of the view's width
  int edgeX0 = 0, edgeY0 = 0, edgeX1 = 0, edgeY1 = 0;  // its ends, in frame pixels
  int edgeDegrees = 0;     // its direction: 0 across the screen, 90 up it
  bool flagged = false;
  // The straight edge across the view between two regions of different
  // colour, whatever they hold.
  double acrossShare = 0.0;  // the share of the view's width along which the colour steps
  int acrossY = 0;           // its height at the view's middle, in frame pixels
  int acrossDegrees = 0;     // up the screen from level, -15 to 15
  int acrossSign = 0;        // 1 when the region above is the brighter, -1 the darker, 0 no edge
};

// `rgb`: `width` x `height` pixels of three bytes each, the top row first.
FrameScan ScanFrame(const uint8_t* rgb, int width, int height, const FrameScanLimits& limits = {});

// One line for a sweep's output, for instance
// "scan area2_223s flat 46.1% rgb(212,230,255) edge 800px 100% (0,312)-(799,312) 0deg FLAGGED".
std::string ScanLine(const std::string& name, const FrameScan& scan);

// The largest flat region's share of one written frame, at its game frame,
// for the look across a sweep's frames.
struct FlatShareAt {
  int frame = 0;
  double share = 0.0;
};

struct TransientLimits {
  double largeShare = 0.15;  // a flat region this large a share of the view ...
  double rise = 0.15;        // ... this much above the frames on either side ...
  int withinFrames = 60;     // ... shown by frames no more than this many game frames apart ...
  int gapFrames = 30;        // ... with the frames around them this near: farther apart, a frame cannot tell
};

// Whether the frame at `index` shows a large flat region that came and went
// within a second (a blink to black, a flash of one colour): its flat share
// is large, the frames around it that show the region too (their shares
// within `rise` of its own) span at most `withinFrames`, and the frames just
// before and after them show it gone (`rise` or more below). A steady dark
// scene has no frames around it without the region, a slow fade none near
// enough; frames at either end of the sweep are not flagged. The frames go
// in the order of the game, written every few frames: a sweep a frame a
// second is too coarse to tell a blink (`gapFrames`).
bool IsTransient(const std::vector<FlatShareAt>& frames, size_t index, const TransientLimits& limits = {});

// The edge across the view of one written frame, at its game frame, for
// the look across a sweep's frames.
struct AcrossEdgeAt {
  int frame = 0;
  double share = 0.0;  // FrameScan::acrossShare
  double y = 0.0;      // its height as a share of the frame's, 0 at the top
  int degrees = 0;
  int sign = 0;
};
AcrossEdgeAt AcrossEdgeOf(int frame, const FrameScan& scan, int frameHeight);

struct WipeLimits {
  double acrossShare = 0.5;  // an edge across this share of the view's width or more ...
  double leastSpeed = 0.01;  // ... that moves by this share of the frame's height a game frame or more ...
  double mostSpeed = 0.1;    // ... and no more (farther, it is another edge) ...
  int gapFrames = 12;        // ... to the frame before or after it, no more than this many game frames apart,
  int sameDegrees = 3;       // ... where the edge lies within this many degrees of its own direction
};

// Whether the frame at `index` shows a wipe: its edge across the view is
// long, and the frame before or after it shows a long edge across too, the
// same way round (the brighter region on the same side) and in the same
// direction, a good way up or down the view from it for the frames between.
// A still horizon, one that climbs slowly, and a sweep too coarse to tell
// (frames more than `gapFrames` apart) are not.
bool IsWipe(const std::vector<AcrossEdgeAt>& frames, size_t index, const WipeLimits& limits = {});

// The ship on a frame's depth picture (depths from 0 at the near plane to 1
// at the far one, top row first, as the scene left them): where its centre
// lands and how far its body reaches around it, in the picture's pixels,
// and the depth of its nearest point.
struct ShipOnScreen {
  double x = 0.0, y = 0.0;
  double radius = 0.0;
  float frontDepth = 0.0f;
  // Nearer than this lies the screen layer drawn with the scene (the
  // letterbox bars, captions, the boss warning: sprites at depths near 0),
  // not the 3D scene: a depth of 0.5 is twice the near plane's distance
  // from the eye, where no scenery comes.
  float screenLayerDepth = 0.5f;
};

// What covers the ship's disc, as shares of the part of it inside the
// picture: nothing nearer than the ship's front (its own surface and what
// lies behind it), the screen layer, or the 3D scene come between it and
// the camera. All 0 when none of the disc is inside.
struct ShipCover {
  double clear = 0.0, screenLayer = 0.0, scenery = 0.0;
};
ShipCover CoverOfShip(const float* depths, int width, int height, const ShipOnScreen& ship);

}  // namespace bench
