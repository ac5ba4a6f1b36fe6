/*
 * Hands each fuzzer input to DecodeLikeTheWindow, which aborts on an inconsistent picture.
 */
#include "picture_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  DecodeLikeTheWindow(data, size);
  return 0;
}
