// The program's entry routine: the whole run happens inside this one call.
#include "app/program.h"
#include "quorvel/platform.h"
#include "ui/window_ids.h"

int32_t ProgramEntry() {
  InitializeRuntime();
  ResetFloatingPointUnit();
  StartupRoutine();
  RegisterExitRoutine(ExitRoutine);
  LoadWindow(MainWindow);
  RunMessageLoop();
  return 0;
}
