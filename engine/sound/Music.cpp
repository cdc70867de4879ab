#include "engine/sound/Music.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>

#include "engine/files/Log.h"
#include "engine/files/Paths.h"
#include "engine/files/Sec.h"
#include "platform/os/Debug.h"
#include "platform/os/Paths.h"

namespace zet {

int gMusicVolume = 2560;
CzetMusic gSilentMusic;
CzetMusic* gMusic[kMusicSlots] = {};

void ReleaseMusicSlots() {
  for (CzetMusic*& track : gMusic) {
    if (track != &gSilentMusic) delete track;
    track = nullptr;
  }
}

void SetMusicVolume(double factor) {
  factor = std::clamp(factor, 0.0, 1.0);
  gMusicVolume = std::clamp(static_cast<int>(factor * 2560.0), 0, 2560);
}

// --- vorbisfile decoder -------------------------------------------------------

struct CwsDecoderOggVorbis::State {
  OggVorbis_File file{};
  bool open = false;
};

namespace {

size_t ReadCallback(void* ptr, size_t size, size_t count, void* source) {
  return static_cast<fileInterface*>(source)->Read(ptr, size, count);
}

int SeekCallback(void* source, ogg_int64_t offset, int origin) {
  // The reader takes a 32-bit offset; the tracks are far smaller.
  const auto low = static_cast<int32_t>(static_cast<uint32_t>(offset & 0xFFFFFFFF));
  return static_cast<fileInterface*>(source)->Seek(low, origin);
}

int CloseCallback(void* source) { return static_cast<fileInterface*>(source)->Close(); }

long TellCallback(void* source) { return static_cast<long>(static_cast<fileInterface*>(source)->Tell()); }

}  // namespace

CwsDecoderOggVorbis::CwsDecoderOggVorbis(fileInterface* reader) : state_(std::make_unique<State>()) {
  const ov_callbacks callbacks{&ReadCallback, &SeekCallback, &CloseCallback, &TellCallback};
  if (ov_open_callbacks(reader, &state_->file, nullptr, 0, callbacks) < 0) throw -1;
  state_->open = true;
  const vorbis_info* info = ov_info(&state_->file, -1);
  const ogg_int64_t samples = ov_pcm_total(&state_->file, -1);
  const int channels = info ? info->channels : 2;
  const int rate = info ? static_cast<int>(info->rate) : 44100;
  // The tracks are 16-bit stereo: rate and alignment assume 4-byte frames.
  format_.formatTag = plat::WAVE_FORMAT_PCM;
  format_.channels = static_cast<uint16_t>(channels);
  format_.samplesPerSec = static_cast<uint32_t>(rate);
  format_.avgBytesPerSec = static_cast<uint32_t>(rate) * 4;
  format_.blockAlign = 4;
  format_.bitsPerSample = 16;
  format_.cbSize = 0;
  totalBytes_ = samples > 0 ? static_cast<int>(channels * samples * 2) : 0;
}

CwsDecoderOggVorbis::~CwsDecoderOggVorbis() {
  if (state_->open) ov_clear(&state_->file);  // closes the reader through the callback
}

void CwsDecoderOggVorbis::Decode(uint8_t* buffer, uint32_t wanted, uint32_t* written) {
  end_ = false;
  *written = 0;
  int section = 0;
  for (;;) {
    const long r = ov_read(&state_->file, reinterpret_cast<char*>(buffer) + *written,
                           static_cast<int>(wanted - *written), 0, 2, 1, &section);
    if (r == 0 || r == OV_HOLE) {
      end_ = true;
      break;
    }
    // Any other error ends the request; a full request ends here too, as
    // vorbisfile refuses a read with no room left.
    if (r < 0) break;
    *written += static_cast<uint32_t>(r);
  }
}

bool CwsDecoderOggVorbis::Seek(int64_t samplePosition) { return ov_pcm_seek(&state_->file, samplePosition) < 0; }

int64_t CwsDecoderOggVorbis::Tell() { return state_->open ? ov_pcm_tell(&state_->file) : OV_EINVAL; }

// --- Streaming buffer ---------------------------------------------------------

CWaveStream::~CWaveStream() { Close(); }

void CWaveStream::Reset() {
  Close();
  writePosition_ = 0;
  silenceWritten_ = 0;
  open_ = decoding_ = playing_ = streaming_ = false;
}

void CWaveStream::Close() {
  if (buffer_) {
    buffer_->Stop();
    buffer_->Release();
    buffer_ = nullptr;
  }
}

bool CWaveStream::Open() {
  Close();
  if (!decoder_) return false;
  plat::SoundDevice* device = GetDirectSound();
  if (!device) return false;
  plat::WaveFormat format;
  decoder_->GetFormat(&format);
  plat::SoundBufferDesc desc;
  desc.flags = plat::DSBCAPS_CTRLFREQUENCY | plat::DSBCAPS_CTRLPAN | plat::DSBCAPS_CTRLVOLUME |
               plat::DSBCAPS_GETCURRENTPOSITION2;
  desc.bufferBytes = static_cast<uint32_t>(bufferLength_);
  desc.format = &format;
  if (device->CreateSoundBuffer(desc, &buffer_) < 0 || !buffer_) {
    buffer_ = nullptr;
    return false;
  }
  decoder_->Seek(0);
  open_ = true;
  streaming_ = true;
  silenceWritten_ = 0;
  decoding_ = true;
  const bool ok = Refill(true);
  HandleLoopEnd();
  if (!ok) {
    Reset();
    return false;
  }
  return true;
}

int CWaveStream::FreeSpace() {
  uint32_t play = 0;
  if (buffer_->GetCurrentPosition(&play, nullptr) < 0) return 0;
  const int cursor = static_cast<int>(play);
  if (cursor == writePosition_) return 0;
  if (cursor > writePosition_) return cursor - writePosition_;
  return bufferLength_ - writePosition_ + cursor;
}

bool CWaveStream::Refill(bool first) {
  if (!open_ || !streaming_ || loopEndReached_) return false;
  int n;
  if (first) {
    n = bufferLength_;
    writePosition_ = 0;
  } else {
    n = FreeSpace();
  }
  if (loopEnd_ != 0) {
    const int64_t position = decoder_->Tell();
    char line[48];
    std::snprintf(line, sizeof line, "currentPos %d\n", static_cast<int>(position));
    plat::OutputDebugChatter(line);
    if (position < loopEnd_ && position + n / 4 >= loopEnd_) {
      n = static_cast<int>((loopEnd_ - position) * 4);
      loopEndReached_ = true;
    }
  }
  if (n <= 0) return true;

  area_.resize(static_cast<size_t>(n));
  uint32_t written = static_cast<uint32_t>(n);
  if (decoding_)
    decoder_->Decode(area_.data(), static_cast<uint32_t>(n), &written);
  else
    std::fill(area_.begin(), area_.end(), 0);

  // Nothing decoded: nothing to lock, but the end of the stream below must
  // still be seen, or a decoder stuck at its end would leave the buffer
  // repeating its last half-second.
  if (written > 0) {
    void *p1 = nullptr, *p2 = nullptr;
    uint32_t n1 = 0, n2 = 0;
    if (buffer_->Lock(static_cast<uint32_t>(writePosition_), written, &p1, &n1, &p2, &n2, 0) < 0) return false;
    std::memcpy(p1, area_.data(), n1);
    if (p2 && n2) std::memcpy(p2, area_.data() + n1, n2);
    buffer_->Unlock(p1, n1, p2, n2);
    writePosition_ += static_cast<int>(written);
    if (writePosition_ >= bufferLength_) writePosition_ -= bufferLength_;
  }

  if (decoding_) {
    if (decoder_->IsEnd()) {
      // A failed seek back to the loop start ends the track like a
      // non-looping one: silence follows and the buffer stops.
      if (!looping_ || decoder_->Seek(loopStart_)) {
        playing_ = false;
        decoding_ = false;
        silenceWritten_ = 0;
      }
    }
  } else {
    silenceWritten_ += static_cast<int>(written);
    if (silenceWritten_ > 2 * bufferLength_) {
      streaming_ = false;
      Stop();
    }
  }
  return true;
}

void CWaveStream::HandleLoopEnd() {
  if (!loopEndReached_) return;
  loopEndReached_ = false;
  if (looping_ && loopEnd_ == configuredLoopEnd_ && decoder_) decoder_->Seek(loopStart_);
}

plat::SoundBuffer* CWaveStream::Play() {
  if (!buffer_ || !decoding_) return nullptr;
  buffer_->Play(0, 0, plat::DSBPLAY_LOOPING);
  playing_ = true;
  return buffer_;
}

void CWaveStream::Stop() {
  if (buffer_) buffer_->Stop();
  playing_ = false;
}

int CWaveStream::GetPan() {
  int pan = 0;
  if (buffer_) buffer_->GetPan(&pan);
  return pan;
}

void CWaveStream::SetPan(int pan) {
  if (buffer_) buffer_->SetPan(pan);
}

int CWaveStream::GetVolume() {
  int volume = 0;
  if (buffer_) buffer_->GetVolume(&volume);
  return volume;
}

void CWaveStream::SetVolume(int volume) {
  if (buffer_) buffer_->SetVolume(volume);
}

// --- Tracks -------------------------------------------------------------------

CzetOggMusic::CzetOggMusic(const std::string& path, bool loop) {
  StartLog();
  if (HasSecExtension(path))
    reader_.reset(new fileInterfaceSecFI(new fileInterfaceFP(path)));
  else
    reader_.reset(new fileInterfaceFP(path));
  decoder_.reset(new CwsDecoderOggVorbis(reader_.get()));
  stream_ = std::make_unique<CWaveStream>();
  stream_->Reset();
  stream_->SetDecoder(decoder_.get());
  stream_->Open();
  stream_->SetLooping(loop);
  playing_ = false;
}

CzetOggMusic::~CzetOggMusic() {
  // The decoder closes the reader through its callback; the stream goes last.
  decoder_.reset();
  reader_.reset();
  stream_.reset();
}

void CzetOggMusic::Update() {
  stream_->Refill(false);
  stream_->HandleLoopEnd();
}

void CzetOggMusic::Play() {
  if (stream_->Decoder() && !stream_->IsPlaying()) {
    if (stream_->Open()) stream_->Play();
  }
  playing_ = true;
  SetVolume(1.0);
}

void CzetOggMusic::Stop() {
  stream_->Stop();
  playing_ = false;
}

void CzetOggMusic::Pause() { stream_->Stop(); }

void CzetOggMusic::Resume() {
  if (playing_) stream_->Play();
}

void CzetOggMusic::SetLoopPoints(int start, int end) { stream_->SetLoopPoints(start, end); }

void CzetOggMusic::SetVolume(double factor) { stream_->SetVolume(ComputeVolume(gMusicVolume, factor)); }

CzetMusic* LoadMusic(const std::string& fileName, bool loop) {
  std::string path;
  MakeProgramPath(path, fileName);
  if (!plat::FileExists(path)) return nullptr;
  try {
    return new CzetOggMusic(path, loop);
  } catch (...) {
    // A refused container or a stream vorbisfile rejects: a silent track.
    return new CzetMusic;
  }
}

void UpdateMusic() {
  for (CzetMusic* m : gMusic)
    if (m) m->Update();
}

}  // namespace zet
