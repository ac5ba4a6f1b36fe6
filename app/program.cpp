#include "app/program.h"

#include "app/constant_area.h"
#include "quorvel/platform.h"

const ConstantAreaLayout ConstantArea = {"", "实岁： ", 1.0, "虚岁： ", "电脑时间："};

// The window definition and the handler table, generated from ui/ by the build.
extern const unsigned char WindowTemplateData[];
extern const uint32_t WindowTemplateSize;
extern const Handler WindowHandlers[];

namespace {
const LibraryRecord* const kLibraries[] = {&CoreLibrary, &InterfaceLibrary};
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
