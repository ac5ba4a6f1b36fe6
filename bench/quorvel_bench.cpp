// Quorvel itself, with a stopwatch: the program's own start-up sequence and window, measured the
// same way as the baseline.
//   quorvel_bench startup     time from process creation to the end of the first paint
//   quorvel_bench keys N      median microseconds of N key cycles through the real loop
//   quorvel_bench memory N    text store, GDI/USER objects and private bytes after 100 and N cycles
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <string>

#include "app/program.h"
#include "bench_common.h"
#include "quorvel/platform.h"
#include "runtime.h"
#include "ui/window_ids.h"
#include "unit_text.h"
#include "window_unit.h"

namespace {

HWND Edit() {
  qv::WindowUnit* w = qv::Runtime::Get().FindLoadedWindow(MainWindow);
  return w->FindUnit(BirthYearEdit)->hwnd();
}

void Dispatch(const MSG& msg) {
  qv::DispatchThreadMessage(msg);
}

void WriteBox(const char* text) {
  qvtest::WriteText(BirthYearEdit, text);
  SendMessageW(Edit(), EM_SETSEL, 3, 3);
}

}  // namespace

int32_t ProgramEntry() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring mode = argc > 1 ? argv[1] : L"startup";
  int cycles = argc > 2 ? _wtoi(argv[2]) : 2000;
  if (mode == L"startup") bench::ReportFirstPaintOf(L"QuorvelWindow");

  InitializeRuntime();
  ResetFloatingPointUnit();
  StartupRoutine();
  RegisterExitRoutine(ExitRoutine);
  LoadWindow(MainWindow);

  if (mode == L"keys") {
    WriteBox("199");
    bench::KeyCycles(Edit(), 50, Dispatch);  // warm-up
    std::printf("key_cycle_us %.1f\n", bench::Median(bench::KeyCycles(Edit(), cycles, Dispatch)));
    return 0;
  }
  if (mode == L"memory") {
    WriteBox("199");
    bench::KeyCycles(Edit(), 100, Dispatch);
    qv::MemoryStats a = qv::GetMemoryStats();
    bench::Footprint fa = bench::CurrentFootprint();
    bench::KeyCycles(Edit(), cycles, Dispatch);
    qv::MemoryStats b = qv::GetMemoryStats();
    bench::Footprint fb = bench::CurrentFootprint();
    std::printf("after 100 cycles: blocks %lld bytes %lld gdi %lu user %lu private %lu\n",
                static_cast<long long>(a.liveBlocks), static_cast<long long>(a.liveBytes),
                fa.gdiObjects, fa.userObjects, static_cast<unsigned long>(fa.privateBytes));
    std::printf("after %d cycles: blocks %lld bytes %lld gdi %lu user %lu private %lu\n", cycles,
                static_cast<long long>(b.liveBlocks), static_cast<long long>(b.liveBytes),
                fb.gdiObjects, fb.userObjects, static_cast<unsigned long>(fb.privateBytes));
    std::printf(
        "memory_growth blocks %lld bytes %lld gdi %ld user %ld private_kb %.1f\n",
        static_cast<long long>(b.liveBlocks - a.liveBlocks),
        static_cast<long long>(b.liveBytes - a.liveBytes),
        static_cast<long>(fb.gdiObjects) - static_cast<long>(fa.gdiObjects),
        static_cast<long>(fb.userObjects) - static_cast<long>(fa.userObjects),
        (static_cast<double>(fb.privateBytes) - static_cast<double>(fa.privateBytes)) / 1024.0);
    return 0;
  }
  RunMessageLoop();
  return 0;
}
