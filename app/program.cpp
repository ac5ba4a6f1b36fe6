#include "app/program.h"

#include "app/constant_area.h"
#include "quorvel/platform.h"
#include "ui/window_ids.h"

const ConstantAreaLayout ConstantArea = {"", "实岁： ", 1.0, "虚岁： ", "电脑时间："};

// The window definition and the handler table, generated from ui/ by the build.
extern const unsigned char WindowTemplateData[];
extern const uint32_t WindowTemplateSize;
extern const Handler WindowHandlers[];

namespace {
const LibraryRecord* const kLibraries[] = {&CoreLibrary, &InterfaceLibrary};

// The x87 unit as a freshly started program expects it: 64-bit significands, rounding to nearest,
// every exception masked and no flag set; and string instructions running upwards.
void ResetFloatingPointUnit() { __asm__ volatile("fninit\n\tcld" ::: "memory"); }
}  // namespace

const ProgramHeader ProgramHeaderRecord = {
    3,        // RunMode
    0,        // ReservedWord
    0x10020,  // IdCounterBase
    WindowHandlers,
    &ConstantArea,
    sizeof(ConstantArea),
    WindowTemplateData,
    WindowTemplateSize,
    2,
    kLibraries,
    0,
    nullptr,
    nullptr,
};

void StartupRoutine() {}

void ExitRoutine() {}

int32_t ProgramEntry() {
  InitializeRuntime();
  ResetFloatingPointUnit();
  StartupRoutine();
  RegisterExitRoutine(ExitRoutine);
  LoadWindow(MainWindow);
  RunMessageLoop();
  return 0;
}
