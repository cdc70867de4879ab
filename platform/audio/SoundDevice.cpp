#include "platform/audio/SoundDevice.h"

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/os/Debug.h"

namespace plat {

void ChannelGains(int volume, int pan, float& left, float& right) {
  volume = std::clamp(volume, DSBVOLUME_MIN, DSBVOLUME_MAX);
  pan = std::clamp(pan, DSBPAN_LEFT, DSBPAN_RIGHT);
  if (volume <= DSBVOLUME_MIN) {
    left = right = 0.0f;
    return;
  }
  // Each channel gets the master volume plus its own attenuation; the floor of
  // the range is silence, as on the original device.
  const int l = std::max(volume - std::max(pan, 0), DSBVOLUME_MIN);
  const int r = std::max(volume + std::min(pan, 0), DSBVOLUME_MIN);
  left = l <= DSBVOLUME_MIN ? 0.0f : static_cast<float>(std::pow(10.0, l / 2000.0));
  right = r <= DSBVOLUME_MIN ? 0.0f : static_cast<float>(std::pow(10.0, r / 2000.0));
}

namespace {

std::atomic<bool> gSoundForeground{true};

class MixBuffer;

// What the audio thread shares with the game: the list of buffers and every
// buffer's sample data, cursor and play state. One mutex guards all of it.
struct MixCore {
  std::mutex mutex;
  std::vector<MixBuffer*> buffers;
  std::vector<float> accumulator;
  void Mix(int16_t* out, int frames);
};

class MixBuffer final : public SoundBuffer {
 public:
  MixBuffer(std::shared_ptr<MixCore> core, bool primary, const WaveFormat& format, uint32_t bytes)
      : core_(std::move(core)), primary_(primary), format_(format), data_(bytes, silenceByte()) {
    if (!primary_) {
      std::lock_guard lock(core_->mutex);
      core_->buffers.push_back(this);
    }
  }

  int Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2,
           uint32_t flags) override {
    if (!part1 || !bytes1 || primary_ || locked_) return DSERR_INVALIDCALL;
    const uint32_t length = static_cast<uint32_t>(data_.size());
    if (flags & DSBLOCK_ENTIREBUFFER) bytes = length;
    if (offset >= length || bytes > length) return DSERR_INVALIDPARAM;
    lockOffset_ = offset;
    lockBytes1_ = std::min(bytes, length - offset);
    lockBytes2_ = bytes - lockBytes1_;
    // The game writes into a copy; Unlock moves it in under the mutex so the
    // mixer never reads a half-written block.
    staging_.resize(bytes);
    {
      std::lock_guard lock(core_->mutex);
      std::memcpy(staging_.data(), data_.data() + offset, lockBytes1_);
      if (lockBytes2_) std::memcpy(staging_.data() + lockBytes1_, data_.data(), lockBytes2_);
    }
    locked_ = true;
    *part1 = staging_.data();
    *bytes1 = lockBytes1_;
    if (part2) *part2 = lockBytes2_ ? staging_.data() + lockBytes1_ : nullptr;
    if (bytes2) *bytes2 = lockBytes2_;
    if (lockBytes2_ && (!part2 || !bytes2)) {
      locked_ = false;
      return DSERR_INVALIDPARAM;
    }
    return DS_OK;
  }

  int Unlock(void*, uint32_t bytes1, void*, uint32_t bytes2) override {
    if (!locked_) return DSERR_INVALIDCALL;
    locked_ = false;
    bytes1 = std::min(bytes1, lockBytes1_);
    bytes2 = std::min(bytes2, lockBytes2_);
    std::lock_guard lock(core_->mutex);
    std::memcpy(data_.data() + lockOffset_, staging_.data(), bytes1);
    std::memcpy(data_.data(), staging_.data() + lockBytes1_, bytes2);
    return DS_OK;
  }

  int GetStatus(uint32_t* status) override {
    if (!status) return DSERR_INVALIDPARAM;
    std::lock_guard lock(core_->mutex);
    *status = (playing_ ? DSBSTATUS_PLAYING : 0) | (playing_ && looping_ ? DSBSTATUS_LOOPING : 0);
    return DS_OK;
  }

  int Play(uint32_t, uint32_t, uint32_t flags) override {
    if (primary_) return DS_OK;
    std::lock_guard lock(core_->mutex);
    playing_ = true;
    looping_ = (flags & DSBPLAY_LOOPING) != 0;
    return DS_OK;
  }

  int Stop() override {
    std::lock_guard lock(core_->mutex);
    playing_ = false;
    return DS_OK;
  }

  int SetCurrentPosition(uint32_t position) override {
    if (primary_) return DSERR_INVALIDCALL;
    std::lock_guard lock(core_->mutex);
    if (position >= data_.size()) return DSERR_INVALIDPARAM;
    position_ = static_cast<double>(position / format_.blockAlign);
    return DS_OK;
  }

  int GetCurrentPosition(uint32_t* play, uint32_t* write) override {
    std::lock_guard lock(core_->mutex);
    const uint32_t cursor = primary_ ? 0 : static_cast<uint32_t>(position_) * format_.blockAlign;
    if (play) *play = cursor;
    // The mixer reads straight from the play cursor, so nothing before it is
    // still needed: the write cursor coincides with it.
    if (write) *write = cursor;
    return DS_OK;
  }

  int SetVolume(int volume) override {
    if (volume < DSBVOLUME_MIN || volume > DSBVOLUME_MAX) return DSERR_INVALIDPARAM;
    std::lock_guard lock(core_->mutex);
    volume_ = volume;
    ChannelGains(volume_, pan_, gainLeft_, gainRight_);
    return DS_OK;
  }

  int GetVolume(int* volume) override {
    if (!volume) return DSERR_INVALIDPARAM;
    std::lock_guard lock(core_->mutex);
    *volume = volume_;
    return DS_OK;
  }

  int SetPan(int pan) override {
    if (pan < DSBPAN_LEFT || pan > DSBPAN_RIGHT) return DSERR_INVALIDPARAM;
    std::lock_guard lock(core_->mutex);
    pan_ = pan;
    ChannelGains(volume_, pan_, gainLeft_, gainRight_);
    return DS_OK;
  }

  int GetPan(int* pan) override {
    if (!pan) return DSERR_INVALIDPARAM;
    std::lock_guard lock(core_->mutex);
    *pan = pan_;
    return DS_OK;
  }

  void Release() override {
    if (!primary_) {
      std::lock_guard lock(core_->mutex);
      auto& list = core_->buffers;
      list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
    delete this;
  }

  // Called with the core's mutex held. Adds this buffer's output, resampled to
  // the mix rate with linear interpolation, into acc (interleaved stereo).
  void MixInto(float* acc, int frames) {
    if (!playing_) return;
    const uint32_t count = static_cast<uint32_t>(data_.size() / format_.blockAlign);
    if (count == 0) {
      playing_ = false;
      return;
    }
    const double step = static_cast<double>(format_.samplesPerSec) / kMixRate;
    for (int i = 0; i < frames; ++i) {
      const uint32_t index = static_cast<uint32_t>(position_);
      const float frac = static_cast<float>(position_ - index);
      uint32_t next = index + 1;
      if (next >= count) next = looping_ ? 0 : index;
      float l0, r0, l1, r1;
      FrameAt(index, l0, r0);
      FrameAt(next, l1, r1);
      acc[2 * i] += (l0 + (l1 - l0) * frac) * gainLeft_;
      acc[2 * i + 1] += (r0 + (r1 - r0) * frac) * gainRight_;
      position_ += step;
      if (position_ >= count) {
        if (looping_) {
          position_ = std::fmod(position_, static_cast<double>(count));
        } else {
          // A one-shot buffer that ran out stops and rewinds.
          playing_ = false;
          position_ = 0.0;
          return;
        }
      }
    }
  }

 private:
  ~MixBuffer() override = default;

  uint8_t silenceByte() const { return format_.bitsPerSample == 8 ? 0x80 : 0x00; }

  void FrameAt(uint32_t frame, float& left, float& right) const {
    const uint8_t* p = data_.data() + static_cast<size_t>(frame) * format_.blockAlign;
    auto sample = [&](int channel) -> float {
      if (format_.bitsPerSample == 8) return (static_cast<int>(p[channel]) - 128) * 256.0f;
      const uint8_t* s = p + 2 * channel;
      return static_cast<float>(static_cast<int16_t>(static_cast<uint16_t>(s[0] | (s[1] << 8))));
    };
    left = sample(0);
    right = format_.channels > 1 ? sample(1) : left;
  }

  std::shared_ptr<MixCore> core_;
  bool primary_;
  WaveFormat format_;
  std::vector<uint8_t> data_;
  std::vector<uint8_t> staging_;
  bool locked_ = false;
  uint32_t lockOffset_ = 0, lockBytes1_ = 0, lockBytes2_ = 0;
  // Shared with the audio thread.
  bool playing_ = false;
  bool looping_ = false;
  double position_ = 0.0;  // in source frames
  int volume_ = 0, pan_ = 0;
  float gainLeft_ = 1.0f, gainRight_ = 1.0f;

  friend struct MixCore;
};

void MixCore::Mix(int16_t* out, int frames) {
  std::lock_guard lock(mutex);
  accumulator.assign(static_cast<size_t>(frames) * kMixChannels, 0.0f);
  for (MixBuffer* b : buffers) b->MixInto(accumulator.data(), frames);
  if (!gSoundForeground.load()) std::fill(accumulator.begin(), accumulator.end(), 0.0f);
  for (size_t i = 0; i < accumulator.size(); ++i) {
    const long v = std::lrint(accumulator[i]);
    out[i] = static_cast<int16_t>(std::clamp(v, -32768L, 32767L));
  }
}

std::string gSoundSystemError;

// The sound libraries SDL opens say on standard error why they find no
// output (ALSA alone eight lines on a machine without a sound card), where
// the player should only ever see what ends the game. While the output is
// opened, standard error goes into a file of its own, whose lines then go
// to the debugger output; the game's own start-up writes nothing there
// meanwhile. Where standard error cannot be moved, it stays as it is.
class SoundLibraryLines {
 public:
  SoundLibraryLines() {
    std::fflush(stderr);
    capture_ = std::tmpfile();
    saved_ = dup(STDERR_FILENO);
    if (capture_ == nullptr || saved_ < 0 || dup2(fileno(capture_), STDERR_FILENO) < 0) Restore();
  }
  ~SoundLibraryLines() {
    Restore();
    if (capture_ == nullptr) return;
    std::string lines;
    char block[1024];
    std::rewind(capture_);
    for (size_t n; (n = std::fread(block, 1, sizeof block, capture_)) > 0;) lines.append(block, n);
    std::fclose(capture_);
    if (!lines.empty()) OutputDebugString(lines);
  }
  SoundLibraryLines(const SoundLibraryLines&) = delete;
  SoundLibraryLines& operator=(const SoundLibraryLines&) = delete;

 private:
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }

  std::FILE* capture_ = nullptr;
  int saved_ = -1;
};

class MixDevice final : public SoundDevice {
 public:
  MixDevice() : core_(std::make_shared<MixCore>()) {}

  // Opens SDL's default output; false when there is none (SoundSystemError
  // says why).
  bool OpenOutput() {
    const SoundLibraryLines quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      gSoundSystemError = SDL_GetError();
      return false;
    }
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = kMixChannels;
    want.samples = 1024;
    want.callback = &MixDevice::Callback;
    want.userdata = core_.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    sdlDevice_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (sdlDevice_ == 0) {
      gSoundSystemError = SDL_GetError();
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
      return false;
    }
    SDL_PauseAudioDevice(sdlDevice_, 0);
    return true;
  }

  int SetCooperativeLevel(HWND, uint32_t) override { return DS_OK; }

  int CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** buffer) override {
    if (!buffer) return DSERR_INVALIDPARAM;
    *buffer = nullptr;
    if (desc.size != 36) return DSERR_INVALIDPARAM;
    if (desc.flags & DSBCAPS_PRIMARYBUFFER) {
      if (desc.format || desc.bufferBytes) return DSERR_INVALIDPARAM;
      WaveFormat primary{WAVE_FORMAT_PCM, kMixChannels, kMixRate, kMixRate * 4, 4, 16, 0};
      *buffer = new MixBuffer(core_, true, primary, 0);
      return DS_OK;
    }
    const WaveFormat* f = desc.format;
    if (!f) return DSERR_INVALIDPARAM;
    if (f->formatTag != WAVE_FORMAT_PCM || f->channels < 1 || f->channels > 8 ||
        (f->bitsPerSample != 8 && f->bitsPerSample != 16) || f->blockAlign != f->channels * f->bitsPerSample / 8 ||
        f->samplesPerSec < 100 || f->samplesPerSec > 200000)
      return DSERR_BADFORMAT;
    if (desc.bufferBytes < 4 || desc.bufferBytes > 0x0FFFFFFF) return DSERR_INVALIDPARAM;
    try {
      *buffer = new MixBuffer(core_, false, *f, desc.bufferBytes);
    } catch (const std::bad_alloc&) {
      return DSERR_OUTOFMEMORY;
    }
    return DS_OK;
  }

  void Release() override { delete this; }

  void MixManual(int16_t* out, int frames) { core_->Mix(out, frames); }

 private:
  ~MixDevice() override {
    if (sdlDevice_ != 0) {
      SDL_CloseAudioDevice(sdlDevice_);
      SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
  }

  static void SDLCALL Callback(void* userdata, Uint8* stream, int len) {
    auto* core = static_cast<MixCore*>(userdata);
    core->Mix(reinterpret_cast<int16_t*>(stream), len / (kMixChannels * 2));
  }

  std::shared_ptr<MixCore> core_;
  SDL_AudioDeviceID sdlDevice_ = 0;
};

}  // namespace

int DirectSoundCreate(SoundDevice** device) {
  if (!device) return DSERR_INVALIDPARAM;
  *device = nullptr;
  auto* d = new MixDevice;
  if (!d->OpenOutput()) {
    d->Release();
    return DSERR_NODRIVER;
  }
  *device = d;
  return DS_OK;
}

const std::string& SoundSystemError() { return gSoundSystemError; }

void SetSoundForeground(bool foreground) { gSoundForeground.store(foreground); }

SoundDevice* CreateManualSoundDevice() { return new MixDevice; }

void MixManualSoundDevice(SoundDevice* device, int16_t* out, int frames) {
  static_cast<MixDevice*>(device)->MixManual(out, frames);
}

}  // namespace plat
