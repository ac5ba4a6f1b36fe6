// Bounds-checked reading of the little-endian records of a window definition.
// Pure C++ with no Win32, so that it can be built and fuzzed natively as well.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace qv {

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ReadU32(uint32_t* out) {
    if (size_ - pos_ < 4) return false;
    uint32_t v = 0;
    std::memcpy(&v, data_ + pos_, 4);  // the platform only runs on little-endian x86
    pos_ += 4;
    *out = v;
    return true;
  }
  bool ReadI32(int32_t* out) {
    uint32_t v;
    if (!ReadU32(&v)) return false;
    *out = static_cast<int32_t>(v);
    return true;
  }
  // The version that opens a settings record; false when it is missing, negative or newer than
  // this build knows how to read.
  bool ReadVersion(int32_t newest, int32_t* out) {
    return ReadI32(out) && *out >= 0 && *out <= newest;
  }
  // A 32-bit length followed by that many bytes.
  bool ReadBlock(std::vector<uint8_t>* out) {
    uint32_t length;
    if (!ReadU32(&length)) return false;
    if (size_ - pos_ < length) return false;
    out->assign(data_ + pos_, data_ + pos_ + length);
    pos_ += length;
    return true;
  }
  // A text: a 32-bit length and that many code-page-936 bytes, no terminator.
  bool ReadText(std::string* out) {
    uint32_t length;
    if (!ReadU32(&length)) return false;
    if (size_ - pos_ < length) return false;
    out->assign(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return true;
  }

  bool AtEnd() const { return pos_ == size_; }
  size_t remaining() const { return size_ - pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

}  // namespace qv
