#pragma once
// An enemy's life (lives::Follow) against the marks its table writes: the
// frames its state moved on, the frames it turned back along x or z, where
// it stood or how it was turned on a frame, which way it went between two
// frames, the frame it was gone; and of its end, what the kill was worth,
// the items and explosions it made, the sounds and the frames of its wreck.
// Every difference is named (the frame, the figure, what it was and what
// the table gives), with the life's story.
//
//   EXPECT_TRUE(marks::Holds(life, {.states = {{0, 1}, {78, 2}}, .turnsZ = {140},
//                                   .at = {{78, marks::kZ, 5.5f, 0.1f}},
//                                   .ways = {{79, 190, marks::kX, -1}}, .gone = 415}));
//
// States and turns are read from the first: a table gives as many as it
// cares to, and the life must begin with them. A table that knows every
// turn on an axis says so (`marks::Only({140, 218})`, `marks::kNever` for an
// enemy that never turns back along it), and the life must have just those.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <utility>
#include <vector>

#include "tests/game/areas/common/EnemyLife.h"

namespace marks {

using Figure = lives::Figure;
inline constexpr Figure kX = Figure::kX, kY = Figure::kY, kZ = Figure::kZ, kPitch = Figure::kPitch, kYaw = Figure::kYaw,
                        kRoll = Figure::kRoll;
using lives::NameOf;
using lives::Read;

// The figure on a frame, within `within`.
struct At {
  int64_t frame;
  Figure figure;
  float value;
  float within = 1e-3f;
};

// Which way the figure goes over every frame from `from` to `to`: +1 it
// grows each frame, -1 it falls each frame, 0 it holds (within 1e-5).
struct Way {
  int64_t from, to;
  Figure figure;
  int sign;
};

constexpr int64_t kNotRead = -2;

// The frames it turns back along an axis: the first of them, or, made by
// `Only`, every one of them.
struct Turns {
  std::vector<int64_t> frames;
  bool every = false;
  Turns() = default;
  Turns(std::initializer_list<int64_t> first) : frames(first) {}
  Turns(std::vector<int64_t> first) : frames(std::move(first)) {}
};
inline Turns Only(std::initializer_list<int64_t> frames) {
  Turns t(frames);
  t.every = true;
  return t;
}
inline const Turns kNever = Only({});

struct Path {
  std::vector<std::pair<int64_t, int32_t>> states = {};  // {frame, state}, the first of them
  Turns turnsX = {}, turnsZ = {};
  std::vector<At> at = {};
  std::vector<Way> ways = {};
  int64_t gone = kNotRead;  // the frame it was gone, -1 it stays
  // The frames each listed sound slot played on, all of them.
  std::vector<std::pair<int32_t, std::vector<int64_t>>> sounds = {};
};

// What its end makes, counted from the frame its life ran out.
struct Death {
  int32_t points;              // what the kill was worth
  std::vector<int32_t> items;  // the kinds of every item made, in order
  int32_t firstExplosion;      // the kind of the first explosion made; kNotRead where the field has others
  int64_t wreck;               // frames from its life running out to its being gone
  // The frames (from the life running out) each listed sound slot played
  // on, all of them; and the same for listed explosion kinds.
  std::vector<std::pair<int32_t, std::vector<int64_t>>> sounds = {};
  std::vector<std::pair<int32_t, std::vector<int64_t>>> explosions = {};
};

namespace detail {

template <class T>
void List(std::ostringstream& out, const std::vector<T>& v) {
  out << "{";
  for (size_t i = 0; i < v.size(); ++i) out << (i > 0 ? ", " : "") << v[i];
  out << "}";
}

inline void ListStates(std::ostringstream& out, const std::vector<std::pair<int64_t, int32_t>>& v) {
  out << "{";
  for (size_t i = 0; i < v.size(); ++i) out << (i > 0 ? ", " : "") << v[i].second << "@" << v[i].first;
  out << "}";
}

template <class T>
bool BeginsWith(const std::vector<T>& got, const std::vector<T>& want) {
  if (got.size() < want.size()) return false;
  for (size_t i = 0; i < want.size(); ++i)
    if (!(got[i] == want[i])) return false;
  return true;
}

inline const lives::Sample* SampleOf(const lives::Life& life, int64_t frame) {
  for (const lives::Sample& s : life.path)
    if (s.frame == frame) return &s;
  return nullptr;
}

inline std::vector<int64_t> Since(const std::vector<int64_t>& frames, int64_t from) {
  std::vector<int64_t> out;
  for (int64_t f : frames) out.push_back(f - from);
  return out;
}

// Each listed slot's frames, counted from `from` (`of`: which frames).
inline void SoundsOn(std::ostringstream& wrong, const lives::Life& life,
                     const std::vector<std::pair<int32_t, std::vector<int64_t>>>& sounds, int64_t from,
                     const char* of) {
  for (const auto& [slot, frames] : sounds) {
    const std::vector<int64_t> got = Since(life.SoundFrames(slot), from);
    if (got == frames) continue;
    wrong << "\n  sound slot " << slot << " on frames ";
    List(wrong, got);
    wrong << " " << of << ", the table says ";
    List(wrong, frames);
  }
}

inline testing::AssertionResult Verdict(std::ostringstream& wrong, const lives::Life& life) {
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "its life differs from its table:" << wrong.str() << "\n" << life.Story();
}

}  // namespace detail

inline testing::AssertionResult Holds(const lives::Life& life, const Path& path) {
  std::ostringstream wrong;
  wrong.precision(7);
  if (const auto states = life.States(); !detail::BeginsWith(states, path.states)) {
    wrong << "\n  its states ";
    detail::ListStates(wrong, states);
    wrong << " do not begin with ";
    detail::ListStates(wrong, path.states);
  }
  const auto turns = [&](const char* axis, const std::vector<int64_t>& got, const Turns& want) {
    if (want.every ? got == want.frames : detail::BeginsWith(got, want.frames)) return;
    wrong << "\n  it turned back along " << axis << " on frames ";
    detail::List(wrong, got);
    if (want.every && want.frames.empty()) {
      wrong << ", the table says it never does";
      return;
    }
    wrong << (want.every ? ", the table says only " : ", the table begins ");
    detail::List(wrong, want.frames);
  };
  turns("x", life.TurnsX(), path.turnsX);
  turns("z", life.TurnsZ(), path.turnsZ);
  for (const At& a : path.at) {
    const lives::Sample* s = detail::SampleOf(life, a.frame);
    if (s == nullptr) {
      wrong << "\n  gone before frame " << a.frame << ", where the table reads its " << NameOf(a.figure);
      continue;
    }
    const float got = Read(*s, a.figure);
    if (std::fabs(got - a.value) > a.within)
      wrong << "\n  its " << NameOf(a.figure) << " on frame " << a.frame << " " << got << ", the table says " << a.value
            << " (within " << a.within << ")";
  }
  for (const Way& w : path.ways) {
    for (int64_t f = w.from; f < w.to; ++f) {
      const lives::Sample* a = detail::SampleOf(life, f);
      const lives::Sample* b = detail::SampleOf(life, f + 1);
      if (a == nullptr || b == nullptr) {
        wrong << "\n  gone before frame " << f + 1 << ", where the table reads which way its " << NameOf(w.figure)
              << " goes";
        break;
      }
      const float step = Read(*b, w.figure) - Read(*a, w.figure);
      const int sign = std::fabs(step) <= 1e-5f ? 0 : step > 0.0f ? 1 : -1;
      if (sign != w.sign) {
        const char* ways[] = {"falls", "holds", "grows"};
        wrong << "\n  its " << NameOf(w.figure) << " " << ways[sign + 1] << " by " << step << " from frame " << f
              << " to " << f + 1 << ", where the table says it " << ways[w.sign + 1] << " from " << w.from << " to "
              << w.to;
        break;
      }
    }
  }
  if (path.gone != kNotRead && life.gone != path.gone)
    wrong << "\n  gone on frame " << life.gone << ", the table says " << path.gone;
  detail::SoundsOn(wrong, life, path.sounds, 0, "of its life");
  return detail::Verdict(wrong, life);
}

inline testing::AssertionResult Holds(const lives::Life& life, const Death& death) {
  std::ostringstream wrong;
  if (life.lifeOut < 0) return testing::AssertionFailure() << "its life never ran out\n" << life.Story();
  if (life.pointsAtKill != death.points)
    wrong << "\n  the kill was worth " << life.pointsAtKill << ", the table says " << death.points;
  if (life.ItemKinds() != death.items) {
    wrong << "\n  items of kinds ";
    detail::List(wrong, life.ItemKinds());
    wrong << ", the table says ";
    detail::List(wrong, death.items);
  }
  const int32_t first = life.explosions.empty() ? -1 : life.explosions.front().kind;
  if (death.firstExplosion != kNotRead && first != death.firstExplosion)
    wrong << "\n  its first explosion of kind " << first << ", the table says " << death.firstExplosion;
  if (life.WreckFrames() != death.wreck)
    wrong << "\n  its wreck lasted " << life.WreckFrames() << " frames, the table says " << death.wreck;
  detail::SoundsOn(wrong, life, death.sounds, life.lifeOut, "of its end");
  for (const auto& [kind, frames] : death.explosions) {
    std::vector<int64_t> made;
    for (const lives::Made& m : life.explosions)
      if (m.kind == kind) made.push_back(m.frame - life.lifeOut);
    if (made == frames) continue;
    wrong << "\n  explosions of kind " << kind << " on frames ";
    detail::List(wrong, made);
    wrong << " of its end, the table says ";
    detail::List(wrong, frames);
  }
  return detail::Verdict(wrong, life);
}

}  // namespace marks
