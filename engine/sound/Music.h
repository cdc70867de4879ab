#pragma once
// Streamed music: Ogg Vorbis decoded while it plays into a looping buffer of
// 88020 bytes that the frame update refills, about half a second ahead of the
// play cursor. There is no audio thread of the game's own.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/Sound.h"

namespace zet {

class fileInterface;

// Master music volume 0..2560 (SetMusicVolume sets it from a factor).
extern int gMusicVolume;

class CwsDecoder {
 public:
  virtual ~CwsDecoder() = default;
  // Decodes up to `wanted` bytes; `written` gets the count. Sets the end flag
  // when the stream ended during the call.
  virtual void Decode(uint8_t* buffer, uint32_t wanted, uint32_t* written) = 0;
  virtual bool IsEnd() { return end_; }
  // Returns true on failure.
  virtual bool Seek(int64_t samplePosition) = 0;
  virtual int64_t Tell() = 0;
  virtual int GetSize() { return totalBytes_; }
  virtual void GetFormat(plat::WaveFormat* format) = 0;

 protected:
  bool end_ = false;
  int totalBytes_ = 0;
};

// vorbisfile over one of the game's readers. Throws (int) when the stream
// cannot be opened.
class CwsDecoderOggVorbis : public CwsDecoder {
 public:
  explicit CwsDecoderOggVorbis(fileInterface* reader);
  ~CwsDecoderOggVorbis() override;
  void Decode(uint8_t* buffer, uint32_t wanted, uint32_t* written) override;
  bool Seek(int64_t samplePosition) override;
  int64_t Tell() override;
  void GetFormat(plat::WaveFormat* format) override { *format = format_; }

 private:
  struct State;
  std::unique_ptr<State> state_;
  plat::WaveFormat format_;
};

class CWaveStream : public CSoundImpl {
 public:
  static constexpr int kBufferLength = 88020;

  CWaveStream() = default;
  ~CWaveStream() override;

  void Reset();
  void SetDecoder(CwsDecoder* decoder) { decoder_ = decoder; }
  CwsDecoder* Decoder() const { return decoder_; }
  // True when the buffer was created and primed from sample 0.
  bool Open();
  void Close();
  // True unless the stream is closed, stopped, at a pending loop end or the
  // lock failed.
  bool Refill(bool first);
  // After every refill: a refill that stopped at the loop end continues from
  // the loop start.
  void HandleLoopEnd();

  plat::SoundBuffer* Play() override;
  void Stop() override;
  int GetPan() override;
  void SetPan(int pan) override;
  int GetVolume() override;
  void SetVolume(int volume) override;

  void SetLooping(bool looping) { looping_ = looping; }
  void SetLoopPoints(int start, int end) {
    loopStart_ = start;
    loopEnd_ = configuredLoopEnd_ = end;
  }

  bool IsOpen() const { return open_; }
  bool IsDecoding() const { return decoding_; }
  bool IsPlaying() const { return playing_; }
  bool IsStreaming() const { return streaming_; }
  int WritePosition() const { return writePosition_; }
  int SilenceWritten() const { return silenceWritten_; }
  plat::SoundBuffer* Buffer() const { return buffer_; }

 private:
  int FreeSpace();

  plat::SoundBuffer* buffer_ = nullptr;
  CwsDecoder* decoder_ = nullptr;
  int bufferLength_ = kBufferLength;
  int writePosition_ = 0;
  bool open_ = false;
  bool decoding_ = false;
  bool playing_ = false;
  bool streaming_ = false;
  int silenceWritten_ = 0;
  bool loopEndReached_ = false;
  int loopEnd_ = 0;
  int loopStart_ = 0;
  int configuredLoopEnd_ = -1;
  bool looping_ = true;
  std::vector<uint8_t> area_;
};

// A track slot; in itself the silent track whose operations do nothing.
class CzetMusic {
 public:
  virtual void Update() {}
  virtual void Play() {}
  virtual void Stop() {}
  virtual void Pause() {}
  virtual void Resume() {}
  virtual void SetLoopPoints(int, int) {}
  virtual void SetVolume(double) {}
  virtual ~CzetMusic() = default;
};

class CzetOggMusic : public CzetMusic {
 public:
  // Throws when the reader or the decoder cannot be made.
  CzetOggMusic(const std::string& path, bool loop);
  ~CzetOggMusic() override;
  void Update() override;
  void Play() override;
  void Stop() override;
  void Pause() override;
  void Resume() override;
  void SetLoopPoints(int start, int end) override;
  void SetVolume(double factor) override;

  CWaveStream& Stream() { return *stream_; }
  bool PlayingFlag() const { return playing_; }

 private:
  std::unique_ptr<CWaveStream> stream_;
  std::unique_ptr<fileInterface> reader_;
  std::unique_ptr<CwsDecoder> decoder_;
  bool playing_ = false;
};

extern CzetMusic gSilentMusic;
constexpr int kMusicSlots = 16;
extern CzetMusic* gMusic[kMusicSlots];

// Deletes every track in the slots (the shared silent one stays) and empties
// them; the scenes fill them again.
void ReleaseMusicSlots();

// A track from a file beside the program (".sec" container or plain Ogg
// Vorbis): null when the file does not exist, a new silent track when it
// cannot be opened.
CzetMusic* LoadMusic(const std::string& fileName, bool loop);

// Every slot's refill and loop handling; the frame update calls it once.
void UpdateMusic();

}  // namespace zet
