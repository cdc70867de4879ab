/*
 * Checks the generated sound effects as files and as raw samples. The first test writes the set
 * into a ScopedProgramFolder, inspects the wave bytes of each manifest entry and loads the same
 * file through zet::LoadSoundEffect, with a manual sound device installed around the loop. The
 * second calls SynthSoundEffect directly to check repeatability and refused names.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Sound.h"
#include "platform/os/Paths.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/SoundArt.h"

namespace sound_art_test {

using namespace assetgen;
using testing_support::ReadBytes;
using testing_support::ScopedProgramFolder;

namespace {

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Low half first, matching the byte order in U16: bytes 1, 0, 1, 0 give 65537.
uint32_t U32(const uint8_t* p) { return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16); }

}  // namespace

TEST(StandInSounds, EveryTableEffectIsAShortWaveTheGameLoads) {
  ScopedProgramFolder folder;
  ASSERT_TRUE(WriteSoundEffects(folder.program()));
  plat::SoundDevice* device = plat::CreateManualSoundDevice();
  zet::SetDirectSoundForTest(device);
  const auto& sounds = GameAssetManifest().sounds;
  ASSERT_EQ(sounds.size(), 47u);
  for (const SoundAsset& s : sounds) {
    SCOPED_TRACE(s.file);
    const std::vector<uint8_t> image = ReadBytes(folder.program() + plat::NativeName(s.file));
    const uint8_t *data = nullptr, *format = nullptr;
    uint32_t length = 0;
    ASSERT_TRUE(zet::ParseWave(image.data(), image.size(), &data, &format, &length));
    EXPECT_EQ(U16(format), 1);      // PCM
    EXPECT_EQ(U16(format + 2), 1);  // mono: the mixer pans it
    EXPECT_EQ(U32(format + 4), static_cast<uint32_t>(kSoundEffectRate));
    EXPECT_EQ(U16(format + 14), 16);
    // Mono 16-bit samples take two bytes each, so length / 2.0 is the sample count, and the
    // floating-point divisor keeps fractions of a second.
    const double seconds = length / 2.0 / kSoundEffectRate;
    EXPECT_GT(seconds, 0.03);
    EXPECT_LE(seconds, 3.5);
    // Not silence: the loudest sample is well above the noise floor.
    int loudest = 0;
    // The bound i + 1 < length skips an odd last byte. The cast to int16_t restores the sign, so
    // 0xFFFF counts as -1 and not as 65535.
    for (uint32_t i = 0; i + 1 < length; i += 2)
      loudest = std::max(loudest, std::abs(static_cast<int16_t>(U16(data + i))));
    EXPECT_GT(loudest, 8000);

    // Freed at the end of each pass, so no effect outlives the device released after the loop.
    std::unique_ptr<zet::CzetOggSound> effect(zet::LoadSoundEffect(s.file));
    EXPECT_NE(effect, nullptr);
  }
  // Cleared before the release, so that zet is not left with a pointer to a released device.
  zet::SetDirectSoundForTest(nullptr);
  device->Release();

  // The beam's repeat sound is requested every 8 frames and has to end before
  // the next request restarts it.
  Pcm repeat;
  ASSERT_TRUE(SynthSoundEffect("sound\\p_bst_rp.wav", repeat));
  // Eight frames at 60 per second last about 0.133 s. Multiplying by 8 first matters in whole
  // numbers, where 8 / 60 alone would be 0.
  EXPECT_LT(repeat.Frames(), static_cast<size_t>(kSoundEffectRate * 8 / 60));
}

TEST(StandInSounds, SameBytesEveryRunAndNoRecipeForUnknownNames) {
  Pcm a, b;
  ASSERT_TRUE(SynthSoundEffect("sound\\explode_b.wav", a));
  ASSERT_TRUE(SynthSoundEffect("sound\\explode_b.wav", b));
  EXPECT_EQ(a.samples, b.samples);
  EXPECT_FALSE(SynthSoundEffect("sound\\no_such_effect.wav", a));
  EXPECT_FALSE(SynthSoundEffect("SOUND\\P_SHOT.WAV", a));  // names match exactly
}

}  // namespace sound_art_test
