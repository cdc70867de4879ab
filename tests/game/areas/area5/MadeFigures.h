#pragma once
// What the final boss's tests read of the things a piece makes that are
// not shots (the volley logs read those): special attacks, bits, effects,
// each with the frame it came on, its kind, where it was made and how
// fast; and a clearing of everything made since a point, for tests that
// move one piece by itself a step at a time and would otherwise pile up
// every shot of a cycle.
//
//   const Kept kept;          // what stays
//   piece->Move();
//   for (const Made& m : MadeOf(f, specials.New())) made.push_back(m);
//   kept.ClearTheRest();
//   EXPECT_TRUE(MadeAre(made, table, 1e-4f)) << "the pods";
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <sstream>
#include <vector>

#include "game/objects/ObjectLink.h"
#include "game/objects/ObjectPass.h"
#include "tests/harness/ObjectQueries.h"

namespace area5_test {

struct Made {
  int32_t f;
  int32_t kind;
  plat::Vector3 at, velocity;
  int32_t index = 0;  // a bit's, where it has one
};

template <class T>
std::vector<Made> MadeOf(int32_t f, const std::vector<T*>& made) {
  std::vector<Made> out;
  for (const T* o : made)
    out.push_back({f, static_cast<int32_t>(o->kind), o->GetPosition(), {o->velocityX, o->velocityY, o->velocityZ}});
  return out;
}

// Made things against the ones a table gives, in order: frame, kind,
// index, x and z of the place and the velocity, each within `within`; the
// first eight that differ are named.
inline testing::AssertionResult MadeAre(const std::vector<Made>& got, const std::vector<Made>& want, float within) {
  std::ostringstream wrong;
  if (got.size() != want.size()) wrong << "\n  " << got.size() << " made, the table gives " << want.size();
  int named = 0;
  for (size_t i = 0; i < got.size() && i < want.size() && named < 8; ++i) {
    const Made& g = got[i];
    const Made& w = want[i];
    const auto near = [&](float a, float b) { return std::fabs(a - b) <= within; };
    if (g.f == w.f && g.kind == w.kind && g.index == w.index && near(g.at.x, w.at.x) && near(g.at.z, w.at.z) &&
        near(g.velocity.x, w.velocity.x) && near(g.velocity.y, w.velocity.y) && near(g.velocity.z, w.velocity.z))
      continue;
    ++named;
    wrong << "\n  #" << i << " at frame " << g.f << ": kind " << g.kind << " (" << g.index << ") at (" << g.at.x << ", "
          << g.at.z << ") moving (" << g.velocity.x << ", " << g.velocity.y << ", " << g.velocity.z
          << "); the table: frame " << w.f << ", kind " << w.kind << " (" << w.index << ") at (" << w.at.x << ", "
          << w.at.z << ") moving (" << w.velocity.x << ", " << w.velocity.y << ", " << w.velocity.z << ")";
  }
  if (wrong.tellp() == 0) return testing::AssertionSuccess();
  return testing::AssertionFailure() << wrong.str();
}

// The objects there now; ClearTheRest removes every other one at once
// (killed and deleted, without a frame of the game).
class Kept {
 public:
  Kept() {
    for (CEnemyGlobal* o : harness::FindObjects<CEnemyGlobal>()) kept_.insert(o);
  }
  void ClearTheRest() const {
    for (CEnemyGlobal* o : harness::FindObjects<CEnemyGlobal>())
      if (kept_.count(o) == 0) KillObject(o);
    DeleteDeadObjects();
  }
  void Keep(const CEnemyGlobal* o) { kept_.insert(o); }

 private:
  std::set<const CEnemyGlobal*> kept_;
};

}  // namespace area5_test
