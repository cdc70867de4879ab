// The start of a game: what a new game writes into the game state and the
// save data, what every start creates, and a playback whose recording
// cannot be read.
#include <string>
#include <vector>

#include "game/camera/Camera.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/StartGame.h"
#include "game/player/Player.h"
#include "game/screen/FadeMask.h"
#include "game/screen/ScoreDisplay.h"
#include "game/screen/System2dDrawObject.h"
#include "tests/game/frontend/FrontEndWorld.h"

namespace core_test {
namespace {

// Hangs on the ship through its owner or parent links: the ship's visible
// parts and their effects.
bool OnTheShip(CEnemyGlobal* o) {
  for (CEnemyGlobal* up = o; up != nullptr;) {
    if (up != o && dynamic_cast<CEnemyPlayer*>(up) != nullptr) return true;
    CEnemyGlobal* owner = GetOwner(up);
    up = owner != nullptr ? owner : GetParent(up);
  }
  return false;
}

// The score display's own sprites, made by its owner.
bool OfTheScoreDisplay(CEnemyGlobal* o) {
  return dynamic_cast<CEnemyScore_C001*>(o) != nullptr || dynamic_cast<CEnemyPlayerStatus*>(o) != nullptr;
}

// List A by class and kind, in creation order, without the ship's parts and
// the score display's sprites.
std::string ListA() {
  std::string out;
  for (CEnemyGlobal* o : gObjectListA) {
    if (OnTheShip(o) || OfTheScoreDisplay(o)) continue;
    if (!out.empty()) out += ", ";
    if (auto* fade = dynamic_cast<CFadeMask*>(o)) {
      out += "fade " + std::to_string(fade->kind);
    } else if (auto* s = dynamic_cast<CSystem2dDrawObject*>(o)) {
      out += std::to_string(s->kind);
    } else if (dynamic_cast<CEnemyPlayer*>(o) != nullptr) {
      out += "player";
    } else if (dynamic_cast<CPauseMenuCtrl*>(o) != nullptr) {
      out += "pause";
    } else if (dynamic_cast<CEnemyScore*>(o) != nullptr) {
      out += "score";
    } else {
      out += "?";
    }
  }
  return out;
}

class StartGameTest : public FrontEndWorld {};

TEST_F(StartGameTest, NewGames) {
  struct Case {
    const char* what;
    int32_t difficulty, startArea, type;
    uint8_t returnShot;
    // Expected:
    int32_t request, ranking, credits, statusDisplay;
    int countedSlot;  // -1: no play counted
  };
  const Case cases[] = {
      {"full game, hard, appendix, return shot", 2, 0, 1, 1, 1, 5, 4, 0, 11},
      {"full game, easy, original", 0, 0, 0, 0, 1, 0, 4, 0, 0},
      {"full game, normal, return shot", 1, 0, 0, 1, 1, 1, 4, 0, 7},
      {"area 1 leaves the displays to the launch", 1, 1, 0, 0, 1, 1, 0, 0, -1},
      {"area 2", 1, 2, 0, 0, 2, 1, 0, 1, -1},
      {"area 3, appendix", 2, 3, 1, 1, 3, 5, 0, 1, -1},
      {"area 5", 0, 5, 0, 0, 5, 0, 0, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DestroyAllObjects();
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    gSaveHeader.credits = 4;
    GameState& state = *gGameState;
    state.statusDisplay = 0;
    state.returnShot = c.returnShot;
    state.continued = 1;
    state.extendsGiven = 2;
    state.credits = 9;
    gReplayLog.Reset();
    gReplayLog.Append(77);
    gReplayLog.playback = 1;
    gSceneRequest = -1;
    gGameMode = 1;

    StartGame(c.difficulty, kStartNewGame, c.startArea, 0, c.type);

    EXPECT_EQ(gSceneRequest, c.request);
    EXPECT_EQ(gGameMode, 0);
    EXPECT_EQ(state.rankingCategory, c.ranking);
    EXPECT_EQ(state.type, c.type);
    EXPECT_EQ(state.startArea, c.startArea);
    EXPECT_EQ(state.credits, c.credits);
    EXPECT_EQ(state.statusDisplay, c.statusDisplay);
    EXPECT_EQ(state.returnShot, c.returnShot) << "a new game keeps the player's choice";
    EXPECT_EQ(state.continued, 0);
    EXPECT_EQ(state.extendsGiven, 0);
    for (int slot = 0; slot < kSaveSlotCount; ++slot)
      EXPECT_EQ(gSaveHeader.playCount[slot], slot == c.countedSlot ? 1 : 0) << slot;
    EXPECT_EQ(gSaveHeader.unlock[kUnlockFullGameStarted], c.startArea == 0 ? 1 : 0);
    EXPECT_EQ(gSaveHeader.credits, 4) << "the saved credits are only read";
    EXPECT_EQ(gReplayLog.Count(), 0) << "emptied for recording";
    EXPECT_EQ(gReplayLog.playback, 0);
    EXPECT_EQ(gReplayLog.difficulty, c.difficulty);
    EXPECT_EQ(ListA(), "fade 2, 16, 0, 1, 201, 202, 17, pause, player, score");
    std::vector<CEnemyCamera*> cameras;
    for (CEnemyGlobal* o : gObjectListB) {
      if (auto* c = dynamic_cast<CEnemyCamera*>(o)) cameras.push_back(c);
    }
    ASSERT_EQ(cameras.size(), 1u);
    const CEnemyCamera* camera = cameras[0];
    EXPECT_EQ(camera->mode, kCameraPlay) << "the play camera";
    EXPECT_EQ(gPlayer, One<CEnemyPlayer>());
    EXPECT_EQ(gGameState->ships, 3) << "a new game's ships";
    EXPECT_EQ(gDemoEyeFloor, -100.0f);
  }
}

TEST_F(StartGameTest, APlaybackWhoseRecordingCannotBeReadReturnsToTheTitle) {
  for (int32_t mode : {kStartReplay, kStartTutorial}) {
    SCOPED_TRACE(mode);
    gGameMode = mode;
    gSceneRequest = -1;
    gReplayLog.Reset();
    gReplayLog.difficulty = 2;
    StartGame(1, mode, 0, 7, 0);
    EXPECT_EQ(gSceneRequest, kSceneTitle);
    EXPECT_EQ(gGameMode, 0) << "the title comes back as after a normal game";
    EXPECT_EQ(gReplayLog.playback, 0) << "nothing plays back";
    EXPECT_TRUE(gObjectListA.empty()) << ListA();
    EXPECT_TRUE(gObjectListB.empty());
    EXPECT_EQ(gPlayer, nullptr);
  }
}

}  // namespace
}  // namespace core_test
