// Area 2's boss on the bench: the paced row takes the fight through every
// stage to its end within a minute and a half, and the boss goes away
// afterwards; both rows play in area 2's place only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area2/boss/GSBoss02.h"
#include "game/player/Player.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_boss02_test {

namespace {

using harness::CountObjects;
using harness::FindObject;

const BenchSpawn* Row(const std::string& text) {
  for (const BenchSpawn& row : GetBenchSpawns())
    if (row.name.find(text) != std::string::npos) return &row;
  return nullptr;
}

class BenchBoss02 : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = GetBenchOptions(); }
  void TearDown() override { GetBenchOptions() = previous_; }

 private:
  BenchOptions previous_;
};

TEST_F(BenchBoss02, PacedFightPassesEveryStage) {
  GetBenchOptions().area = 2;
  const BenchSpawn* row = Row("area 2 boss: the fight, each target");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->area, 2);
  harness::GameHarness game({.area = 2, .playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop});
  game.Step();
  row->spawn();
  game.Step();
  const GSBoss02* body = FindObject<GSBoss02>(GSBoss02::kBody);
  ASSERT_NE(body, nullptr);
  std::vector<int32_t> seen;  // kind x 100 + phase, as they change
  for (int i = 0; i < 90 * 60 && CountObjects<GSBoss02>() > 0; ++i) {
    if (CEnemyPlayer* ship = GetPlayerShip()) ship->invincibility = 2;
    game.Step();
    const GSBoss02* b = FindObject<GSBoss02>(GSBoss02::kBody);
    if (b == nullptr) b = FindObject<GSBoss02>(GSBoss02::kSecondForm);
    if (b == nullptr) b = FindObject<GSBoss02>(GSBoss02::kDestruction);
    if (b == nullptr) continue;
    const int32_t now = b->kind * 100 + b->workInt[GSBoss02::kPhase];
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{100, 101, 102, 103, 104, 105, 106, 107, 2700, 2701, 2800, 2898, 2899, 2900}));
  EXPECT_EQ(CountObjects<GSBoss02>(), 0u) << "the controller goes 300 frames after the blast";
}

}  // namespace

}  // namespace bench_boss02_test
