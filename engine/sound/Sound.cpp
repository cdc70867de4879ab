/*
 * Loads RIFF WAVE sound effects into device buffers and plays them from a table of slots on
 * request. LoadSoundEffect reads a file whole, ParseWave finds its format and samples, and
 * CSound::Create copies the samples into one buffer; a CzetOggSound then owns that CSound. To
 * play, a slot's playRequest is set to 1, and PlayRequestedSoundEffects later hands pan and volume
 * down to the buffer. Loading and playing share gDirectSound, so InitDirectSound comes before any
 * load. The slots must be emptied before ReleaseDirectSound, because a CSound gives its buffers
 * back only while the device is set.
 */
#include "engine/sound/Sound.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/Sec.h"
#include "platform/formats/LittleEndian.h"
#include "platform/os/Paths.h"

namespace zet {

namespace {

plat::SoundDevice* gDirectSound = nullptr;
plat::SoundBuffer* gPrimaryBuffer = nullptr;

// Reads a whole reader from its start; empty when it has no length.
std::vector<uint8_t> ReadAll(fileInterface& reader) {
  std::vector<uint8_t> bytes;
  if (reader.Seek(0, SEEK_END) != 0) return bytes;
  const int64_t length = reader.Tell();
  // A failed Tell (negative) and an empty file both end here with an empty vector, which the
  // callers treat as a failed load.
  if (reader.Seek(0, SEEK_SET) != 0 || length <= 0 || length > 0x7FFFFFFF) return bytes;
  bytes.resize(static_cast<size_t>(length));
  // The second resize cuts the vector to the bytes really read, so a short read leaves no zero
  // tail to be parsed as samples.
  bytes.resize(reader.Read(bytes.data(), 1, bytes.size()));
  return bytes;
}

}  // namespace

// 2560 is full volume: ComputeVolume subtracts the same 2560, so a factor of 1 then gives 0, no
// attenuation.
int gSoundEffectVolume = 2560;
CzetSound gSilentSound;
CzetSound* gSoundEffects[kSoundEffectSlots] = {};

void ReleaseSoundEffectSlots() {
  for (CzetSound*& sound : gSoundEffects) {
    // Many slots may point at gSilentSound, a static object, so it must not reach delete. Any
    // other effect may stand in one slot only, or it would be deleted twice.
    if (sound != &gSilentSound) delete sound;
    sound = nullptr;
  }
}

int InitDirectSound(HWND window) {
  // A repeated call keeps the device already made and ignores the new window.
  if (gDirectSound) return 1;
  plat::SoundDevice* device = nullptr;
  if (plat::DirectSoundCreate(&device) < 0 || !device) {
    // Not an end: the game plays on without a sound, and the log says why.
    WriteLogF("DirectSoundCreate\tFailed;\tno sound output (%s): the game runs silent",
              plat::SoundSystemError().c_str());
    return 0;
  }
  gDirectSound = device;
  gDirectSound->SetCooperativeLevel(window, plat::DSSCL_NORMAL);
  plat::SoundBufferDesc primary;
  primary.flags = plat::DSBCAPS_PRIMARYBUFFER;
  gDirectSound->CreateSoundBuffer(primary, &gPrimaryBuffer);
  return 1;
}

void ReleaseDirectSound() {
  // The primary buffer goes before the device that made it.
  if (gPrimaryBuffer) gPrimaryBuffer->Release();
  gPrimaryBuffer = nullptr;
  if (gDirectSound) gDirectSound->Release();
  gDirectSound = nullptr;
}

plat::SoundDevice* GetDirectSound() { return gDirectSound; }

void SetDirectSoundForTest(plat::SoundDevice* device) {
  gDirectSound = device;
  gPrimaryBuffer = nullptr;
}

void PlayRequestedSoundEffects() {
  for (CzetSound*& slot : gSoundEffects) {
    if (!slot) continue;
    slot->Play();
    // Cleared for every filled slot, whether or not it played, so a request does not carry over to
    // the next frame.
    slot->playRequest = 0;
  }
}

void SetSoundEffectVolume(double factor) {
  factor = std::clamp(factor, 0.0, 1.0);
  // A factor of 0.5 gives 1280. Sounds already playing keep their volume, since the master is read
  // only when an effect's volume is next computed.
  gSoundEffectVolume = std::clamp(static_cast<int>(factor * 2560.0), 0, 2560);
}

int ComputeVolume(int masterVolume, double factor) {
  // Only a factor of exactly 0 is true silence. Master 1280 with factor 0.5 gives 640 - 2560 =
  // -1920, which is 19.2 dB down.
  if (factor == 0.0) return plat::DSBVOLUME_MIN;
  const int v = static_cast<int>(masterVolume * factor);
  return std::clamp(v - 2560, -2560, 0);
}

// --- WAVE ---------------------------------------------------------------

bool ParseWave(const uint8_t* image, size_t size, const uint8_t** data, const uint8_t** format, uint32_t* dataLength,
               uint32_t* formatLength) {
  *data = nullptr;
  *format = nullptr;
  *dataLength = 0;
  if (formatLength) *formatLength = 0;
  if (!image || size < 12 || std::memcmp(image, "RIFF", 4) != 0 || std::memcmp(image + 8, "WAVE", 4) != 0) return false;
  // The walk ends at the RIFF length or the real end of the image, whichever
  // comes first; 64-bit offsets cannot overflow on lying lengths.
  const uint64_t riffEnd = std::min<uint64_t>(8ull + plat::ReadLe32(image + 4), size);
  bool haveData = false;  // a data chunk with a non-zero length
  uint64_t at = 12;
  while (at < riffEnd) {
    // Checked against the image size, not riffEnd: a chunk that starts before the RIFF end may run
    // beyond it as long as its bytes are there.
    if (at + 8 > size) return false;
    const uint8_t* chunk = image + at;
    const uint32_t length = plat::ReadLe32(chunk + 4);
    const uint64_t body = at + 8;
    if (body + length > size) return false;  // runs past the end of the file
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (!*format) {
        // 14 bytes reach to the end of blockAlign, which LoadWaveMemory reads without a further
        // check; PCM also needs the two bytes of bitsPerSample.
        if (length < 14) return false;
        if (plat::ReadLe16(image + body) == plat::WAVE_FORMAT_PCM && length < 16) return false;
        *format = image + body;
        if (formatLength) *formatLength = length;
        if (haveData) return true;
      }
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // The first data chunk with a length wins. An empty one met before the format is only
      // provisional, and a later data chunk replaces it.
      if (!haveData) {
        *data = image + body;
        *dataLength = length;
        haveData = length != 0;
        if (*format) return true;
      }
    }
    // Chunks are padded to an even length: a body of 5 bytes at offset 20 puts the next chunk at
    // 26, not 25.
    at = body + length + (length & 1);
  }
  // One of the two chunks was not found. The outputs may be partly set by now, so they count only
  // when the result is true.
  return false;
}

// --- CSound ---------------------------------------------------------------

CSound::~CSound() {
  if (gDirectSound) {
    for (int i = 0; i < count_; ++i) {
      if (!buffers_[i]) continue;
      buffers_[i]->Stop();
      buffers_[i]->Release();
      buffers_[i] = nullptr;
    }
  }
  count_ = 0;
}

CSound* CSound::Create(const plat::SoundBufferDesc& desc, const uint8_t* data) {
  if (!gDirectSound) return nullptr;
  plat::SoundBuffer* buffer = nullptr;
  if (gDirectSound->CreateSoundBuffer(desc, &buffer) < 0 || !buffer) return nullptr;
  // From here the unique_ptr owns the sound, and through it the buffer: each early return below
  // runs the destructor, which stops and releases the buffer.
  std::unique_ptr<CSound> sound(new CSound);
  sound->buffers_[0] = buffer;
  sound->count_ = 1;
  if (!data || desc.bufferBytes == 0) return nullptr;
  void *p1 = nullptr, *p2 = nullptr;
  uint32_t n1 = 0, n2 = 0;
  // The lock may hand the range back in two pieces; the second continues the samples where the
  // first ended, at data + n1.
  if (buffer->Lock(0, desc.bufferBytes, &p1, &n1, &p2, &n2, 0) < 0) return nullptr;
  std::memcpy(p1, data, n1);
  if (p2) std::memcpy(p2, data + n1, n2);
  buffer->Unlock(p1, n1, p2, n2);
  return sound.release();
}

CSound* CSound::LoadWaveMemory(const uint8_t* image, size_t size) {
  const uint8_t *data = nullptr, *fmt = nullptr;
  uint32_t length = 0, fmtLength = 0;
  if (!ParseWave(image, size, &data, &fmt, &length, &fmtLength)) return nullptr;
  plat::WaveFormat format;
  format.formatTag = plat::ReadLe16(fmt);
  format.channels = plat::ReadLe16(fmt + 2);
  format.samplesPerSec = plat::ReadLe32(fmt + 4);
  format.avgBytesPerSec = plat::ReadLe32(fmt + 8);
  format.blockAlign = plat::ReadLe16(fmt + 12);
  // The fields past blockAlign are read only when the chunk is long enough to hold them; otherwise
  // they keep the defaults of WaveFormat.
  if (fmtLength >= 16) format.bitsPerSample = plat::ReadLe16(fmt + 14);
  if (fmtLength >= 18) format.cbSize = plat::ReadLe16(fmt + 16);
  plat::SoundBufferDesc desc;
  // The pan and volume controls must be asked for here, or the SetPan and SetVolume calls in Play
  // have no effect on the buffer.
  desc.flags = plat::DSBCAPS_STATIC | plat::DSBCAPS_CTRLFREQUENCY | plat::DSBCAPS_CTRLPAN | plat::DSBCAPS_CTRLVOLUME |
               plat::DSBCAPS_GETCURRENTPOSITION2;
  desc.bufferBytes = length;
  desc.format = &format;
  return Create(desc, data);
}

CSound* CSound::LoadWaveFile(const std::string& path) {
  fileInterfaceFP file(path);
  if (!file.IsOpen()) return nullptr;
  const std::vector<uint8_t> image = ReadAll(file);
  file.Close();
  if (image.empty()) return nullptr;
  return LoadWaveMemory(image.data(), image.size());
}

plat::SoundBuffer* CSound::Play() {
  if (!gDirectSound || count_ <= 0) return nullptr;
  // Buffers are used in turn. With one buffer, next_ is 1 after the first call and wraps to 0
  // here, so the same buffer is taken again.
  if (next_ >= count_) next_ = 0;
  plat::SoundBuffer* buffer = buffers_[next_++];
  uint32_t status = 0;
  if (buffer->GetStatus(&status) < 0) return nullptr;
  // Play on a buffer that is still running would not restart it, so it is stopped and rewound
  // first.
  if (status & plat::DSBSTATUS_PLAYING) {
    buffer->Stop();
    buffer->SetCurrentPosition(0);
  }
  // SetPan and SetVolume only store their values; they reach the device here, so a change is heard
  // from the next Play on.
  buffer->SetPan(pan_);
  buffer->SetVolume(volume_);
  buffer->Play(0, 0, 0);
  return buffer;
}

void CSound::Stop() {
  for (int i = 0; i < count_; ++i) {
    buffers_[i]->Stop();
    // Stopping alone keeps the position; the rewind makes the next Play begin at the start.
    buffers_[i]->SetCurrentPosition(0);
  }
}

// --- Effect slots -----------------------------------------------------------

CzetSound::~CzetSound() { delete sound_; }

// Takes ownership of the sound: the base destructor deletes it.
CzetOggSound::CzetOggSound(CSound* sound) {
  StartLog();
  sound_ = sound;
}

void CzetOggSound::Play() {
  if (playRequest != 1 || !sound_) return;
  // Pan and volume must be stored before sound_->Play, which copies them to the buffer. The
  // request itself is cleared by PlayRequestedSoundEffects.
  sound_->SetPan(std::clamp(pan, plat::DSBPAN_LEFT, plat::DSBPAN_RIGHT));
  SetVolume(1.0);
  sound_->Play();
}

void CzetOggSound::SetVolume(double factor) {
  if (sound_) sound_->SetVolume(ComputeVolume(gSoundEffectVolume, factor));
}

CzetOggSound* LoadSoundEffect(const std::string& fileName) {
  std::string path;
  MakeProgramPath(path, fileName);
  if (!plat::FileExists(path)) return nullptr;
  CSound* sound = nullptr;
  if (HasSecExtension(fileName)) {
    try {
      fileInterfaceSecFI reader(new fileInterfaceFP(path));
      const std::vector<uint8_t> image = ReadAll(reader);
      // The samples are copied into the device buffer, so the image may be dropped at the end of
      // this block.
      if (!image.empty()) sound = CSound::LoadWaveMemory(image.data(), image.size());
    } catch (...) {
      // A refused container is a load failure: the slot stays silent.
      sound = nullptr;
    }
  } else {
    sound = CSound::LoadWaveFile(path);
  }
  if (!sound) return nullptr;
  return new CzetOggSound(sound);
}

}  // namespace zet
