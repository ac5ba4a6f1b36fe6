// The settings record of the `window` kind, and the window style it gives. Pure C++.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "window_template.h"

namespace qv {

constexpr uint32_t kSystemButtonFace = 0xFF000000;  // stands for COLOR_BTNFACE at paint time

// The numbered settings are taken as the window understands them when the record is read (and
// when a property writes one): a switch that only 1 turns on, a switch that only 0 turns off,
// or one of the values an enumeration knows; a number it does not know is taken as the value
// that the window acts on for it.
enum class BorderStyle : int32_t {
  None = 0,  // also any number above 6 or below 0
  Resizable = 1,
  Fixed = 2,
  ResizableTool = 3,
  FixedTool = 4,
  ResizableSunken = 5,
  FixedSunken = 6,
};
enum class PictureMode : int32_t { Once = 0 /* and any unknown mode */, Tiled, Centred, Stretched };
enum class PositionMode : int32_t {
  Stored = 0 /* and any unknown mode */,
  Centred,
  Minimised,
  Maximised
};
enum class MusicPlayMode : int32_t { Repeat = 0, Once = 1, Never = 2 /* and any unknown mode */ };
// The polygon outlines (4 to 29) are not offered: they stay rectangles, as any unknown shape.
enum class WindowShape : int32_t { Rectangle = 0, Ellipse, RoundedRectangle, Ring };

struct WindowSettings {
  BorderStyle borderStyle = BorderStyle::Fixed;
  PictureMode pictureMode = PictureMode::Tiled;
  uint32_t backgroundColor = kSystemButtonFace;
  bool maximizeBox = false;
  bool minimizeBox = true;
  bool controlBox = true;
  PositionMode positionMode = PositionMode::Centred;
  bool movable = true;  // only 0 takes Move away
  MusicPlayMode musicPlayMode = MusicPlayMode::Repeat;
  bool enterMovesFocus = false;
  bool escCloses = true;
  bool f1Help = false;
  int32_t helpContext = 0;
  bool showInTaskbar = true;  // version 2; only 0 keeps the window off the taskbar
  bool dragAnywhere = false;  // version 3
  WindowShape windowShape = WindowShape::Rectangle;  // version 3
  bool alwaysOnTop = false;                          // version 4
  bool keepCaptionActive = false;                    // version 5
  std::string windowClassName;                       // version 6
  std::vector<uint8_t> backgroundPicture;
  std::vector<uint8_t> windowIcon;
  std::vector<uint8_t> backgroundMusic;
  std::string caption;
  std::string helpFile;
};

constexpr int32_t kNewestWindowSettingsVersion = 6;

// Reads the record over the defaults. False for a version above 6 or data that end early.
bool ReadWindowSettings(const UnitRecord& record, WindowSettings* out);

// The property numbers by which the platform's property access knows the settings.
enum WindowProperty : int32_t {
  kWindowCaption = 8,
  kWindowBorderStyle = 9,
  kWindowBackgroundColor = 10,
  kWindowBackgroundPicture = 11,
  kWindowPictureMode = 12,
  kWindowBackgroundMusic = 13,
  kWindowMusicPlayMode = 14,
  kWindowControlBox = 15,
  kWindowMaximizeBox = 16,
  kWindowMinimizeBox = 17,
  kWindowPositionMode = 18,
  kWindowMovable = 19,
  kWindowIcon = 20,
  kWindowEnterMovesFocus = 21,
  kWindowEscCloses = 22,
  kWindowF1Help = 23,
  kWindowHelpFile = 24,
  kWindowHelpContext = 25,
  kWindowShowInTaskbar = 26,
  kWindowDragAnywhere = 27,
  kWindowShape = 28,
  kWindowAlwaysOnTop = 29,
  kWindowKeepCaptionActive = 30,
  kWindowClassName = 31,
};

// A numbered setting as a 32-bit number: a switch as 0 or 1, an enumeration as its value, the
// colour as its bits. False for a property number that names no such setting.
bool GetWindowSettingNumber(const WindowSettings& settings, int32_t property, int32_t* value);
// Takes the number as the record would hold it (see above). False as for the reading.
bool SetWindowSettingNumber(WindowSettings* settings, int32_t property, int32_t value);
// The text settings (caption, help file, class name), or null for another property number.
std::string* WindowSettingText(WindowSettings* settings, int32_t property);
// The byte-block settings (background picture, icon, music), or null for another number.
std::vector<uint8_t>* WindowSettingBlock(WindowSettings* settings, int32_t property);

struct WindowStyle {
  uint32_t style;
  uint32_t exStyle;
};
WindowStyle ComputeWindowStyle(const WindowSettings& settings);

// Centred on a screen of the given size, by signed division truncating toward zero.
struct Point {
  int32_t x, y;
};
Point CenteredPosition(int32_t screenWidth, int32_t screenHeight, int32_t width, int32_t height);

}  // namespace qv
