/*
 * Decodes a window's stored settings, gives access to them by property number and derives Win32
 * style bits from them. ReadWindowSettings walks kStoredNumbers and passes each value through
 * SetWindowSettingNumber, so numbers from a record and numbers set later obey the same range
 * rules. Texts and blocks are reached through pointers into the settings instead.
 * ComputeWindowStyle and CenteredPosition only calculate and touch no window.
 */
#include "window_settings.h"

#include "byte_reader.h"

namespace qv {
namespace {
// Win32 style bits, spelled out so that this file stays free of <windows.h>.
constexpr uint32_t kWsClipChildren = 0x02000000, kWsDlgFrame = 0x00400000, kWsCaption = 0x00C00000,
                   kWsSysMenu = 0x00080000, kWsThickFrame = 0x00040000, kWsMaximizeBox = 0x00010000,
                   kWsMinimizeBox = 0x00020000, kWsMinimize = 0x20000000, kWsMaximize = 0x01000000;
constexpr uint32_t kWsExToolWindow = 0x00000080, kWsExClientEdge = 0x00000200;

// An enumeration's value when it knows the number, otherwise its fallback.
template <typename Enum>
Enum Known(int32_t value, int32_t highest, Enum fallback) {
  // Keeps numbers without an enumerator out of the settings: with a highest value of 6, both 7 and
  // -1 become the fallback.
  return value >= 0 && value <= highest ? static_cast<Enum>(value) : fallback;
}

// The numbered settings in stored order, with the version that added each.
struct StoredNumber {
  int32_t property;
  // A record of a lower version holds no bytes for this number.
  int32_t version;
};
// The order is the byte layout of the record, so moving an entry would make later values land in
// the wrong settings. A version 0 record holds the first 13 numbers, version 3 holds 16, and
// version 5 holds all 18.
constexpr StoredNumber kStoredNumbers[] = {
    {kWindowBorderStyle, 0},     {kWindowPictureMode, 0},   {kWindowBackgroundColor, 0},
    {kWindowMaximizeBox, 0},     {kWindowMinimizeBox, 0},   {kWindowControlBox, 0},
    {kWindowPositionMode, 0},    {kWindowMovable, 0},       {kWindowMusicPlayMode, 0},
    {kWindowEnterMovesFocus, 0}, {kWindowEscCloses, 0},     {kWindowF1Help, 0},
    {kWindowHelpContext, 0},     {kWindowShowInTaskbar, 2}, {kWindowDragAnywhere, 3},
    {kWindowShape, 3},           {kWindowAlwaysOnTop, 4},   {kWindowKeepCaptionActive, 5},
};
}  // namespace

bool SetWindowSettingNumber(WindowSettings* s, int32_t property, int32_t v) {
  // The two rules differ for values other than 0 and 1: a stored 2 leaves the maximize box off but
  // makes the window movable.
  const bool onlyOneTurnsOn = v == 1, onlyZeroTurnsOff = v != 0;
  switch (property) {
    case kWindowBorderStyle: s->borderStyle = Known(v, 6, BorderStyle::None); return true;
    case kWindowPictureMode: s->pictureMode = Known(v, 3, PictureMode::Once); return true;
    // All 32 bits are kept, so -16777216 becomes 0xFF000000, the value that stands for the
    // button-face colour.
    case kWindowBackgroundColor: s->backgroundColor = static_cast<uint32_t>(v); return true;
    case kWindowMaximizeBox: s->maximizeBox = onlyOneTurnsOn; return true;
    case kWindowMinimizeBox: s->minimizeBox = onlyOneTurnsOn; return true;
    case kWindowControlBox: s->controlBox = onlyOneTurnsOn; return true;
    case kWindowPositionMode: s->positionMode = Known(v, 3, PositionMode::Stored); return true;
    case kWindowMovable: s->movable = onlyZeroTurnsOff; return true;
    case kWindowMusicPlayMode: s->musicPlayMode = Known(v, 2, MusicPlayMode::Never); return true;
    case kWindowEnterMovesFocus: s->enterMovesFocus = onlyOneTurnsOn; return true;
    case kWindowEscCloses: s->escCloses = onlyOneTurnsOn; return true;
    case kWindowF1Help: s->f1Help = onlyOneTurnsOn; return true;
    case kWindowHelpContext: s->helpContext = v; return true;
    case kWindowShowInTaskbar: s->showInTaskbar = onlyZeroTurnsOff; return true;
    case kWindowDragAnywhere: s->dragAnywhere = onlyOneTurnsOn; return true;
    case kWindowShape: s->windowShape = Known(v, 3, WindowShape::Rectangle); return true;
    case kWindowAlwaysOnTop: s->alwaysOnTop = onlyOneTurnsOn; return true;
    case kWindowKeepCaptionActive: s->keepCaptionActive = onlyOneTurnsOn; return true;
    default: return false;
  }
}

// Reads back what was kept, not what was passed in: a movable setting written as 5 comes back as
// 1, and an unknown border style as the number of BorderStyle::None.
bool GetWindowSettingNumber(const WindowSettings& s, int32_t property, int32_t* v) {
  switch (property) {
    case kWindowBorderStyle: *v = static_cast<int32_t>(s.borderStyle); return true;
    case kWindowPictureMode: *v = static_cast<int32_t>(s.pictureMode); return true;
    case kWindowBackgroundColor: *v = static_cast<int32_t>(s.backgroundColor); return true;
    case kWindowMaximizeBox: *v = s.maximizeBox; return true;
    case kWindowMinimizeBox: *v = s.minimizeBox; return true;
    case kWindowControlBox: *v = s.controlBox; return true;
    case kWindowPositionMode: *v = static_cast<int32_t>(s.positionMode); return true;
    case kWindowMovable: *v = s.movable; return true;
    case kWindowMusicPlayMode: *v = static_cast<int32_t>(s.musicPlayMode); return true;
    case kWindowEnterMovesFocus: *v = s.enterMovesFocus; return true;
    case kWindowEscCloses: *v = s.escCloses; return true;
    case kWindowF1Help: *v = s.f1Help; return true;
    case kWindowHelpContext: *v = s.helpContext; return true;
    case kWindowShowInTaskbar: *v = s.showInTaskbar; return true;
    case kWindowDragAnywhere: *v = s.dragAnywhere; return true;
    case kWindowShape: *v = static_cast<int32_t>(s.windowShape); return true;
    case kWindowAlwaysOnTop: *v = s.alwaysOnTop; return true;
    case kWindowKeepCaptionActive: *v = s.keepCaptionActive; return true;
    default: return false;
  }
}

// The pointer leads into `*s` and is good only as long as that object lives; writing through it
// changes the setting at once. Null means the number names no text.
std::string* WindowSettingText(WindowSettings* s, int32_t property) {
  switch (property) {
    case kWindowCaption: return &s->caption;
    case kWindowHelpFile: return &s->helpFile;
    case kWindowClassName: return &s->windowClassName;
    default: return nullptr;
  }
}

// Works as for texts. Null tells a number that names no block from a block that is merely empty.
std::vector<uint8_t>* WindowSettingBlock(WindowSettings* s, int32_t property) {
  switch (property) {
    case kWindowBackgroundPicture: return &s->backgroundPicture;
    case kWindowIcon: return &s->windowIcon;
    case kWindowBackgroundMusic: return &s->backgroundMusic;
    default: return nullptr;
  }
}

bool ReadWindowSettings(const UnitRecord& record, WindowSettings* out) {
  // Filled locally and handed over at the end, so `*out` is unchanged when reading fails halfway.
  WindowSettings s;
  // A record without settings is no error: the window gets the defaults.
  if (!record.hasSettings) {
    *out = s;
    return true;
  }
  ByteReader in(record.settings.data(), record.settings.size());
  int32_t version = 0;
  if (!in.ReadVersion(kNewestWindowSettingsVersion, &version)) return false;
  for (const StoredNumber& n : kStoredNumbers) {
    // Nothing is consumed for a skipped number, and the setting keeps its default. A version 2
    // record thus goes straight from the taskbar number to the class name test.
    if (version < n.version) continue;
    int32_t value = 0;
    if (!in.ReadI32(&value)) return false;
    // The result can be ignored, since each number in the table has a case in that function.
    SetWindowSettingNumber(&s, n.property, value);
  }
  // The class name is stored from version 6 on, ahead of the blocks. The reads must keep this
  // order, and the first failure stops those after it.
  bool ok = version < 6 || in.ReadText(&s.windowClassName);
  ok = ok && in.ReadBlock(&s.backgroundPicture) && in.ReadBlock(&s.windowIcon) &&
       in.ReadBlock(&s.backgroundMusic) && in.ReadText(&s.caption) && in.ReadText(&s.helpFile);
  if (!ok) return false;
  *out = std::move(s);
  return true;
}

// For a fixed border with a control box, no caption text, no other boxes and a stored position,
// the style is 0x02000000 | 0x00C00000 | 0x00080000 = 0x02C80000.
WindowStyle ComputeWindowStyle(const WindowSettings& s) {
  uint32_t style = kWsClipChildren, ex = 0;
  if (s.borderStyle != BorderStyle::None) {
    style |= kWsDlgFrame;
    // A control box brings the caption bar even when the text is empty, because Win32 shows a
    // system menu only on a window with a caption. Without a border, both settings have no effect
    // on the style.
    if (!s.caption.empty() || s.controlBox) style |= kWsCaption;
    if (s.controlBox) style |= kWsSysMenu;
  }
  switch (s.borderStyle) {
    case BorderStyle::Resizable: style |= kWsThickFrame; break;
    case BorderStyle::ResizableTool:
      style |= kWsThickFrame;
      ex |= kWsExToolWindow;
      break;
    case BorderStyle::FixedTool: ex |= kWsExToolWindow; break;
    case BorderStyle::ResizableSunken:
      style |= kWsThickFrame;
      ex |= kWsExClientEdge;
      break;
    case BorderStyle::FixedSunken: ex |= kWsExClientEdge; break;
    case BorderStyle::None:
    case BorderStyle::Fixed: break;
  }
  if (s.maximizeBox) style |= kWsMaximizeBox;
  if (s.minimizeBox) style |= kWsMinimizeBox;
  if (s.positionMode == PositionMode::Minimised) style |= kWsMinimize;
  // Has to follow the switch, which sets the thick frame bit. A window with a fixed border does
  // not start maximised even if its settings ask for it.
  if (s.positionMode == PositionMode::Maximised && (style & kWsThickFrame)) style |= kWsMaximize;
  return WindowStyle{style, ex};
}

// A 300 by 201 window on a 1024 by 768 screen goes to (362, 283). A window larger than the screen
// gets a negative position: width 1000 on 800 gives -100, so it hangs over both sides equally.
Point CenteredPosition(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height) {
  // C++ division truncates toward zero, as the placement rule wants.
  return Point{(screenWidth - width) / 2, (screenHeight - height) / 2};
}

}  // namespace qv
