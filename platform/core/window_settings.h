// The settings record of the `window` kind, and the window style it gives. Pure C++.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "window_template.h"

namespace qv {

constexpr uint32_t kSystemButtonFace = 0xFF000000;  // stands for COLOR_BTNFACE at paint time

struct WindowSettings {
  int32_t borderStyle = 2;
  int32_t pictureMode = 1;
  uint32_t backgroundColor = kSystemButtonFace;
  int32_t maximizeBox = 0;
  int32_t minimizeBox = 1;
  int32_t controlBox = 1;
  int32_t positionMode = 1;
  int32_t movable = 1;
  int32_t musicPlayMode = 0;
  int32_t enterMovesFocus = 0;
  int32_t escCloses = 1;
  int32_t f1Help = 0;
  int32_t helpContext = 0;
  int32_t showInTaskbar = 1;      // version 2
  int32_t dragAnywhere = 0;       // version 3
  int32_t windowShape = 0;        // version 3
  int32_t alwaysOnTop = 0;        // version 4
  int32_t keepCaptionActive = 0;  // version 5
  std::string windowClassName;    // version 6
  std::vector<uint8_t> backgroundPicture;
  std::vector<uint8_t> windowIcon;
  std::vector<uint8_t> backgroundMusic;
  std::string caption;
  std::string helpFile;
};

constexpr int32_t kNewestWindowSettingsVersion = 6;

// Reads the record over the defaults. False for a version above 6 or data that end early.
bool ReadWindowSettings(const UnitRecord& record, WindowSettings* out);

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
