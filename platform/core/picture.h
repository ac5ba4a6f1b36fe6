// Pictures of the settings records made into what Windows shows: bitmaps from the decoded
// pixels (picture_decode.h), icons loaded as icons.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "gdi.h"
#include "picture_decode.h"

namespace qv {

// An icon made from the first image of an ICO file, at that image's own size; null when the
// file is no icon file or its image cannot be made into an icon. The caller destroys it.
HICON CreateIconFromIcoFile(const std::vector<uint8_t>& file);

// A bitmap compatible with the screen, of the picture's own size; empty when it cannot be made.
// A transparent picture is laid onto `background` once, here: the bitmap is opaque, so a tiled,
// centred or stretched picture shows that colour, not what lies beneath the window, through its
// transparent parts. A button's picture goes onto the button face, as a push button's would.
OwnedBitmap CreateScreenBitmap(const DecodedPicture& picture,
                               COLORREF background = GetSysColor(COLOR_BTNFACE));

}  // namespace qv
