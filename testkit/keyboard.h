// Keys posted to a window as the keyboard sends them: the scan code in bits 16 to 23, a repeat
// count of one, and for a release the previous-state and transition bits. A posted press makes
// its character only when the loop's TranslateMessage sees it, so a caller lets the loop handle
// the press before it posts the release.
#pragma once

#include <windows.h>

namespace qvtest {

inline LPARAM KeyDownLParam(WORD vk) {
  return static_cast<LPARAM>(1 | (MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16));
}
inline LPARAM KeyUpLParam(WORD vk) {
  return static_cast<LPARAM>(1 | (MapVirtualKeyW(vk, MAPVK_VK_TO_VSC) << 16) | (3u << 30));
}

inline void PostKeyDown(HWND to, WORD vk) {
  PostMessageW(to, WM_KEYDOWN, vk, KeyDownLParam(vk));
}
inline void PostKeyUp(HWND to, WORD vk) {
  PostMessageW(to, WM_KEYUP, vk, KeyUpLParam(vk));
}

// A digit or letter key's character and its release, for input queued before the loop runs,
// where a posted press would have its character made only behind everything else queued.
inline void PostTypedCharacter(HWND to, char c) {
  PostMessageW(to, WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(c)), 1);
  PostKeyUp(to, static_cast<WORD>(c));
}

}  // namespace qvtest
