#include "engine/files/Sec.h"

#include <zlib.h>

#include <cstring>

#include "platform/formats/LittleEndian.h"

namespace zet {
namespace {

// Deflate's best case: a 258-byte match costs at least two bits.
constexpr uint64_t kZlibMaxExpansion = 1032;

// The signature field compares as NUL-terminated text: bytes after the NUL
// do not matter.
bool SignatureMatches(const uint8_t* field) {
  char text[17];
  std::memcpy(text, field, 16);
  text[16] = '\0';
  return std::strcmp(text, kSecSignature) == 0;
}

}  // namespace

// ---- CXor ------------------------------------------------------------------

void CXor::SetKey(const char* text) {
  std::memset(key_, 0, sizeof key_);
  keyLength_ = 0;
  if (text != nullptr) {
    while (keyLength_ < 15 && text[keyLength_] != '\0') {
      key_[keyLength_] = text[keyLength_];
      ++keyLength_;
    }
  }
  keyPos_ = 0;
  counter_ = 0;
}

void CXor::NextKey(uint8_t& k, unsigned& shift) {
  if (keyPos_ < keyLength_) {
    k = static_cast<uint8_t>(key_[keyPos_]);
    ++keyPos_;
  } else {
    k = static_cast<uint8_t>(counter_);
    ++counter_;
    keyPos_ = 0;
  }
  shift = (k + (counter_ & 0xFF)) & 7u;
}

uint8_t CXor::TransformByte(uint8_t in) {
  if (keyLength_ == 0) return in;
  uint8_t k;
  unsigned shift;
  NextKey(k, shift);
  const uint8_t rotated = static_cast<uint8_t>((in >> shift) | (in << ((8u - shift) & 7u)));
  return rotated ^ k;
}

uint8_t CXor::ScrambleByte(uint8_t plain) {
  if (keyLength_ == 0) return plain;
  uint8_t k;
  unsigned shift;
  NextKey(k, shift);
  const uint8_t x = plain ^ k;
  return static_cast<uint8_t>((x << shift) | (x >> ((8u - shift) & 7u)));
}

int CXor::Transform(const uint8_t* in, uint8_t* out, size_t length, const char* key) {
  SetKey(key);
  for (size_t i = 0; i < length; ++i) out[i] = TransformByte(in[i]);
  return 0;
}

void CXor::SeekTo(uint64_t pos) {
  if (keyLength_ == 0) return;
  counter_ = static_cast<uint32_t>(pos / (keyLength_ + 1));
  keyPos_ = static_cast<uint32_t>(pos % (keyLength_ + 1));
}

// ---- CSec ------------------------------------------------------------------

CSec::CSec() {
  std::memset(header_, 0, sizeof header_);
  std::memcpy(header_, kSecSignature, kSecSignatureLength);
  header_[16] = 32;
  header_[kSecOffsetPayloadOffset] = 32;
  header_[20] = 16;
  header_[kSecOffsetMode] = 2;
  header_[kSecOffsetCompression] = 1;
}

int CSec::ReadHeader(const uint8_t* image, size_t imageLength) {
  if (image == nullptr) return 1;
  if (imageLength < kSecHeaderSize) return -12;
  std::memcpy(header_, image, kSecHeaderSize);
  if (!SignatureMatches(header_)) return -11;
  if (header_[kSecOffsetReserved] != 0) return -13;
  const uint32_t stored = plat::ReadLe32(header_ + kSecOffsetStoredSize);
  const uint32_t extracted = plat::ReadLe32(header_ + kSecOffsetExtractedSize);
  // A header may not claim more than the file holds, nor an output larger than
  // anything the game ships.
  if (stored < kSecHeaderSize || stored > imageLength || extracted > kSecMaxExtractedSize) return -12;
  const uint32_t payloadLength = stored - static_cast<uint32_t>(kSecHeaderSize);
  // Without compression the payload is copied straight into the output.
  if (header_[kSecOffsetCompression] != 1 && extracted != payloadLength) return -12;
  // A zlib stream never expands by more than 1032 to 1: a header claiming
  // more is damaged, and believing it would allocate up to the output limit
  // for a file of a few bytes.
  if (header_[kSecOffsetCompression] == 1 && extracted > static_cast<uint64_t>(payloadLength) * kZlibMaxExpansion) {
    return -12;
  }
  payload_ = image + kSecHeaderSize;
  payloadLength_ = payloadLength;
  outputSize_ = extracted;
  return 0;
}

int CSec::Extract() {
  if (payload_ == nullptr || payloadLength_ == 0) return 1;
  if (header_[kSecOffsetCompression] == 1) return Inflate();
  if (header_[kSecOffsetMode] == 0) return 1;
  return Descramble();
}

int CSec::Descramble() {
  CXor x;
  switch (header_[kSecOffsetMode]) {
    case 1:
      x.Transform(payload_, output_, payloadLength_, ownKey_);
      break;
    case 2:
      x.Transform(payload_, output_, payloadLength_, kSecSignature);
      break;
    default:
      return 1;  // no container uses another mode
  }
  outputSize_ = payloadLength_;
  return 0;
}

int CSec::Inflate() {
  const uint8_t mode = header_[kSecOffsetMode];
  if (mode == 0) return InflateBuffer(payload_, output_, payloadLength_, outputSize_);
  if (mode != 1 && mode != 2) return 1;
  std::vector<uint8_t> plain(payloadLength_);
  CXor x;
  x.Transform(payload_, plain.data(), payloadLength_, mode == 1 ? ownKey_ : kSecSignature);
  return InflateBuffer(plain.data(), output_, payloadLength_, outputSize_);
}

int InflateBuffer(const uint8_t* source, uint8_t* destination, uint32_t sourceLength, uint32_t destinationLength) {
  z_stream stream;
  std::memset(&stream, 0, sizeof stream);
  if (inflateInit(&stream) != Z_OK) return 1;
  stream.next_in = const_cast<Bytef*>(source);
  stream.avail_in = sourceLength;
  // zlib wants a non-null output pointer even for an empty output.
  uint8_t dummy = 0;
  stream.next_out = destination != nullptr ? destination : &dummy;
  stream.avail_out = destination != nullptr ? destinationLength : 0;
  const int result = inflate(&stream, Z_FINISH);
  const int ended = inflateEnd(&stream);
  return (result == Z_STREAM_END && ended == Z_OK) ? 0 : 1;
}

bool ReadSecArchive(const std::string& path, SecOutput& output) {
  std::FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return false;
  std::vector<uint8_t> image;
  bool readOk = false;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long length = std::ftell(f);
    // Nothing larger than the biggest allowed output plus its header is a
    // container we could accept; do not read it into memory to find out.
    const long limit = static_cast<long>(kSecMaxExtractedSize) + static_cast<long>(kSecHeaderSize);
    if (length >= 0 && length <= limit && std::fseek(f, 0, SEEK_SET) == 0) {
      image.resize(static_cast<size_t>(length));
      readOk = std::fread(image.data(), 1, image.size(), f) == image.size();
    }
  }
  std::fclose(f);
  if (!readOk) return false;

  CSecExtract sec;
  if (sec.ReadHeader(image.data(), image.size()) != 0) {
    output.data.clear();
    output.size = 0;
    return false;
  }
  output.size = sec.ExtractedSize();
  output.data.assign(output.size, 0);
  sec.SetOutput(output.data.data());
  return sec.Extract() == 0;
}

// ---- fileInterfaceFP -------------------------------------------------------

fileInterfaceFP::fileInterfaceFP(const std::string& path) : file_(std::fopen(path.c_str(), "rb")) {}

fileInterfaceFP::~fileInterfaceFP() { Close(); }

size_t fileInterfaceFP::Read(void* buffer, size_t size, size_t count) {
  return file_ != nullptr ? std::fread(buffer, size, count, file_) : 0;
}

int fileInterfaceFP::Seek(int64_t offset, int origin) {
  if (file_ == nullptr) return -1;
  return std::fseek(file_, static_cast<long>(offset), origin);
}

int fileInterfaceFP::Close() {
  if (file_ == nullptr) return 0;
  const int r = std::fclose(file_);
  file_ = nullptr;
  return r;
}

int64_t fileInterfaceFP::Tell() { return file_ != nullptr ? std::ftell(file_) : -1; }

// ---- fileInterfaceSecFI ----------------------------------------------------

fileInterfaceSecFI::fileInterfaceSecFI(fileInterface* inner) : inner_(inner) {
  key_.SetKey(kSecSignature);
  const bool complete = inner_ != nullptr && inner_->Read(header_, 1, kSecHeaderSize) == kSecHeaderSize;
  if (!complete || !SignatureMatches(header_) || header_[kSecOffsetCompression] != 0 ||
      header_[kSecOffsetReserved] != 0) {
    if (inner_ != nullptr) {
      inner_->Close();
      delete inner_;
      inner_ = nullptr;
    }
    throw -1;
  }
  payloadOffset_ = plat::ReadLe16(header_ + kSecOffsetPayloadOffset);
  // The payload begins right after the header however the offset field reads;
  // the field only matters for seeking and telling.
}

fileInterfaceSecFI::~fileInterfaceSecFI() {
  if (inner_ != nullptr) {
    inner_->Close();
    delete inner_;
  }
}

size_t fileInterfaceSecFI::Read(void* buffer, size_t size, size_t count) {
  const size_t n = inner_->Read(buffer, size, count);
  auto* bytes = static_cast<uint8_t*>(buffer);
  const size_t total = n * size;
  for (size_t i = 0; i < total; ++i) bytes[i] = key_.TransformByte(bytes[i]);
  return n;
}

int fileInterfaceSecFI::Seek(int64_t offset, int origin) {
  int64_t pos = 0;
  switch (origin) {
    case SEEK_SET:
      inner_->Seek(offset + payloadOffset_, SEEK_SET);
      pos = offset;
      break;
    case SEEK_CUR:
      inner_->Seek(offset, SEEK_CUR);
      pos = Tell();
      break;
    default:
      inner_->Seek(offset, origin);
      pos = static_cast<int64_t>(ExtractedSize()) + offset;
      break;
  }
  key_.SeekTo(pos < 0 ? 0 : static_cast<uint64_t>(pos));
  return 0;
}

int fileInterfaceSecFI::Close() { return inner_->Close(); }

int64_t fileInterfaceSecFI::Tell() { return inner_->Tell() - payloadOffset_; }

uint32_t fileInterfaceSecFI::ExtractedSize() const { return plat::ReadLe32(header_ + kSecOffsetExtractedSize); }

}  // namespace zet
