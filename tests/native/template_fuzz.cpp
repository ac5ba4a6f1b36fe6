/*
 * Runs the window definition readers on each libFuzzer input; refusal counts as normal.
 */
#include "template_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadDefinitionLikeTheLoader(data, size);
  return 0;
}
