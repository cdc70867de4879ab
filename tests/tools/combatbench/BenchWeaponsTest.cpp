// The enemy weapons' bench rows run headless: each puts its weapons on the
// field, and the reflectors cut the beams short.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/combat/EnemyBeam.h"
#include "game/combat/EnemyMissile.h"
#include "game/combat/EnemyWeapons.h"
#include "game/combat/HomingLaser.h"
#include "game/combat/MissileSmoke.h"
#include "game/combat/ShotPutEnemy.h"
#include "game/combat/SpAttack.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"
#include "tools/combatbench/BenchScene.h"

namespace bench_weapons_test {

namespace {

using harness::CountObjects;
using harness::FindObjects;

TEST(BenchWeapons, EveryWeaponRowPutsItsWeaponsOnTheFieldAndReflectorsCutTheBeams) {
  const BenchOptions previous = GetBenchOptions();
  GetBenchOptions().only = "weapons:";
  {
    harness::GameHarness game({.playScene = &MakeBenchScene});
    game.Step(720);
    EXPECT_EQ(CountObjects<CEneyShotPutEnemy>(), 1u);
    EXPECT_GT(CountObjects<CEHomingLaser001>(), 10u);
    EXPECT_EQ(CountObjects<CESpecialAttack>(kSpecialPillar), 1u);
    EXPECT_EQ(CountObjects<CESpecialAttack>(kSpecialBarrier), 1u);
    EXPECT_GE(CountObjects<CEneyMissile>(), 8u);
    EXPECT_GT(CountObjects<CEneyMissileSmoke01>(), 100u);
    EXPECT_EQ(CountObjects<CEnemyWeapons>(), 2u);

    // Both beams end at their reflector, two units a segment from z 3 to z -2.
    for (int32_t kind : {kBeamReaching, kBeamHeavy}) {
      SCOPED_TRACE(kind);
      const std::vector<CEneyBeam*> segments = FindObjects<CEneyBeam>(kind);
      ASSERT_FALSE(segments.empty());
      int32_t last = 0;
      for (const CEneyBeam* s : segments) last = std::max(last, s->index);
      EXPECT_LE(last, 3);
    }
  }
  GetBenchOptions() = previous;
}

}  // namespace

}  // namespace bench_weapons_test
