// The program's own ProgramEntry (app/entry.cpp, linked as it is) over a window of its own:
//   entry_fixture SCENARIO SIZE LOG
// The start-up spoils the x87 unit and the direction flag just before ProgramEntry resets them;
// the window's creation, the first handler to run, writes what it finds to LOG. Then a click on
// the window's button, posted to the message loop, runs the scenario:
//   first-handler  nothing: the window is closed
//   new            operator new for SIZE bytes
//   new-array      new char[SIZE]
//   vector         a std::vector<char> of SIZE bytes
//   exhausted      operator new for SIZE bytes once the address space is taken
//   nothrow        the nothrow forms of operator new and new[] for SIZE bytes, then the window is
//                  closed
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "app/program.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "tests/startup/entry_handlers.h"
#include "tests/support/fixture_program.h"
#include "ui/window_ids.h"
#include "window_unit.h"

extern const unsigned char EntryTemplateData[];
extern const uint32_t EntryTemplateSize;
extern const Handler EntryHandlers[];

namespace {

constexpr UnitId kAllocateButton = 0x16010002;
const LibraryRecord* const kLibraries[] = {&CoreLibrary, &InterfaceLibrary};

std::string g_scenario;
size_t g_size = 0;
std::string g_log;

void Log(const std::string& line) {
  qvtest::AppendLogLine(g_log, line);
}

HWND Window() {
  return qv::Runtime::Get().FindLoadedWindow(MainWindow)->hwnd();
}

// Where a block goes so that the compiler cannot leave out the allocation that made it.
void* volatile g_kept = nullptr;

// A value left on the x87 stack shows in the tag word: every register is empty (11) after a reset.
// The inexact flag is left out: the platform's own arithmetic between the reset and the first
// handler raises it.
std::string FloatingPointState() {
  uint16_t control = 0;
  uint32_t environment[7] = {};  // the 28-byte environment of 32-bit protected mode
  uint32_t flags = 0;
  __asm__ volatile("fnstcw %0" : "=m"(control));
  // fnstenv masks every exception as it stores; fldenv puts the stored state back.
  __asm__ volatile("fnstenv %0\n\tfldenv %0" : "+m"(environment));
  __asm__ volatile("pushfl\n\tpopl %0" : "=r"(flags));
  char line[96];
  std::snprintf(line, sizeof line, "control %04x exceptions %02x tags %04x direction %s", control,
                static_cast<unsigned>(environment[1] & 0x1F),
                static_cast<unsigned>(environment[2] & 0xFFFF), (flags & 0x400) ? "down" : "up");
  return line;
}

}  // namespace

// Linked with --wrap, so that ProgramEntry's call of InitializeRuntime comes here: the real one
// runs, and its caller gets back an x87 unit rounding toward zero with 24-bit significands, a
// division by zero flagged, its result left on the stack, and string instructions running down.
// ProgramEntry's reset is the next thing that runs.
extern "C" void __real__Z17InitializeRuntimev();
extern "C" void __wrap__Z17InitializeRuntimev() {
  __real__Z17InitializeRuntimev();
  static const uint16_t kSpoiledControl = 0x0C7F;
  static const float kZero = 0.0f;
  __asm__ volatile("fldcw %0\n\tfld1\n\tfdivs %1\n\tstd" ::"m"(kSpoiledControl), "m"(kZero));
}

const ProgramHeader ProgramHeaderRecord = {
    3, 0,          0x10020, EntryHandlers, nullptr, 0, EntryTemplateData, EntryTemplateSize,
    2, kLibraries, 0,       nullptr,       nullptr,
};

void StartupRoutine() {
  const std::vector<std::string> arguments = qvtest::FixtureArguments();
  if (arguments.size() > 0) g_scenario = arguments[0];
  if (arguments.size() > 1) g_size = std::strtoul(arguments[1].c_str(), nullptr, 0);
  if (arguments.size() > 2) g_log = arguments[2];
}

void ExitRoutine() {
  Log("exit routine");
}

void WindowCreated() {
  Log(FloatingPointState());
  if (g_scenario == "first-handler") {
    PostMessageW(Window(), WM_CLOSE, 0, 0);
    return;
  }
  HWND button = qv::Runtime::Get().FindLoadedWindow(MainWindow)->FindUnit(kAllocateButton)->hwnd();
  PostMessageW(button, BM_CLICK, 0, 0);
}

void ButtonClicked() {
  Log("clicked");
  if (g_scenario == "new") {
    g_kept = ::operator new(g_size);
    Log("operator new returned");
  } else if (g_scenario == "new-array") {
    g_kept = new char[g_size];
    Log("new[] returned");
  } else if (g_scenario == "vector") {
    std::vector<char> block(g_size);
    g_kept = block.data();
    Log("vector made");
  } else if (g_scenario == "exhausted") {
    // The address space taken in pieces, largest first, down to holes smaller than 64 KB;
    // then SIZE bytes more.
    for (size_t piece = 64u << 20; piece >= 64u << 10; piece /= 4)
      while (void* block = ::operator new(piece, std::nothrow)) g_kept = block;
    Log("memory exhausted");
    g_kept = ::operator new(g_size);
    Log("operator new returned");
  } else if (g_scenario == "nothrow") {
    void* block = ::operator new(g_size, std::nothrow);
    g_kept = block;
    char* array = new (std::nothrow) char[g_size];
    g_kept = array;
    Log(std::string("nothrow: ") + (block ? "a block" : "null") + ", " +
        (array ? "a block" : "null"));
    PostMessageW(Window(), WM_CLOSE, 0, 0);
  }
}
