#pragma once
// What area 4's difficulty tables read of a volley besides its count: each
// bullet's speed as fired and its heading, rounded to a ten-thousandth so
// that the figures a table writes compare exactly, and the frames between
// volleys (harness::FrameGaps).
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <set>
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
// The same with each heading taken from `aim` (a fan's middle line),
// brought into [-1, 1).
inline std::vector<Shot> TurnsOf(const std::vector<CENormalAttack*>& volley, float aim) {
  std::multiset<Shot> sorted;
  for (const CENormalAttack* b : volley) {
    float turn = HeadingOf(*b) - aim;
    turn -= 2.0f * std::floor((turn + 1.0f) / 2.0f);
    sorted.insert({Rounded(turn), SpeedOf(*b)});
  }
  return {sorted.begin(), sorted.end()};
}
inline std::vector<Shot> Shots(std::initializer_list<Shot> figures) {
  std::multiset<Shot> sorted;
  for (const Shot& s : figures) sorted.insert({Rounded(s.first), Rounded(s.second)});
  return {sorted.begin(), sorted.end()};
}

}  // namespace area4_test
