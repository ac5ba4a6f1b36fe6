// Measuring helpers shared by the Quorvel benchmark program and its plain-Win32 baseline, so
// that both are timed the same way.
#pragma once

#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "keyboard.h"
#include "object_counts.h"

namespace bench {

inline double NowMicroseconds() {
  static LARGE_INTEGER frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f;
  }();
  LARGE_INTEGER now;
  QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) * 1e6 / static_cast<double>(frequency.QuadPart);
}

inline double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Microseconds since this process was created (GetProcessTimes).
inline double MicrosecondsSinceProcessCreation() {
  FILETIME creation, exit, kernel, user, now;
  GetProcessTimes(GetCurrentProcess(), &creation, &exit, &kernel, &user);
  GetSystemTimeAsFileTime(&now);
  ULARGE_INTEGER c{{creation.dwLowDateTime, creation.dwHighDateTime}};
  ULARGE_INTEGER n{{now.dwLowDateTime, now.dwHighDateTime}};
  return static_cast<double>(n.QuadPart - c.QuadPart) / 10.0;
}

// Reports the time from process creation to the end of the first WM_PAINT of a top-level window
// of the given class, and ends the process there.
inline HHOOK& FirstPaintHook() {
  static HHOOK hook = nullptr;
  return hook;
}
inline const wchar_t*& FirstPaintClass() {
  static const wchar_t* name = nullptr;
  return name;
}
inline LRESULT CALLBACK AfterWindowProc(int code, WPARAM wParam, LPARAM lParam) {
  const CWPRETSTRUCT* m = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  if (code == HC_ACTION && m->message == WM_PAINT) {
    wchar_t cls[64] = {};
    GetClassNameW(m->hwnd, cls, 64);
    if (lstrcmpW(cls, FirstPaintClass()) == 0) {
      std::printf("startup_us %.0f\n", MicrosecondsSinceProcessCreation());
      std::fflush(stdout);
      ExitProcess(0);
    }
  }
  return CallNextHookEx(FirstPaintHook(), code, wParam, lParam);
}
inline void ReportFirstPaintOf(const wchar_t* windowClass) {
  FirstPaintClass() = windowClass;
  FirstPaintHook() =
      SetWindowsHookExW(WH_CALLWNDPROCRET, AfterWindowProc, nullptr, GetCurrentThreadId());
}

// Pumps until the queue is empty, through the given per-message dispatch.
template <typename Dispatch>
void Drain(Dispatch dispatch) {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) dispatch(msg);
}

// The cycle measured: from "199", the key that makes "1990" (four bytes: the ages are shown),
// then Backspace back to "199" (three bytes: the results are blanked). Returns microseconds per
// cycle. The release is posted once the press and its character have been handled.
template <typename Dispatch>
std::vector<double> KeyCycles(HWND edit, int cycles, Dispatch dispatch) {
  std::vector<double> times;
  times.reserve(static_cast<size_t>(cycles));
  for (int i = 0; i < cycles; ++i) {
    double start = NowMicroseconds();
    for (WORD vk : {WORD('0'), WORD(VK_BACK)}) {
      qvtest::PostKeyDown(edit, vk);
      Drain(dispatch);
      qvtest::PostKeyUp(edit, vk);
      Drain(dispatch);
    }
    times.push_back(NowMicroseconds() - start);
  }
  return times;
}

struct Footprint {
  DWORD gdiObjects;
  DWORD userObjects;
  SIZE_T privateBytes;
};
inline Footprint CurrentFootprint() {
  PROCESS_MEMORY_COUNTERS_EX pmc{};
  pmc.cb = sizeof pmc;
  GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&pmc),
                       sizeof pmc);
  // Wine leaves PrivateUsage at 0; the commit charge (PagefileUsage) is the private bytes there.
  SIZE_T privateBytes = pmc.PrivateUsage ? pmc.PrivateUsage : pmc.PagefileUsage;
  return Footprint{static_cast<DWORD>(qvtest::GdiObjectCount()),
                   static_cast<DWORD>(qvtest::UserObjectCount()), privateBytes};
}

}  // namespace bench
