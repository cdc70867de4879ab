// What one stand-in music track costs the asset generator from scratch: the
// synthesis, and the Vorbis encoding that dominates a cold generation.
#include <benchmark/benchmark.h>

#include "tools/assetgen/AssetManifest.h"
#include "tools/assetgen/MusicArt.h"

namespace {

// The shortest looping track (about 78 s of stereo audio).
const assetgen::MusicAsset& Track() {
  static const assetgen::MusicAsset* track = assetgen::GameAssetManifest().FindMusic("music\\area01b.sec");
  return *track;
}

void BM_RenderTrack(benchmark::State& state) {
  const assetgen::MusicPlan plan = assetgen::PlanMusic(Track());
  for (auto _ : state) benchmark::DoNotOptimize(assetgen::RenderMusic(plan));
  state.counters["audio_s"] = static_cast<double>(plan.frames) / assetgen::kMusicRate;
}
BENCHMARK(BM_RenderTrack)->Unit(benchmark::kMillisecond);

void BM_EncodeTrack(benchmark::State& state) {
  const assetgen::Pcm pcm = assetgen::RenderMusic(assetgen::PlanMusic(Track()));
  size_t bytes = 0;
  for (auto _ : state) bytes = assetgen::MakeMusicContainer(pcm).size();
  state.counters["kbit_per_s"] = bytes * 8.0 / 1000.0 / (static_cast<double>(pcm.Frames()) / assetgen::kMusicRate);
}
BENCHMARK(BM_EncodeTrack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
