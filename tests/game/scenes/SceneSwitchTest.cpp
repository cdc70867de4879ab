#include <cstdint>

#include "engine/files/Log.h"
#include "tests/game/scenes/SceneWorld.h"

namespace core_test {
namespace {

using SceneSwitch = SceneWorld;

TEST_F(SceneSwitch, RequestsByPauseHitStopAndSceneId) {
  struct Case {
    const char* what;
    int32_t pause, hitStop, request;
    int32_t current, requestAfter;
    const char* calls;
    int32_t spawner, scroll, area, musicPlays;
  };
  // From the title with the spawner on, scrolling off and area 4 in the game state.
  const Case cases[] = {
      {"pause menu holds", 1, 0, 3, 9, 3, "", 1, 0, 4, 0},
      {"continue screen does not hold", 2, 0, 3, 3, -1, "resources 3, controller 3", 1, 1, 3, 1},
      {"hit-stop holds", 0, 5, 3, 9, 3, "", 1, 0, 4, 0},
      {"negative request", 0, 0, -7, 9, -1, "", 1, 0, 4, 0},
      {"shared resources", 0, 0, 0, 0, -1, "resources 0, sound effects", 0, 0, 4, 0},
      {"area 1", 0, 0, 1, 1, -1, "resources 1, controller 1", 1, 1, 1, 1},
      {"area 5", 0, 0, 5, 5, -1, "resources 5, controller 5", 1, 1, 5, 1},
      {"no scene releases slots", 0, 0, 6, 6, -1, "resources 6", 0, 0, 4, 0},
      {"ending", 0, 0, 7, 7, -1, "resources 7, controller 7", 0, 0, 6, 0},
      {"opening", 0, 0, 8, 8, -1, "resources 8, controller 8", 0, 0, 4, 0},
      {"title", 0, 0, 9, 9, -1, "resources 9, controller 9", 0, 0, 4, 0},
      {"id without a scene keeps slots", 0, 0, 12, 12, -1, "", 0, 0, 4, 0},
      {"after-game on the title's resources", 0, 0, 31, 31, -1, "resources 9, controller 31", 0, 0, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneLog().clear();
    gCurrentScene = kSceneTitle;
    gEnemySpawnerOn = 1;
    gMapScrollEnabled = 0;
    gExtraWave = 1;
    gGameState->currentArea = 4;
    track0.plays = 0;
    gPause = c.pause;
    gHitStop = c.hitStop;
    gSceneRequest = c.request;

    ChangeScene();

    EXPECT_EQ(gCurrentScene, c.current);
    EXPECT_EQ(gSceneRequest, c.requestAfter);
    EXPECT_EQ(Joined(SceneLog()), c.calls);
    EXPECT_EQ(gEnemySpawnerOn, c.spawner);
    EXPECT_EQ(gMapScrollEnabled, c.scroll);
    EXPECT_EQ(gGameState->currentArea, c.area);
    EXPECT_EQ(track0.plays, c.musicPlays);
    const bool switched = c.request >= 0 && c.requestAfter == -1;
    EXPECT_EQ(gExtraWave, switched ? 0 : 1);
  }
}

TEST_F(SceneSwitch, AHeldRequestTakesEffectOnTheFirstFrameAfterThePause) {
  gPause = 1;
  gSceneRequest = 2;
  for (int frame = 0; frame < 3; ++frame) ChangeScene();
  EXPECT_EQ(gCurrentScene, kSceneTitle);
  gPause = 0;
  ChangeScene();
  EXPECT_EQ(gCurrentScene, 2);
  EXPECT_EQ(Joined(SceneLog()), "resources 2, controller 2");
}

TEST_F(SceneSwitch, DeletesNoObjects) {
  auto* survivor = new Probe("survivor");
  for (int32_t scene : {6, 12, 3, 9}) {
    gSceneRequest = scene;
    ChangeScene();
    UpdateObjects();
  }
  ASSERT_EQ(gObjectListA.size(), 1u);
  EXPECT_EQ(gObjectListA.front(), survivor);
  EXPECT_FALSE(survivor->IsDead());
  EXPECT_EQ(survivor->moves, 4);
}

TEST_F(SceneSwitch, TutorialSectionRunsOnArea1WithItsOwnMapOnly) {
  // A section map of two rows; the area map fills every cell with 7.
  std::vector<uint8_t> bytes(4 + 2 * 64 * 2, 0);
  bytes[4 + 2 * 3] = 5;             // row 0, column 3
  bytes[4 + 2 * (64 + 10)] = 0xFE;  // row 1, column 10: -2
  bytes[4 + 2 * (64 + 10) + 1] = 0xFF;
  std::filesystem::create_directories(folder_.program() + "map");
  testing_support::WriteBytes(folder_.program() + "map/section2.dat", bytes);
  loading.fillMapWith = 7;

  gSceneRequest = 22;
  ChangeScene();

  EXPECT_EQ(gCurrentScene, 1);
  EXPECT_EQ(Joined(SceneLog()), "resources 1, controller 22");
  EXPECT_EQ(gEnemySpawnerOn, 1);
  EXPECT_EQ(gMapScrollEnabled, 1);
  EXPECT_EQ(GetEnemyMapCell(0, 3), 5);
  EXPECT_EQ(GetEnemyMapCell(1, 10), -2);
  EXPECT_EQ(GetEnemyMapCell(0, 4), 0);
  EXPECT_EQ(GetEnemyMapCell(2, 3), 0) << "area 1's enemies must not stay in the rows the section map leaves out";
  EXPECT_EQ(GetEnemyMapCell(1023, 0), 0);
  // The tutorial is served by area 1's factory.
  EnemyFactory* factory = CreateEnemyFactory();
  EXPECT_NE(factory, nullptr);
  delete factory;
  EXPECT_NE(testing_support::ReadText(folder_.program() + "zetlog.txt")
                .find("Load Mapdata\tSuccessful;\tFILENAME: map\\section2.dat\n"),
            std::string::npos);
}

TEST_F(SceneSwitch, AFailedLoadEndsBeforeAnythingIsBuilt) {
  struct Case {
    int32_t request;
    int loadResult;
    const char* calls;
  };
  const Case cases[] = {
      {3, 0, "resources 3, end"},
      {31, 0, "resources 9, end"},
      {21, 0, "resources 1, end"},
      // No section map in the program folder.
      {23, 1, "resources 1, end"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request);
    SceneLog().clear();
    loading.result = c.loadResult;
    gSceneRequest = c.request;
    ChangeScene();
    EXPECT_EQ(Joined(SceneLog()), c.calls);
  }
  EXPECT_NE(testing_support::ReadText(folder_.program() + "zetlog.txt")
                .find("Load Mapdata\tFailed;\t\tFILENAME: map\\section3.dat\n"),
            std::string::npos);
}

TEST_F(SceneSwitch, EnemyFactoryOnlyForTheAreas) {
  for (int32_t scene : {0, 1, 5, 6, 7, 9, 21, 31, -1}) {
    gCurrentScene = scene;
    EnemyFactory* factory = CreateEnemyFactory();
    EXPECT_EQ(factory != nullptr, scene >= 1 && scene <= 5) << scene;
    delete factory;
  }
  // An area without a factory yet: null, and the spawner copes.
  GetSceneMakers().factory[2] = nullptr;
  gCurrentScene = 2;
  EXPECT_EQ(CreateEnemyFactory(), nullptr);
  gEnemyMap[1023][0] = 1;
  gEnemySpawnerOn = 1;
  gMapScrollEnabled = 1;
  for (int frame = 0; frame < 20; ++frame) UpdateEnemySpawner();
  EXPECT_TRUE(Spawns().empty());
}

}  // namespace
}  // namespace core_test
