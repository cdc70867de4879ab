#pragma once
// An area-3 enemy's life (lives::Follow) against what its table says of
// its path: the runs of its states and how long each lasts, and over
// stretches of those runs which way it moved or turned, what it closed on
// and at what share a frame, the steps it moved by and how they grew,
// where it stood and which edge it left by. A stretch is named by frames
// of a state's run (or of its count), so that the frames a rule takes to
// get there are the rule's and the table writes only the figures its
// routine is made of.
//
//   using namespace area3_paths;
//   EXPECT_TRUE(RunsAre(life, {{1, kAsItsRuleTakes}, {2, 180}, {3, kToTheEnd}}));
//   EXPECT_TRUE(Holds(life, Eases(Axis::kZ, 6.0f, 1.0f / 32, {1, 1}, {1, -1})));
//
// A check that fails names the axis, the stretch (and the frames it came
// to), what moved and what the table gives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "tests/game/areas/common/EnemyLife.h"

namespace area3_paths {

// Its place and turn, and what they give on the plane: its distance from
// the field's middle, its bearing from it (half-turns from up the field
// toward +x, a turn's wrap taken out of each frame's step) and the length
// of its track so far (each frame's step its speed).
enum class Axis { kX, kY, kZ, kPitch, kYaw, kRoll, kRadius, kBearing, kTravel };

// The first six are the sample's own figures, in lives::Figure's order.
static_assert(static_cast<int>(Axis::kRoll) == static_cast<int>(lives::Figure::kRoll));
inline bool OwnFigure(Axis a) { return static_cast<int>(a) <= static_cast<int>(Axis::kRoll); }

inline const char* NameOf(Axis a) {
  if (OwnFigure(a)) return lives::NameOf(static_cast<lives::Figure>(a));
  switch (a) {
    case Axis::kRadius:
      return "its distance from the middle";
    case Axis::kBearing:
      return "its bearing from the middle";
    case Axis::kTravel:
      return "its track";
    default:
      return "?";
  }
}

inline float On(const lives::Sample& s, Axis a) {
  if (OwnFigure(a)) return lives::Read(s, static_cast<lives::Figure>(a));
  switch (a) {
    case Axis::kRadius:
      return std::hypot(s.at.x, s.at.z);
    case Axis::kBearing:
      return static_cast<float>(std::atan2(static_cast<double>(s.at.x), static_cast<double>(s.at.z)) /
                                3.141592653589793);
    default:
      break;  // the track: the whole life's, below
  }
  return 0.0f;
}

// A frame of its life: the frame'th of its first run in `state`, counting
// from 0, or back from the run's last with -1; with `byCount`, the first
// frame of that run its count (work int 0) reads `frame`. kStart is the
// whole life: 0 its first frame followed, -1 its last.
struct Mark {
  int32_t state;
  int64_t frame;
  bool byCount = false;
};
constexpr int32_t kStart = -1;
inline Mark Count(int32_t state, int32_t count) { return {state, count, true}; }

// The run of a state, as many frames as its rule takes or as the follow
// lasted.
constexpr int64_t kAsItsRuleTakes = -1;
constexpr int64_t kToTheEnd = -2;
struct StateRun {
  int32_t state;
  int64_t frames;
};

inline std::string Told(const Mark& m) {
  std::ostringstream out;
  if (m.state == kStart) {
    out << "frame " << m.frame << " of its life";
  } else {
    out << (m.byCount ? "count " : "frame ") << m.frame << " of state " << m.state;
  }
  return out.str();
}

// The frame of the life a mark names; -1 when it never came.
inline int64_t FrameOf(const lives::Life& life, const Mark& m) {
  if (life.path.empty()) return -1;
  const int64_t last = static_cast<int64_t>(life.path.size()) - 1;
  if (m.state == kStart) {
    const int64_t f = m.frame >= 0 ? m.frame : last + 1 + m.frame;
    return f >= 0 && f <= last ? f : -1;
  }
  int64_t first = -1, end = -1;
  for (int64_t i = 0; i <= last; ++i) {
    const bool in = life.path[static_cast<size_t>(i)].state == m.state;
    if (in && first < 0) first = i;
    if (first >= 0 && !in) break;
    if (in) end = i;
  }
  if (first < 0) return -1;
  if (m.byCount) {
    for (int64_t i = first; i <= end; ++i)
      if (life.path[static_cast<size_t>(i)].counter == m.frame) return i;
    return -1;
  }
  const int64_t f = m.frame >= 0 ? first + m.frame : end + 1 + m.frame;
  return f >= first && f <= end ? f : -1;
}

// The runs of its states against the table's, in order.
inline testing::AssertionResult RunsAre(const lives::Life& life, const std::vector<StateRun>& table) {
  const auto changes = life.States();
  std::ostringstream got, want;
  bool same = changes.size() == table.size();
  for (size_t i = 0; i < changes.size(); ++i) {
    const int64_t end = i + 1 < changes.size() ? changes[i + 1].first : static_cast<int64_t>(life.path.size());
    const int64_t frames = end - changes[i].first;
    got << " " << changes[i].second << ":" << frames;
    if (i < table.size()) {
      const StateRun& r = table[i];
      const bool last = i + 1 == changes.size();
      same = same && r.state == changes[i].second &&
             (r.frames == kAsItsRuleTakes || (r.frames == kToTheEnd && last) || r.frames == frames);
    }
  }
  for (const StateRun& r : table) {
    want << " " << r.state << ":";
    if (r.frames == kAsItsRuleTakes) {
      want << "its rule's";
    } else if (r.frames == kToTheEnd) {
      want << "to the end";
    } else {
      want << r.frames;
    }
  }
  if (same) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "its states' runs (state:frames)" << got.str() << "\n  the table's"
                                     << want.str() << "\n  " << life.Story();
}

// What a stretch of its life shows on an axis.
struct Check {
  enum class Kind {
    kMoves,     // its whole move over the stretch has the sign of `value`
    kCloses,    // it ends nearer `value` than it began
    kStays,     // every frame of the stretch within `within` of `value`
    kBeyond,    // past the line `value` (above it when the line is positive, below when negative)
    kEases,     // each frame it moves `share` of the way to `value`
    kSteps,     // each frame it moves by `value`
    kSpeedsUp,  // each frame's move is `value` more than the last's
    kCovers,    // over the stretch, `share` of the way to `value` from where it began
  };
  Kind kind;
  Axis axis;
  float value;
  Mark from, to;
  float share = 0.0f;
  float within = 1e-4f;
};

inline Check Moves(Axis a, float sign, Mark from, Mark to) { return {Check::Kind::kMoves, a, sign, from, to}; }
inline Check Closes(Axis a, float on, Mark from, Mark to) { return {Check::Kind::kCloses, a, on, from, to}; }
inline Check Stays(Axis a, float at, float within, Mark from, Mark to) {
  return {Check::Kind::kStays, a, at, from, to, 0.0f, within};
}
inline Check Beyond(Axis a, float line, Mark at) { return {Check::Kind::kBeyond, a, line, at, at}; }
inline Check Eases(Axis a, float on, float share, Mark from, Mark to) {
  return {Check::Kind::kEases, a, on, from, to, share};
}
inline Check Steps(Axis a, float step, Mark from, Mark to, float within = 1e-4f) {
  return {Check::Kind::kSteps, a, step, from, to, 0.0f, within};
}
inline Check SpeedsUp(Axis a, float by, Mark from, Mark to, float within = 1e-4f) {
  return {Check::Kind::kSpeedsUp, a, by, from, to, 0.0f, within};
}
inline Check Covers(Axis a, float on, float share, Mark from, Mark to, float within) {
  return {Check::Kind::kCovers, a, on, from, to, share, within};
}

inline testing::AssertionResult Holds(const lives::Life& life, const Check& c) {
  const int64_t from = FrameOf(life, c.from), to = FrameOf(life, c.to);
  std::ostringstream where;
  where << NameOf(c.axis) << " from " << Told(c.from) << " (frame " << from << ") to " << Told(c.to) << " (frame " << to
        << "): ";
  if (from < 0 || to < 0 || to < from) {
    return testing::AssertionFailure() << where.str() << "the stretch never came\n  " << life.Story();
  }
  std::vector<float> track;  // kTravel: the track's length to each frame
  if (c.axis == Axis::kTravel) {
    track.push_back(0.0f);
    for (size_t i = 1; i < life.path.size(); ++i) {
      const plat::Vector3 p = life.path[i - 1].at, q = life.path[i].at;
      track.push_back(track.back() + std::hypot(q.x - p.x, q.z - p.z));
    }
  }
  const auto at = [&](int64_t f) {
    return c.axis == Axis::kTravel ? track[static_cast<size_t>(f)] : On(life.path[static_cast<size_t>(f)], c.axis);
  };
  const auto step = [&](int64_t f) {
    float d = at(f) - at(f - 1);
    if (c.axis == Axis::kBearing) d -= 2.0f * std::floor((d + 1.0f) / 2.0f);
    return d;
  };
  const float a = at(from), b = at(to);
  std::ostringstream wrong;
  wrong.precision(7);
  switch (c.kind) {
    case Check::Kind::kMoves:
      if ((b - a) * c.value <= 0.0f)
        wrong << "moved " << b - a << " (" << a << " to " << b << "), the table: " << (c.value > 0 ? "+" : "-");
      break;
    case Check::Kind::kCloses:
      if (std::fabs(b - c.value) >= std::fabs(a - c.value))
        wrong << "went from " << a << " to " << b << ", the table: nearer " << c.value;
      break;
    case Check::Kind::kStays:
      for (int64_t f = from; f <= to; ++f) {
        if (std::fabs(at(f) - c.value) <= c.within) continue;
        wrong << at(f) << " on frame " << f << ", the table: within " << c.within << " of " << c.value;
        break;
      }
      break;
    case Check::Kind::kBeyond:
      if (c.value > 0 ? b <= c.value : b >= c.value)
        wrong << b << ", the table: " << (c.value > 0 ? "above " : "below ") << c.value;
      break;
    case Check::Kind::kEases:
      for (int64_t f = std::max<int64_t>(from, 1); f <= to; ++f) {
        const float want = (c.value - at(f - 1)) * c.share;
        if (std::fabs(step(f) - want) <= c.within) continue;
        wrong << "moved " << step(f) << " on frame " << f << " from " << at(f - 1) << ", the table: " << want << " ("
              << c.share << " of the way to " << c.value << ")";
        break;
      }
      break;
    case Check::Kind::kSteps:
      for (int64_t f = std::max<int64_t>(from, 1); f <= to; ++f) {
        if (std::fabs(step(f) - c.value) <= c.within) continue;
        wrong << "moved " << step(f) << " on frame " << f << ", the table: " << c.value << " a frame";
        break;
      }
      break;
    case Check::Kind::kSpeedsUp:
      for (int64_t f = std::max<int64_t>(from, 2); f <= to; ++f) {
        if (std::fabs(step(f) - step(f - 1) - c.value) <= c.within) continue;
        wrong << "moved " << step(f) << " on frame " << f << " after " << step(f - 1) << ", the table: " << c.value
              << " more a frame";
        break;
      }
      break;
    case Check::Kind::kCovers: {
      const float want = (c.value - a) * c.share;
      if (std::fabs(b - a - want) > c.within)
        wrong << "moved " << b - a << " from " << a << ", the table: " << want << " (" << c.share << " of the way to "
              << c.value << ")";
      break;
    }
  }
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << where.str() << wrong.str() << "\n  " << life.Story();
}

// Every check of a table's row.
inline testing::AssertionResult AllHold(const lives::Life& life, const std::vector<Check>& checks) {
  testing::AssertionResult failures = testing::AssertionSuccess();
  size_t failed = 0;
  std::ostringstream out;
  for (const Check& c : checks) {
    const testing::AssertionResult r = Holds(life, c);
    if (r) continue;
    // The story once, after the first.
    std::string message = r.message();
    if (failed++ > 0) message = message.substr(0, message.find("\n  followed"));
    out << "\n" << message;
  }
  if (failed == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << failed << " of " << checks.size() << " checks failed:" << out.str();
}

}  // namespace area3_paths
