#pragma once
// Sound effects (RIFF WAVE in static buffers) and the sound device they and
// the music share.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/audio/SoundDevice.h"
#include "platform/os/Handle.h"

namespace zet {

// 1 when the sound device exists afterwards, 0 when it could not be created.
int InitDirectSound(HWND window);
// Gives the device back (at exit, and for tests that reopen it).
void ReleaseDirectSound();
// The device, or null: without one every sound and track stays silent.
plat::SoundDevice* GetDirectSound();
// Tests only: use this device (or none); the previous one is not released.
void SetDirectSoundForTest(plat::SoundDevice* device);

// Master volumes 0..2560, set from a factor 0..1.
extern int gSoundEffectVolume;
void SetSoundEffectVolume(double factor);
void SetMusicVolume(double factor);

// Volume in hundredths of a decibel for a master volume and a factor: 0 is
// silence (-10000); otherwise master x factor - 2560, within [-2560, 0], so the
// lowest master setting still plays at -25.6 dB.
int ComputeVolume(int masterVolume, double factor);

class CSoundImpl {
 public:
  virtual ~CSoundImpl() = default;
  virtual plat::SoundBuffer* Play() = 0;
  virtual void Stop() = 0;
  virtual int GetPan() = 0;
  virtual void SetPan(int pan) = 0;
  virtual int GetVolume() = 0;
  virtual void SetVolume(int volume) = 0;
};

// One sound in up to eight buffers; effects use one, so a sound requested
// again while it plays restarts.
class CSound : public CSoundImpl {
 public:
  ~CSound() override;
  plat::SoundBuffer* Play() override;
  void Stop() override;
  int GetPan() override { return pan_; }
  void SetPan(int pan) override { pan_ = pan; }
  int GetVolume() override { return volume_; }
  void SetVolume(int volume) override { volume_ = volume; }
  bool IsLoaded() const { return count_ > 0; }

  static CSound* Create(const plat::SoundBufferDesc& desc, const uint8_t* data);
  static CSound* LoadWaveMemory(const uint8_t* image, size_t size);
  static CSound* LoadWaveFile(const std::string& path);

  plat::SoundBuffer* Buffer(int i) const { return buffers_[i]; }

 private:
  CSound() = default;
  int count_ = 0;
  int next_ = 0;
  int pan_ = 0;
  int volume_ = 0;
  plat::SoundBuffer* buffers_[8] = {};
};

// A RIFF WAVE image: the "fmt " body (as stored, at least 14 bytes), the
// "data" body and its length. True when both were found. Every length is
// checked against the image: nothing is read past its end.
bool ParseWave(const uint8_t* image, size_t size, const uint8_t** data, const uint8_t** format, uint32_t* dataLength,
               uint32_t* formatLength = nullptr);

// Effect slot: the base plays nothing (the shared silent sound for missing
// files).
class CzetSound {
 public:
  virtual void Play() {}
  virtual ~CzetSound();

  int playRequest = 0;
  int pan = 0;

 protected:
  CSound* sound_ = nullptr;
};

class CzetOggSound : public CzetSound {
 public:
  explicit CzetOggSound(CSound* sound);
  void Play() override;
  virtual void SetVolume(double factor);
  CSound* Sound() const { return sound_; }
};

// The do-nothing sound the scene loader puts into every slot whose file is
// missing; never destroyed through a slot.
extern CzetSound gSilentSound;
constexpr int kSoundEffectSlots = 64;
extern CzetSound* gSoundEffects[kSoundEffectSlots];

// Deletes every effect in the slots (the shared silent one stays) and
// empties them; the scenes fill them again.
void ReleaseSoundEffectSlots();

// The end-of-frame pass: plays every requested slot once and clears its request.
void PlayRequestedSoundEffects();

// A sound effect from a file beside the program (a ".sec" container or a
// plain WAVE file); null when missing, unreadable or without a device.
CzetOggSound* LoadSoundEffect(const std::string& fileName);

}  // namespace zet
