// A start from a window definition of a test's own in place of the program's.
#pragma once

#include <cstdint>

#include "quorvel/platform.h"
#include "runtime.h"

namespace qvtest {

// Initializes the runtime, once per process, with the program's own header but `data` as its
// window definition and, when given, `handlers` as its handler table.
inline void InitializeWithDefinition(const void* data, uint32_t size,
                                     const Handler* handlers = nullptr) {
  qv::Runtime& runtime = qv::Runtime::Get();
  if (runtime.initialized()) return;
  static ProgramHeader header;  // the runtime keeps using it
  header = ProgramHeaderRecord;
  header.templateStart = data;
  header.templateSize = size;
  if (handlers) header.handlerBase = handlers;
  runtime.Initialize(header);
}

}  // namespace qvtest
