// The scene loader against the generated data tree: every block's models,
// pattern textures and sprite textures load through the game's own loaders.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "engine/render/Render3DObject.h"
#include "engine/texture/Texture.h"
#include "game/scenes/SceneLoading.h"
#include "support/DataTree.h"
#include "support/RecordingCanvas.h"

namespace fs = std::filesystem;
using testing_support::GeneratedDataTree;
using testing_support::RecordingCanvas;

namespace {

// The generated asset folders inside the test's private program folder,
// except that `leaveOut` (a game name below the program folder) is missing.
void LinkDataTree(const std::string& program, const std::string& leaveOut = "") {
  const fs::path tree = GeneratedDataTree();
  const fs::path missing = leaveOut.empty() ? fs::path() : tree / fs::path(leaveOut);
  for (const auto& entry : fs::recursive_directory_iterator(tree / "texture")) {
    if (!entry.is_regular_file() || entry.path() == missing) continue;
    const fs::path target = fs::path(program) / fs::relative(entry.path(), tree);
    fs::create_directories(target.parent_path());
    fs::create_symlink(entry.path(), target);
  }
  for (const char* folder : {"mesh", "map", "system"}) fs::create_directory_symlink(tree / folder, fs::path(program) / folder);
}

size_t Count(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

}  // namespace

TEST(SceneGraphics, EveryBlockLoadsWithoutAFailure) {
  RecordingCanvas recording;
  LinkDataTree(recording.program());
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
  LinkDataTree(recording.program());
  ASSERT_EQ(LoadSceneGraphics(9), 1);
  // The title's machine silhouette (104) and circle (105) share one texture.
  EXPECT_EQ(zet::gModels[105].textures[0], &zet::gModelTextures[104]);
  EXPECT_EQ(zet::gModels[104].textures[0], &zet::gModelTextures[104]);
  EXPECT_EQ(Count(recording.Log(), "LoadTexture\tSuccessful;\tFILENAME: texture\\title\\machineSil.bmp"), 1u);
}

TEST(SceneGraphics, AMissingModelTextureEndsTheLoadWithItsLine) {
  RecordingCanvas recording;
  LinkDataTree(recording.program(), "texture/title/machineSil.bmp");
  EXPECT_EQ(LoadSceneGraphics(9), 0);
  const std::string log = recording.Log();
  EXPECT_NE(log.find("LoadTexture\tFailed;\tFILENAME: texture\\title\\machineSil.bmp\n"
                     "Load Texture Error....  Program End----------------\n"),
            std::string::npos)
      << log;
  // The way out names it to the player.
  EXPECT_EQ(SceneLoadFailure(), "texture\\title\\machineSil.bmp");
}
