#include "bench/FrameScan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace bench {
namespace {

// The heads-up display on the 800 x 600 layout, scaled to the frame: the
// score, multiplier and spare ships along the top, the gauge bar and hits
// along the bottom, the bosses' life gauges (two rows from the top-left
// corner, up to 690 pixels long) under the score.
constexpr double kHudTop = 44.0 / 600.0;
constexpr double kHudBottom = 44.0 / 600.0;
constexpr double kGaugesRight = 740.0 / 800.0;
constexpr double kGaugesBottom = 70.0 / 600.0;
// Letterbox bars come in over the view in camera sequences, at most this
// share of the height from either end.
constexpr double kBarsAtMost = 0.15;
// A bar is black, or grey under a white flash or an afterimage.
constexpr int kBarGreyAtMost = 128;

// Directions of the line search: quarter degrees over a half turn.
constexpr int kAngles = 720;
// Strongest line candidates whose runs are measured.
constexpr int kCandidates = 24;

struct Pixels {
  const uint8_t* rgb;
  int width;
  const uint8_t* At(int x, int y) const { return rgb + (static_cast<size_t>(y) * width + x) * 3; }
};

int Step(const uint8_t* a, const uint8_t* b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

bool BarRow(const Pixels& frame, int y, int x0, int x1, int tolerance) {
  const uint8_t* first = frame.At(x0, y);
  const int most = std::max({first[0], first[1], first[2]}), least = std::min({first[0], first[1], first[2]});
  if (most > kBarGreyAtMost || most - least > tolerance) return false;
  for (int x = x0 + 1; x < x1; ++x) {
    if (Step(frame.At(x, y), first) > tolerance) return false;
  }
  return true;
}

// Whether the hard step at (x, y), going out of a region of colour `flat`
// along (dx, dy), is a thin line drawn over the region (a caption's rule, a
// shot's trail) that the same colour takes up again just past, rather than
// where the region ends.
bool ThinLine(const Pixels& frame, int x, int y, int dx, int dy, const uint8_t* flat, const FrameScanLimits& limits,
              int right, int bottom) {
  for (int j = 1; j <= 6; ++j) {
    const int qx = x + j * dx, qy = y + j * dy;
    if (qx < 0 || qy < 0 || qx >= right || qy >= bottom) return false;
    if (Step(frame.At(qx, qy), flat) <= limits.flatTolerance) return true;
  }
  return false;
}

// A border pixel of the flat region where the colour steps hard: where it
// lies and which of the four ways out (bit 0 +x, 1 -x, 2 +y, 3 -y) step.
struct EdgePoint {
  int x, y;
  unsigned ways;
};
constexpr int kWayX[4] = {1, -1, 0, 0};
constexpr int kWayY[4] = {0, 0, 1, -1};

// Which side of a line of normal (nx, ny) the hard steps of `ways` go out
// to: bit 0 along the normal, bit 1 against it. A step along the line
// (|dot| small) is on neither.
unsigned Sides(unsigned ways, double nx, double ny) {
  unsigned sides = 0;
  for (int w = 0; w < 4; ++w) {
    if ((ways & (1u << w)) == 0) continue;
    const double dot = kWayX[w] * nx + kWayY[w] * ny;
    if (dot > 0.25) sides |= 1u;
    if (dot < -0.25) sides |= 2u;
  }
  return sides;
}

struct Run {
  int length = 0;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  int angle = 0;
};

// The edge across the view: directions within this many quarter degrees of
// level, the rows either side of a row that it compares (a band of them, a
// few rows off the row), and the lines of the strongest votes measured.
constexpr int kAcrossQuarters = 60;
constexpr int kAcrossGap = 2;
constexpr int kAcrossCandidates = 8;

int Distance(const int a[3], const int b[3]) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// The straight edge across the view between two regions of different
// colour: where the mean colour of a band of rows above a row and that of a
// band below it differ by `acrossStep` or more in a channel, most there of
// the rows around, and the next band out on each side is like its own,
// within two fifths of the step (past a thin line drawn over one colour the
// band beyond it is that colour again, like the band on the line's other
// side: no edge); then the line through most such points, in either
// direction of the step, and the share of the view's columns it finds them
// in where the regions a quarter of the view deep either side still differ.
void FindAcrossEdge(const Pixels& frame, int left, int top, int w, int h, int skipRows, const FrameScanLimits& limits,
                    FrameScan& scan) {
  const int band = std::max(4, h / 40);
  const int first = std::max(skipRows, kAcrossGap + 2 * band), last = h - kAcrossGap - 2 * band;
  if (last <= first || w < 8) return;
  // Each column's running sums of each channel down the view.
  const size_t stride = static_cast<size_t>(w) * 3;
  std::vector<int32_t> sums(static_cast<size_t>(h + 1) * stride, 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = frame.At(left + x, top + y);
      for (int c = 0; c < 3; ++c) sums[(y + 1) * stride + x * 3 + c] = sums[y * stride + x * 3 + c] + p[c];
    }
  }
  // The mean over `rows` rows from `from` and the three columns round x.
  auto mean = [&](int x, int from, int rows, int out[3]) {
    const int x0 = std::max(0, x - 1), x1 = std::min(w - 1, x + 1);
    for (int c = 0; c < 3; ++c) {
      int total = 0;
      for (int k = x0; k <= x1; ++k) total += sums[(from + rows) * stride + k * 3 + c] - sums[from * stride + k * 3 + c];
      out[c] = total / (rows * (x1 - x0 + 1));
    }
  };
  // The step at each row of each column, signed by which side is the brighter.
  std::vector<int16_t> step(static_cast<size_t>(w) * h, 0);
  for (int y = first; y < last; ++y) {
    for (int x = 0; x < w; ++x) {
      int above[3], below[3];
      mean(x, y - kAcrossGap - band, band, above);
      mean(x, y + kAcrossGap, band, below);
      const int d = Distance(above, below);
      if (d < limits.acrossStep) continue;
      // The next band out on each side like its own band.
      int farAbove[3], farBelow[3];
      mean(x, y - kAcrossGap - 2 * band, band, farAbove);
      mean(x, y + kAcrossGap + band, band, farBelow);
      if (5 * Distance(farAbove, above) > 2 * d || 5 * Distance(farBelow, below) > 2 * d) continue;
      const int brighter = (above[0] + above[1] + above[2]) - (below[0] + below[1] + below[2]);
      step[static_cast<size_t>(y) * w + x] = static_cast<int16_t>(brighter >= 0 ? d : -d);
    }
  }
  // One point a column for each edge: the row where the step is largest.
  std::vector<int8_t> sign(static_cast<size_t>(w) * h, 0);
  struct Point {
    int x, y;
    unsigned side;
  };
  std::vector<Point> points;
  for (int y = first; y < last; ++y) {
    for (int x = 0; x < w; ++x) {
      const int v = step[static_cast<size_t>(y) * w + x];
      if (v == 0) continue;
      bool peak = true;
      for (int k = -kAcrossGap; k <= kAcrossGap && peak; ++k) {
        if (k == 0 || y + k < first || y + k >= last) continue;
        const int u = step[static_cast<size_t>(y + k) * w + x];
        if ((u > 0) != (v > 0)) continue;
        peak = k < 0 ? std::abs(u) < std::abs(v) : std::abs(u) <= std::abs(v);
      }
      if (!peak) continue;
      sign[static_cast<size_t>(y) * w + x] = static_cast<int8_t>(v > 0 ? 1 : -1);
      points.push_back({x, y, v > 0 ? 0u : 1u});
    }
  }
  if (points.empty()) return;
  // Lines through them: a vote in (direction, height, side).
  constexpr int kAngles = 2 * kAcrossQuarters + 1;
  static const auto kTrig = [] {
    std::vector<double> t(2 * kAngles);
    for (int a = 0; a < kAngles; ++a) {
      const double theta = (a - kAcrossQuarters) * std::numbers::pi / 720.0;
      t[2 * a] = std::cos(theta);
      t[2 * a + 1] = std::sin(theta);
    }
    return t;
  }();
  const int offset = static_cast<int>(std::ceil(w * std::abs(kTrig[1]))) + 1;  // the steepest's rise across
  const int bins = h + 2 * offset + 2;
  std::vector<uint16_t> votes(static_cast<size_t>(2) * kAngles * bins, 0);
  auto voteAt = [&](unsigned side, int a, int bin) -> uint16_t& {
    return votes[(static_cast<size_t>(side) * kAngles + a) * bins + bin];
  };
  for (const Point& p : points) {
    for (int a = 0; a < kAngles; ++a) {
      const int bin = static_cast<int>(p.y * kTrig[2 * a] - p.x * kTrig[2 * a + 1] + offset + 0.5);
      uint16_t& v = voteAt(p.side, a, bin);
      if (v < UINT16_MAX) ++v;
    }
  }
  struct Candidate {
    int votes;
    unsigned side;
    int angle, bin;
  };
  std::vector<Candidate> best;
  const int floorVotes = std::max(8, static_cast<int>(w * 0.1));
  for (unsigned side = 0; side < 2; ++side) {
    for (int a = 0; a < kAngles; ++a) {
      for (int bin = 0; bin + 1 < bins; ++bin) {
        const int v = voteAt(side, a, bin) + voteAt(side, a, bin + 1);
        if (v < floorVotes) continue;
        const Candidate c{v, side, a, bin};
        bool merged = false;
        for (Candidate& b : best) {
          if (b.side == c.side && std::abs(b.angle - c.angle) <= 8 && std::abs(b.bin - c.bin) <= 6) {
            if (c.votes > b.votes) b = c;
            merged = true;
            break;
          }
        }
        if (merged) continue;
        if (static_cast<int>(best.size()) < kAcrossCandidates) {
          best.push_back(c);
          continue;
        }
        auto weakest = std::min_element(best.begin(), best.end(), [](auto& x, auto& y) { return x.votes < y.votes; });
        if (c.votes > weakest->votes) *weakest = c;
      }
    }
  }
  // The columns each finds its points in, as near the line as the rows
  // where a step shows whole (kAcrossGap either side of where it lies).
  for (const Candidate& c : best) {
    const double cosA = kTrig[2 * c.angle], sinA = kTrig[2 * c.angle + 1];
    const double rho = c.bin + 0.5 - offset;
    const int8_t want = c.side == 0 ? 1 : -1;
    int found = 0;
    for (int x = 0; x < w; ++x) {
      const double y = (rho + x * sinA) / cosA;
      const int y0 = static_cast<int>(std::ceil(y - kAcrossGap - 0.5)),
                y1 = static_cast<int>(std::floor(y + kAcrossGap + 0.5));
      for (int yy = std::max(y0, first); yy <= std::min(y1, last - 1); ++yy) {
        if (sign[static_cast<size_t>(yy) * w + x] != want) continue;
        // The regions either side, a quarter of the view deep (as far as
        // the view goes), still differ at least half as much: the edge of
        // one row of a city's blocks, with a street and the next row below
        // it, is not one scenery giving way to another.
        const int up = std::min(h / 4, yy - kAcrossGap - skipRows), down = std::min(h / 4, h - yy - kAcrossGap);
        int above[3], below[3], deepAbove[3], deepBelow[3];
        mean(x, yy - kAcrossGap - band, band, above);
        mean(x, yy + kAcrossGap, band, below);
        mean(x, yy - kAcrossGap - std::max(up, band), std::max(up, band), deepAbove);
        mean(x, yy + kAcrossGap, std::max(down, band), deepBelow);
        if (2 * Distance(deepAbove, deepBelow) >= Distance(above, below)) ++found;
        break;
      }
    }
    const double share = static_cast<double>(found) / w;
    if (share <= scan.acrossShare) continue;
    scan.acrossShare = share;
    scan.acrossY = top + static_cast<int>(std::lround((rho + 0.5 * w * sinA) / cosA));
    // Up the screen from level (the frame's rows go down).
    scan.acrossDegrees = static_cast<int>(std::lround((kAcrossQuarters - c.angle) / 4.0));
    scan.acrossSign = want;
  }
}

}  // namespace

FrameScan ScanFrame(const uint8_t* rgb, int width, int height, const FrameScanLimits& limits) {
  FrameScan scan;
  const Pixels frame{rgb, width};
  int top = static_cast<int>(std::lround(height * kHudTop));
  int bottom = height - static_cast<int>(std::lround(height * kHudBottom));
  const int left = 0, right = width;
  // A bar's inner rows are uniform dark across the width; rows nearer the
  // edge may carry its caption.
  const int barsAtMost = static_cast<int>(height * kBarsAtMost);
  for (int y = barsAtMost - 1; y >= 0; --y) {
    if (BarRow(frame, y, left, right, limits.flatTolerance)) {
      top = std::max(top, y + 1);
      break;
    }
  }
  for (int y = height - barsAtMost; y < height; ++y) {
    if (BarRow(frame, y, left, right, limits.flatTolerance)) {
      bottom = std::min(bottom, y);
      break;
    }
  }
  const int w = right - left, h = bottom - top;
  scan.viewX = left;
  scan.viewY = top;
  scan.viewWidth = w;
  scan.viewHeight = h;
  if (w < 8 || h < 8) return scan;
  // The gauges' corner is left out of the view as if it were no colour.
  const int gaugesRight = static_cast<int>(width * kGaugesRight);
  const int gaugesBottom = static_cast<int>(height * kGaugesBottom);
  auto inGauges = [&](int x, int y) { return x < gaugesRight && y < gaugesBottom; };
  FindAcrossEdge(frame, left, top, w, h, std::max(0, gaugesBottom - top), limits, scan);

  // Regions of one colour, each grown from its first pixel in reading order.
  const size_t count = static_cast<size_t>(w) * h;
  std::vector<int32_t> region(count, -1);
  std::vector<int32_t> stack;
  int32_t largest = -1;
  size_t largestSize = 0;
  const uint8_t* largestSeed = nullptr;
  int32_t next = 0;
  size_t viewPixels = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (inGauges(left + x, top + y)) continue;
      ++viewPixels;
      const size_t at = static_cast<size_t>(y) * w + x;
      if (region[at] >= 0) continue;
      const int32_t id = next++;
      const uint8_t* seed = frame.At(left + x, top + y);
      size_t size = 0;
      region[at] = id;
      stack.assign(1, static_cast<int32_t>(at));
      while (!stack.empty()) {
        const int32_t p = stack.back();
        stack.pop_back();
        ++size;
        const int px = p % w, py = p / w;
        for (int way = 0; way < 4; ++way) {
          const int qx = px + kWayX[way], qy = py + kWayY[way];
          if (qx < 0 || qy < 0 || qx >= w || qy >= h || inGauges(left + qx, top + qy)) continue;
          const size_t q = static_cast<size_t>(qy) * w + qx;
          if (region[q] >= 0 || Step(frame.At(left + qx, top + qy), seed) > limits.flatTolerance) continue;
          region[q] = id;
          stack.push_back(static_cast<int32_t>(q));
        }
      }
      if (size > largestSize) {
        largestSize = size;
        largest = id;
        largestSeed = seed;
      }
    }
  }
  if (largest < 0 || viewPixels == 0) return scan;
  scan.flatShare = static_cast<double>(largestSize) / static_cast<double>(viewPixels);
  std::copy(largestSeed, largestSeed + 3, scan.flatColour);

  // Its border where the colour steps hard within a few pixels going out.
  std::vector<EdgePoint> points;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (region[static_cast<size_t>(y) * w + x] != largest) continue;
      const uint8_t* here = frame.At(left + x, top + y);
      unsigned ways = 0;
      for (int way = 0; way < 4; ++way) {
        const int qx = x + kWayX[way], qy = y + kWayY[way];
        if (qx < 0 || qy < 0 || qx >= w || qy >= h || region[static_cast<size_t>(qy) * w + qx] == largest) continue;
        for (int k = 1; k <= limits.hardWithin; ++k) {
          const int rx = x + k * kWayX[way], ry = y + k * kWayY[way];
          if (rx < 0 || ry < 0 || rx >= w || ry >= h || inGauges(left + rx, top + ry)) break;
          if (Step(frame.At(left + rx, top + ry), here) >= limits.hardStep) {
            if (!ThinLine(frame, left + rx, top + ry, kWayX[way], kWayY[way], here, limits, left + w, top + h)) {
              ways |= 1u << way;
            }
            break;
          }
        }
      }
      if (ways != 0) points.push_back({x, y, ways});
    }
  }
  if (points.empty()) return scan;

  // Straight lines through them: a vote in (direction, distance from the
  // view's corner, side the step goes out to), the line's pixels falling in
  // two neighbouring distance bins.
  static const auto kTrig = [] {
    std::vector<double> t(2 * kAngles);
    for (int a = 0; a < kAngles; ++a) {
      const double theta = a * std::numbers::pi / kAngles;
      t[2 * a] = std::cos(theta);
      t[2 * a + 1] = std::sin(theta);
    }
    return t;
  }();
  const int offset = w + h + 1;
  const int bins = 2 * offset + 2;
  std::vector<uint16_t> votes(static_cast<size_t>(2) * kAngles * bins, 0);
  auto voteAt = [&](unsigned side, int a, int bin) -> uint16_t& {
    return votes[(static_cast<size_t>(side) * kAngles + a) * bins + bin];
  };
  // A frame with a border of very many pixels votes with a sample of them.
  static const auto kSides = [] {
    std::vector<unsigned char> t(static_cast<size_t>(kAngles) * 16);
    for (int a = 0; a < kAngles; ++a) {
      for (unsigned ways = 0; ways < 16; ++ways) t[a * 16 + ways] = Sides(ways, -kTrig[2 * a + 1], kTrig[2 * a]);
    }
    return t;
  }();
  const size_t stride = std::max<size_t>(1, points.size() / 60000);
  for (size_t i = 0; i < points.size(); i += stride) {
    const EdgePoint& p = points[i];
    for (int a = 0; a < kAngles; ++a) {
      const unsigned sides = kSides[a * 16 + p.ways];
      if (sides == 0) continue;
      const double nx = -kTrig[2 * a + 1], ny = kTrig[2 * a];
      const int bin = static_cast<int>(p.x * nx + p.y * ny + offset + 0.5);
      for (unsigned side = 0; side < 2; ++side) {
        uint16_t& v = voteAt(side, a, bin);
        if ((sides & (1u << side)) != 0 && v < UINT16_MAX) ++v;
      }
    }
  }
  struct Candidate {
    int votes;
    unsigned side;
    int angle, bin;
  };
  std::vector<Candidate> best;
  auto consider = [&](const Candidate& c) {
    // Keep the strongest, one for each line: a neighbour in direction and
    // distance is the same line voted a little askew.
    for (Candidate& b : best) {
      const int da = std::min(std::abs(b.angle - c.angle), kAngles - std::abs(b.angle - c.angle));
      if (b.side == c.side && da <= 8 && std::abs(b.bin - c.bin) <= 24) {
        if (c.votes > b.votes) b = c;
        return;
      }
    }
    if (static_cast<int>(best.size()) < kCandidates) {
      best.push_back(c);
      return;
    }
    auto weakest = std::min_element(best.begin(), best.end(), [](auto& a, auto& b) { return a.votes < b.votes; });
    if (c.votes > weakest->votes) *weakest = c;
  };
  const int floorVotes = std::max(8, static_cast<int>(w * 0.02));
  for (unsigned side = 0; side < 2; ++side) {
    for (int a = 0; a < kAngles; ++a) {
      for (int bin = 0; bin + 1 < bins; ++bin) {
        const int v = voteAt(side, a, bin) + voteAt(side, a, bin + 1);
        if (v >= floorVotes) consider({v, side, a, bin});
      }
    }
  }

  // The longest unbroken run of each: its points sorted along the line, a
  // gap of more than a few pixels ending a run, and a run counted only when
  // its points are as many as a line of pixels that long has.
  Run longest;
  std::vector<const EdgePoint*> along;
  for (const Candidate& c : best) {
    const double ux = kTrig[2 * c.angle], uy = kTrig[2 * c.angle + 1];
    const double nx = -uy, ny = ux;
    const double centre = c.bin + 0.5 - offset;
    along.clear();
    for (const EdgePoint& p : points) {
      if (std::abs(p.x * nx + p.y * ny - centre) > 1.25) continue;
      if ((Sides(p.ways, nx, ny) & (1u << c.side)) == 0) continue;
      along.push_back(&p);
    }
    auto t = [&](const EdgePoint* p) { return p->x * ux + p->y * uy; };
    std::sort(along.begin(), along.end(), [&](auto* a, auto* b) { return t(a) < t(b); });
    const double perPixel = std::max(std::abs(ux), std::abs(uy));
    size_t start = 0;
    for (size_t i = 1; i <= along.size(); ++i) {
      if (i < along.size() && t(along[i]) - t(along[i - 1]) <= limits.edgeGap) continue;
      const double length = along.empty() ? 0.0 : t(along[i - 1]) - t(along[start]) + 1.0;
      const double found = static_cast<double>(i - start);
      if (length > longest.length && found >= 0.5 * length * perPixel) {
        longest.length = static_cast<int>(std::lround(length));
        longest.x0 = along[start]->x;
        longest.y0 = along[start]->y;
        longest.x1 = along[i - 1]->x;
        longest.y1 = along[i - 1]->y;
        // Degrees up the screen from across it (the frame's rows go down).
        longest.angle = (kAngles - c.angle) % kAngles / 4;
      }
      start = i;
    }
  }
  scan.edgeLength = longest.length;
  scan.edgeShare = static_cast<double>(longest.length) / w;
  scan.edgeX0 = left + longest.x0;
  scan.edgeY0 = top + longest.y0;
  scan.edgeX1 = left + longest.x1;
  scan.edgeY1 = top + longest.y1;
  scan.edgeDegrees = longest.angle;
  scan.flagged = scan.flatShare >= limits.flaggedFlatShare && scan.edgeShare >= limits.flaggedEdgeShare;
  return scan;
}

std::string ScanLine(const std::string& name, const FrameScan& scan) {
  char text[320];
  std::snprintf(text, sizeof text,
                "scan %s flat %.1f%% rgb(%d,%d,%d) edge %dpx %.0f%% (%d,%d)-(%d,%d) %ddeg %s across %.0f%% at %d %ddeg",
                name.c_str(), scan.flatShare * 100.0, scan.flatColour[0], scan.flatColour[1], scan.flatColour[2],
                scan.edgeLength, scan.edgeShare * 100.0, scan.edgeX0, scan.edgeY0, scan.edgeX1, scan.edgeY1,
                scan.edgeDegrees, scan.flagged ? "FLAGGED" : "ok", scan.acrossShare * 100.0, scan.acrossY,
                scan.acrossDegrees);
  return text;
}

AcrossEdgeAt AcrossEdgeOf(int frame, const FrameScan& scan, int frameHeight) {
  AcrossEdgeAt at;
  at.frame = frame;
  at.share = scan.acrossShare;
  at.y = frameHeight > 0 ? static_cast<double>(scan.acrossY) / frameHeight : 0.0;
  at.degrees = scan.acrossDegrees;
  at.sign = scan.acrossSign;
  return at;
}

bool IsWipe(const std::vector<AcrossEdgeAt>& frames, size_t index, const WipeLimits& limits) {
  if (index >= frames.size()) return false;
  const AcrossEdgeAt& here = frames[index];
  if (here.sign == 0 || here.share < limits.acrossShare) return false;
  for (size_t other : {index - 1, index + 1}) {
    if (other >= frames.size()) continue;  // index 0 wraps round to a huge index
    const AcrossEdgeAt& there = frames[other];
    const int apart = std::abs(there.frame - here.frame);
    if (there.sign != here.sign || there.share < limits.acrossShare || apart == 0 || apart > limits.gapFrames ||
        std::abs(there.degrees - here.degrees) > limits.sameDegrees) {
      continue;
    }
    const double moved = std::abs(there.y - here.y);
    if (moved >= limits.leastSpeed * apart && moved <= limits.mostSpeed * apart) return true;
  }
  return false;
}

bool IsTransient(const std::vector<FlatShareAt>& frames, size_t index, const TransientLimits& limits) {
  if (index >= frames.size() || frames[index].share < limits.largeShare) return false;
  const double gone = frames[index].share - limits.rise;
  // The run of frames that show the region, and the frame on either side
  // that does not.
  size_t first = index, last = index;
  while (first > 0 && frames[first - 1].share > gone) --first;
  while (last + 1 < frames.size() && frames[last + 1].share > gone) ++last;
  if (first == 0 || last + 1 == frames.size()) return false;
  return frames[last].frame - frames[first].frame <= limits.withinFrames &&
         frames[first].frame - frames[first - 1].frame <= limits.gapFrames &&
         frames[last + 1].frame - frames[last].frame <= limits.gapFrames;
}

ShipCover CoverOfShip(const float* depths, int width, int height, const ShipOnScreen& ship) {
  const int x0 = std::max(0, static_cast<int>(std::floor(ship.x - ship.radius)));
  const int x1 = std::min(width - 1, static_cast<int>(std::ceil(ship.x + ship.radius)));
  const int y0 = std::max(0, static_cast<int>(std::floor(ship.y - ship.radius)));
  const int y1 = std::min(height - 1, static_cast<int>(std::ceil(ship.y + ship.radius)));
  int inside = 0, clear = 0, screenLayer = 0;
  for (int y = y0; y <= y1; ++y) {
    for (int x = x0; x <= x1; ++x) {
      // Pixel centres within the disc.
      const double dx = x + 0.5 - ship.x, dy = y + 0.5 - ship.y;
      if (dx * dx + dy * dy > ship.radius * ship.radius) continue;
      ++inside;
      const float depth = depths[static_cast<size_t>(y) * width + x];
      if (depth >= ship.frontDepth) {
        ++clear;
      } else if (depth < ship.screenLayerDepth) {
        ++screenLayer;
      }
    }
  }
  ShipCover cover;
  if (inside == 0) return cover;
  cover.clear = static_cast<double>(clear) / inside;
  cover.screenLayer = static_cast<double>(screenLayer) / inside;
  cover.scenery = static_cast<double>(inside - clear - screenLayer) / inside;
  return cover;
}

}  // namespace bench
