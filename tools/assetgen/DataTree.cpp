/*
 * Fills the data folder by running one writer per kind of asset, and offers a way to put bytes on
 * disk that leaves unchanged files alone. Folders come first, then each writer runs even if an
 * earlier one failed, and the result is true only when all succeeded.
 */
#include "tools/assetgen/DataTree.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/os/Paths.h"
#include "tools/assetgen/MapWriter.h"
#include "tools/assetgen/ModelArt.h"
#include "tools/assetgen/MusicArt.h"
#include "tools/assetgen/ReplayWriter.h"
#include "tools/assetgen/SoundArt.h"
#include "tools/assetgen/TextureArt.h"

namespace assetgen {

bool WriteAsset(const std::string& root, const std::string& gameName, const std::vector<uint8_t>& bytes) {
  namespace fs = std::filesystem;
  const fs::path path = fs::path(root) / plat::NativeName(gameName);
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  {
    // This block closes the old file before the rename below replaces it.
    std::ifstream in(path, std::ios::binary);
    if (in) {
      std::vector<uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (old == bytes) return true;
    }
  }
  const fs::path temp = path.string() + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open shows up here too, since writing to a stream that did not open fails.
    if (!out) {
      std::fprintf(stderr, "assetgen: cannot write %s\n", temp.c_str());
      return false;
    }
  }
  // The finished file takes the place of the old one in a single step, so a broken-off write
  // leaves the old contents in place.
  fs::rename(temp, path, ec);
  if (ec) std::fprintf(stderr, "assetgen: cannot write %s\n", path.c_str());
  return !ec;
}

bool GenerateDataTree(const std::string& root) {
  namespace fs = std::filesystem;
  bool ok = true;
  // The folders the game reads from, present even before anything fills them.
  for (const char* folder : {"texture", "mesh", "sound", "music", "map", "system", "replay/tutorial"}) {
    std::error_code ec;
    fs::create_directories(fs::path(root) / folder, ec);
    if (ec) {
      std::fprintf(stderr, "assetgen: cannot create %s/%s\n", root.c_str(), folder);
      ok = false;
    }
  }
  // The call stands before ok, so an earlier failure does not skip it.
  ok = WriteEnemyMaps(root) && ok;
  ok = WriteTextureArt(root) && ok;
  ok = WriteModels(root) && ok;
  ok = WriteSoundEffects(root) && ok;
  ok = WriteTutorialRecordings(root) && ok;
  MusicWriteReport music;
  ok = WriteMusic(root, &music) && ok;
  std::printf("assetgen: music: %d encoded, %d unchanged\n", music.encoded, music.cached);
  return ok;
}

}  // namespace assetgen
