// What the unit tests look at: where units stand on the screen and the ink their pixels show.
#pragma once

#include <windows.h>

#include "screen_capture.h"

namespace qvtest {

// A window's rectangle in screen coordinates, cut to its parent's client area.
RECT VisibleScreenRect(HWND window);
// `rect` given in the client coordinates of `window`, in screen coordinates.
RECT ClientToScreenRect(HWND window, RECT rect);

// Lets the window's pending paints happen and the result reach the screen.
void LetPaintsReachScreen(HWND window);

// Pixels that differ from the background where a glyph of `ink` may have been drawn over it:
// every channel lies between the background's and the ink's (anti-aliasing blends them).
bool IsBlendToward(COLORREF pixel, COLORREF background, COLORREF ink);

// The bounding box of pixels that differ from `reference`; empty when none do.
RECT DifferenceBounds(const Capture& shown, const Capture& reference);
// The bounding box of pixels that differ from a plain colour.
RECT InkBounds(const Capture& shown, COLORREF background);

// Moves the mouse pointer out of the way, so that no control is drawn hot.
void ParkMouse();

}  // namespace qvtest
