// A whole game as the title starts it, areas 1 to 5 on their own maps and
// factories, played through the harness by a ship that cannot be hit,
// firing and drifting from side to side: every area must hand over to the
// next, the final boss's end must ask for the ending, and the ending (the
// game's own scene) must record the clear in the save and play through to
// the after-game flow, which adds the full game's credit. No digest: the
// areas' own runs keep theirs. The normal build's alone, as the idle
// whole-area runs are (tests/harness/AreaRun.h).
//
// The whole game starts from a save never cleared, where a clear counter set
// to 1 looks the same as one counted up from 0: a second, short run hands a
// full game over to the ending at once, on a save that holds a first clear
// already, and plays the ending and the after-game flow as the game makes
// them (both builds).
#include <gtest/gtest.h>

#include <string>

#include "game/areas/AreaList.h"
#include "game/areas/common/AreaDescriptor.h"
#include "game/areas/common/StageController.h"
#include "game/frontend/ContinueScreen.h"
#include "game/frontend/Ending.h"
#include "game/frontend/NameEntry.h"
#include "game/objects/DeathSpawns.h"
#include "game/save/SaveData.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/GameGlobals.h"
#include "game/system/GameState.h"
#include "game/system/PadBits.h"
#include "support/DataTree.h"
#include "support/ProgramFolder.h"
#include "tests/game/areas/AreaParams.h"
#include "tests/game/save/SaveFields.h"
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

// The ending unskipped, from the frame its scene comes to the frame it asks
// for the after-game flow.
constexpr int64_t kEndingFrames = 1 + CEndingCtrl::kRollFrames + CEndingCtrl::kClosingLineFrames + 1 +
                                  CEndingCtrl::kClosingImageFrames + 1 + CEndingCtrl::kFadeFrames;

// A save that has never seen the game cleared (so the ending cannot be
// skipped), with its credits below the most it keeps.
void NeverCleared(SaveHeader& save) {
  save.gameCleared = 0;
  for (int32_t slot = 0; slot < kSaveSlotCount; ++slot) {
    save.clearCount[slot] = 0;
    save.oneCreditClear[slot] = 0;
  }
  save.unlock[kUnlockNormalClear] = 0;
  save.unlock[kUnlockHardClear] = 0;
  save.credits = 2;
}

TEST(FullGame, AFiringShipThatCannotBeHitPlaysAreas1To5ThroughTheEndingToTheAfterGameFlow) {
  testing_support::ScopedProgramFolder folder;
  int64_t budget = kEndingFrames + 600;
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
                               .gameScenes = {kSceneEnding, kSceneAfterGame},
                               .camera = harness::CameraMode::kPlay,
                               .draw = harness::DrawMode::kDrop,
                               .shipCannotBeHit = true});
    for (const AreaDescriptor* area : AllAreas()) GetSceneMakers().factory[area->Scene()] = area->makeFactory;
    NeverCleared(gSaveHeader);
    const int32_t fire = harness::GameHarness::MappedButton("FIGHTER");
    harness::PadScript pad;
    for (int64_t frame = 1, i = 0; frame < budget; frame += 90, ++i)
      pad.At(frame, fire | (i % 2 == 0 ? kPadLeft : kPadRight));
    game.SetPadScript(pad);

    // Nothing here reads the running digest: leave every object out of it.
    game.SetRunningHashFilter([](const CEnemyGlobal&) { return false; }, harness::RunningHash::Fields::kMotion);

    int32_t highestScene = gCurrentScene;
    int64_t endingFrom = -1, afterGameAskedFor = -1;
    SaveHeader beforeTheEnding{};
    bool gameOver = false, nameEntry = false;
    while (!nameEntry && !gameOver && game.Frame() < budget) {
      game.Step();
      if (IsAreaScene(gCurrentScene) && gCurrentScene > highestScene) highestScene = gCurrentScene;
      // The clear is recorded in the ending's first frame: the save as the
      // game left it is the one of the frame that asked for the ending.
      if (gSceneRequest == kSceneEnding) beforeTheEnding = gSaveHeader;
      if (gCurrentScene == kSceneEnding && endingFrom < 0) endingFrom = game.Frame();
      if (gSceneRequest == kSceneAfterGame && afterGameAskedFor < 0) afterGameAskedFor = game.Frame();
      // The after-game flow has given the full game's credit once its name
      // entry opens.
      nameEntry = gCurrentScene == kSceneAfterGame && harness::CountObjects<CNameEntryCtrl>() > 0;
      // A game that has ended wrongly shows its caption for long enough.
      if (game.Frame() % 600 == 0) gameOver = harness::CountObjects<CGameOverCtrl>() > 0;
    }
    RecordProperty("frames", std::to_string(game.Frame()));
    EXPECT_EQ(highestScene, kSceneArea1 + kAreaCount - 1) << "the last area reached";
    EXPECT_EQ(harness::CountObjects<CGameOverCtrl>(), 0u);
    ASSERT_GT(endingFrom, 0) << "no ending by frame " << game.Frame() << " (of " << budget << ")";
    ASSERT_TRUE(nameEntry) << "no after-game name entry by frame " << game.Frame() << " (of " << budget << ")";
    EXPECT_EQ(afterGameAskedFor - endingFrom + 1, kEndingFrames) << "the ending, whole: a first clear cannot skip";
    EXPECT_EQ(gGameState->currentArea, 6) << "the ranking shows the game as having reached ALL";

    // What the ending and the after-game flow record, and nothing else: the
    // clear in the slot of a NORMAL game without return shot, its
    // one-credit flag (no continue was taken), the NORMAL clear's unlock
    // (not the HARD one), and the full game's credit.
    const int32_t slot = gGameState->SaveSlot();
    EXPECT_EQ(slot, 1);
    EXPECT_EQ(beforeTheEnding.highestArea, 4) << "area 5 reached, recorded before the ending";
    SaveHeader expected = beforeTheEnding;
    expected.gameCleared = 1;
    expected.clearCount[slot] += 1;
    expected.oneCreditClear[slot] = 1;
    expected.unlock[kUnlockNormalClear] = 1;
    expected.credits += 1;
    EXPECT_EQ(gSaveHeader.gameCleared, 1);
    EXPECT_EQ(gSaveHeader.clearCount[slot], 1);
    EXPECT_EQ(gSaveHeader.oneCreditClear[slot], 1);
    EXPECT_EQ(gSaveHeader.unlock[kUnlockNormalClear], 1);
    EXPECT_EQ(gSaveHeader.unlock[kUnlockHardClear], 0);
    EXPECT_EQ(gSaveHeader.credits, 3);
    EXPECT_PRED_FORMAT2(testing_support::SameSaveFields, gSaveHeader, expected)
        << "what the ending and the after-game flow record";
  }
  SetDeathSpawns(previous);
}

}  // namespace
}  // namespace area_test

#endif  // KORVANTH_SANITIZED

namespace area_test {
namespace {

using testing_support::SameSaveFields;

// The last area's end, at once: the stage hands the full game over to the
// ending in its first frame, as the final area's stage does once its boss is
// down.
class StageAtItsEnd final : public CStageController {
 public:
  explicit StageAtItsEnd(int32_t scene) : CStageController(scene, ViewYaw::kKept) {}

 protected:
  void Script() override {
    if (SubState() == 0 && HandOver(kSceneEnding, 4)) SubState() = 1;
  }
};

void MakeStageAtItsEnd(int32_t scene) { new StageAtItsEnd(scene); }

TEST(FullGameEnding, ASecondClearOnNormalIsCountedOnTheFirstAndMaySkipTheEnding) {
  struct Case {
    const char* what;
    uint8_t oneCreditBefore;  // the first clear's one-credit flag
    int32_t continued;        // continues this game took
  };
  const Case cases[] = {
      {"on one credit, after a first clear that took a continue", 0, 0},
      {"after a continue, the first clear on one credit", 1, 1},
  };
  constexpr int32_t kNormal = 1;  // the slot of NORMAL ORIGINAL without return shot
  // PAUSE pressed in the ending's 100th frame, well past the 61 frames a
  // skip waits for.
  constexpr int64_t kPressedAt = 100;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::ScopedProgramFolder folder;
    harness::GameHarness game({.area = 0,
                               .playScene = &MakeStageAtItsEnd,
                               .gameScenes = {kSceneEnding, kSceneAfterGame},
                               .draw = harness::DrawMode::kDrop});
    // The save as a first NORMAL clear left it (area 5 reached, the NORMAL
    // clear's unlock, not the HARD one), this game's play counted.
    SaveHeader& save = gSaveHeader;
    save.highestArea = 4;
    save.playCount[kNormal] = 2;
    save.gameCleared = 1;
    save.clearCount[kNormal] = 1;
    save.oneCreditClear[kNormal] = c.oneCreditBefore;
    save.unlock[kUnlockNormalClear] = 1;
    save.unlock[kUnlockHardClear] = 0;
    save.credits = 2;
    const SaveHeader before = save;
    gGameState->continued = c.continued;
    ASSERT_EQ(gGameState->SaveSlot(), kNormal);

    int64_t endingFrom = -1, afterGameAskedFor = -1;
    bool nameEntry = false;
    while (!nameEntry && game.Frame() < 1000) {
      if (endingFrom > 0 && game.Frame() == endingFrom + kPressedAt - 2)
        game.HoldPad(harness::GameHarness::MappedButton("PAUSE"));
      if (endingFrom > 0 && game.Frame() == endingFrom + kPressedAt - 1) game.HoldPad(0);
      game.Step();
      if (gCurrentScene == kSceneEnding && endingFrom < 0) endingFrom = game.Frame();
      if (gSceneRequest == kSceneAfterGame && afterGameAskedFor < 0) afterGameAskedFor = game.Frame();
      nameEntry = gCurrentScene == kSceneAfterGame && harness::CountObjects<CNameEntryCtrl>() > 0;
    }
    ASSERT_GT(endingFrom, 0) << "no ending";
    ASSERT_TRUE(nameEntry) << "no after-game name entry by frame " << game.Frame();
    // The skip: the closing image in the frame of the press, 556 frames
    // with it, the fade's start and its 30 frames.
    EXPECT_EQ(afterGameAskedFor - endingFrom + 1, kPressedAt + 556 + 1 + 30) << "an earlier clear lets PAUSE skip";

    // One more clear in the NORMAL slot, counted on the first; the
    // one-credit flag set by a game without a continue and kept after one;
    // the cleared flag and the NORMAL clear's unlock as they were; the full
    // game's credit.
    SaveHeader expected = before;
    expected.clearCount[kNormal] = 2;
    expected.oneCreditClear[kNormal] = 1;
    expected.credits = 3;
    EXPECT_PRED_FORMAT2(SameSaveFields, gSaveHeader, expected);
  }
}

}  // namespace
}  // namespace area_test
