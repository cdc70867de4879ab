#include <cstdint>

#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "game/objects/Helpers.h"
#include "game/save/Settings.h"
#include "game/scenes/SceneLoading.h"
#include "game/scenes/SceneTables.h"
#include "support/ProgramFolder.h"
#include "tests/game/objects/ObjectWorld.h"

namespace core_test {
namespace {

// A track that notes its deletion.
class MarkedTrack : public zet::CzetMusic {
 public:
  explicit MarkedTrack(int* deletions) : deletions_(deletions) {}
  ~MarkedTrack() override { ++*deletions_; }

 private:
  int* deletions_;
};

// No asset files at all: every loader falls back to its silent stand-in.
class SceneResources : public ::testing::Test {
 protected:
  void TearDown() override {
    zet::ReleaseMusicSlots();
    zet::ReleaseSoundEffectSlots();
    for (SoundEffectRequest& r : gSoundEffectRequests) r = SoundEffectRequest{};
  }
  testing_support::ScopedProgramFolder folder_;
};

TEST_F(SceneResources, MusicBlockFillsItsSlotsAndLeavesTheRest) {
  int deletions = 0;
  MarkedTrack* before[zet::kMusicSlots];
  for (int slot = 0; slot < zet::kMusicSlots; ++slot) zet::gMusic[slot] = before[slot] = new MarkedTrack(&deletions);

  LoadSceneMusic(4);  // three tracks

  EXPECT_EQ(deletions, 3);
  for (int slot = 0; slot < 3; ++slot) {
    ASSERT_NE(zet::gMusic[slot], nullptr) << slot;
    EXPECT_NE(zet::gMusic[slot], &zet::gSilentMusic) << "each slot gets a track of its own";
  }
  for (int slot = 3; slot < zet::kMusicSlots; ++slot) EXPECT_EQ(zet::gMusic[slot], before[slot]) << slot;

  LoadSceneMusic(0);  // scene 0 names no music
  EXPECT_EQ(deletions, 3);
}

// A block's music plays at the "BGM_VOL" the settings hold as it loads (the
// title reads the file again as it starts), and at no other setting's.
TEST_F(SceneResources, MusicBlockSetsTheMusicVolumeSetting) {
  struct Case {
    SystemSetting setting;
    int32_t value;
    int musicVolume;  // the music's master volume, 0 to 2560
  };
  const Case cases[] = {
      {SystemSetting::kMusicVolume, 30, 768},
      {SystemSetting::kMusicVolume, 0, 0},
      {SystemSetting::kMusicVolume, 150, 2560},
      {SystemSetting::kSoundVolume, 30, 2560},
  };
  for (const Case& c : cases) {
    ResetSettings();
    SetSetting(c.value, c.setting);
    zet::SetMusicVolume(0.5);  // what the block before left
    LoadSceneMusic(4);
    EXPECT_EQ(zet::gMusicVolume, c.musicVolume) << "the music's master volume after a block loaded with [SYSTEM] "
                                                << kSystemSettingKeys[static_cast<int>(c.setting)] << "=" << c.value;
  }
  ResetSettings();
  zet::SetMusicVolume(1.0);
}

TEST_F(SceneResources, MissingSoundEffectsLeaveRequestableSilentSlots) {
  const size_t count = SoundEffectEntries().size();
  ASSERT_EQ(count, 47u);
  LoadSoundEffects();
  for (size_t slot = 0; slot < zet::kSoundEffectSlots; ++slot) {
    const bool listed = slot < count;
    EXPECT_EQ(zet::gSoundEffects[slot], listed ? &zet::gSilentSound : nullptr) << slot;
    EXPECT_EQ(gSoundEffectRequests[slot].filled, listed ? 1 : 0) << slot;
  }
  PlaySoundEffect(46, 0);
  EXPECT_EQ(gSoundEffectRequests[46].playRequest, 1);
}

TEST_F(SceneResources, GameSystemTakesTheSlotsWithIt) {
  int deletions = 0;
  auto* system = new CEnemySystem;
  zet::gMusic[0] = new MarkedTrack(&deletions);
  zet::gMusic[1] = &zet::gSilentMusic;
  zet::gMusic[15] = new MarkedTrack(&deletions);
  zet::gSoundEffects[0] = &zet::gSilentSound;
  zet::gSoundEffects[63] = &zet::gSilentSound;
  delete system;
  EXPECT_EQ(deletions, 2);
  for (zet::CzetMusic* track : zet::gMusic) EXPECT_EQ(track, nullptr);
  for (zet::CzetSound* sound : zet::gSoundEffects) EXPECT_EQ(sound, nullptr);
}

}  // namespace
}  // namespace core_test
