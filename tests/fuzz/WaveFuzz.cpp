// RIFF WAVE sound effects: the chunk walk, then the sound the game makes of
// the file on a manual sound device, played and mixed for a moment.
// fuzz-max-len: 8192
#include <vector>

#include "FuzzSupport.h"
#include "engine/sound/Sound.h"

namespace {

bool Inside(const uint8_t* p, uint64_t length, const uint8_t* data, size_t size) {
  return p != nullptr && p >= data && static_cast<uint64_t>(p - data) + length <= size;
}

plat::SoundDevice* Device() {
  static plat::SoundDevice* device = [] {
    plat::SoundDevice* d = plat::CreateManualSoundDevice();
    zet::SetDirectSoundForTest(d);
    return d;
  }();
  return device;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::SoundDevice* device = Device();
  const uint8_t *samples = nullptr, *format = nullptr;
  uint32_t dataLength = 0, formatLength = 0;
  const bool parsed = zet::ParseWave(data, size, &samples, &format, &dataLength, &formatLength);
  if (parsed) {
    FUZZ_CHECK(formatLength >= 14);
    FUZZ_CHECK(Inside(samples, dataLength, data, size));
    FUZZ_CHECK(Inside(format, formatLength, data, size));
  }

  zet::CSound* sound = zet::CSound::LoadWaveMemory(data, size);
  // An empty data chunk right after the format ends the walk with nothing to
  // play: no sound.
  FUZZ_CHECK(sound == nullptr || (parsed && dataLength > 0));
  if (sound != nullptr) {
    FUZZ_CHECK(sound->IsLoaded() && sound->Buffer(0) != nullptr);
    sound->SetVolume(0);
    FUZZ_CHECK(sound->Play() != nullptr);
    static std::vector<int16_t> out(512 * 2);
    plat::MixManualSoundDevice(device, out.data(), 512);
    delete sound;
  }
  return 0;
}
