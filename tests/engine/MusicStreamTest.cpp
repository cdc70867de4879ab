#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files/Sec.h"
#include "engine/sound/Music.h"
#include "support/ProgramFolder.h"
#include "support/TempDir.h"
#include "tools/assetgen/SecWriter.h"
#include "tools/assetgen/SoundWriter.h"

using namespace zet;
using testing_support::ScopedProgramFolder;
using testing_support::WriteBytes;

namespace {

constexpr int kLen = CWaveStream::kBufferLength;

// A streaming buffer whose play cursor the test moves by hand.
class FakeBuffer : public plat::SoundBuffer {
 public:
  std::vector<uint8_t> data = std::vector<uint8_t>(kLen, 0xEE);
  uint32_t cursor = 0;
  int locks = 0;
  bool failLock = false;
  bool playing = false;
  bool released = false;

  int Lock(uint32_t offset, uint32_t bytes, void** p1, uint32_t* n1, void** p2, uint32_t* n2, uint32_t) override {
    if (failLock) return plat::DSERR_INVALIDCALL;
    ++locks;
    *n1 = std::min<uint32_t>(bytes, kLen - offset);
    *n2 = bytes - *n1;
    *p1 = data.data() + offset;
    *p2 = *n2 ? data.data() : nullptr;
    return plat::DS_OK;
  }
  int Unlock(void*, uint32_t, void*, uint32_t) override { return plat::DS_OK; }
  int GetStatus(uint32_t* s) override {
    *s = playing ? plat::DSBSTATUS_PLAYING : 0;
    return plat::DS_OK;
  }
  int Play(uint32_t, uint32_t, uint32_t) override {
    playing = true;
    return plat::DS_OK;
  }
  int Stop() override {
    playing = false;
    return plat::DS_OK;
  }
  int SetCurrentPosition(uint32_t p) override {
    cursor = p;
    return plat::DS_OK;
  }
  int GetCurrentPosition(uint32_t* play, uint32_t* write) override {
    if (play) *play = cursor;
    if (write) *write = cursor;
    return plat::DS_OK;
  }
  int SetVolume(int) override { return plat::DS_OK; }
  int GetVolume(int* v) override {
    *v = 0;
    return plat::DS_OK;
  }
  int SetPan(int) override { return plat::DS_OK; }
  int GetPan(int* p) override {
    *p = 0;
    return plat::DS_OK;
  }
  void Release() override { released = true; }

  // Frame index written at a byte offset by the fake decoder, -1 for silence.
  int FrameAt(int offset) const {
    int32_t v;
    std::memcpy(&v, data.data() + offset, 4);
    return v;
  }
};

class FakeDevice : public plat::SoundDevice {
 public:
  std::vector<std::unique_ptr<FakeBuffer>> buffers;
  int SetCooperativeLevel(HWND, uint32_t) override { return plat::DS_OK; }
  int CreateSoundBuffer(const plat::SoundBufferDesc& desc, plat::SoundBuffer** out) override {
    if (desc.bufferBytes != kLen) return plat::DSERR_INVALIDPARAM;
    buffers.push_back(std::make_unique<FakeBuffer>());
    *out = buffers.back().get();
    return plat::DS_OK;
  }
  void Release() override {}
  FakeBuffer& Last() { return *buffers.back(); }
};

// Each 4-byte frame holds its sample index plus one, so written silence (0)
// and never-written bytes (0xEEEEEEEE) stand apart from sample 0.
class FakeDecoder : public CwsDecoder {
 public:
  int total = 0;  // frames in the stream
  int position = 0;
  bool lateEnd = false;  // end seen only by the read after the last byte
  bool failSeek = false;
  int seeks = 0;

  explicit FakeDecoder(int frames) : total(frames) {}
  void Decode(uint8_t* buffer, uint32_t wanted, uint32_t* written) override {
    end_ = false;
    const int frames = std::min<int>(static_cast<int>(wanted / 4), total - position);
    for (int i = 0; i < frames; ++i) {
      const int32_t v = position + i + 1;
      std::memcpy(buffer + 4 * i, &v, 4);
    }
    position += frames;
    *written = static_cast<uint32_t>(frames * 4);
    if (position >= total && (!lateEnd || frames == 0)) end_ = true;
  }
  bool Seek(int64_t p) override {
    ++seeks;
    if (failSeek || p > total) return true;
    position = static_cast<int>(p);
    return false;
  }
  int64_t Tell() override { return position; }
  void GetFormat(plat::WaveFormat* f) override { *f = plat::WaveFormat{1, 2, 44100, 176400, 4, 16, 0}; }
};

struct StreamFixture : ::testing::Test {
  FakeDevice device;
  StreamFixture() { SetDirectSoundForTest(&device); }
  ~StreamFixture() override { SetDirectSoundForTest(nullptr); }

  // The play cursor just behind the write position: nearly all is free.
  static void LeaveRoom(FakeBuffer& b, const CWaveStream& s, int bytes) {
    b.cursor = static_cast<uint32_t>((s.WritePosition() + bytes) % kLen);
  }
};

}  // namespace

TEST_F(StreamFixture, LoopEndInsideARefillWritesExactlyUpToItAndContinuesAtTheLoopStart) {
  FakeDecoder dec(100000);
  CWaveStream s;
  s.SetDecoder(&dec);
  s.SetLoopPoints(200, 1000);
  ASSERT_TRUE(s.Open());
  FakeBuffer& b = device.Last();
  EXPECT_EQ(s.WritePosition(), 1000 * 4);  // (L - P) x 4 with P = 0
  EXPECT_EQ(dec.position, 200);            // the loop-end step seeked to the loop start
  b.cursor = 20000;
  s.Refill(false);
  s.HandleLoopEnd();
  EXPECT_EQ(s.WritePosition(), 4000 + 800 * 4);
  EXPECT_EQ(b.FrameAt(3996), 1000);  // the last frame before the loop end (index 999)
  EXPECT_EQ(b.FrameAt(4000), 201);   // then the loop start (index 200), no gap
  EXPECT_EQ(b.FrameAt(7196), 1000);
  EXPECT_EQ(b.FrameAt(7200), static_cast<int>(0xEEEEEEEE));  // nothing past it
}

TEST_F(StreamFixture, EndOfStreamLoopsOrPlaysOutInSilence) {
  struct Case {
    bool looping, lateEnd;
  } cases[] = {{true, false}, {true, true}, {false, false}, {false, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "looping " << c.looping << " late end " << c.lateEnd);
    FakeDecoder dec(100);
    dec.lateEnd = c.lateEnd;
    CWaveStream s;
    s.SetDecoder(&dec);
    s.SetLooping(c.looping);
    // The first refill asks for the whole buffer; a stream of exactly one
    // request ends on the boundary, so the end shows on the next read.
    dec.total = c.lateEnd ? kLen / 4 : 100;
    ASSERT_TRUE(s.Open());
    FakeBuffer& b = device.Last();
    b.playing = true;
    const int locksAfterOpen = b.locks;
    if (c.lateEnd) {
      EXPECT_TRUE(s.IsDecoding());
      b.cursor = 400;  // 100 frames free
      s.Refill(false);
      EXPECT_EQ(b.locks, locksAfterOpen);  // nothing decoded: no lock, but the end was seen
      EXPECT_EQ(s.WritePosition(), 0);
    }
    if (c.looping) {
      EXPECT_TRUE(s.IsDecoding());
      EXPECT_EQ(dec.position, 0);
      LeaveRoom(b, s, 400);
      s.Refill(false);
      EXPECT_EQ(b.FrameAt(c.lateEnd ? 0 : 400), 1);  // from the start again
      continue;
    }
    EXPECT_FALSE(s.IsDecoding());
    EXPECT_FALSE(s.IsPlaying());
    // Silence follows; the buffer stops once more than twice its length of
    // silence was written.
    int refills = 0;
    while (s.IsStreaming() && refills < 10) {
      LeaveRoom(b, s, kLen - 4);
      EXPECT_TRUE(s.Refill(false));
      ++refills;
    }
    EXPECT_EQ(refills, 3);
    EXPECT_FALSE(b.playing);
    EXPECT_GT(s.SilenceWritten(), 2 * kLen);
    EXPECT_FALSE(s.Refill(false));
    if (!c.lateEnd) {
      EXPECT_EQ(b.FrameAt(400), 0);
    }
  }
}

TEST_F(StreamFixture, DecoderStuckAtItsEndFallsSilentInsteadOfRepeating) {
  FakeDecoder dec(100);
  CWaveStream s;
  s.SetDecoder(&dec);
  ASSERT_TRUE(s.Open());  // loops back to 0 at the end
  FakeBuffer& b = device.Last();
  b.playing = true;
  dec.position = 100;
  dec.failSeek = true;  // the seek to the loop start fails from now on
  const int locks = b.locks;
  b.cursor = 4000;
  EXPECT_TRUE(s.Refill(false));
  EXPECT_EQ(b.locks, locks);
  EXPECT_FALSE(s.IsDecoding());
  int refills = 0;
  while (s.IsStreaming() && refills < 10) {
    LeaveRoom(b, s, kLen - 4);
    s.Refill(false);
    ++refills;
  }
  EXPECT_FALSE(s.IsStreaming());
  EXPECT_FALSE(b.playing);
}

TEST_F(StreamFixture, FailedLockKeepsThePlaceForTheNextFrame) {
  FakeDecoder dec(100000);
  CWaveStream s;
  s.SetDecoder(&dec);
  ASSERT_TRUE(s.Open());
  FakeBuffer& b = device.Last();
  b.failLock = true;
  b.cursor = 4000;
  EXPECT_FALSE(s.Refill(false));
  EXPECT_EQ(s.WritePosition(), 0);
  b.failLock = false;
  dec.position = 22005;  // what a real decoder would have lost is not our concern here
  EXPECT_TRUE(s.Refill(false));
  EXPECT_EQ(s.WritePosition(), 4000);
}

TEST_F(StreamFixture, WithoutADeviceTheStreamStaysClosed) {
  SetDirectSoundForTest(nullptr);
  FakeDecoder dec(1000);
  CWaveStream s;
  s.SetDecoder(&dec);
  EXPECT_FALSE(s.Open());
  EXPECT_FALSE(s.Refill(false));
  EXPECT_EQ(s.Play(), nullptr);
  s.SetVolume(-100);
  EXPECT_EQ(s.GetVolume(), 0);
}

TEST(MusicTracks, MissingRefusedAndNonOggFiles) {
  ScopedProgramFolder folder;
  const auto ogg = assetgen::MakeOggVorbis(assetgen::SynthTone(440, 0.2, 44100, 2, 8000));
  ASSERT_FALSE(ogg.empty());
  WriteBytes(folder.program() + "packed.sec", assetgen::MakeSec(ogg, 2, true));  // compressed: refused
  WriteBytes(folder.program() + "wrongsig.sec", std::vector<uint8_t>(64, 'x'));
  WriteBytes(folder.program() + "text.ogg", std::vector<uint8_t>(500, 'x'));
  WriteBytes(folder.program() + "good.ogg", ogg);
  EXPECT_EQ(LoadMusic("missing.ogg", true), nullptr);
  for (const char* name : {"packed.sec", "wrongsig.sec", "text.ogg"}) {
    std::unique_ptr<CzetMusic> m(LoadMusic(name, true));
    ASSERT_NE(m, nullptr) << name;
    EXPECT_EQ(dynamic_cast<CzetOggMusic*>(m.get()), nullptr) << name;
    m->Play();  // the silent track accepts everything
    m->Update();
  }
  // No sound device: the track opens but stays closed and silent.
  std::unique_ptr<CzetMusic> m(LoadMusic("good.ogg", true));
  auto* track = dynamic_cast<CzetOggMusic*>(m.get());
  ASSERT_NE(track, nullptr);
  EXPECT_FALSE(track->Stream().IsOpen());
  track->Play();
  track->Update();
  EXPECT_FALSE(track->Stream().IsOpen());
}

namespace {

// The whole track decoded straight through, as the reference.
std::vector<int16_t> DecodeAll(const std::string& path) {
  fileInterfaceFP reader(path);
  CwsDecoderOggVorbis dec(&reader);
  std::vector<int16_t> pcm;
  std::vector<uint8_t> chunk(16384);
  for (;;) {
    uint32_t n = 0;
    dec.Decode(chunk.data(), static_cast<uint32_t>(chunk.size()), &n);
    const size_t at = pcm.size();
    pcm.resize(at + n / 2);
    std::memcpy(pcm.data() + at, chunk.data(), n);
    if (dec.IsEnd()) break;
  }
  return pcm;
}

}  // namespace

TEST(MusicTracks, SecTrackStreamsLoopsSampleExactlyPausesAndResumes) {
  ScopedProgramFolder folder;
  // Left and right differ so a swapped or shifted channel shows.
  assetgen::Pcm pcm = assetgen::SynthTone(1000, 1.0, 44100, 2, 12000);
  for (size_t i = 0; i < pcm.Frames(); ++i) pcm.samples[2 * i + 1] = static_cast<int16_t>(pcm.samples[2 * i + 1] / 2);
  const auto ogg = assetgen::MakeOggVorbis(pcm);
  WriteBytes(folder.program() + "plain.ogg", ogg);
  std::filesystem::create_directories(folder.program() + "music");
  WriteBytes(folder.program() + "music/track.sec", assetgen::MakeSec(ogg, 2, false));
  const std::vector<int16_t> ref = DecodeAll(folder.program() + "plain.ogg");
  ASSERT_GE(ref.size() / 2, 44100u);

  plat::SoundDevice* device = plat::CreateManualSoundDevice();
  SetDirectSoundForTest(device);
  SetMusicVolume(1.0);
  {
    std::unique_ptr<CzetMusic> music(LoadMusic("music\\track.sec", true));
    ASSERT_NE(dynamic_cast<CzetOggMusic*>(music.get()), nullptr);
    constexpr int S = 10007, L = 30011;
    music->SetLoopPoints(S, L);
    music->Play();

    auto expected = [&](int64_t i) -> int64_t { return i < L ? i : S + (i - L) % (L - S); };
    int64_t heard = 0;  // output frames that carry the track
    int worst = 0;
    std::vector<int16_t> out(735 * 2);
    auto runFrames = [&](int frames, bool check) {
      for (int f = 0; f < frames; ++f) {
        plat::MixManualSoundDevice(device, out.data(), 735);
        music->Update();
        if (!check) continue;
        for (int i = 0; i < 735; ++i, ++heard) {
          const int64_t src = expected(heard);
          worst = std::max(worst, std::abs(out[2 * i] - ref[2 * src]));
          worst = std::max(worst, std::abs(out[2 * i + 1] - ref[2 * src + 1]));
        }
      }
    };
    runFrames(150, true);  // 110250 frames: the loop comes round four times
    EXPECT_LE(worst, 1);

    music->Pause();
    runFrames(1, false);
    for (int16_t v : out) ASSERT_EQ(v, 0);
    music->Resume();
    runFrames(60, true);  // continues where it stopped
    EXPECT_LE(worst, 1);

    music->Stop();
    music->Play();  // from the beginning
    heard = 0;
    runFrames(10, true);
    EXPECT_LE(worst, 1);

    SetMusicVolume(0.0);  // the lowest setting still plays, at -25.6 dB
    music->SetVolume(1.0);
    auto& stream = dynamic_cast<CzetOggMusic*>(music.get())->Stream();
    EXPECT_EQ(stream.GetVolume(), -2560);
    music->SetVolume(0.0);
    EXPECT_EQ(stream.GetVolume(), -10000);
  }
  SetMusicVolume(1.0);
  SetDirectSoundForTest(nullptr);
  device->Release();
}

TEST(MusicTracks, NonLoopingTrackPlaysOutAndStops) {
  ScopedProgramFolder folder;
  WriteBytes(folder.program() + "short.ogg", assetgen::MakeOggVorbis(assetgen::SynthNoise(0.8, 44100, 2, 6000, 7)));
  plat::SoundDevice* device = plat::CreateManualSoundDevice();
  SetDirectSoundForTest(device);
  {
    std::unique_ptr<CzetMusic> music(LoadMusic("short.ogg", false));
    auto* track = dynamic_cast<CzetOggMusic*>(music.get());
    ASSERT_NE(track, nullptr);
    music->Play();
    EXPECT_TRUE(track->Stream().IsPlaying());
    std::vector<int16_t> out(735 * 2);
    int frames = 0;
    uint32_t status = plat::DSBSTATUS_PLAYING;
    while (frames < 600 && (status & plat::DSBSTATUS_PLAYING)) {
      plat::MixManualSoundDevice(device, out.data(), 735);
      music->Update();
      track->Stream().Buffer()->GetStatus(&status);
      ++frames;
    }
    // The whole track is heard (48 frames) before the buffer stops itself:
    // silence is counted from the end of decoding, half a second ahead of the
    // play cursor, so it stops about (2 x 88020 - 88020) bytes after the end.
    EXPECT_GT(frames, 48 + 25);
    EXPECT_LT(frames, 600);
    EXPECT_FALSE(track->Stream().IsStreaming());
    music->Play();  // plays again from the start
    EXPECT_TRUE(track->Stream().IsPlaying());
    EXPECT_TRUE(track->Stream().IsDecoding());
  }
  SetDirectSoundForTest(nullptr);
  device->Release();
}
