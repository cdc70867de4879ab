/*
 * Tests sound effects from the bytes of a wave file to the mixed output. Small builders assemble
 * RIFF images, including ones with false lengths, for ParseWave; the later tests write wave files
 * and containers into a temporary program folder and load them with LoadSoundEffect. A manual
 * device stands in for the sound hardware and advances only when Mix is called, so exact samples
 * and play positions can be checked. The device, the volume setting and the effect table are
 * global, so each test puts back what it changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/files/Sec.h"
#include "engine/sound/Sound.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "tools/assetgen/SecWriter.h"
#include "tools/assetgen/SoundWriter.h"

using namespace zet;
using testing_support::ScopedProgramFolder;
using testing_support::WriteBytes;

namespace {

using Bytes = std::vector<uint8_t>;

void Put32(Bytes& v, uint32_t x) {
  for (int i = 0; i < 4; ++i) v.push_back(static_cast<uint8_t>(x >> (8 * i)));
}

// One chunk; `declared` overrides the stored length (lying lengths).
Bytes Chunk(const char* id, const Bytes& body, int64_t declared = -1) {
  // The id must have at least four characters; exactly four are copied, without a NUL.
  Bytes v(id, id + 4);
  // A negative value means the true length. The 64-bit parameter matters: 0xFFFFFFFE has to arrive
  // as a large positive number, since in a 32-bit int it would be -2 and select the true length.
  Put32(v, declared >= 0 ? static_cast<uint32_t>(declared) : static_cast<uint32_t>(body.size()));
  v.insert(v.end(), body.begin(), body.end());
  // Padding follows the real body, not the declared length, and is not counted in the stored one:
  // a 3-byte body stores length 3 and takes up 4 bytes.
  if (body.size() & 1) v.push_back(0);
  return v;
}

// Describes 16-bit stereo at 44100 Hz (0xAC44), with 4 bytes per frame and 176400 (0x2B110) bytes
// per second. The full table is 18 bytes, ending in an extra size of 0; length cuts it to 16, 14
// or 12 to give the shorter forms.
Bytes Fmt(uint16_t tag = 1, size_t length = 16) {
  Bytes b = {static_cast<uint8_t>(tag),
             static_cast<uint8_t>(tag >> 8),
             2,
             0,
             0x44,
             0xAC,
             0,
             0,
             0x10,
             0xB1,
             2,
             0,
             4,
             0,
             16,
             0,
             0,
             0};
  b.resize(length);
  return Chunk("fmt ", b);
}

Bytes Riff(std::initializer_list<Bytes> chunks) {
  Bytes body = {'W', 'A', 'V', 'E'};
  for (const Bytes& c : chunks) body.insert(body.end(), c.begin(), c.end());
  Bytes v = {'R', 'I', 'F', 'F'};
  // The length counts "WAVE" and the chunks with their padding, but not the 8 bytes of "RIFF" and
  // the length itself.
  Put32(v, static_cast<uint32_t>(body.size()));
  v.insert(v.end(), body.begin(), body.end());
  return v;
}

Bytes Samples(size_t n) { return Bytes(n, 0x10); }

// A manual mixing device for the engine while the test runs.
struct ManualSound {
  plat::SoundDevice* device = plat::CreateManualSoundDevice();
  ManualSound() { SetDirectSoundForTest(device); }
  ~ManualSound() {
    // Detach the device from the engine before releasing it, so that the global never points at a
    // released device.
    SetDirectSoundForTest(nullptr);
    device->Release();
  }
  std::vector<int16_t> Mix(int frames) {
    // Two values per frame, left then right: frame n is at out[2 * n] and out[2 * n + 1].
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    plat::MixManualSoundDevice(device, out.data(), frames);
    return out;
  }
};

}  // namespace

// Chunks may come in either order, and a data chunk seen before fmt is remembered. An empty data
// chunk counts when it follows fmt, but one before fmt gives way to a later data chunk with bytes.
TEST(WaveParse, ChunkWalk) {
  struct Case {
    const char* name;
    Bytes image;
    bool ok;
    uint32_t dataLength;
  } cases[] = {
      {"fmt then data", Riff({Fmt(), Chunk("data", Samples(8))}), true, 8},
      {"odd chunk before fmt is padded", Riff({Chunk("LIST", Bytes(3, 'x')), Fmt(), Chunk("data", Samples(8))}), true,
       8},
      {"odd data before fmt", Riff({Chunk("data", Samples(7)), Chunk("junk", Bytes(1)), Fmt()}), true, 7},
      {"zero-length data after fmt", Riff({Fmt(), Chunk("data", {})}), true, 0},
      {"zero-length data, then a real one", Riff({Chunk("data", {}), Fmt(), Chunk("data", Samples(4))}), true, 4},
      {"only the first data chunk counts", Riff({Chunk("data", Samples(4)), Chunk("data", Samples(6)), Fmt()}), true,
       4},
      {"extended fmt", Riff({Fmt(1, 18), Chunk("data", Samples(4))}), true, 4},
      {"non-PCM fmt of 14 bytes", Riff({Fmt(2, 14), Chunk("data", Samples(4))}), true, 4},
      {"PCM fmt of 14 bytes refused", Riff({Fmt(1, 14), Chunk("data", Samples(4))}), false, 0},
      {"fmt below 14 bytes refused", Riff({Fmt(1, 12), Chunk("data", Samples(4))}), false, 0},
      {"no data chunk", Riff({Fmt()}), false, 0},
      {"no fmt chunk", Riff({Chunk("data", Samples(4))}), false, 0},
      {"data longer than the file", Riff({Fmt(), Chunk("data", Samples(8), 9000)}), false, 0},
      {"length that would overflow", Riff({Chunk("junk", Bytes(2), 0xFFFFFFFE), Fmt(), Chunk("data", Samples(4))}),
       false, 0},
      {"not RIFF", Bytes{'R', 'I', 'F', 'X', 4, 0, 0, 0, 'W', 'A', 'V', 'E'}, false, 0},
      {"truncated header", Bytes{'R', 'I', 'F', 'F', 4, 0}, false, 0},
  };
  for (const Case& c : cases) {
    const uint8_t *data = nullptr, *format = nullptr;
    // Starts at a value no case expects, so the zero-length case passes only if ParseWave really
    // writes 0.
    uint32_t length = 99;
    EXPECT_EQ(ParseWave(c.image.data(), c.image.size(), &data, &format, &length), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(length, c.dataLength) << c.name;
      ASSERT_NE(format, nullptr) << c.name;
      EXPECT_GE(format, c.image.data());
      EXPECT_LE(data + length, c.image.data() + c.image.size()) << c.name;
    }
  }
}

TEST(WaveParse, RiffLengthAndFileEndBothBoundTheWalk) {
  // A RIFF length that stops before the data chunk: not found.
  Bytes image = Riff({Fmt(), Chunk("data", Samples(8))});
  // The fmt chunk takes 8 bytes of header and 16 of body, so the length becomes 28 and the walk
  // must stop there, although the data chunk still follows in memory.
  image[4] = 4 + 24;  // "WAVE" and the fmt chunk only
  image[5] = image[6] = image[7] = 0;
  const uint8_t *data, *format;
  uint32_t length;
  EXPECT_FALSE(ParseWave(image.data(), image.size(), &data, &format, &length));
  // A RIFF length far past the end of a truncated file: only the real bytes count.
  Bytes truncated = Riff({Fmt(), Chunk("data", Samples(8))});
  truncated[4] = 0xFF;
  truncated[5] = 0xFF;
  // Removes half of the 8 sample bytes. The data chunk still declares 8 with only 4 present, and
  // the RIFF length of 65535 must not make up for them.
  truncated.resize(truncated.size() - 4);
  EXPECT_FALSE(ParseWave(truncated.data(), truncated.size(), &data, &format, &length));
}

TEST(SoundVolume, SettingsToHundredthsOfADecibel) {
  struct Case {
    double setting, factor;
    int volume;
  } cases[] = {
      {1.0, 1.0, 0},      {0.5, 1.0, -1280},   {0.0, 1.0, -2560},  // SE_VOL 0 still plays at -25.6 dB
      {1.0, 0.0, -10000}, {1.0, 0.5, -1280},   {2.0, 1.0, 0},
      {-1.0, 1.0, -2560}, {0.333, 1.0, -1708},  // 852.48 truncated to 852
  };
  for (const Case& c : cases) {
    SetSoundEffectVolume(c.setting);
    EXPECT_EQ(ComputeVolume(gSoundEffectVolume, c.factor), c.volume) << c.setting << " x " << c.factor;
  }
  // The setting is global and would otherwise carry over into later tests.
  SetSoundEffectVolume(1.0);
}

TEST(SoundEffects, MissingRefusedAndUnplayableFilesGiveNoSound) {
  ScopedProgramFolder folder;
  ManualSound sound;
  const auto wave = assetgen::MakeWave(assetgen::SynthTone(440, 0.05, 22050, 1, 8000));
  WriteBytes(folder.program() + "good.wav", wave);
  WriteBytes(folder.program() + "text.wav", Bytes{'h', 'e', 'l', 'l', 'o'});
  WriteBytes(folder.program() + "empty.wav", {});
  // ParseWave accepts an empty data chunk, but there is nothing to fill a buffer with, so loading
  // must still fail.
  WriteBytes(folder.program() + "silent.wav", Riff({Fmt(), Chunk("data", {})}));
  WriteBytes(folder.program() + "good.sec", assetgen::MakeSec(wave, 2, false));
  auto refused = assetgen::MakeSec(wave, 2, true);  // compressed: the streaming reader refuses it
  WriteBytes(folder.program() + "packed.sec", refused);

  struct Case {
    const char* name;
    bool loads;
  } cases[] = {{"good.wav", true},   {"good.sec", true},    {"missing.wav", false}, {"text.wav", false},
               {"empty.wav", false}, {"silent.wav", false}, {"packed.sec", false}};
  for (const Case& c : cases) {
    CzetOggSound* s = LoadSoundEffect(c.name);
    EXPECT_EQ(s != nullptr, c.loads) << c.name;
    delete s;
  }

  SetDirectSoundForTest(nullptr);
  EXPECT_EQ(LoadSoundEffect("good.wav"), nullptr);  // no device: every slot stays silent
  SetDirectSoundForTest(sound.device);

  gSilentSound.playRequest = 1;
  gSilentSound.Play();  // the shared silent sound does nothing
  gSilentSound.playRequest = 0;
}

TEST(SoundEffects, RequestedEffectPlaysOnceWithItsPanAndGain) {
  ScopedProgramFolder folder;
  ManualSound sound;
  assetgen::Pcm pcm;
  pcm.channels = 1;
  pcm.rate = 44100;
  // A constant level makes the expected output the same at every position, so only gain and pan
  // decide the values.
  pcm.samples.assign(4000, 16000);
  WriteBytes(folder.program() + "flat.wav", assetgen::MakeWave(pcm));
  CzetOggSound* effect = LoadSoundEffect("flat.wav");
  ASSERT_NE(effect, nullptr);
  gSoundEffects[3] = effect;

  SetSoundEffectVolume(0.5);  // -12.8 dB
  effect->playRequest = 1;
  effect->pan = 20000;  // clamped to full right
  effect->pan = -1000;  // the last request wins: right channel -10 dB
  PlayRequestedSoundEffects();
  EXPECT_EQ(effect->playRequest, 0);
  auto out = sound.Mix(100);
  // Indexes 100 and 101 are the left and right values of frame 50. Left gets only the -12.8 dB of
  // the setting, about 3665; right adds the pan's -10 dB, about 1159.
  EXPECT_NEAR(out[100], 16000 * std::pow(10.0, -1280 / 2000.0), 1.0);
  EXPECT_NEAR(out[101], 16000 * std::pow(10.0, -2280 / 2000.0), 1.0);

  PlayRequestedSoundEffects();  // no request: nothing restarts
  uint32_t play = 0;
  effect->Sound()->Buffer(0)->GetCurrentPosition(&play, nullptr);
  // 100 mixed frames of 16-bit mono are 200 bytes. A restart would have put the position back to
  // 0.
  EXPECT_EQ(play, 200u);

  // Clear the slot before deleting, or the table would keep a dangling pointer for the next
  // PlayRequestedSoundEffects.
  gSoundEffects[3] = nullptr;
  delete effect;
  SetSoundEffectVolume(1.0);
}

TEST(SoundEffects, RequestWhilePlayingRestartsFromTheBeginning) {
  ScopedProgramFolder folder;
  ManualSound sound;
  assetgen::Pcm pcm;
  pcm.channels = 1;
  pcm.rate = 44100;
  // Each sample is ten times its index, so any output value tells which frame was played.
  for (int i = 0; i < 1000; ++i) pcm.samples.push_back(static_cast<int16_t>(i * 10));
  WriteBytes(folder.program() + "ramp.wav", assetgen::MakeWave(pcm));
  CzetOggSound* effect = LoadSoundEffect("ramp.wav");
  ASSERT_NE(effect, nullptr);
  // Set once only; the later Play calls must restart the sound without a new request.
  effect->playRequest = 1;
  effect->Play();
  auto first = sound.Mix(300);
  EXPECT_EQ(first[2 * 299], 2990);
  effect->Play();  // still playing: back to the start
  auto again = sound.Mix(300);
  for (int i = 0; i < 300; ++i) ASSERT_EQ(again[2 * i], i * 10) << i;
  // After the restart 300 of 1000 frames are used, so 800 more run 100 past the end and the buffer
  // stops by itself.
  sound.Mix(800);  // runs out and stops
  uint32_t status = 1;
  effect->Sound()->Buffer(0)->GetStatus(&status);
  EXPECT_EQ(status, 0u);
  effect->Play();  // a finished sound starts from the beginning too
  auto third = sound.Mix(2);
  // Indexes 0 and 2 are the left values of frames 0 and 1; together they show that the ramp is
  // running from its start, where a single 0 could also be silence.
  EXPECT_EQ(third[0], 0);
  EXPECT_EQ(third[2], 10);
  delete effect;
}
