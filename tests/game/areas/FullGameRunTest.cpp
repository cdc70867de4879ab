// A whole game as the title starts it, areas 1 to 5 on their own maps and
// factories, played through the harness by a ship that cannot be hit,
// firing and drifting from side to side: every area must hand over to the
// next and the final boss's end must ask for the ending. No digest: the
// areas' own runs keep theirs. The normal build's alone, as the idle
// whole-area runs are (tests/harness/AreaRun.h).
#include <gtest/gtest.h>

#include <string>

#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/frontend/ContinueScreen.h"
#include "game/objects/DeathSpawns.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"
#include "game/system/PadBits.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/game/areas/AreaParams.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/ObjectQueries.h"

#ifndef KORVANTH_SANITIZED

namespace area_test {
namespace {

const AreaDescriptor* AreaOfScene(int32_t scene) {
  for (const AreaDescriptor* area : AllAreas())
    if (area->Scene() == scene) return area;
  return nullptr;
}

// As the scene switch makes an area: its map (which the harness's loading
// leaves empty), then its stage.
void MakeAreaWithItsMap(int32_t scene) {
  const AreaDescriptor* area = AreaOfScene(scene);
  if (area == nullptr) return;
  EXPECT_EQ(LoadEnemyMap(area->map), 1) << area->name;
  area->makeStage(scene);
}

TEST(FullGame, AFiringShipThatCannotBeHitPlaysAreas1To5AndReachesTheEnding) {
  testing_support::ScopedProgramFolder folder;
  int64_t budget = 0;
  for (const AreaDescriptor* area : AllAreas()) {
    testing_support::CopyGeneratedFile(folder.program(), NativeMapFile(*area));
    budget += area->runs.frameBudget;
  }
  const AreaDescriptor* first = AreaOfScene(kSceneArea1);
  ASSERT_NE(first, nullptr);
  DeathSpawns* previous = SetDeathSpawns(nullptr);  // the game's own explosions and items
  {
    harness::GameHarness game({.area = 0,
                               .playScene = &MakeAreaWithItsMap,
                               .enemyFactory = first->makeFactory,
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    for (const AreaDescriptor* area : AllAreas()) GetSceneMakers().factory[area->Scene()] = area->makeFactory;
    const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
    harness::PadScript pad;
    for (int64_t frame = 1, i = 0; frame < budget; frame += 90, ++i)
      pad.At(frame, fire | (i % 2 == 0 ? kPadLeft : kPadRight));
    game.SetPadScript(pad);

    // Nothing here reads the running digest: leave every object out of it.
    game.SetRunningHashFilter([](const CEnemyGlobal&) { return false; }, harness::RunningHash::Fields::kMotion);

    int32_t highestScene = gCurrentScene;
    bool ending = false, gameOver = false;
    while (!ending && !gameOver && game.Frame() < budget) {
      game.Step();
      if (IsAreaScene(gCurrentScene) && gCurrentScene > highestScene) highestScene = gCurrentScene;
      ending = gSceneRequest == kSceneEnding;
      // A game that has ended wrongly shows its caption for long enough.
      if (game.Frame() % 600 == 0) gameOver = harness::CountObjects<CGameOverCtrl>() > 0;
    }
    RecordProperty("frames", std::to_string(game.Frame()));
    EXPECT_EQ(highestScene, kSceneArea1 + kAreaCount - 1) << "the last area reached";
    EXPECT_TRUE(ending) << "no ending asked for by frame " << game.Frame() << " (of " << budget << ")";
    EXPECT_EQ(harness::CountObjects<CGameOverCtrl>(), 0u);
  }
  SetDeathSpawns(previous);
}

}  // namespace
}  // namespace area_test

#endif  // KORVANTH_SANITIZED
