/*
 * Feeds fuzzer bytes, cut at the first NUL, to TextToNumber, whose result is ignored.
 */
#include <string>

#include "number_input.h"
#include "number_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  (void)qv::TextToNumber(text.c_str());
  return 0;
}
