// The program's entry routine: the whole run happens inside this one call.
#include "app/program.h"
#include "quorvel/platform.h"
#include "ui/window_ids.h"

namespace {
// The x87 unit as a freshly started program expects it: 64-bit significands, rounding to nearest,
// every exception masked and no flag set; and string instructions running upwards.
void ResetFloatingPointUnit() {
  __asm__ volatile("fninit\n\tcld" ::: "memory");
}
}  // namespace

int32_t ProgramEntry() {
  InitializeRuntime();
  ResetFloatingPointUnit();
  StartupRoutine();
  RegisterExitRoutine(ExitRoutine);
  LoadWindow(MainWindow);
  RunMessageLoop();
  return 0;
}
