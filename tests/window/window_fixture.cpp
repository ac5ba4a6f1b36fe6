// A program started whole by main_window_tests: argv[1] names the window whose settings record
// cannot be read ("7": a version above 6, "cut-short": data that end early); loading it must end
// the program with the platform's report.
#include <windows.h>

#include <cstring>

#include "quorvel/platform.h"
#include "tests/support/fixture_program.h"

extern const unsigned char WindowFatalTemplateData[];
extern const uint32_t WindowFatalTemplateSize;

int32_t ProgramEntry() {
  qvtest::InitializeWithDefinition(WindowFatalTemplateData, WindowFatalTemplateSize);
  const char* line = GetCommandLineA();
  LoadWindow(std::strstr(line, "cut-short") ? 0x52010202 : 0x52010201);
  RunMessageLoop();
  return 0;
}
