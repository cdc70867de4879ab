#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/files/Sec.h"
#include "engine/sound/Music.h"
#include "platform/os/Paths.h"
#include "support/DataTree.h"
#include "support/TempDir.h"
#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/MusicArt.h"

namespace music_art_test {

using namespace assetgen;
using testing_support::ReadBytes;
using testing_support::TempDir;
using testing_support::WriteBytes;

namespace {

// Half a second of the decoded stream from a sample position.
std::vector<int16_t> HalfSecondAt(zet::CwsDecoderOggVorbis& decoder, int64_t at) {
  std::vector<int16_t> pcm(static_cast<size_t>(kMusicRate));  // stereo: kMusicRate / 2 frames
  EXPECT_FALSE(decoder.Seek(at));
  const auto bytes = static_cast<uint32_t>(pcm.size() * 2);
  uint32_t total = 0;
  while (total < bytes) {
    uint32_t got = 0;
    decoder.Decode(reinterpret_cast<uint8_t*>(pcm.data()) + total, bytes - total, &got);
    if (got == 0) break;
    total += got;
  }
  return pcm;
}

double Correlation(const std::vector<int16_t>& a, const std::vector<int16_t>& b) {
  double ab = 0, aa = 0, bb = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    ab += a[i] * static_cast<double>(b[i]);
    aa += a[i] * static_cast<double>(a[i]);
    bb += b[i] * static_cast<double>(b[i]);
  }
  return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0.0;
}

}  // namespace

TEST(StandInMusic, LoopPointsFallOnBarLinesAtAPlayableTempo) {
  for (const MusicAsset& track : GameAssetManifest().music) {
    SCOPED_TRACE(track.file);
    const MusicPlan plan = PlanMusic(track);
    EXPECT_GE(plan.Bpm(), 90.0);
    EXPECT_LE(plan.Bpm(), 180.0);
    EXPECT_GE(plan.firstBar, 0.0);
    EXPECT_LT(plan.firstBar, plan.barFrames);
    if (!track.loop) {
      EXPECT_GT(plan.frames, 30 * kMusicRate);
      continue;
    }
    EXPECT_NEAR(plan.BarStart(plan.introBars), track.loopStart, 1e-6);
    EXPECT_NEAR(plan.BarStart(plan.introBars + plan.loopBars), track.loopEnd, 1e-6);
    EXPECT_GT(plan.frames, track.loopEnd);
  }
}

// The tracks as the build generated them beside the program.
TEST(StandInMusic, EveryTrackStreamsAsStereoVorbisPastItsLoopEnd) {
  const std::string root = testing_support::GeneratedDataTree();
  const auto& tracks = GameAssetManifest().music;
  uintmax_t total = 0;
  for (const MusicAsset& track : tracks) {
    SCOPED_TRACE(track.file);
    const std::string path = root + plat::NativeName(track.file);
    total += ReadBytes(path).size();
    // The game's own streaming reader and decoder; either throws on refusal.
    try {
      zet::fileInterfaceSecFI reader(new zet::fileInterfaceFP(path));
      zet::CwsDecoderOggVorbis decoder(&reader);
      plat::WaveFormat format;
      decoder.GetFormat(&format);
      EXPECT_EQ(format.channels, 2);
      EXPECT_EQ(format.bitsPerSample, 16);
      EXPECT_EQ(format.samplesPerSec, static_cast<uint32_t>(kMusicRate));
      const int64_t frames = decoder.GetSize() / 4;
      EXPECT_GT(frames, track.loopEnd);
      EXPECT_LT(frames, 165 * kMusicRate);
      if (track.loop) {
        // What follows the loop end is what follows the loop start, to the
        // sample: the jump back lands on the same beat of the same bar.
        const auto afterStart = HalfSecondAt(decoder, track.loopStart);
        const auto afterEnd = HalfSecondAt(decoder, track.loopEnd);
        EXPECT_GT(Correlation(afterStart, afterEnd), 0.9);
        EXPECT_LT(std::abs(Correlation(afterStart, HalfSecondAt(decoder, track.loopStart - kMusicRate / 2))), 0.5)
            << "the stretch before the loop start is different music";
      }
    } catch (int) {
      ADD_FAILURE() << "refused by the streaming reader";
    }
  }
  EXPECT_LT(total, 8u * 1024 * 1024);
}

// A copy of the generated tracks and their cache: nothing is encoded again
// while nothing changed, and a missing or damaged container is made again,
// byte for byte the same.
TEST(StandInMusic, UnchangedTracksComeFromTheCache) {
  namespace fs = std::filesystem;
  const std::string generated = testing_support::GeneratedDataTree();
  TempDir root;
  fs::copy(generated + "music", root.str() + "/music", fs::copy_options::recursive);
  fs::create_directories(root.str() + "/.assetgen-cache");
  fs::copy(generated + ".assetgen-cache/music", root.str() + "/.assetgen-cache/music", fs::copy_options::recursive);

  MusicWriteReport warm;
  ASSERT_TRUE(WriteMusic(root.str(), &warm));
  EXPECT_EQ(warm.encoded, 0);

  // The two shortest tracks keep the re-encoding quick.
  std::vector<MusicAsset> tracks = GameAssetManifest().music;
  std::sort(tracks.begin(), tracks.end(),
            [](const MusicAsset& a, const MusicAsset& b) { return a.MinimumSamples() < b.MinimumSamples(); });
  const std::string first = tracks[0].file, second = tracks[1].file;
  const auto firstBytes = ReadBytes(generated + plat::NativeName(first));
  const auto secondBytes = ReadBytes(generated + plat::NativeName(second));
  fs::remove(root.str() + "/" + plat::NativeName(first));
  WriteBytes(root.str() + "/" + plat::NativeName(second), {1, 2, 3});
  MusicWriteReport repair;
  ASSERT_TRUE(WriteMusic(root.str(), &repair));
  EXPECT_EQ(repair.encoded, 2);
  EXPECT_EQ(ReadBytes(root.str() + "/" + plat::NativeName(first)), firstBytes);
  EXPECT_EQ(ReadBytes(root.str() + "/" + plat::NativeName(second)), secondBytes);
}

}  // namespace music_art_test
