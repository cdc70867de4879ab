#pragma once
// What area 4's difficulty tables read of a volley besides its count: each
// bullet's speed as fired and its heading, rounded to a ten-thousandth so
// that the figures a table writes compare exactly, or each turn from the
// line the volley was aimed along against a table's (FiredAs), and the
// frames between volleys (harness::FrameGaps).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/combat/NormalAttack.h"
#include "tests/harness/Difficulty.h"

namespace area4_test {

inline float Rounded(float v) { return std::round(v * 10000.0f) / 10000.0f; }

// A bullet's heading (half-turns, as fired) and its speed as fired.
inline float HeadingOf(const CENormalAttack& b) { return b.workFloat[0]; }
inline float SpeedOf(const CENormalAttack& b) { return Rounded(b.initialSpeed); }

// The speeds of a volley, slowest first.
inline std::vector<float> SpeedsOf(const std::vector<CENormalAttack*>& volley) {
  std::multiset<float> sorted;
  for (const CENormalAttack* b : volley) sorted.insert(SpeedOf(*b));
  return {sorted.begin(), sorted.end()};
}
// A table's speeds, in the same form.
inline std::vector<float> Speeds(std::initializer_list<float> figures) {
  std::multiset<float> sorted;
  for (float v : figures) sorted.insert(Rounded(v));
  return {sorted.begin(), sorted.end()};
}

// A bullet as (heading, speed as fired).
using Shot = std::pair<float, float>;
inline std::vector<Shot> ShotsOf(const std::vector<CENormalAttack*>& volley) {
  std::multiset<Shot> sorted;
  for (const CENormalAttack* b : volley) sorted.insert({Rounded(HeadingOf(*b)), SpeedOf(*b)});
  return {sorted.begin(), sorted.end()};
}
// How far a heading turns from `from`, brought into [-1, 1).
inline float TurnFrom(float heading, float from) {
  float turn = heading - from;
  turn -= 2.0f * std::floor((turn + 1.0f) / 2.0f);
  return turn;
}
// The same with each heading taken from `aim` (a fan's middle line),
// brought into [-1, 1).
inline std::vector<Shot> TurnsOf(const std::vector<CENormalAttack*>& volley, float aim) {
  std::multiset<Shot> sorted;
  for (const CENormalAttack* b : volley) sorted.insert({Rounded(TurnFrom(HeadingOf(*b), aim)), SpeedOf(*b)});
  return {sorted.begin(), sorted.end()};
}
// Figures a table builds, in the same form: rounded, sorted.
inline std::vector<Shot> Sorted(const std::vector<Shot>& figures) {
  std::multiset<Shot> sorted;
  for (const Shot& s : figures) sorted.insert({Rounded(s.first), Rounded(s.second)});
  return {sorted.begin(), sorted.end()};
}
inline std::vector<Shot> Shots(std::initializer_list<Shot> figures) {
  std::multiset<Shot> sorted;
  for (const Shot& s : figures) sorted.insert({Rounded(s.first), Rounded(s.second)});
  return {sorted.begin(), sorted.end()};
}

// A volley against its table's figures as (turn from `aim`, speed as
// fired), taken as sets: each bullet must match a figure of its own, its
// turn within `within` (headings two apart are one), its speed within a
// ten-thousandth. Names what matched nothing on either side, and the aim.
inline testing::AssertionResult FiredAs(const std::vector<CENormalAttack*>& volley, float aim,
                                        const std::vector<Shot>& want, float within = 1e-4f) {
  std::vector<bool> used(want.size(), false);
  std::ostringstream wrong;
  wrong.precision(5);
  for (const CENormalAttack* b : volley) {
    const float turn = TurnFrom(HeadingOf(*b), aim), speed = SpeedOf(*b);
    bool found = false;
    for (size_t i = 0; i < want.size() && !found; ++i) {
      if (used[i] || std::fabs(TurnFrom(turn, want[i].first)) > within) continue;
      if (std::fabs(speed - Rounded(want[i].second)) > 1e-4f) continue;
      used[i] = found = true;
    }
    if (!found)
      wrong << "\n  a bullet turned " << turn << " from the aim at speed " << speed << " the table does not give";
  }
  for (size_t i = 0; i < want.size(); ++i) {
    if (!used[i]) wrong << "\n  none turned " << want[i].first << " at speed " << want[i].second;
  }
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << volley.size() << " bullets against " << want.size() << " figures, aim " << aim
                                     << ":" << wrong.str();
}

}  // namespace area4_test
