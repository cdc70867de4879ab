// Area 3's boss on the bench: the paced row takes the ground unit through
// every state of its body to its last explosion, tells its stage once that
// the fight is over, and goes; it plays in area 3's place only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/areas/area3/boss/GSBoss03.h"
#include "tests/harness/GameHarness.h"
#include "tools/combatbench/BenchScene.h"
#include "tools/combatbench/BenchSpawns.h"

namespace bench_boss03_test {

namespace {

using harness::CountObjects;
using harness::FindObject;

const BenchSpawn* Row(const std::string& text) {
  for (const BenchSpawn& row : GetBenchSpawns())
    if (row.name.find(text) != std::string::npos) return &row;
  return nullptr;
}

class BenchBoss03 : public ::testing::Test {
 protected:
  void SetUp() override { previous_ = GetBenchOptions(); }
  void TearDown() override { GetBenchOptions() = previous_; }

 private:
  BenchOptions previous_;
};

TEST_F(BenchBoss03, PacedGroundUnitPassesEveryState) {
  GetBenchOptions().area = 3;
  const BenchSpawn* row = Row("area 3 boss: the ground unit, its targets giving way");
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->area, 3);
  harness::GameHarness game(
      {.area = 3, .playScene = &MakeBenchScene, .draw = harness::DrawMode::kDrop, .shipCannotBeHit = true});
  game.Step();
  row->spawn();
  std::vector<int32_t> seen;  // the body's states as they change
  for (int i = 0; i < 120 * 60 && (seen.empty() || CountObjects<GSBoss03>() > 0); ++i) {
    game.Step();
    const GSBoss03* body = FindObject<GSBoss03>(GSBoss03::kBody);
    if (body == nullptr) continue;
    const int32_t now = body->workInt[GSBoss03::kState];
    if (seen.empty() || seen.back() != now) seen.push_back(now);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(CountObjects<GSBoss03>(), 0u) << "the controller goes 300 frames after its signal";
}

}  // namespace

}  // namespace bench_boss03_test
