// The platform's process start-up: the program's whole life runs inside ProgramEntry.
#include <windows.h>

#include "runtime.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  qv::Runtime& rt = qv::Runtime::Get();
  int32_t outcome = ProgramEntry();
  // Anything but 0 means the program has not run its own loop; the platform runs one for it.
  if (outcome != 0) RunMessageLoop();
  rt.RunExitSequence();
  ExitProcess(static_cast<UINT>(rt.quitCode()));
}
