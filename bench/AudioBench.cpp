// What the audio thread spends per device block, and what one frame's music
// refill costs the game thread.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/sound/Music.h"
#include "platform/audio/SoundDevice.h"
#include "platform/os/Paths.h"
#include "tools/assetgen/SoundWriter.h"

namespace {

// One 1024-frame block with n looping buffers playing, half of them at 22050 Hz mono.
void BM_MixBlock(benchmark::State& state) {
  plat::SoundDevice* device = plat::CreateManualSoundDevice();
  std::vector<plat::SoundBuffer*> buffers;
  for (int i = 0; i < state.range(0); ++i) {
    const bool half = i % 2 == 1;
    plat::WaveFormat f{plat::WAVE_FORMAT_PCM,
                       static_cast<uint16_t>(half ? 1 : 2),
                       half ? 22050u : 44100u,
                       0,
                       static_cast<uint16_t>(half ? 2 : 4),
                       16,
                       0};
    f.avgBytesPerSec = f.samplesPerSec * f.blockAlign;
    plat::SoundBufferDesc desc;
    desc.bufferBytes = 88020;
    desc.format = &f;
    plat::SoundBuffer* b = nullptr;
    device->CreateSoundBuffer(desc, &b);
    b->SetPan(i * 500);
    b->SetVolume(-i * 100);
    b->Play(0, 0, plat::DSBPLAY_LOOPING);
    buffers.push_back(b);
  }
  std::vector<int16_t> out(1024 * 2);
  for (auto _ : state) {
    plat::MixManualSoundDevice(device, out.data(), 1024);
    benchmark::DoNotOptimize(out.data());
  }
  for (auto* b : buffers) b->Release();
  device->Release();
}
BENCHMARK(BM_MixBlock)->Arg(1)->Arg(8)->Arg(32);

// One frame of a playing track: 735 frames mixed, then the refill decodes what
// the play cursor freed.
void BM_MusicFrame(benchmark::State& state) {
  const auto folder = std::filesystem::temp_directory_path() / "korvanth-bench-music";
  std::filesystem::create_directories(folder);
  plat::OverrideProgramFolder(folder.string());
  const auto ogg = assetgen::MakeOggVorbis(assetgen::SynthTone(440, 4.0, 44100, 2, 10000));
  if (std::FILE* f = std::fopen((folder / "track.ogg").c_str(), "wb")) {
    std::fwrite(ogg.data(), 1, ogg.size(), f);
    std::fclose(f);
  }
  plat::SoundDevice* device = plat::CreateManualSoundDevice();
  zet::SetDirectSoundForTest(device);
  {
    std::unique_ptr<zet::CzetMusic> music(zet::LoadMusic("track.ogg", true));
    music->Play();
    std::vector<int16_t> out(735 * 2);
    for (auto _ : state) {
      plat::MixManualSoundDevice(device, out.data(), 735);
      music->Update();
    }
  }
  zet::SetDirectSoundForTest(nullptr);
  device->Release();
  plat::OverrideProgramFolder("");
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MusicFrame);

}  // namespace

BENCHMARK_MAIN();
