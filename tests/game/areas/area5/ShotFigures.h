#pragma once
// What area 5's difficulty tables read of the shots a stretch makes besides
// their number: the speeds they were fired at, as a set, and the frames
// between volleys (harness::FrameGaps).
//
//   SpeedsSeen speeds;
//   speeds.AddAll(made.New(harness::OfKind{13}));
//   EXPECT_TRUE(SpeedsAre(speeds, {0.4f})) << "the hard spray's shootable bullets";
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "game/combat/EnemyMissile.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/NormalAttack.h"
#include "game/combat/NormalLaser.h"

namespace area5_test {

// The speed a shot was fired at: a bullet's after the difficulty's bonus
// (none on any difficulty), a laser's or a missile's as given (a homing
// laser and a missile change their running speed as they fly; a straight
// laser keeps it).
inline float GivenSpeed(const CENormalAttack& b) { return b.initialSpeed; }
inline float GivenSpeed(const CENormalLaser001& l) { return l.workFloat[kLaserSpeed]; }
inline float GivenSpeed(const CEHomingLaser001& l) { return l.workFloat[kLaserGivenSpeed]; }
inline float GivenSpeed(const CEneyMissile& m) { return m.workFloat[kMissileTopSpeed]; }

// The distinct speeds seen, smallest first; two within a hundred-thousandth
// are one (speeds raised shot by shot in single precision land a hair off
// their decimal figure).
class SpeedsSeen {
 public:
  static constexpr float kSame = 1e-5f;

  void Add(float speed) {
    for (float seen : values_)
      if (std::fabs(seen - speed) <= kSame) return;
    values_.insert(std::upper_bound(values_.begin(), values_.end(), speed), speed);
  }
  template <class T>
  void AddAll(const std::vector<T*>& shots) {
    for (const T* shot : shots) Add(GivenSpeed(*shot));
  }
  const std::vector<float>& Values() const { return values_; }

 private:
  std::vector<float> values_;
};

// The speeds seen against the ones a table gives, smallest first.
inline testing::AssertionResult SpeedsAre(const SpeedsSeen& got, const std::vector<float>& want) {
  const std::vector<float>& seen = got.Values();
  bool same = seen.size() == want.size();
  for (size_t i = 0; same && i < seen.size(); ++i) same = std::fabs(seen[i] - want[i]) <= SpeedsSeen::kSame;
  if (same) return testing::AssertionSuccess();
  // Six figures are enough to tell them apart.
  std::ostringstream text;
  text << "speeds {";
  for (size_t i = 0; i < seen.size(); ++i) text << (i > 0 ? ", " : "") << seen[i];
  text << "}, the table says {";
  for (size_t i = 0; i < want.size(); ++i) text << (i > 0 ? ", " : "") << want[i];
  return testing::AssertionFailure() << text.str() << "}";
}

}  // namespace area5_test
