#pragma once
// The sound device the game was written for: one device object, static
// buffers for effects and streaming (looping) buffers for music, each with a
// play cursor, lock/unlock in one or two parts, volume and pan in hundredths
// of a decibel. Here it is our own mixer on one SDL audio device.
#include <cstdint>
#include <string>

#include "platform/os/Handle.h"

namespace plat {

// Results: 0 success, negative failure.
constexpr int DS_OK = 0;
constexpr int DSERR_INVALIDPARAM = static_cast<int>(0x80070057u);
constexpr int DSERR_BADFORMAT = static_cast<int>(0x88780064u);
constexpr int DSERR_INVALIDCALL = static_cast<int>(0x88780032u);
constexpr int DSERR_NODRIVER = static_cast<int>(0x88780078u);
constexpr int DSERR_OUTOFMEMORY = static_cast<int>(0x8007000Eu);

// Buffer capability flags.
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x1;
constexpr uint32_t DSBCAPS_STATIC = 0x2;
constexpr uint32_t DSBCAPS_CTRLFREQUENCY = 0x20;
constexpr uint32_t DSBCAPS_CTRLPAN = 0x40;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x80;
constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x10000;

constexpr uint32_t DSSCL_NORMAL = 1;
constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;
constexpr uint32_t DSBPLAY_LOOPING = 0x1;
constexpr uint32_t DSBLOCK_ENTIREBUFFER = 0x2;

constexpr int DSBVOLUME_MIN = -10000;
constexpr int DSBVOLUME_MAX = 0;
constexpr int DSBPAN_LEFT = -10000;
constexpr int DSBPAN_RIGHT = 10000;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

// A PCM format as the "fmt " chunk of a RIFF WAVE file stores it (18 bytes,
// little-endian, in this order).
struct WaveFormat {
  uint16_t formatTag = 0;
  uint16_t channels = 0;
  uint32_t samplesPerSec = 0;
  uint32_t avgBytesPerSec = 0;
  uint16_t blockAlign = 0;
  uint16_t bitsPerSample = 0;
  uint16_t cbSize = 0;
};

struct SoundBufferDesc {
  uint32_t size = 36;
  uint32_t flags = 0;
  uint32_t bufferBytes = 0;
  uint32_t reserved = 0;
  const WaveFormat* format = nullptr;
};

class SoundBuffer {
 public:
  // Two parts when the region wraps past the end of the buffer; a zero-byte
  // lock succeeds with two empty parts.
  virtual int Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2, uint32_t* bytes2,
                   uint32_t flags) = 0;
  virtual int Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) = 0;
  virtual int GetStatus(uint32_t* status) = 0;
  virtual int Play(uint32_t reserved, uint32_t priority, uint32_t flags) = 0;
  virtual int Stop() = 0;
  virtual int SetCurrentPosition(uint32_t position) = 0;
  virtual int GetCurrentPosition(uint32_t* play, uint32_t* write) = 0;
  virtual int SetVolume(int volume) = 0;
  virtual int GetVolume(int* volume) = 0;
  virtual int SetPan(int pan) = 0;
  virtual int GetPan(int* pan) = 0;
  // Gives the buffer back; the object must not be used afterwards.
  virtual void Release() = 0;

 protected:
  virtual ~SoundBuffer() = default;
};

class SoundDevice {
 public:
  virtual int SetCooperativeLevel(HWND window, uint32_t level) = 0;
  virtual int CreateSoundBuffer(const SoundBufferDesc& desc, SoundBuffer** buffer) = 0;
  virtual void Release() = 0;

 protected:
  virtual ~SoundDevice() = default;
};

// Opens the default audio output (SDL's audio subsystem is started here).
// No output device: DSERR_NODRIVER and a null device. What the sound
// libraries write to standard error meanwhile goes to the debugger output.
int DirectSoundCreate(SoundDevice** device);

// Why the last DirectSoundCreate found no output (SDL's words).
const std::string& SoundSystemError();

// Left and right gains for a volume and pan in hundredths of a decibel:
// gain = 10^(v / 2000); a positive pan attenuates the left channel by pan/100 dB,
// a negative one the right. The floor volume (-10000) is silence.
void ChannelGains(int volume, int pan, float& left, float& right);

// The window layer tells the mixer whether the game's window is in the
// foreground. In the background every buffer keeps playing (cursors advance,
// music keeps streaming) but nothing is heard, as on the original device.
// Defaults to foreground.
void SetSoundForeground(bool foreground);

// Tests only: a device that no SDL stream drives; the test pulls the mixed
// output (44100 Hz, 16-bit stereo) itself, so play cursors advance exactly as
// far as the test mixes.
SoundDevice* CreateManualSoundDevice();
// Mixes frames of output from every playing buffer of that device.
void MixManualSoundDevice(SoundDevice* device, int16_t* out, int frames);

// The output format every device mixes to.
constexpr int kMixRate = 44100;
constexpr int kMixChannels = 2;

}  // namespace plat
