#include "window_settings.h"

#include "byte_reader.h"

namespace qv {
namespace {
// Win32 style bits, spelled out so that this file stays free of <windows.h>.
constexpr uint32_t kWsClipChildren = 0x02000000, kWsDlgFrame = 0x00400000, kWsCaption = 0x00C00000,
                   kWsSysMenu = 0x00080000, kWsThickFrame = 0x00040000, kWsMaximizeBox = 0x00010000,
                   kWsMinimizeBox = 0x00020000, kWsMinimize = 0x20000000, kWsMaximize = 0x01000000;
constexpr uint32_t kWsExToolWindow = 0x00000080, kWsExClientEdge = 0x00000200;
}  // namespace

bool ReadWindowSettings(const UnitRecord& record, WindowSettings* out) {
  WindowSettings s;
  if (!record.hasSettings) {
    *out = s;
    return true;
  }
  ByteReader in(record.settings.data(), record.settings.size());
  int32_t version = 0;
  if (!in.ReadVersion(kNewestWindowSettingsVersion, &version)) return false;
  uint32_t color = 0;
  bool ok = in.ReadI32(&s.borderStyle) && in.ReadI32(&s.pictureMode) && in.ReadU32(&color) &&
            in.ReadI32(&s.maximizeBox) && in.ReadI32(&s.minimizeBox) && in.ReadI32(&s.controlBox) &&
            in.ReadI32(&s.positionMode) && in.ReadI32(&s.movable) && in.ReadI32(&s.musicPlayMode) &&
            in.ReadI32(&s.enterMovesFocus) && in.ReadI32(&s.escCloses) && in.ReadI32(&s.f1Help) &&
            in.ReadI32(&s.helpContext);
  s.backgroundColor = color;
  if (ok && version >= 2) ok = in.ReadI32(&s.showInTaskbar);
  if (ok && version >= 3) ok = in.ReadI32(&s.dragAnywhere) && in.ReadI32(&s.windowShape);
  if (ok && version >= 4) ok = in.ReadI32(&s.alwaysOnTop);
  if (ok && version >= 5) ok = in.ReadI32(&s.keepCaptionActive);
  if (ok && version >= 6) ok = in.ReadText(&s.windowClassName);
  ok = ok && in.ReadBlock(&s.backgroundPicture) && in.ReadBlock(&s.windowIcon) &&
       in.ReadBlock(&s.backgroundMusic) && in.ReadText(&s.caption) && in.ReadText(&s.helpFile);
  if (!ok) return false;
  *out = std::move(s);
  return true;
}

WindowStyle ComputeWindowStyle(const WindowSettings& s) {
  uint32_t style = kWsClipChildren, ex = 0;
  if (s.borderStyle >= 1 && s.borderStyle <= 6) {
    style |= kWsDlgFrame;
    if (!s.caption.empty() || s.controlBox == 1) style |= kWsCaption;
    if (s.controlBox == 1) style |= kWsSysMenu;
  }
  switch (s.borderStyle) {
    case 1: style |= kWsThickFrame; break;
    case 3:
      style |= kWsThickFrame;
      ex |= kWsExToolWindow;
      break;
    case 4: ex |= kWsExToolWindow; break;
    case 5:
      style |= kWsThickFrame;
      ex |= kWsExClientEdge;
      break;
    case 6: ex |= kWsExClientEdge; break;
    default: break;
  }
  if (s.maximizeBox == 1) style |= kWsMaximizeBox;
  if (s.minimizeBox == 1) style |= kWsMinimizeBox;
  if (s.positionMode == 2) style |= kWsMinimize;
  if (s.positionMode == 3 && (style & kWsThickFrame)) style |= kWsMaximize;
  return WindowStyle{style, ex};
}

Point CenteredPosition(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height) {
  // C++ division truncates toward zero, as the placement rule wants.
  return Point{(screenWidth - width) / 2, (screenHeight - height) / 2};
}

}  // namespace qv
