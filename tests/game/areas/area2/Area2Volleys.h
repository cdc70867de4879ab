#pragma once
// What area 2's difficulty tables read of a volley besides its count: the
// difficulty by name for the traces, each bullet's heading as a turn from
// the volley's middle line and its speed as fired (rounded to a
// ten-thousandth, so the figures a table writes compare exactly, and
// sorted, so a volley compares whatever order it was fired in), and the
// frames a sound was played on (harness::FrameGaps gives the frames
// between them).
//
//   SCOPED_TRACE(harness::DifficultyName(difficulty));
//   EXPECT_TRUE(harness::FiguresNear(area2_test::TurnsOf(volley), area2_test::Sorted({-0.25f, 0.0f, 0.25f})))
//       << "the aimed fan's headings, from its middle";
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "engine/math/EngineMath.h"
#include "game/combat/NormalAttack.h"
#include "game/system/GameGlobals.h"
#include "tests/harness/Difficulty.h"
#include "tests/harness/GameHarness.h"

namespace area2_test {

inline float Rounded(float v) { return std::round(v * 10000.0f) / 10000.0f; }

// A table's figures, rounded and smallest first.
inline std::vector<float> Sorted(std::vector<float> figures) {
  for (float& f : figures) f = Rounded(f);
  std::sort(figures.begin(), figures.end());
  return figures;
}
inline std::vector<float> Sorted(std::initializer_list<float> figures) { return Sorted(std::vector<float>(figures)); }
// The same figures n times over.
inline std::vector<float> Repeated(std::initializer_list<float> figures, size_t n) {
  std::vector<float> all;
  for (size_t i = 0; i < n; ++i) all.insert(all.end(), figures.begin(), figures.end());
  return Sorted(all);
}
// Each figure f of a fan as the pair +f and -f (a fan fired both ways from
// its middle line).
inline std::vector<float> BothWays(std::initializer_list<float> offsets) {
  std::vector<float> all;
  for (float o : offsets) {
    all.push_back(o);
    all.push_back(-o);
  }
  return Sorted(all);
}

// A bullet's heading as fired (half-turns) and its speed as fired.
inline float HeadingOf(const CENormalAttack& b) { return b.workFloat[0]; }
inline float SpeedOf(const CENormalAttack& b) { return b.initialSpeed; }

inline std::vector<float> SpeedsOf(const std::vector<CENormalAttack*>& volley) {
  std::vector<float> speeds;
  for (const CENormalAttack* b : volley) speeds.push_back(SpeedOf(*b));
  return Sorted(speeds);
}
inline std::vector<float> HeadingsOf(const std::vector<CENormalAttack*>& volley) {
  std::vector<float> headings;
  for (const CENormalAttack* b : volley) headings.push_back(HeadingOf(*b));
  return Sorted(headings);
}
// The headings of a volley as turns from `middle`, brought into [-1, 1).
inline std::vector<float> TurnsFrom(const std::vector<CENormalAttack*>& volley, float middle) {
  std::vector<float> turns;
  for (const CENormalAttack* b : volley) {
    float turn = HeadingOf(*b) - middle;
    turn -= 2.0f * std::floor((turn + 1.0f) / 2.0f);
    turns.push_back(turn);
  }
  return Sorted(turns);
}
// The bearing from a piece to the ship in half-turns (0 is +z, 1 is -z),
// the line its aimed volleys are fired along; toward (0, 0, 0) without a
// ship, as the pieces take it.
inline float AimAtShip(const CEnemyGlobal& from) {
  plat::Vector3 ship{0.0f, 0.0f, 0.0f};
  if (gPlayer != nullptr) ship = gPlayer->GetPosition();
  return zet::GetDirectionAngle(from.GetPosition(), ship);
}

// The same from the volley's own middle line, the mean of its headings (a
// fan fired both ways from its aim is centred on it).
inline std::vector<float> TurnsOf(const std::vector<CENormalAttack*>& volley) {
  if (volley.empty()) return {};
  double sum = 0.0;
  for (const CENormalAttack* b : volley) sum += HeadingOf(*b);
  return TurnsFrom(volley, static_cast<float>(sum / static_cast<double>(volley.size())));
}

// The frames from `from` on a sound of the slot was played on, once each
// (a sound several pieces play on one frame counts once).
inline std::vector<int64_t> SoundFrames(const harness::GameHarness& game, int32_t slot, int64_t from = 0) {
  std::vector<int64_t> frames;
  for (const harness::SoundRecord& s : game.Sounds())
    if (s.slot == slot && s.frame >= from && (frames.empty() || frames.back() != s.frame)) frames.push_back(s.frame);
  return frames;
}

// The sound of the slot on exactly the frames of `volleys` (from `from`
// on): names the volleys without it and the sounds without a volley.
inline testing::AssertionResult SoundWithEach(const harness::GameHarness& game, int32_t slot, int64_t from,
                                              const std::vector<int64_t>& volleys) {
  const std::vector<int64_t> sounds = SoundFrames(game, slot, from);
  std::vector<int64_t> silent, alone;
  std::set_difference(volleys.begin(), volleys.end(), sounds.begin(), sounds.end(), std::back_inserter(silent));
  std::set_difference(sounds.begin(), sounds.end(), volleys.begin(), volleys.end(), std::back_inserter(alone));
  if (silent.empty() && alone.empty()) return testing::AssertionSuccess();
  testing::AssertionResult r = testing::AssertionFailure();
  r << "sound " << slot << ":";
  if (!silent.empty()) {
    r << "\n  none with the volleys of frames";
    for (int64_t f : silent) r << " " << f;
  }
  if (!alone.empty()) {
    r << "\n  played without a volley on frames";
    for (int64_t f : alone) r << " " << f;
  }
  return r;
}

// Frames as the gaps between them, from the first.
inline std::vector<int64_t> FromFirst(const std::vector<int64_t>& frames) {
  std::vector<int64_t> from;
  for (int64_t f : frames) from.push_back(f - frames.front());
  return from;
}

}  // namespace area2_test
