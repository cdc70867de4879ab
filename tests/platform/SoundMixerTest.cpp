#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/audio/SoundDevice.h"

using namespace plat;

namespace {

// A manual device and helpers to make and fill buffers on it.
struct MixerFixture : ::testing::Test {
  SoundDevice* device = CreateManualSoundDevice();
  ~MixerFixture() override { device->Release(); }

  SoundBuffer* Make(uint32_t bytes, WaveFormat format, uint32_t flags = DSBCAPS_CTRLPAN | DSBCAPS_CTRLVOLUME) {
    SoundBufferDesc desc;
    desc.flags = flags;
    desc.bufferBytes = bytes;
    desc.format = &format;
    SoundBuffer* b = nullptr;
    EXPECT_EQ(device->CreateSoundBuffer(desc, &b), DS_OK);
    return b;
  }

  static WaveFormat Pcm16(int channels, int rate) {
    return WaveFormat{WAVE_FORMAT_PCM,
                      static_cast<uint16_t>(channels),
                      static_cast<uint32_t>(rate),
                      static_cast<uint32_t>(rate * channels * 2),
                      static_cast<uint16_t>(channels * 2),
                      16,
                      0};
  }

  static void Fill(SoundBuffer* b, const std::vector<int16_t>& samples) {
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_EQ(b->Lock(0, static_cast<uint32_t>(samples.size() * 2), &p1, &n1, &p2, &n2, 0), DS_OK);
    std::memcpy(p1, samples.data(), n1);
    b->Unlock(p1, n1, p2, n2);
  }

  std::vector<int16_t> Mix(int frames) {
    std::vector<int16_t> out(static_cast<size_t>(frames) * 2);
    MixManualSoundDevice(device, out.data(), frames);
    return out;
  }
};

}  // namespace

TEST(SoundGains, VolumeAndPanInHundredthsOfADecibel) {
  struct Case {
    int volume, pan;
    double left, right;
  } cases[] = {
      {0, 0, 1.0, 1.0},
      {-2000, 0, 0.1, 0.1},           // -20 dB
      {-600, 0, 0.501187, 0.501187},  // 10^(-600/2000)
      {0, 2000, 0.1, 1.0},            // positive pan attenuates the left channel
      {0, -2000, 1.0, 0.1},
      {-1000, 1000, 0.1, 0.316228},  // volume and pan add
      {0, 10000, 0.0, 1.0},          // the end of the range is silence
      {-10000, 0, 0.0, 0.0},
      {-2560, 0, 0.052481, 0.052481},  // the quietest game setting, -25.6 dB
  };
  for (const Case& c : cases) {
    float l, r;
    ChannelGains(c.volume, c.pan, l, r);
    EXPECT_NEAR(l, c.left, 1e-5) << c.volume << " " << c.pan;
    EXPECT_NEAR(r, c.right, 1e-5) << c.volume << " " << c.pan;
  }
}

TEST_F(MixerFixture, LockAcrossTheWrapGivesTwoPartsAndZeroBytesSucceed) {
  SoundBuffer* b = Make(400, Pcm16(2, 44100));
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  ASSERT_EQ(b->Lock(300, 200, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 100u);
  EXPECT_EQ(n2, 100u);
  ASSERT_NE(p2, nullptr);
  std::memset(p1, 0x11, n1);
  std::memset(p2, 0x22, n2);
  ASSERT_EQ(b->Unlock(p1, n1, p2, n2), DS_OK);

  ASSERT_EQ(b->Lock(0, 400, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 400u);
  EXPECT_EQ(n2, 0u);
  const uint8_t* bytes = static_cast<uint8_t*>(p1);
  EXPECT_EQ(bytes[0], 0x22);
  EXPECT_EQ(bytes[99], 0x22);
  EXPECT_EQ(bytes[100], 0x00);
  EXPECT_EQ(bytes[300], 0x11);
  EXPECT_EQ(bytes[399], 0x11);
  b->Unlock(p1, n1, p2, n2);

  ASSERT_EQ(b->Lock(200, 0, &p1, &n1, &p2, &n2, 0), DS_OK);
  EXPECT_EQ(n1, 0u);
  EXPECT_EQ(n2, 0u);
  b->Unlock(p1, n1, p2, n2);

  EXPECT_LT(b->Lock(400, 4, &p1, &n1, &p2, &n2, 0), 0);
  EXPECT_LT(b->Lock(0, 404, &p1, &n1, &p2, &n2, 0), 0);
  b->Release();
}

TEST_F(MixerFixture, PlayCursorAdvancesAsTheMixerConsumesAndLoops) {
  SoundBuffer* b = Make(4000, Pcm16(2, 44100));  // 1000 frames
  uint32_t play = 1, write = 1, status = 0;
  b->Play(0, 0, DSBPLAY_LOOPING);
  Mix(0);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 0u);
  Mix(250);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 1000u);
  Mix(1000);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 1000u);  // wrapped once
  b->GetStatus(&status);
  EXPECT_EQ(status, DSBSTATUS_PLAYING | DSBSTATUS_LOOPING);
  b->Stop();
  Mix(100);
  b->GetCurrentPosition(&play, &write);
  EXPECT_EQ(play, 1000u);  // a stopped buffer keeps its place
  b->Release();
}

TEST_F(MixerFixture, OneShotPlaysOnceThenStopsAndRewinds) {
  SoundBuffer* b = Make(40, Pcm16(2, 44100));  // 10 frames
  std::vector<int16_t> s(20);
  for (int i = 0; i < 10; ++i) s[2 * i] = s[2 * i + 1] = static_cast<int16_t>(1000 * (i + 1));
  Fill(b, s);
  b->Play(0, 0, 0);
  const auto out = Mix(16);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(out[2 * i], 1000 * (i + 1)) << i;
  for (int i = 10; i < 16; ++i) EXPECT_EQ(out[2 * i], 0) << i;
  uint32_t status = 1, play = 1;
  b->GetStatus(&status);
  b->GetCurrentPosition(&play, nullptr);
  EXPECT_EQ(status, 0u);
  EXPECT_EQ(play, 0u);
  b->Release();
}

TEST_F(MixerFixture, PanAndVolumeScaleEachChannel) {
  SoundBuffer* b = Make(4000, Pcm16(1, 44100));
  Fill(b, std::vector<int16_t>(2000, 10000));
  b->SetVolume(-600);
  b->SetPan(2000);
  b->Play(0, 0, DSBPLAY_LOOPING);
  const auto out = Mix(64);
  // left: -26 dB, right: -6 dB
  EXPECT_NEAR(out[40], 10000 * std::pow(10.0, -2600 / 2000.0), 1.0);
  EXPECT_NEAR(out[41], 10000 * std::pow(10.0, -600 / 2000.0), 1.0);
  // In the background it keeps playing, unheard.
  SetSoundForeground(false);
  uint32_t before = 0, after = 0;
  b->GetCurrentPosition(&before, nullptr);
  const auto muted = Mix(64);
  b->GetCurrentPosition(&after, nullptr);
  SetSoundForeground(true);
  EXPECT_EQ(muted[40], 0);
  EXPECT_EQ(muted[41], 0);
  EXPECT_EQ(after, before + 64 * 2);
  b->Release();
}

TEST_F(MixerFixture, OtherRatesAndLayoutsAreResampledToTheMix) {
  struct Case {
    WaveFormat format;
    int frames;
  } cases[] = {
      {Pcm16(1, 22050), 100},  // half rate mono: twice as many output frames
      {Pcm16(2, 11025), 50},
      {WaveFormat{WAVE_FORMAT_PCM, 1, 22050, 22050, 1, 8, 0}, 100},
  };
  for (const Case& c : cases) {
    const uint32_t bytes = static_cast<uint32_t>(c.frames) * c.format.blockAlign;
    SoundBuffer* b = Make(bytes, c.format);
    void *p1, *p2;
    uint32_t n1, n2;
    ASSERT_EQ(b->Lock(0, bytes, &p1, &n1, &p2, &n2, 0), DS_OK);
    if (c.format.bitsPerSample == 8) {
      std::memset(p1, 0x80 + 40, n1);  // +40 steps of 256
    } else {
      auto* s = static_cast<int16_t*>(p1);
      for (uint32_t i = 0; i < n1 / 2; ++i) s[i] = 10240;
    }
    b->Unlock(p1, n1, p2, n2);
    b->Play(0, 0, 0);
    const int expectFrames = static_cast<int>(static_cast<int64_t>(c.frames) * kMixRate / c.format.samplesPerSec);
    const auto out = Mix(expectFrames + 10);
    for (int i = 0; i < expectFrames; ++i) {
      ASSERT_EQ(out[2 * i], 10240) << c.format.samplesPerSec << " frame " << i;
      ASSERT_EQ(out[2 * i + 1], 10240) << c.format.samplesPerSec << " frame " << i;
    }
    EXPECT_EQ(out[2 * expectFrames], 0);
    b->Release();
  }
}

TEST_F(MixerFixture, BadDescriptionsAreRefused) {
  SoundBuffer* b = nullptr;
  SoundBufferDesc desc;
  WaveFormat f = Pcm16(2, 44100);
  desc.format = &f;
  desc.bufferBytes = 0;
  EXPECT_LT(device->CreateSoundBuffer(desc, &b), 0);
  desc.bufferBytes = 400;
  f.formatTag = 2;
  EXPECT_LT(device->CreateSoundBuffer(desc, &b), 0);
  f = Pcm16(2, 44100);
  f.blockAlign = 3;
  EXPECT_LT(device->CreateSoundBuffer(desc, &b), 0);
  desc.size = 20;
  f = Pcm16(2, 44100);
  EXPECT_LT(device->CreateSoundBuffer(desc, &b), 0);
  EXPECT_EQ(b, nullptr);
}
