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
  ByteReader() = default;
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool ReadU32(uint32_t* out) {
    if (size_ - pos_ < 4) return Fail();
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
    if (size_ - pos_ < length) return Fail();
    out->assign(data_ + pos_, data_ + pos_ + length);
    pos_ += length;
    return true;
  }
  // A text: a 32-bit length and that many code-page-936 bytes, no terminator.
  bool ReadText(std::string* out) {
    uint32_t length;
    if (!ReadU32(&length)) return false;
    if (size_ - pos_ < length) return Fail();
    out->assign(reinterpret_cast<const char*>(data_ + pos_), length);
    pos_ += length;
    return true;
  }
  bool Skip(size_t count) {
    if (size_ - pos_ < count) return Fail();
    pos_ += count;
    return true;
  }

  bool AtEnd() const { return pos_ == size_; }
  bool failed() const { return failed_; }
  size_t position() const { return pos_; }
  const uint8_t* current() const { return data_ + pos_; }
  size_t remaining() const { return size_ - pos_; }

 private:
  bool Fail() {
    failed_ = true;
    return false;
  }
  const uint8_t* data_ = nullptr;
  size_t size_ = 0;
  size_t pos_ = 0;
  bool failed_ = false;
};

}  // namespace qv
