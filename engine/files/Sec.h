#pragma once
// ".sec" containers: an asset behind a 32-byte header, maybe scrambled, maybe
// zlib-compressed. Two readers: the whole-file extractor for textures and
// meshes, and a streaming reader that descrambles as it reads, for sound.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/SecSignature.h"

namespace zet {

// Byte descrambler. The key stream repeats every L + 1 bytes: the key's bytes,
// then one byte of a counter that rises by one per period.
class CXor {
 public:
  virtual ~CXor() = default;
  void SetKey(const char* text);
  uint8_t TransformByte(uint8_t in);
  // The exact inverse of TransformByte at the same point of the key stream;
  // the asset generator scrambles containers with it.
  uint8_t ScrambleByte(uint8_t plain);
  int Transform(const uint8_t* in, uint8_t* out, size_t length, const char* key);

  // Moves the key stream to payload position pos.
  void SeekTo(uint64_t pos);

 private:
  // Next key byte and rotation, advancing the stream.
  void NextKey(uint8_t& k, unsigned& shift);

  char key_[16] = {};
  uint32_t keyLength_ = 0;
  uint32_t keyPos_ = 0;
  uint32_t counter_ = 0;
};

class CSec {
 public:
  CSec();
  virtual ~CSec() = default;

  // 0 accepted, -11 wrong signature, -13 reserved byte set, 1 no image.
  // Anything shorter than a header, or whose sizes do not fit the image (also
  // an extracted size no zlib stream of the payload's length could give), is
  // refused with -12.
  int ReadHeader(const uint8_t* image, size_t imageLength);
  // Output buffer of the extracted size; call after ReadHeader.
  void SetOutput(uint8_t* out) { output_ = out; }
  int Extract();

  const uint8_t* Header() const { return header_; }
  uint32_t ExtractedSize() const { return outputSize_; }

 protected:
  int Descramble();
  int Inflate();

  uint8_t header_[kSecHeaderSize];
  const uint8_t* payload_ = nullptr;
  uint8_t* output_ = nullptr;
  uint32_t payloadLength_ = 0;
  uint32_t outputSize_ = 0;
  char ownKey_[16] = {};
};

class CSecExtract : public CSec {};

// 0 when zlib reached the end of the stream in one call, 1 otherwise.
int InflateBuffer(const uint8_t* source, uint8_t* destination, uint32_t sourceLength, uint32_t destinationLength);

struct SecOutput {
  std::vector<uint8_t> data;
  uint32_t size = 0;
};

// True when the container at path was read and extracted. Writes no log line:
// the asset loaders log their own failure and try the plain file.
bool ReadSecArchive(const std::string& path, SecOutput& output);

// Abstract reader used by the sound and music loaders.
class fileInterface {
 public:
  virtual size_t Read(void* buffer, size_t size, size_t count) = 0;
  virtual int Seek(int64_t offset, int origin) = 0;
  virtual int Close() = 0;
  virtual int64_t Tell() = 0;
  virtual ~fileInterface() = default;
};

class fileInterfaceFP : public fileInterface {
 public:
  explicit fileInterfaceFP(const std::string& path);
  ~fileInterfaceFP() override;
  bool IsOpen() const { return file_ != nullptr; }
  size_t Read(void* buffer, size_t size, size_t count) override;
  int Seek(int64_t offset, int origin) override;
  int Close() override;
  int64_t Tell() override;

 private:
  std::FILE* file_ = nullptr;
};

// Descrambling reader over an inner reader it owns. The constructor throws
// (int -1) when the container is refused, after closing the inner reader.
class fileInterfaceSecFI : public fileInterface {
 public:
  explicit fileInterfaceSecFI(fileInterface* inner);
  ~fileInterfaceSecFI() override;
  size_t Read(void* buffer, size_t size, size_t count) override;
  int Seek(int64_t offset, int origin) override;
  int Close() override;
  int64_t Tell() override;

  uint32_t ExtractedSize() const;

 private:
  fileInterface* inner_;
  uint8_t header_[kSecHeaderSize] = {};
  CXor key_;
  uint16_t payloadOffset_ = 0;
};

}  // namespace zet
