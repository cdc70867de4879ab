// The stand-in front end: how a game starts from the title and what the
// after-game flow gives back.
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "engine/app/Application.h"
#include "engine/input/DxInput.h"
#include "game/areas/StandInArea.h"
#include "game/core/FadeMask.h"
#include "game/core/GameApplication.h"
#include "game/core/PlayerStandIn.h"
#include "game/core/ReplayInputLog.h"
#include "game/core/SaveData.h"
#include "game/core/Settings.h"
#include "game/core/System2dDrawObject.h"
#include "game/frontend/StandIns.h"
#include "game/frontend/StartGame.h"
#include "support/DataTree.h"
#include "support/RecordingCanvas.h"
#include "tests/game/core/SceneWorld.h"

namespace core_test {
namespace {

// List A by class and kind, in creation order.
std::string ListA() {
  std::string out;
  for (CEnemyGlobal* o : gObjectListA) {
    if (!out.empty()) out += ", ";
    if (auto* fade = dynamic_cast<CFadeMask*>(o)) {
      out += "fade " + std::to_string(fade->kind);
    } else if (auto* s = dynamic_cast<CSystem2dDrawObject*>(o)) {
      out += std::to_string(s->kind);
    } else if (dynamic_cast<CPlayerStandIn*>(o) != nullptr) {
      out += "player";
    } else {
      out += "?";
    }
  }
  return out;
}

// What every start leaves: the fade in from black, the flash, the furniture
// of play and the player.
constexpr const char* kStartObjects = "fade 2, 16, 0, 1, 201, 202, 17, player";

class StandInFlow : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    savedHeader_ = gSaveHeader;
    std::memset(&gSaveHeader, 0, sizeof gSaveHeader);
    gGameMode = 0;
  }
  void TearDown() override {
    gSaveHeader = savedHeader_;
    gGameMode = 0;
    gReplayLog.Reset();
    SceneWorld::TearDown();
  }
  SaveHeader savedHeader_;
};

TEST_F(StandInFlow, StartGameByMode) {
  struct Case {
    const char* what;
    int32_t difficulty, mode, startArea, number, type;
    uint8_t returnShot;
    // Expected:
    int32_t request, gameMode, ranking, credits, playCount11, statusDisplay;
    uint8_t unlock196, playback, plainCamera;
  };
  const Case cases[] = {
      {"full game", 2, kStartNewGame, 0, 0, 1, 1, 1, 0, 5, 4, 1, 0, 1, 0, 0},
      {"area 3", 2, kStartNewGame, 3, 0, 1, 1, 3, 0, 5, 0, 0, 1, 0, 0, 0},
      {"area 1 keeps the status display out", 0, kStartNewGame, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0},
      {"tutorial section 2", 0, kStartTutorial, 0, 1, 0, 1, 22, 3, 1, 0, 0, 1, 0, 1, 1},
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
    gSceneRequest = -1;
    gGameMode = 1;

    StartGame(c.difficulty, c.mode, c.startArea, c.number, c.type);

    EXPECT_EQ(gSceneRequest, c.request);
    EXPECT_EQ(gGameMode, c.gameMode);
    EXPECT_EQ(state.rankingCategory, c.ranking);
    EXPECT_EQ(state.credits, c.credits);
    EXPECT_EQ(gSaveHeader.playCount[11], c.playCount11);
    EXPECT_EQ(state.statusDisplay, c.statusDisplay);
    EXPECT_EQ(gSaveHeader.unlock[kUnlockFullGameStarted], c.unlock196);
    EXPECT_EQ(gReplayLog.Count(), 0);
    EXPECT_EQ(gReplayLog.playback, c.playback);
    EXPECT_EQ(gReplayLog.plainCamera, c.plainCamera);
    EXPECT_EQ(state.continued, 0);
    EXPECT_EQ(state.extendsGiven, 0);
    EXPECT_EQ(state.startArea, c.startArea);
    EXPECT_EQ(ListA(), kStartObjects);
    EXPECT_EQ(gPlayer, gObjectListA.back());
  }
}

TEST_F(StandInFlow, TitleChoosesWithTheKeyboard) {
  constexpr int32_t kDown = 1 << 2, kUp = 1 << 3, kZ = 1 << 4;
  gPadBits = kDown;  // held from before: not a press
  gPauseRequest = 1;
  auto* title = new CTitleStandIn;
  EXPECT_EQ(gPauseRequest, 0);
  for (int32_t pad : {kDown, 0, kDown, 0, kDown, kDown, 0, kUp, 0}) {
    gPadBits = pad;
    UpdateObjects();
  }
  EXPECT_EQ(title->cursor, 1) << TitleEntryName(title->cursor);
  gPadBits = kZ;  // FIGHTER by default
  UpdateObjects();
  EXPECT_EQ(gSceneRequest, 1);
  EXPECT_EQ(gGameState->startArea, 1);
  EXPECT_EQ(ListA(), kStartObjects) << "the title goes, the new game's objects stay";
}

TEST_F(StandInFlow, TitleRunsTheOpeningAgainWhenIdle) {
  new CTitleStandIn;
  for (int frame = 1; frame < CTitleStandIn::kIdleFrames; ++frame) UpdateObjects();
  EXPECT_EQ(gSceneRequest, -1);
  UpdateObjects();
  EXPECT_EQ(gSceneRequest, kSceneOpening);
  EXPECT_TRUE(gObjectListA.empty()) << "everything cleared for the next scene";
}

TEST_F(StandInFlow, FullGameEarnsOneSavedCredit) {
  struct Case {
    int32_t stored, after;
  };
  for (const Case& c : {Case{0, 1}, {572, 573}, {573, 573}, {574, 0}, {100000, 0}}) {
    gSaveHeader.credits = c.stored;
    AddFullGameCredit();
    EXPECT_EQ(gSaveHeader.credits, c.after) << c.stored;
  }
  // Only a full game earns it.
  gSaveHeader.credits = 5;
  gGameState->startArea = 2;
  new CAfterGameStandIn;
  UpdateObjects();
  EXPECT_EQ(gSaveHeader.credits, 5);
  DestroyAllObjects();
  gGameState->startArea = 0;
  new CAfterGameStandIn;
  UpdateObjects();
  UpdateObjects();
  EXPECT_EQ(gSaveHeader.credits, 6);
}

}  // namespace
}  // namespace core_test

// ---- the whole flow through the frame update, keys as the input sees them ----

namespace flow_test {

class Flow : public ::testing::Test {
 protected:
  void SetUp() override {
    DestroyAllObjects();
    ResetSettings();
    BindSettingsToEngine();
    // The game's own scene loading over the generated data, except that
    // area 1 gets a map of ours: two enemies in the last row, one in the row
    // before.
    testing_support::LinkGeneratedDataTree(rc_.program(), "map/enemy01.dat");
    std::vector<uint8_t> map(131076, 0);
    const auto put = [&](int row, int column, int id) { map[4 + 2 * (row * 64 + column)] = static_cast<uint8_t>(id); };
    put(1023, 3, 1);
    put(1023, 20, 2);
    put(1022, 7, 1);
    testing_support::WriteBytes(rc_.program() + "map/enemy01.dat", map);
    savedHeader_ = gSaveHeader;
    gDebugMenuCreated = 0;
    gSceneRequest = 0;
    gCurrentScene = 0;
    gPause = gHitStop = 0;
    gGameMode = 0;
    gPauseRequest = 0;
    rc_.application().input.reset(new zet::CzetDxInput);
    game_ = std::make_unique<CzetUserApplication>();
  }
  void TearDown() override {
    game_.reset();
    for (zet::CzetMusic*& track : zet::gMusic) {
      if (track != &zet::gSilentMusic) delete track;
      track = nullptr;
    }
    for (zet::CzetSound*& sound : zet::gSoundEffects) {
      if (sound != &zet::gSilentSound) delete sound;
      sound = nullptr;
    }
    for (SoundEffectRequest& r : gSoundEffectRequests) r = SoundEffectRequest{};
    ResetEnemyMap();
    gSaveHeader = savedHeader_;
    gSceneRequest = -1;
    gCurrentScene = 0;
    gDebugMenuCreated = 0;
    gPause = 0;
    gPauseRequest = 0;
    gReplayLog.Reset();
    ResetSettings();
  }

  // One frame with these keys of input set 0 held.
  void Frame(std::initializer_list<int*> held = {}) {
    zet::CzetDxInput& input = *rc_.application().input;
    input.ClearStates();
    for (int* key : held) *key = 1;
    game_->Update();
  }
  int* Z() { return &rc_.application().input->button[0][0]; }
  int* X() { return &rc_.application().input->button[1][0]; }
  int* Down() { return &rc_.application().input->down[0]; }
  int* Q() { return &rc_.application().input->button[6][0]; }

  static size_t Count(int32_t kind) {
    size_t n = 0;
    for (CEnemyGlobal* o : gObjectListA) {
      if (auto* s = dynamic_cast<CSystem2dDrawObject*>(o); s != nullptr && s->kind == kind) ++n;
    }
    return n;
  }

  std::vector<float> EnemyColumns() {
    std::vector<float> xs;
    for (CEnemyGlobal* o : gObjectListA)
      if (dynamic_cast<CPlaceholderEnemy*>(o) != nullptr) xs.push_back(o->GetX());
    return xs;
  }

  testing_support::RecordingCanvas rc_;
  std::unique_ptr<CzetUserApplication> game_;
  SaveHeader savedHeader_;
};

TEST_F(Flow, OpeningTitleAreaPauseAndAfterGame) {
  Frame();
  Frame();
  ASSERT_EQ(gCurrentScene, kSceneOpening);
  Frame({Z()});  // Z skips the opening
  Frame();
  ASSERT_EQ(gCurrentScene, kSceneTitle);

  // Down to AREA 1; Z starts it.
  Frame({Down()});
  Frame();
  Frame({Z()});
  Frame();
  ASSERT_EQ(gCurrentScene, 1);
  EXPECT_EQ(gGameState->startArea, 1);
  EXPECT_EQ(gEnemySpawnerOn, 1);
  EXPECT_EQ(gMapScrollEnabled, 1);
  ASSERT_NE(zet::gMusic[0], nullptr) << "the area's track, silent without its file";
  EXPECT_EQ(Count(CSystem2dDrawObject::kAreaTitle), 1u);
  EXPECT_EQ(Count(CSystem2dDrawObject::kAreaTitleTop), 1u);
  EXPECT_EQ(Count(CSystem2dDrawObject::kLetterboxTop), 1u) << "the game start's furniture stays";

  // The switch frame counts as the first: the last row arrives on the 17th.
  for (int frame = 2; frame <= 16; ++frame) Frame();
  EXPECT_TRUE(EnemyColumns().empty());
  Frame();
  EXPECT_EQ(EnemyColumns(), (std::vector<float>{-12.0f, 5.0f}));

  // A pause request holds the spawner and the enemies.
  gPauseRequest = 1;
  Frame();
  ASSERT_EQ(gPause, 1);
  const float z = gObjectListA.back()->GetZ();
  for (int frame = 0; frame < 40; ++frame) Frame();
  EXPECT_EQ(gEnemyMapRow, 1023);
  EXPECT_EQ(gObjectListA.back()->GetZ(), z);
  Frame({Z()});
  EXPECT_EQ(gPause, 0);
  for (int frame = 0; frame < 16; ++frame) Frame();
  EXPECT_EQ(EnemyColumns().size(), 3u) << "the next row 16 frames on";

  // Q plays the boss warning, once per press.
  Frame({Q()});
  Frame({Q()});
  EXPECT_EQ(Count(CSystem2dDrawObject::kBossWarning), 1u);
  EXPECT_EQ(Count(CSystem2dDrawObject::kBossBand), 2u);

  // X ends the area; a game of one area goes on to the after-game flow.
  Frame({X()});
  EXPECT_EQ(gSceneRequest, kSceneAfterGame);
  Frame();
  EXPECT_EQ(gCurrentScene, kSceneAfterGame);
  EXPECT_TRUE(EnemyColumns().empty()) << "the area's objects were cleared";
  Frame({Z()});
  Frame();
  EXPECT_EQ(gCurrentScene, kSceneTitle);
}

}  // namespace flow_test
