// Helpers for tests that drive the real window through the real message loop under Wine.
#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "object_counts.h"
#include "quorvel/platform.h"
#include "unit_text.h"

namespace qvtest {

// Handles every message that is waiting, as RunMessageLoop would.
void PumpPending();
// Pumps until `done` holds or the time runs out; returns whether it held.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 3000);
// Posts a sentinel to `hwnd` and pumps until it arrives, so everything posted before is handled.
void Settle(HWND hwnd);
void SleepPumping(int ms);

// Real keyboard input through SendInput, then Settle.
void PressKey(WORD vk, bool extended = false);
void KeyDown(WORD vk, bool extended = false);
void KeyUp(WORD vk, bool extended = false);
void TypeText(const std::wstring& text);  // KEYEVENTF_UNICODE characters
// PressKey settled on `window` in place of the main window.
void PressKeyIn(HWND window, WORD vk, bool extended = false);

struct KeyStroke {
  WORD vk;
  bool up;
  bool extended;
};
// Strokes sent in one SendInput and left unsettled: for keys after which the window may be gone
// or in a modal loop of its own.
void SendKeyStrokes(const std::vector<KeyStroke>& strokes);

// Real mouse input at a point in screen coordinates.
void ClickAt(POINT screen);
// One mouse event there (a move, with `flags` such as MOUSEEVENTF_LEFTDOWN added), unsettled.
void MouseAt(POINT screen, DWORD flags);
void DoubleClickAt(POINT screen);
// A press and release of a mouse button where the pointer stands, e.g. MOUSEEVENTF_RIGHTDOWN
// and MOUSEEVENTF_RIGHTUP, unsettled.
void ClickHere(DWORD downFlag, DWORD upFlag);

// Runs the program's whole start-up path once per process (InitializeRuntime with the real
// header), then loads the main window; destroys it at the end of the test.
HWND LoadMainWindow();
void DestroyMainWindow();
HWND MainWindowHandle();
HWND UnitHandle(UnitId unit);

// The bytes of a text as a readable string, e.g. "CA B5 31".
std::string HexBytes(const std::string& bytes);

// The colour of a pixel of the screen (what the user sees).
COLORREF ScreenPixel(int x, int y);

// Puts a text on the clipboard as another program would; false when the clipboard cannot be
// opened.
bool PutOnClipboard(const std::wstring& text);

// The bytes of a file, or nothing when it cannot be read.
std::vector<uint8_t> ReadFileBytes(const std::wstring& path);

}  // namespace qvtest
