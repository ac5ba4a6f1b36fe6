// A program that starts from a window definition whose input box cannot be read.
#include "quorvel/platform.h"
#include "runtime.h"
#include "ui/window_ids.h"

extern const unsigned char Version3TemplateData[];
extern const uint32_t Version3TemplateSize;

namespace {
ProgramHeader g_header;
}

int32_t ProgramEntry() {
  g_header = ProgramHeaderRecord;
  g_header.templateStart = Version3TemplateData;
  g_header.templateSize = Version3TemplateSize;
  qv::Runtime::Get().Initialize(g_header);
  LoadWindow(MainWindow);
  RunMessageLoop();
  return 0;
}
