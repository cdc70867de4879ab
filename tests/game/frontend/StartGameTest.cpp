// The start of a game: what a new game writes into the game state and the
// save data, what every start creates, a replay's playback, and a playback
// whose recording cannot be read.
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/camera/Camera.h"
#include "game/frontend/PauseMenu.h"
#include "game/frontend/StartGame.h"
#include "game/player/Player.h"
#include "game/save/ReplayFile.h"
#include "game/screen/FadeMask.h"
#include "game/screen/ScoreDisplay.h"
#include "game/screen/System2dDrawObject.h"
#include "tests/game/frontend/FrontEndWorld.h"
#include "tests/game/save/ReplayFolder.h"

namespace core_test::start_game_test {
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
      {"area 4, normal, appendix", 1, 4, 1, 0, 4, 4, 0, 1, -1},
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

TEST_F(StartGameTest, AReplayPlaysBackFromItsFileWithItsOwnSettings) {
  testing_support::ScopedReplayFolder folder;
  ReplayHeader h;
  h.difficulty = 2;
  h.type = 1;
  h.returnShot = 1;
  h.areaReached = 3;
  const int32_t keys[kReplayKeyCount] = {0, 3, 4, 5, 1, 6};  // BLADE_MOTION_STOP, FIGHTER, ... PAUSE
  std::memcpy(h.keys, keys, sizeof keys);
  const int32_t words[] = {kPadUp, kPadUp | kZ, 0};
  folder.Put(7, EncodeReplayFile(h, words, 3));
  gSaveHeader.credits = 4;
  GameState& state = *gGameState;
  state.returnShot = 0;
  state.startArea = 3;
  state.continued = 1;
  gSceneRequest = -1;

  StartGame(0, kStartReplay, 0, 7, 0);

  EXPECT_EQ(gGameMode, kStartReplay);
  EXPECT_EQ(gSceneRequest, kSceneArea1);
  EXPECT_EQ(state.rankingCategory, 5) << "the file's difficulty + 3 x its type";
  EXPECT_EQ(state.type, 1);
  EXPECT_EQ(state.returnShot, 1) << "the replay's return-shot setting while it plays";
  EXPECT_EQ(state.startArea, 0);
  EXPECT_EQ(state.credits, 0);
  EXPECT_EQ(state.continued, 0);
  EXPECT_EQ(gReplayLog.playback, 1);
  EXPECT_EQ(gReplayLog.playbackPosition, 0);
  EXPECT_EQ(gReplayLog.Count(), 3);
  EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyFighter), 3);
  EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyPause), 6);
  EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyBladeMotionStop), 0);
  for (int slot = 0; slot < kSaveSlotCount; ++slot) EXPECT_EQ(gSaveHeader.playCount[slot], 0) << slot;
  EXPECT_EQ(gSaveHeader.unlock[kUnlockFullGameStarted], 0) << "watching is not playing";
  EXPECT_EQ(ListA(), "fade 2, 16, 3, 15, 0, 1, 201, 202, 17, pause, player, score") << "with the playback mark";
}

TEST_F(StartGameTest, ATutorialSectionPlaysItsRecordingFromBesideTheProgram) {
  ReplayHeader h;
  h.difficulty = 2;
  h.type = 1;
  h.returnShot = 1;
  const int32_t keys[kReplayKeyCount] = {0, 3, 4, 5, 1, 6};
  std::memcpy(h.keys, keys, sizeof keys);
  const int32_t words[] = {kPadUp, kPadUp | kZ, 0, kPadLeft};
  std::filesystem::create_directories(folder_.program() + "replay/tutorial");
  testing_support::WriteBytes(folder_.program() + "replay/tutorial/section3.dat", EncodeReplayFile(h, words, 4));
  GameState& state = *gGameState;
  state.returnShot = 1;
  state.startArea = 2;
  state.statusDisplay = 0;
  gSceneRequest = -1;

  StartGame(0, kStartTutorial, 1, 2, 0);

  EXPECT_EQ(gGameMode, kStartTutorial);
  EXPECT_EQ(gSceneRequest, kSceneTutorial1 + 2);
  EXPECT_EQ(state.rankingCategory, 1) << "NORMAL, whatever the file says";
  EXPECT_EQ(state.type, 1) << "the recording's rules type";
  EXPECT_EQ(state.returnShot, 0);
  EXPECT_EQ(state.startArea, 0);
  EXPECT_EQ(state.statusDisplay, 1);
  EXPECT_EQ(gReplayLog.playback, 1);
  EXPECT_EQ(gReplayLog.plainCamera, 1) << "no demonstration cameras in the tutorial";
  EXPECT_EQ(gReplayLog.playbackPosition, 0);
  EXPECT_EQ(gReplayLog.Count(), 4);
  EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyFighter), 3) << "the recording's keys";
  for (int slot = 0; slot < kSaveSlotCount; ++slot) EXPECT_EQ(gSaveHeader.playCount[slot], 0) << slot;
  EXPECT_EQ(gSaveHeader.unlock[kUnlockFullGameStarted], 0);
  EXPECT_EQ(ListA(), "fade 2, 16, 0, 1, 201, 202, 17, pause, player, score") << "no playback mark";
}

TEST_F(StartGameTest, APlaybackWhoseRecordingCannotBeReadReturnsToTheTitle) {
  testing_support::ScopedReplayFolder folder;
  // Out of range and unterminated everywhere: listed as unreadable, never started.
  std::vector<uint8_t> hostile(784 + 40, 'A');
  const auto put = [&](size_t at, int32_t v) {
    for (int i = 0; i < 4; ++i)
      hostile[at + static_cast<size_t>(i)] = static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i));
  };
  put(44, 7);
  put(48, -1);
  for (size_t key = 0; key < 6; ++key) put(56 + 4 * key, 99);
  folder.Put(8, hostile);
  folder.Put(9, std::vector<uint8_t>(700, 0));
  struct Case {
    const char* what;
    int32_t mode, number;
  };
  for (const Case& c : {Case{"no such replay", kStartReplay, 7}, Case{"a hostile header", kStartReplay, 8},
                        Case{"shorter than its header", kStartReplay, 9},
                        Case{"a tutorial section without its recording", kStartTutorial, 1}}) {
    SCOPED_TRACE(c.what);
    gGameMode = c.mode;
    gSceneRequest = -1;
    gReplayLog.Reset();
    gReplayLog.difficulty = 2;
    StartGame(1, c.mode, 0, c.number, 0);
    EXPECT_EQ(gSceneRequest, kSceneTitle);
    EXPECT_EQ(gGameMode, 0) << "the title comes back as after a normal game";
    EXPECT_EQ(gReplayLog.playback, 0) << "nothing plays back";
    EXPECT_EQ(gReplayLog.difficulty, 2) << "nothing of the file is taken";
    EXPECT_EQ(GetSetting("KEY_MAPPING", kKeyFighter), 0);
    EXPECT_TRUE(gObjectListA.empty()) << ListA();
    EXPECT_TRUE(gObjectListB.empty());
    EXPECT_EQ(gPlayer, nullptr);
  }
}

}  // namespace
}  // namespace core_test::start_game_test
