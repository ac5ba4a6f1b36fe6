// The window's placement and style, computed from its settings without any window.
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "main_window_caption.h"
#include "window_settings.h"

namespace {

// Checks the window settings code as plain functions and data, with no window created. Byte
// records are built by hand in SettingsRecord and read into a WindowSettings, while the style
// tests start from default settings and change a field or a number. The resulting struct is then
// compared field by field, or turned into Win32 style bits or a centred position. The last test
// goes through the numbered accessors, writing a number and reading back the meaning that was
// kept. The tests share no state: each builds its own settings, so they can run in any order.
TEST(CenteredPosition, CentresOnTheWholeScreenTruncatingTowardZero) {
  struct Case {
    int32_t screenWidth, screenHeight, x, y;
  };
  // Half of screen minus window: (1366 - 380) / 2 = 493 across and (768 - 195) / 2 = 573 / 2 = 286
  // down. On the 300x150 screen the differences are -80 and -45, giving -40 and -22; rounding down
  // would give -23.
  const Case cases[] = {
      {1024, 768, 322, 286},  {1366, 768, 493, 286},
      {1920, 1080, 770, 442}, {379, 768, 0, 286},  // -1 halved toward zero
      {300, 150, -40, -22},                        // smaller than the window in both directions
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenWidth << "x" << c.screenHeight);
    const qv::Point p = qv::CenteredPosition(c.screenWidth, c.screenHeight, 380, 195);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

// Odd border styles from 1 to 5 add the thick frame, 3 and 4 the tool window look, 5 and 6 the
// sunken edge. Styles 0 and 7 get no frame or caption bits even though the control box is on, but
// they keep the minimise box.
TEST(ComputeWindowStyle, FollowsTheBorderStyleAndTheBoxes) {
  constexpr uint32_t base = WS_CLIPCHILDREN, framed = base | WS_DLGFRAME | WS_CAPTION | WS_SYSMENU;
  struct Case {
    int32_t borderStyle;
    uint32_t style, exStyle;
  };
  // Every other setting at its default: minimise box, control box, centred, no caption text.
  const Case cases[] = {
      {0, base | WS_MINIMIZEBOX, 0},
      {1, framed | WS_THICKFRAME | WS_MINIMIZEBOX, 0},
      {2, framed | WS_MINIMIZEBOX, 0},
      {3, framed | WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
      {4, framed | WS_MINIMIZEBOX, WS_EX_TOOLWINDOW},
      {5, framed | WS_THICKFRAME | WS_MINIMIZEBOX, WS_EX_CLIENTEDGE},
      {6, framed | WS_MINIMIZEBOX, WS_EX_CLIENTEDGE},
      {7, base | WS_MINIMIZEBOX, 0},  // not a frame the kind knows
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.borderStyle);
    qv::WindowSettings s;
    // The border style goes in through the numbered setter because the table also holds 7, which
    // must be accepted and then act as no frame.
    ASSERT_TRUE(qv::SetWindowSettingNumber(&s, qv::kWindowBorderStyle, c.borderStyle));
    const qv::WindowStyle ws = qv::ComputeWindowStyle(s);
    EXPECT_EQ(ws.style, c.style);
    EXPECT_EQ(ws.exStyle, c.exStyle);
  }
}

// Each case applies one small change to default settings, whose border is the fixed one, and
// compares the whole style word, so an extra bit fails as surely as a missing one.
TEST(ComputeWindowStyle, CaptionBoxesAndStartPosition) {
  struct Case {
    const char* what;
    void (*change)(qv::WindowSettings&);
    uint32_t style;
  };
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so with this base a captioned style differs
  // from a bare one only by WS_BORDER.
  constexpr uint32_t dialog = WS_CLIPCHILDREN | WS_DLGFRAME;
  const Case cases[] = {
      {"main window", [](qv::WindowSettings& s) { s.caption = qvtest::kMainWindowCaption; },
       dialog | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX},
      {"no control box, no caption",
       [](qv::WindowSettings& s) {
         s.controlBox = false;
         s.minimizeBox = false;
       },
       dialog},
      {"no control box, a caption",
       [](qv::WindowSettings& s) {
         s.controlBox = false;
         s.minimizeBox = false;
         // Any caption text brings the caption bar back, but without the control box there is
         // still no WS_SYSMENU.
         s.caption = "x";
       },
       dialog | WS_CAPTION},
      {"maximise box",
       [](qv::WindowSettings& s) {
         s.maximizeBox = true;
         s.minimizeBox = false;
       },
       dialog | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX},
      {"starts minimised",
       [](qv::WindowSettings& s) {
         s.positionMode = qv::PositionMode::Minimised;
         s.minimizeBox = false;
       },
       dialog | WS_CAPTION | WS_SYSMENU | WS_MINIMIZE},
      {"maximised needs a thick frame",
       [](qv::WindowSettings& s) {
         // The border is still the default fixed one here, so the maximised mode leaves no trace
         // in the style; the next case changes only the border and gets WS_MAXIMIZE.
         s.positionMode = qv::PositionMode::Maximised;
         s.minimizeBox = false;
       },
       dialog | WS_CAPTION | WS_SYSMENU},
      {"starts maximised",
       [](qv::WindowSettings& s) {
         s.positionMode = qv::PositionMode::Maximised;
         s.minimizeBox = false;
         s.borderStyle = qv::BorderStyle::Resizable;
       },
       dialog | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qv::WindowSettings s;
    c.change(s);
    EXPECT_EQ(qv::ComputeWindowStyle(s).style, c.style);
  }
}

// A settings record of the given version, every number in it distinct from its default.
std::vector<uint8_t> SettingsRecord(int32_t version) {
  std::vector<uint8_t> out;
  // Writes four bytes, lowest first: 0x00123456 becomes 56 34 12 00. The cast to unsigned keeps
  // the shift well defined for negative values.
  auto number = [&out](int32_t v) {
    for (int i = 0; i < 4; ++i)
      out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
  };
  // A block is its byte count followed by the bytes without a terminator, so "ico" takes 4 + 3 = 7
  // bytes.
  auto block = [&](const std::string& bytes) {
    number(static_cast<int32_t>(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
  };
  number(version);
  // The order is the format: border style, picture mode, background colour, maximise box, minimise
  // box, control box, position mode, movable, music play mode, Enter moves focus, Esc closes, F1
  // help, help context. The expectations in the reading test follow the same order.
  for (int32_t v : {5, 3, 0x00123456, 1, 0, 0, 0, 0, 2, 1, 0, 1, 42}) number(v);
  if (version >= 2) number(0);             // ShowInTaskbar
  if (version >= 3) number(1), number(2);  // DragAnywhere, WindowShape
  if (version >= 4) number(1);             // AlwaysOnTop
  if (version >= 5) number(1);             // KeepCaptionActive
  // The class name stands between the numbers and the older blocks, so a reader that missed it
  // would take "OwnClass" for the picture.
  if (version >= 6) block("OwnClass");
  block("\xFF\xD8pic");
  block("ico");
  // An empty block is still written as a zero count; leaving it out would shift the caption and
  // help file after it.
  block("");
  block("Caption");
  block("help.hlp");
  return out;
}

TEST(ReadWindowSettings, ReadsEachVersionOverTheDefaultsAndRefusesNewerOrShortRecords) {
  for (int32_t version = 0; version <= 6; ++version) {
    SCOPED_TRACE(version);
    qv::UnitRecord record;
    record.hasSettings = true;
    record.settings = SettingsRecord(version);
    qv::WindowSettings s;
    ASSERT_TRUE(qv::ReadWindowSettings(record, &s));
    EXPECT_EQ(s.borderStyle, qv::BorderStyle::ResizableSunken);
    EXPECT_EQ(s.pictureMode, qv::PictureMode::Stretched);
    EXPECT_EQ(s.backgroundColor, 0x00123456u);
    EXPECT_TRUE(s.maximizeBox);
    EXPECT_FALSE(s.minimizeBox);
    EXPECT_FALSE(s.controlBox);
    EXPECT_EQ(s.positionMode, qv::PositionMode::Stored);
    EXPECT_FALSE(s.movable);
    EXPECT_EQ(s.musicPlayMode, qv::MusicPlayMode::Never);
    EXPECT_TRUE(s.enterMovesFocus);
    EXPECT_FALSE(s.escCloses);
    EXPECT_TRUE(s.f1Help);
    EXPECT_EQ(s.helpContext, 42);
    // A field newer than the record must keep its default: the records from version 2 on store 0
    // here, while versions 0 and 1 leave the switch on.
    EXPECT_EQ(s.showInTaskbar, version < 2);
    EXPECT_EQ(s.dragAnywhere, version >= 3);
    EXPECT_EQ(s.windowShape,
              version >= 3 ? qv::WindowShape::RoundedRectangle : qv::WindowShape::Rectangle);
    EXPECT_EQ(s.alwaysOnTop, version >= 4);
    EXPECT_EQ(s.keepCaptionActive, version >= 5);
    EXPECT_EQ(s.windowClassName, version >= 6 ? "OwnClass" : "");
    EXPECT_EQ(s.backgroundPicture, (std::vector<uint8_t>{0xFF, 0xD8, 'p', 'i', 'c'}));
    EXPECT_EQ(s.caption, "Caption");
    EXPECT_EQ(s.helpFile, "help.hlp");

    // Cut short anywhere, the record cannot be read.
    for (size_t length = 0; length < record.settings.size(); length += 5) {
      // Cuts a copy, so the full record stays whole for the next length. The first cut has length
      // 0: a record said to exist but holding no bytes is refused, unlike one marked as absent.
      qv::UnitRecord cut = record;
      cut.settings.resize(length);
      EXPECT_FALSE(qv::ReadWindowSettings(cut, &s)) << length;
    }
  }
  qv::UnitRecord newer;
  newer.hasSettings = true;
  // The body is laid out as in version 6, so the version number alone must cause the refusal.
  newer.settings = SettingsRecord(7);
  qv::WindowSettings s;
  EXPECT_FALSE(qv::ReadWindowSettings(newer, &s));

  qv::UnitRecord none;  // no settings record at all: every default
  ASSERT_TRUE(qv::ReadWindowSettings(none, &s));
  EXPECT_EQ(s.borderStyle, qv::BorderStyle::Fixed);
  EXPECT_EQ(s.pictureMode, qv::PictureMode::Tiled);
  EXPECT_EQ(s.backgroundColor, qv::kSystemButtonFace);
  EXPECT_TRUE(s.escCloses);
  EXPECT_TRUE(s.caption.empty());
}

// Numbers other than the ones a setting knows mean what the window does with them: only 1 turns
// most switches on, only 0 turns Movable and ShowInTaskbar off, an unknown mode or shape is the
// one acted on; reading back gives that meaning, and what no setting is numbered is refused.
TEST(WindowSettingNumber, TakesEachNumberAsTheWindowActsOnItAndReadsThatBack) {
  struct Case {
    int32_t property, written, readBack;
  };
  // Unknown modes fall back to 0, except the music mode, where 3 becomes 2. EscCloses is on by
  // default, so reading 0 after writing 2 or -1 shows that the write took effect. The colour keeps
  // its top byte.
  const Case cases[] = {
      {qv::kWindowEscCloses, 2, 0},
      {qv::kWindowEscCloses, -1, 0},
      {qv::kWindowEscCloses, 1, 1},
      {qv::kWindowEnterMovesFocus, 7, 0},
      {qv::kWindowMaximizeBox, 2, 0},
      {qv::kWindowControlBox, 0, 0},
      {qv::kWindowMovable, 2, 1},
      {qv::kWindowMovable, 0, 0},
      {qv::kWindowShowInTaskbar, -5, 1},
      {qv::kWindowShowInTaskbar, 0, 0},
      {qv::kWindowBorderStyle, 6, 6},
      {qv::kWindowBorderStyle, 7, 0},
      {qv::kWindowBorderStyle, -1, 0},
      {qv::kWindowPictureMode, 3, 3},
      {qv::kWindowPictureMode, 4, 0},
      {qv::kWindowPositionMode, 9, 0},
      {qv::kWindowPositionMode, 2, 2},
      {qv::kWindowMusicPlayMode, 1, 1},
      {qv::kWindowMusicPlayMode, 3, 2},
      {qv::kWindowShape, 3, 3},
      {qv::kWindowShape, 4, 0},
      {qv::kWindowHelpContext, -42, -42},
      {qv::kWindowBackgroundColor, static_cast<int32_t>(0xFF000000),
       static_cast<int32_t>(0xFF000000)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.property << " <- " << c.written);
    qv::WindowSettings s;
    ASSERT_TRUE(qv::SetWindowSettingNumber(&s, c.property, c.written));
    // None of the cases reads back 12345, so a getter that reports success without storing a value
    // fails.
    int32_t value = 12345;
    ASSERT_TRUE(qv::GetWindowSettingNumber(s, c.property, &value));
    EXPECT_EQ(value, c.readBack);
  }
  qv::WindowSettings s;
  int32_t value = 0;
  // 7 and 32 lie just outside the numbered settings; the others name texts (8, 24, 31) or byte
  // blocks (11, 13, 20), which the number accessors must refuse in both directions.
  for (int32_t property : {7, 8, 11, 13, 20, 24, 31, 32}) {
    EXPECT_FALSE(qv::GetWindowSettingNumber(s, property, &value)) << property;
    EXPECT_FALSE(qv::SetWindowSettingNumber(&s, property, 1)) << property;
  }
  // The accessors give a pointer to the field inside the struct, so a caller edits the setting in
  // place, and the pointer lives only as long as the struct.
  EXPECT_EQ(qv::WindowSettingText(&s, qv::kWindowCaption), &s.caption);
  EXPECT_EQ(qv::WindowSettingText(&s, qv::kWindowHelpFile), &s.helpFile);
  EXPECT_EQ(qv::WindowSettingText(&s, qv::kWindowClassName), &s.windowClassName);
  EXPECT_EQ(qv::WindowSettingBlock(&s, qv::kWindowBackgroundPicture), &s.backgroundPicture);
  EXPECT_EQ(qv::WindowSettingBlock(&s, qv::kWindowIcon), &s.windowIcon);
  EXPECT_EQ(qv::WindowSettingBlock(&s, qv::kWindowBackgroundMusic), &s.backgroundMusic);
  // Asking for a setting as the wrong sort gives null, so callers can tell texts from blocks by
  // trying each accessor.
  EXPECT_EQ(qv::WindowSettingText(&s, qv::kWindowIcon), nullptr);
  EXPECT_EQ(qv::WindowSettingBlock(&s, qv::kWindowCaption), nullptr);
}

}  // namespace
