// Record, save, read back and play: a scripted full game on HARD through the
// headless harness (area 1's stage and its waves from its map, the ship's
// three ships lost, a continue taken) is saved as a replay file, read back and played. The
// playback must give the recording's digest at every checkpoint until the
// last ship was lost (a playback offers no continue), and the file and the
// playback's digests must match the ones kept in tests/runs, which every
// build (the sanitizer build's other flags included) plays again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "game/areas/area1/stage/BG001BgObject.h"
#include "game/areas/area1/stage/BGArea001.h"
#include "game/areas/area1/enemies/EnemyFactoryArea01.h"
#include "game/camera/Camera.h"
#include "game/combat/NormalAttack.h"
#include "game/effects/EnemyEffectCommon.h"
#include "game/effects/EnemyExplode.h"
#include "game/objects/DeathSpawns.h"
#include "game/objects/EnemyRender.h"
#include "game/objects/Helpers.h"
#include "game/objects/SoundEffects.h"
#include "game/player/EffectPlayer.h"
#include "game/save/ReplayFile.h"
#include "game/save/ReplayInputLog.h"
#include "game/save/SaveData.h"
#include "game/scenery/BackGroundBbObject.h"
#include "game/scenes/EnemyMap.h"
#include "game/scenes/Scenes.h"
#include "game/system/EnemySystem.h"
#include "game/system/GameGlobals.h"
#include "support/DataTree.h"
#include "support/TempDir.h"
#include "tests/game/save/ReplayFolder.h"
#include "tests/game/save/SaveFields.h"
#include "tests/harness/GameHarness.h"
#include "tests/harness/RegressionRun.h"

namespace replay_recorded_run_test {

namespace {

using testing_support::ReadBytes;
using testing_support::SameSaveFields;
using testing_support::WriteBytes;

constexpr int64_t kFrames = 6000;
constexpr int64_t kEvery = 100;
constexpr int32_t kPauseContinueScreen = 2;  // gPause while the continue screen is up

// What only shows on the screen differs between playing and watching (the
// playback mark and caption, the demonstration cameras; unlock banners while
// playing): the digest compares what plays. Left out too is what draws from
// the cosmetic generator, which the demonstration cameras draw from as well
// (explosions, whose burning debris does; the streaks of area 1's sky that
// only the full effects make; the background billboards, among them the
// sky's far flashes), and what steps towards the camera's eye, which the
// demonstration cameras move: the effects, the ship's own effects and the
// bullets' looks (the bullets themselves are compared). None of them collide.
bool ShownOnly(const CEnemyGlobal& object) {
  if (dynamic_cast<const CEnemyRender2D*>(&object) != nullptr ||
      dynamic_cast<const CEnemyCamera*>(&object) != nullptr || dynamic_cast<const CEnemyExplode*>(&object) != nullptr ||
      dynamic_cast<const BackGroundBbObject001*>(&object) != nullptr ||
      dynamic_cast<const CEnemyEffectCommon*>(&object) != nullptr ||
      dynamic_cast<const CEnemyEffectPlayer*>(&object) != nullptr ||
      dynamic_cast<const CEDispNormalAttack*>(&object) != nullptr)
    return true;
  const auto* scenery = dynamic_cast<const CBG001_BgObject*>(&object);
  return scenery != nullptr && scenery->kind == kSceneryStreak;
}

std::string PlayDigest(const harness::GameHarness& game) {
  harness::StateDigest d = game.Digest();
  d.objects.clear();
  std::vector<CEnemyGlobal*> playing;
  for (CEnemyGlobal* o : harness::FindObjects()) {
    if (ShownOnly(*o)) continue;
    ++d.objects[harness::ClassName(*o)];
    playing.push_back(o);
  }
  d.motion = harness::MotionHash(playing);
  // The unlock banners' chime: a recording unlocks, a playback never does.
  d.totals.sounds.erase(kSeChime);
  return d.Line();
}

struct GameRun {
  std::vector<std::string> digests;  // one every kEvery frames
  int64_t lastShipLost = -1;         // the first frame the continue screen was up; -1 never
  int64_t continued = -1;            // the frame the continue was taken (recording stops); -1 never
  int64_t titleRequested = -1;       // the frame the playback handed over to the title; -1 never
};

// Runs the harness for kFrames with the script as the live pad.
GameRun RunGame(harness::GameHarness& game, const harness::PadScript& script) {
  game.SetPadScript(script);
  game.SetRunningHashFilter([](const CEnemyGlobal& o) { return !ShownOnly(o); }, harness::RunningHash::Fields::kMotion);
  GameRun run;
  while (game.Frame() < kFrames) {
    game.Step();
    if (run.lastShipLost < 0 && gPause == kPauseContinueScreen) run.lastShipLost = game.Frame();
    if (run.continued < 0 && gGameState != nullptr && gGameState->continued != 0) run.continued = game.Frame();
    if (run.titleRequested < 0 && gSceneRequest == kSceneTitle) run.titleRequested = game.Frame();
    if (game.Frame() % kEvery == 0) run.digests.push_back(PlayDigest(game));
  }
  return run;
}

bool Updating() {
  const char* update = std::getenv("KORVANTH_UPDATE_DIGESTS");
  return update != nullptr && std::strcmp(update, "1") == 0;
}

class ReplayRecordedRun : public testing::Test {
 protected:
  void SetUp() override {
    // The game's own spawner: enemy bullets and explosions are real.
    previousSpawns_ = SetDeathSpawns(nullptr);
    savedCredits_ = gSaveHeader.credits;
    gSaveHeader.credits = 2;  // a continue to take
  }
  void TearDown() override {
    gSaveHeader.credits = savedCredits_;
    gReplayLog.Reset();
    SetDeathSpawns(previousSpawns_);
  }

  static harness::HarnessOptions Options(int32_t playback) {
    return {.difficulty = 2,
            .area = 0,
            .playback = playback,
            .playScene = &MakeArea1Stage,
            .enemyFactory = &MakeEnemyFactoryArea01,
            .draw = harness::DrawMode::kDrop};
  }
  // Area 1's map from the data tree, as the scene would load it.
  void LoadMap() {
    testing_support::CopyGeneratedFile(replays_.program(), "map/enemy01.dat");
    ASSERT_EQ(LoadEnemyMap("map\\enemy01.dat"), 1);
  }

  const std::string runs_ = KORVANTH_RECORDED_RUNS;
  testing_support::ScopedReplayFolder replays_;
  DeathSpawns* previousSpawns_ = nullptr;
  int32_t savedCredits_ = 0;
};

TEST_F(ReplayRecordedRun, APlaybackOfTheSavedGameMatchesItsRecordingAtEveryCheckpoint) {
  GameRun recorded;
  {
    harness::GameHarness game(Options(-1));
    LoadMap();
    recorded = RunGame(game, harness::PadScript::Load(runs_ + "/replay_game.pad"));
    ASSERT_GT(recorded.lastShipLost, 2000) << "the last ship lost, late in the run";
    ASSERT_GT(recorded.continued, recorded.lastShipLost) << "and a continue taken";
    EXPECT_LT(recorded.continued, kFrames - 500);
    std::strcpy(gReplayLog.name, "     RECORDED RUN");
    std::strcpy(gReplayLog.date, "2026/01/31");
    ASSERT_TRUE(WriteReplayFile("\\replay00.dat", gReplayLog.name, gReplayLog, gGameState->scoreAtFirstContinue,
                                gReplayLog.date, gGameState->areaAtFirstContinue, gGameState->rankingCategory % 3,
                                gGameState->type, gGameState->returnShot));
  }
  const std::vector<uint8_t> file = ReadBytes(replays_.Path(0));
  // The same script gives the same file in every build.
  if (Updating()) {
    WriteBytes(runs_ + "/replay_game.dat", file);
  } else {
    EXPECT_EQ(file, ReadBytes(runs_ + "/replay_game.dat")) << "KORVANTH_UPDATE_DIGESTS=1 writes it";
  }

  harness::GameHarness game(Options(0));
  LoadMap();
  ASSERT_EQ(gGameMode, 1);
  ASSERT_EQ(gReplayLog.playback, 1);
  const int32_t words = gReplayLog.Count();
  EXPECT_EQ(static_cast<size_t>(words), (file.size() - kReplayHeaderSize) / 4);
  const SaveHeader before = gSaveHeader;
  const GameRun played = RunGame(game, harness::PadScript());

  // Equal until the last ship is lost: the recording's continue screen is
  // where a playback ends.
  size_t compared = 0;
  for (size_t i = 0; i < recorded.digests.size(); ++i) {
    if (static_cast<int64_t>(i + 1) * kEvery >= recorded.lastShipLost) break;
    ASSERT_EQ(played.digests.at(i), recorded.digests[i]) << "checkpoint " << i + 1;
    ++compared;
  }
  EXPECT_GE(compared, 20u);
  EXPECT_EQ(gReplayLog.playbackPosition, words) << "every recorded word was played";
  // The last ship is lost as it was, but a playback offers no continue: the
  // game ends and the title comes back, having recorded nothing.
  EXPECT_EQ(played.lastShipLost, -1);
  EXPECT_GT(played.titleRequested, recorded.lastShipLost);
  EXPECT_PRED_FORMAT2(SameSaveFields, gSaveHeader, before);
  EXPECT_EQ(harness::CompareWithDigestFile(played.digests, runs_ + "/replay_game.digest"), "");
}

TEST_F(ReplayRecordedRun, TheKeptReplayPlaysToTheKeptDigestsInThisBuild) {
  replays_.Put(0, ReadBytes(runs_ + "/replay_game.dat"));
  harness::GameHarness game(Options(0));
  LoadMap();
  ASSERT_EQ(gReplayLog.playback, 1);
  const GameRun played = RunGame(game, harness::PadScript());
  if (Updating()) return;  // the test above writes the file
  EXPECT_EQ(harness::CompareWithDigestFile(played.digests, runs_ + "/replay_game.digest"), "");
}

}  // namespace

}  // namespace replay_recorded_run_test
