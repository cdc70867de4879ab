// The scene loader against the generated data tree: every block's models,
// pattern textures and sprite textures load through the game's own loaders,
// and a scene that cannot be built takes the way out with the save written.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Render3DObject.h"
#include "engine/sound/Music.h"
#include "engine/texture/Texture.h"
#include "game/scenes/SceneLoading.h"
#include "support/DataTree.h"
#include "support/RecordingCanvas.h"

using testing_support::LinkGeneratedDataTree;
using testing_support::RecordingCanvas;

namespace {

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SceneGraphics, EveryBlockLoadsWithoutAFailure) {
  RecordingCanvas recording;
  LinkGeneratedDataTree(recording.program());
  for (int scene = 0; scene <= 9; ++scene) EXPECT_EQ(LoadSceneGraphics(scene), 1) << "scene " << scene;

  // The only failures are the container misses the loaders try first.
  std::istringstream lines(recording.Log());
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Failed") == std::string::npos && line.find("Error") == std::string::npos) continue;
    EXPECT_TRUE(line.rfind("LoadTexture\tFailed;\tFILENAME: ", 0) == 0 && line.size() > 4 &&
                line.compare(line.size() - 4, 4, ".sec") == 0)
        << line;
  }
}

TEST(SceneGraphics, ModelsShareATextureTheirBlockNamedBefore) {
  RecordingCanvas recording;
  LinkGeneratedDataTree(recording.program());
  ASSERT_EQ(LoadSceneGraphics(9), 1);
  // The title's machine silhouette (104) and circle (105) share one texture.
  EXPECT_EQ(zet::gModels[105].textures[0], &zet::gModelTextures[104]);
  EXPECT_EQ(zet::gModels[104].textures[0], &zet::gModelTextures[104]);
  EXPECT_EQ(Count(recording.Log(), "LoadTexture\tSuccessful;\tFILENAME: texture\\title\\machineSil.bmp"), 1u);
}

TEST(SceneGraphics, AMissingModelTextureEndsTheLoadWithItsLine) {
  RecordingCanvas recording;
  LinkGeneratedDataTree(recording.program(), "texture/title/machineSil.bmp");
  EXPECT_EQ(LoadSceneGraphics(9), 0);
  const std::string log = recording.Log();
  EXPECT_NE(log.find("LoadTexture\tFailed;\tFILENAME: texture\\title\\machineSil.bmp\n"
                     "Load Texture Error....  Program End----------------\n"),
            std::string::npos)
      << log;
  // The way out names it to the player.
  EXPECT_EQ(SceneLoadFailure(), "texture\\title\\machineSil.bmp");
}

namespace {

std::vector<int>& ExitCodes() {
  static std::vector<int> codes;
  return codes;
}

}  // namespace

TEST(SceneGraphics, AMissingEnemyMapWritesTheSaveThenLeaves) {
  RecordingCanvas recording;
  LinkGeneratedDataTree(recording.program(), "map/enemy01.dat");
  const std::filesystem::path data = std::filesystem::path(recording.appData()) / "ORBAL VENTE" / "KORVANTH Second";
  std::filesystem::create_directories(data);
  ExitCodes().clear();
  const LoadFailureExit previous = SetLoadFailureExit([](int code) { ExitCodes().push_back(code); });
  LoadSceneResources(1);
  SetLoadFailureExit(previous);
  // The load filled the music slots with silent tracks (no music here).
  for (zet::CzetMusic*& track : zet::gMusic) {
    if (track != &zet::gSilentMusic) delete track;
    track = nullptr;
  }
  EXPECT_EQ(ExitCodes(), std::vector<int>{kSceneLoadFailedExitCode});
  EXPECT_TRUE(std::filesystem::exists(data / "KorvanthSecond.sav")) << "written before the way out";
  EXPECT_NE(recording.Log().find("Load Mapdata\tFailed;\t\tFILENAME: map\\enemy01.dat\n"), std::string::npos);
}
