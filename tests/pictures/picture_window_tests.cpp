// PNG and BMP files as a window's BackgroundPicture, read back from the screen: each test
// picture (make_test_pictures.py) is 24 x 16 pixels in four quadrants of known colours, drawn
// once at the top-left corner of a window whose background colour is magenta.
#include <windows.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "definition_window_test.h"
#include "gui_test.h"
#include "pixels.h"
#include "runtime.h"
#include "window_unit.h"

extern const unsigned char PictureTestTemplateData[];
extern const uint32_t PictureTestTemplateSize;

namespace {

constexpr COLORREF kFill = RGB(0xFF, 0x00, 0xFF);  // the windows' BackgroundColor
constexpr int kWidth = 24, kHeight = 16;

// The colours of make_test_pictures.py.
constexpr COLORREF kRed = RGB(200, 32, 16), kGreen = RGB(16, 176, 48), kBlue = RGB(32, 64, 224),
                   kYellow = RGB(240, 224, 16);
constexpr COLORREF kGrey[] = {RGB(0x20, 0x20, 0x20), RGB(0x60, 0x60, 0x60), RGB(0xA0, 0xA0, 0xA0),
                              RGB(0xE0, 0xE0, 0xE0)};
// Blue at alpha 128 over magenta: (c * 128 + 255-or-0 * 127) / 255, rounded.
constexpr COLORREF kBlueHalfOverFill = RGB(143, 32, 239);

class PictureWindow : public qvtest::DefinitionWindowTest {
 protected:
  static void SetUpTestSuite() {
    StartFrom(nullptr, PictureTestTemplateData, PictureTestTemplateSize);
  }

  // What the screen shows of the loaded window's client area.
  qvtest::ClientPixels Show(WindowId id) {
    hwnd_ = Load(id);
    EXPECT_TRUE(hwnd_);
    if (!hwnd_) return {};
    return qvtest::CaptureClient(hwnd_);
  }

  HWND hwnd_ = nullptr;
};

struct ShownCase {
  const char* name;
  WindowId window;
  COLORREF quadrants[4];  // top-left, top-right, bottom-left, bottom-right as shown
};

class ShownPicture : public PictureWindow, public ::testing::WithParamInterface<ShownCase> {};

TEST_P(ShownPicture, ShowsEachQuadrantInItsColourAndTheBackgroundColourAround) {
  const ShownCase& c = GetParam();
  const qvtest::ClientPixels shown = Show(c.window);
  ASSERT_GT(shown.width, kWidth);
  ASSERT_GT(shown.height, kHeight);
  // Every pixel of each quadrant, so that a row or a column out of place is seen, and the
  // edges where the picture ends.
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const int q = (x >= kWidth / 2 ? 1 : 0) + (y >= kHeight / 2 ? 2 : 0);
      ASSERT_TRUE(qvtest::Near(shown.at(x, y), c.quadrants[q], 1))
          << std::hex << "at " << std::dec << x << "," << y << ": 0x" << std::hex << shown.at(x, y)
          << ", not 0x" << c.quadrants[q];
    }
  for (int y = 0; y <= kHeight; ++y) EXPECT_EQ(shown.at(kWidth, y), kFill) << y;
  for (int x = 0; x <= kWidth; ++x) EXPECT_EQ(shown.at(x, kHeight), kFill) << x;
  EXPECT_EQ(shown.at(shown.width - 1, shown.height - 1), kFill);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ShownPicture,
    ::testing::Values(
        ShownCase{"PngRgb24", 0x52020101, {kRed, kGreen, kBlue, kYellow}},
        // Alpha is laid over the window's background colour: 0 shows the colour itself.
        ShownCase{"PngRgba32", 0x52020102, {kRed, kFill, kBlueHalfOverFill, kYellow}},
        ShownCase{"PngPalette2BitsWithTransparentEntry", 0x52020103, {kRed, kFill, kBlue, kYellow}},
        ShownCase{"PngGrey8", 0x52020104, {kGrey[0], kGrey[1], kGrey[2], kGrey[3]}},
        ShownCase{"PngGreyAlpha16", 0x52020105, {kGrey[0], kGrey[1], kGrey[2], kFill}},
        ShownCase{"Bmp24BottomUp", 0x52020106, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"Bmp24TopDown", 0x52020107, {kRed, kGreen, kBlue, kYellow}},
        // The fourth byte of a 32-bit BI_RGB pixel is no alpha.
        ShownCase{"Bmp32BottomUp", 0x52020108, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"Bmp32TopDown", 0x52020109, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"Bmp8WithFourColours", 0x5202010A, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"Bmp4", 0x5202010B, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"Bmp1TopDown", 0x5202010C, {kRed, kBlue, kBlue, kRed}},
        ShownCase{"Bmp16BitFields565",
                  0x5202010D,
                  {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)}},
        ShownCase{"Bmp16Default555",
                  0x5202010E,
                  {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(255, 255, 0)}},
        ShownCase{"BmpCoreHeader8", 0x5202010F, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"BmpV5HeaderRedInLowByte", 0x52020110, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"BmpRunLength8", 0x52020111, {kRed, kGreen, kBlue, kYellow}},
        ShownCase{"BmpRunLength4", 0x52020112, {kRed, kGreen, kBlue, kYellow}}),
    [](const ::testing::TestParamInfo<ShownCase>& info) { return std::string(info.param.name); });

struct NoPictureCase {
  const char* name;
  WindowId window;
};

class NoPicture : public PictureWindow, public ::testing::WithParamInterface<NoPictureCase> {};

TEST_P(NoPicture, LeavesTheWholeClientAreaInTheBackgroundColour) {
  const qvtest::ClientPixels shown = Show(GetParam().window);
  ASSERT_FALSE(shown.pixels.empty());
  EXPECT_EQ(std::count(shown.pixels.begin(), shown.pixels.end(), kFill),
            static_cast<long>(shown.pixels.size()));
}

INSTANTIATE_TEST_SUITE_P(Files, NoPicture,
                         ::testing::Values(NoPictureCase{"PngCutShort", 0x52020113},
                                           NoPictureCase{"BmpCutShort", 0x52020114},
                                           NoPictureCase{"GifRecognisedNotDrawn", 0x52020115},
                                           NoPictureCase{"PcxRecognisedNotDrawn", 0x52020116}),
                         [](const ::testing::TestParamInfo<NoPictureCase>& info) {
                           return std::string(info.param.name);
                         });

// A transparent picture is laid over the background colour once, for all paints: a new colour
// written to the running window lays it afresh.
TEST_F(PictureWindow, ANewBackgroundColourShowsThroughATransparentPicture) {
  constexpr WindowId kRgba = 0x52020102;
  ASSERT_FALSE(Show(kRgba).pixels.empty());
  constexpr COLORREF kNewFill = RGB(0, 96, 0);
  SetUnitProperty(kRgba, 0, 10 /* BackgroundColor */, WholeValue, kNewFill, 0);
  qvtest::Settle(hwnd_);
  const qvtest::ClientPixels shown = qvtest::CaptureClient(hwnd_);
  auto half = [](BYTE c, BYTE f) { return static_cast<BYTE>((c * 128 + f * 127 + 127) / 255); };
  const COLORREF blueHalfOverNewFill =
      RGB(half(GetRValue(kBlue), GetRValue(kNewFill)), half(GetGValue(kBlue), GetGValue(kNewFill)),
          half(GetBValue(kBlue), GetBValue(kNewFill)));
  EXPECT_EQ(shown.at(1, 1), kRed);
  EXPECT_EQ(shown.at(kWidth - 2, 1), kNewFill) << "the transparent quadrant";
  EXPECT_TRUE(qvtest::Near(shown.at(1, kHeight - 2), blueHalfOverNewFill, 1))
      << std::hex << shown.at(1, kHeight - 2);
  EXPECT_EQ(shown.at(kWidth + 4, 4), kNewFill) << "beside the picture";
}

// The push button centres its bitmap, which the platform has already laid onto the button face.
TEST_F(PictureWindow, AButtonLaysATransparentPictureOverTheButtonFace) {
  Show(0x52020117);
  HWND button = FindWindowExW(hwnd_, nullptr, L"BUTTON", nullptr);
  ASSERT_TRUE(button);
  ASSERT_TRUE(SendMessageW(button, BM_GETIMAGE, IMAGE_BITMAP, 0));
  const qvtest::ClientPixels face = qvtest::CaptureClient(button);
  const COLORREF under = GetSysColor(COLOR_BTNFACE);
  auto half = [&](BYTE c, BYTE f) { return static_cast<BYTE>((c * 128 + f * 127 + 127) / 255); };
  const COLORREF quadrants[4] = {
      kRed, under,
      RGB(half(GetRValue(kBlue), GetRValue(under)), half(GetGValue(kBlue), GetGValue(under)),
          half(GetBValue(kBlue), GetBValue(under))),
      kYellow};
  // The inside of each quadrant, at the centred place or one pixel off it (the system's rounding
  // of the centre and a pushed look are its own).
  auto matchesAt = [&](int left, int top) {
    for (int q = 0; q < 4; ++q)
      for (int y = 1; y < kHeight / 2 - 1; ++y)
        for (int x = 1; x < kWidth / 2 - 1; ++x) {
          const int fx = left + (q % 2) * kWidth / 2 + x, fy = top + (q / 2) * kHeight / 2 + y;
          if (!qvtest::Near(face.at(fx, fy), quadrants[q], 2)) return false;
        }
    return true;
  };
  const int left = (face.width - kWidth) / 2, top = (face.height - kHeight) / 2;
  bool shown = false;
  for (int dy = -1; dy <= 1 && !shown; ++dy)
    for (int dx = -1; dx <= 1 && !shown; ++dx) shown = matchesAt(left + dx, top + dy);
  EXPECT_TRUE(shown) << "centre pixel 0x" << std::hex << face.at(face.width / 2, face.height / 2);
}

}  // namespace
