// The real output path: SDL's "disk" audio driver writes what our mixer
// produces to a file, in real time, as a sound card would play it.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files/Sec.h"
#include "engine/sound/Music.h"
#include "engine/sound/Sound.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"
#include "tools/assetgen/SoundWriter.h"

namespace audio_output_test {

using namespace zet;
using testing_support::ReadBytes;
using testing_support::ReadText;
using testing_support::ScopedProgramFolder;
using testing_support::WaitUntil;
using testing_support::WriteBytes;

namespace {

struct DiskOutput {
  std::string file;
  explicit DiskOutput(const std::string& path) : file(path) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", file.c_str(), 1);
  }
  ~DiskOutput() {
    ReleaseDirectSound();
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
  }
  // Interleaved 16-bit stereo, as the mixer produced it.
  std::vector<int16_t> Read() const {
    const auto bytes = ReadBytes(file);
    std::vector<int16_t> s(bytes.size() / 2);
    std::memcpy(s.data(), bytes.data(), s.size() * 2);
    return s;
  }
};

size_t FirstSound(const std::vector<int16_t>& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == 0) ++i;
  return i / 2;
}

// True once the output holds a sound and at least `frames` frames from its
// start on.
bool PlayedFor(const DiskOutput& disk, size_t frames) {
  const std::vector<int16_t> out = disk.Read();
  const size_t start = FirstSound(out);
  return start < out.size() / 2 && start + frames < out.size() / 2;
}

}  // namespace

TEST(AudioOutput, RequestedEffectReachesTheDeviceWithItsPanAndGain) {
  ScopedProgramFolder folder;
  DiskOutput disk(folder.program() + "out.raw");
  ASSERT_EQ(InitDirectSound(nullptr), 1) << "SDL has no disk audio driver";
  assetgen::Pcm pcm;
  pcm.channels = 1;
  pcm.rate = 22050;  // resampled to the device rate on the way
  pcm.samples.assign(4410, 16000);
  WriteBytes(folder.program() + "flat.wav", assetgen::MakeWave(pcm));
  std::unique_ptr<CzetOggSound> effect(LoadSoundEffect("flat.wav"));
  ASSERT_NE(effect, nullptr);
  SetSoundEffectVolume(1.0);
  effect->pan = -2000;  // right channel 20 dB down
  effect->playRequest = 1;
  effect->Play();
  // The device plays in real time, as fast as the machine lets it: the
  // effect and some silence after it.
  EXPECT_TRUE(WaitUntil([&] { return PlayedFor(disk, 8840); })) << "nothing was played";
  effect.reset();
  ReleaseDirectSound();

  const auto out = disk.Read();
  const size_t start = FirstSound(out);
  ASSERT_LT(start + 8820, out.size() / 2) << "nothing was played";
  int frames = 0;
  for (size_t i = start + 10; i < start + 8800; ++i, ++frames) {
    ASSERT_NEAR(out[2 * i], 16000, 1) << i - start;
    ASSERT_NEAR(out[2 * i + 1], 1600, 1) << i - start;
  }
  EXPECT_EQ(out[2 * (start + 8830)], 0);  // played once
}

TEST(AudioOutput, MusicStreamsFromTheFrameUpdate) {
  ScopedProgramFolder folder;
  DiskOutput disk(folder.program() + "music.raw");
  ASSERT_EQ(InitDirectSound(nullptr), 1);
  const auto ogg = assetgen::MakeOggVorbis(assetgen::SynthTone(330, 1.5, 44100, 2, 10000));
  WriteBytes(folder.program() + "track.ogg", ogg);
  SetMusicVolume(1.0);
  std::unique_ptr<CzetMusic> music(LoadMusic("track.ogg", true));
  ASSERT_NE(dynamic_cast<CzetOggMusic*>(music.get()), nullptr);
  music->Play();
  // Frame updates (the buffer holds half a second) until the output holds
  // what the check below compares.
  EXPECT_TRUE(WaitUntil(
      [&] {
        music->Update();
        return PlayedFor(disk, 30001);
      },
      testing_support::kGenerousDeadline, std::chrono::milliseconds(10)));
  music->Pause();
  music.reset();
  ReleaseDirectSound();

  // The output carries the track from its start without a gap: compare with
  // the track decoded directly.
  std::vector<int16_t> ref;
  {
    fileInterfaceFP reader(folder.program() + "track.ogg");
    CwsDecoderOggVorbis dec(&reader);
    std::vector<uint8_t> chunk(1 << 16);
    while (!dec.IsEnd() && ref.size() < 44100 * 2) {
      uint32_t n = 0;
      dec.Decode(chunk.data(), static_cast<uint32_t>(chunk.size()), &n);
      const size_t at = ref.size();
      ref.resize(at + n / 2);
      std::memcpy(ref.data() + at, chunk.data(), n);
    }
  }
  const auto out = disk.Read();
  const size_t start = FirstSound(out), refStart = FirstSound(ref);
  ASSERT_LT(start + 30000, out.size() / 2) << "the track did not play long enough";
  for (size_t i = 0; i < 30000; ++i) {
    ASSERT_NEAR(out[2 * (start + i)], ref[2 * (refStart + i)], 1) << i;
    ASSERT_NEAR(out[2 * (start + i) + 1], ref[2 * (refStart + i) + 1], 1) << i;
  }
}

TEST(AudioOutput, NoOutputDeviceMeansNoSound) {
  ScopedProgramFolder folder;
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  EXPECT_EQ(InitDirectSound(nullptr), 0);
  unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(GetDirectSound(), nullptr);
  EXPECT_NE(ReadText(folder.program() + "zetlog.txt").find("DirectSoundCreate\tFailed;\tno sound output ("),
            std::string::npos);
  assetgen::Pcm pcm = assetgen::SynthTone(440, 0.1, 44100, 1, 8000);
  WriteBytes(folder.program() + "tone.wav", assetgen::MakeWave(pcm));
  EXPECT_EQ(LoadSoundEffect("tone.wav"), nullptr);
  WriteBytes(folder.program() + "tone.ogg", assetgen::MakeOggVorbis(assetgen::SynthTone(440, 0.6, 44100, 2, 8000)));
  // Music still works for the game: the track loads and keeps its playing
  // state through the frame updates, with nothing streamed to a device.
  std::unique_ptr<CzetMusic> music(LoadMusic("tone.ogg", true));
  auto* track = dynamic_cast<CzetOggMusic*>(music.get());
  ASSERT_NE(track, nullptr);
  music->Play();
  music->Update();
  EXPECT_TRUE(track->PlayingFlag());
  EXPECT_FALSE(track->Stream().IsStreaming());
  EXPECT_EQ(track->Stream().Buffer(), nullptr);
  music->Pause();
  music->Resume();
  EXPECT_TRUE(track->PlayingFlag());
  music->Stop();
  EXPECT_FALSE(track->PlayingFlag());
}

}  // namespace audio_output_test
