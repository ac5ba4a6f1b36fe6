// Decodes one byte string as the platform decodes a picture setting, and checks that what it
// gives is a whole picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "picture_decode.h"

// Aborts (which the fuzzer and the test report) when a decoded picture is not self-consistent.
inline bool DecodeLikeTheWindow(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file(data, data + size);  // an exact-size buffer, as a settings block
  qv::DecodedPicture picture;
  if (!qv::DecodePicture(file, &picture)) return false;
  const bool whole = picture.width >= 1 && picture.height >= 1 &&
                     picture.width <= qv::kMaxPictureSide &&
                     picture.height <= qv::kMaxPictureSide &&
                     picture.pixels.size() == picture.stride() * picture.height &&
                     (picture.alpha.empty() ||
                      picture.alpha.size() == static_cast<size_t>(picture.width) * picture.height);
  if (!whole) {
    std::fprintf(stderr, "a decoded picture of %d x %d has %zu pixel and %zu alpha bytes\n",
                 picture.width, picture.height, picture.pixels.size(), picture.alpha.size());
    std::abort();
  }
  qv::ComposeOverColor(&picture, 0xFF, 0x00, 0xFF);
  if (!picture.alpha.empty()) std::abort();
  return true;
}
