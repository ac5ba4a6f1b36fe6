// The main window's caption, by which the tests, the probe and the benchmarks' baseline find it
// or copy it.
#pragma once

#define QV_MAIN_WINDOW_CAPTION "Quorvel Version 1.0 beta"

namespace qvtest {
constexpr char kMainWindowCaption[] = QV_MAIN_WINDOW_CAPTION;
constexpr wchar_t kMainWindowCaptionW[] = L"" QV_MAIN_WINDOW_CAPTION;
}  // namespace qvtest
