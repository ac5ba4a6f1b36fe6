// A program that starts from a window definition whose input box cannot be read.
#include "quorvel/platform.h"
#include "tests/support/fixture_program.h"
#include "ui/window_ids.h"

extern const unsigned char Version3TemplateData[];
extern const uint32_t Version3TemplateSize;

int32_t ProgramEntry() {
  qvtest::InitializeWithDefinition(Version3TemplateData, Version3TemplateSize);
  LoadWindow(MainWindow);
  RunMessageLoop();
  return 0;
}
