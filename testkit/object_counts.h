// GDI and USER objects this process holds, for the tests and the benchmarks. GetGuiResources
// where the system answers it; Wine answers 0, and there the GDI handle table is counted instead
// (a handle whose high word is 0 names whatever lives at that index), and the process's windows
// stand for its USER objects.
#pragma once

#include <windows.h>

namespace qvtest {

inline long GdiObjectCount() {
  DWORD reported = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (reported) return static_cast<long>(reported);
  long count = 0;
  for (ULONG_PTR index = 1; index < 0x10000; ++index)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(index))) ++count;
  return count;
}

namespace detail {
inline BOOL CALLBACK CountDescendant(HWND, LPARAM counter) {
  ++*reinterpret_cast<long*>(counter);
  return TRUE;
}
inline BOOL CALLBACK CountProcessWindow(HWND h, LPARAM counter) {
  DWORD pid = 0;
  GetWindowThreadProcessId(h, &pid);
  if (pid == GetCurrentProcessId()) {
    ++*reinterpret_cast<long*>(counter);
    EnumChildWindows(h, CountDescendant, counter);  // every descendant, once
  }
  return TRUE;
}
}  // namespace detail

inline long UserObjectCount() {
  DWORD reported = GetGuiResources(GetCurrentProcess(), GR_USEROBJECTS);
  if (reported) return static_cast<long>(reported);
  long count = 0;
  EnumWindows(detail::CountProcessWindow, reinterpret_cast<LPARAM>(&count));
  return count;
}

}  // namespace qvtest
