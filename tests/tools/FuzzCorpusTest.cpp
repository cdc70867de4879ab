/*
 * Runs the generated fuzz seeds through the game's own readers and checks the outcome against each
 * seed's name. The prefix carries the expectation: "ok-" must be accepted, while "bad-" must be
 * refused where a test checks it. Seeds reach the readers from memory or through files in
 * temporary folders. Several readers keep global state, so the tests reset it between seeds or
 * when they finish.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/files/Sec.h"
#include "engine/sound/Sound.h"
#include "game/save/SaveData.h"
#include "game/save/Settings.h"
#include "game/scenes/EnemyMap.h"
#include "platform/formats/ImageDecode.h"
#include "platform/formats/MeshData.h"
#include "support/ProgramFolder.h"
#include "tools/assetgen/FuzzCorpus.h"

namespace fuzz_corpus_test {

using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Searching backwards from position 0 can match only at the start, so the rest of the text is
// never scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
bool Valid(const assetgen::FuzzSeed& seed) { return StartsWith(seed.name, "ok-"); }

}  // namespace

// A seed that its reader refuses would quietly leave the regression and the
// fuzzer without a path into the reader: every "ok-" seed must be accepted,
// and every corpus needs at least one.
TEST(FuzzCorpus, ValidSeedsAreAcceptedByTheirReaders) {
  TempDir dir;
  int secArchive = 0, secStream = 0, texture = 0;
  for (const auto& seed : assetgen::SecArchiveSeeds()) {
    // Seeds without the prefix are skipped, since this test makes no claim about how damaged ones
    // end.
    if (!Valid(seed)) continue;
    WriteBytes(dir.file("a.sec"), seed.bytes);
    zet::SecOutput out;
    EXPECT_TRUE(zet::ReadSecArchive(dir.file("a.sec"), out)) << seed.name;
    ++secArchive;
  }
  for (const auto& seed : assetgen::SecStreamSeeds()) {
    if (!Valid(seed)) continue;
    WriteBytes(dir.file("s.sec"), seed.bytes);
    // Building the temporary reader is the whole check: this reader reports a refusal by throwing,
    // not by a return value.
    EXPECT_NO_THROW(zet::fileInterfaceSecFI(new zet::fileInterfaceFP(dir.file("s.sec")))) << seed.name;
    ++secStream;
  }
  for (const auto& seed : assetgen::TextureImageSeeds()) {
    if (!Valid(seed)) continue;
    plat::TextureImage image;
    std::string error;
    EXPECT_TRUE(plat::LoadTextureImage(seed.bytes.data(), seed.bytes.size(), 8, 0x10000000u, image, &error))
        << seed.name << ": " << error;
    ++texture;
  }
  // Without these counts a corpus with no "ok-" seed would pass, because the loops would have
  // checked nothing.
  EXPECT_GT(secArchive, 0);
  EXPECT_GT(secStream, 0);
  EXPECT_GT(texture, 0);
}

// The same for the sounds, meshes and enemy maps; damaged seeds of these
// readers may still load (a flipped sample is still a sound).
TEST(FuzzCorpus, ValidSoundMeshAndMapSeedsAreAccepted) {
  plat::SoundDevice* device = plat::CreateManualSoundDevice();
  // The device is installed before the first wave loads. Each sound is deleted inside its loop
  // turn, so none is left when the device is uninstalled and then released.
  zet::SetDirectSoundForTest(device);
  int waves = 0;
  for (const auto& seed : assetgen::WaveSeeds()) {
    zet::CSound* sound = zet::CSound::LoadWaveMemory(seed.bytes.data(), seed.bytes.size());
    if (Valid(seed)) {
      EXPECT_NE(sound, nullptr) << seed.name;
    } else if (StartsWith(seed.name, "bad-")) {
      EXPECT_EQ(sound, nullptr) << seed.name;
    }
    // Deleting the null pointer of a refused wave does nothing.
    delete sound;
    waves += Valid(seed) ? 1 : 0;
  }
  zet::SetDirectSoundForTest(nullptr);
  device->Release();

  int meshes = 0;
  for (const auto& seed : assetgen::XFileSeeds()) {
    plat::MeshData mesh;
    std::string why;
    const bool loaded = mesh.LoadFromMemory(seed.bytes.data(), seed.bytes.size(), &why);
    if (Valid(seed)) {
      EXPECT_TRUE(loaded) << seed.name << ": " << why;
    } else if (StartsWith(seed.name, "bad-")) {
      EXPECT_FALSE(loaded) << seed.name;
    }
    meshes += Valid(seed) ? 1 : 0;
  }

  // LoadEnemyMap takes a path relative to the program folder, so the test gets a program folder of
  // its own with a map folder in it.
  testing_support::ScopedProgramFolder folder;
  std::filesystem::create_directories(folder.program() + "map");
  int maps = 0;
  for (const auto& seed : assetgen::EnemyMapSeeds()) {
    if (!Valid(seed)) continue;
    // A map file is a 4-byte header followed by exactly the bytes of gEnemyMap.
    EXPECT_EQ(seed.bytes.size(), 4u + sizeof gEnemyMap) << seed.name;
    WriteBytes(folder.program() + "map/seed.dat", seed.bytes);
    EXPECT_EQ(LoadEnemyMap("map\\seed.dat"), 1) << seed.name;
    ++maps;
  }
  // The loaded map is global and would otherwise stay behind for later tests.
  ResetEnemyMap();
  EXPECT_GT(waves, 0);
  EXPECT_GT(meshes, 0);
  EXPECT_GT(maps, 0);
}

// The defaults seed is exactly the file a first start writes, and every valid
// settings seed comes back from a write and a read unchanged.
TEST(FuzzCorpus, SettingsSeedsStartFromTheFileAFirstStartWrites) {
  TempDir dir;
  const std::string path = dir.file("KorvanthSecond.ini");
  // Writing straight after a reset gives the defaults as a file, without reading any settings
  // first.
  ResetSettings();
  WriteSettings(path);
  const std::vector<uint8_t> firstStart = ReadBytes(path);
  int valid = 0;
  for (const auto& seed : assetgen::SettingsSeeds()) {
    if (seed.name == "ok-defaults.ini") {
      EXPECT_EQ(seed.bytes, firstStart);
    }
    if (!Valid(seed)) continue;
    WriteBytes(path, seed.bytes);
    // Clears what the previous seed set, so the values read next come from this file or the
    // defaults.
    ResetSettings();
    ReadSettings(path);
    // One value from each of two sections stands for the whole file in this comparison.
    const int width = GetSetting("SYSTEM", 0), pause = GetSetting("KEY_MAPPING", 4);
    WriteSettings(path);
    // Without this reset the values would still be in memory, and a setting lost in writing would
    // seem to survive.
    ResetSettings();
    ReadSettings(path);
    EXPECT_EQ(GetSetting("SYSTEM", 0), width) << seed.name;
    EXPECT_EQ(GetSetting("KEY_MAPPING", 4), pause) << seed.name;
    ++valid;
  }
  // Settings are global, so the last seed's values must not reach the next test.
  ResetSettings();
  EXPECT_GT(valid, 0);
}

TEST(FuzzCorpus, ValidSaveSeedsLoadAndDamagedOnesAreMovedAside) {
  testing_support::ScopedProgramFolder folder;
  const std::string dir = folder.appData() + "/ORBAL VENTE/KORVANTH Second";
  std::filesystem::create_directories(dir);
  const std::string path = dir + "/KorvanthSecond.sav";
  int valid = 0;
  for (const auto& seed : assetgen::SaveDataSeeds()) {
    // Removes the file an earlier seed may have left; otherwise its presence would count against
    // this one.
    std::filesystem::remove(path + ".bad");
    WriteBytes(path, seed.bytes);
    InitSaveData();
    const bool movedAside = std::filesystem::exists(path + ".bad");
    // Flipped bits keep the size and, here, the version text, which are all
    // the loader can judge a file by.
    EXPECT_EQ(movedAside, StartsWith(seed.name, "cut-") || StartsWith(seed.name, "bad-")) << seed.name;
    valid += Valid(seed) ? 1 : 0;
  }
  EXPECT_GT(valid, 0);
}

TEST(FuzzCorpus, SameBytesOnEveryRunAndOneFolderPerTarget) {
  // Two separate folders are written and each is compared with seeds made afresh, so a seed that
  // changes between runs fails.
  TempDir a, b;
  ASSERT_TRUE(assetgen::WriteFuzzCorpora(a.str()));
  ASSERT_TRUE(assetgen::WriteFuzzCorpora(b.str()));
  std::set<std::string> targets;
  for (const auto& corpus : assetgen::FuzzCorpora()) {
    // insert reports false for a name already present; two targets of one name would write into
    // the same folder.
    EXPECT_TRUE(targets.insert(corpus.target).second) << corpus.target;
    std::set<std::string> names;
    for (const auto& seed : corpus.seeds()) {
      // Within a target a repeated name would overwrite the earlier seed's file.
      EXPECT_TRUE(names.insert(seed.name).second) << corpus.target << "/" << seed.name;
      const std::string rel = std::string(corpus.target) + "/" + seed.name;
      EXPECT_EQ(ReadBytes(a.file(rel)), seed.bytes) << rel;
      EXPECT_EQ(ReadBytes(b.file(rel)), seed.bytes) << rel;
    }
  }
}

}  // namespace fuzz_corpus_test
