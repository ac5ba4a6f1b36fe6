// The real main window under Wine: its place, frame and icon, its background, the keys it
// takes, where the focus goes, how it closes; the settings records that stop it loading; and the
// resources of the built program file.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "child_process.h"
#include "fatal_report.h"
#include "gui_test.h"
#include "main_window_caption.h"
#include "main_window_test.h"
#include "picture.h"
#include "pixels.h"
#include "runtime.h"
#include "text_codec.h"
#include "ui/window_ids.h"
#include "window_settings.h"
#include "window_unit.h"

namespace {

// Each test here starts from the window, the two units and the Gone() check that the base fixture
// provides. It drives them with real messages or key strokes, then reads the outcome back from
// Win32 itself: styles, focus, icons or screen pixels.
class TheMainWindow : public qvtest::MainWindowTest {};

TEST_F(TheMainWindow, StandsCentredAtItsFixedOuterSizeWithADialogFrame) {
  ASSERT_EQ(qv::Runtime::Get().header(), &ProgramHeaderRecord);  // the program's own definition
  wchar_t caption[64] = {};
  GetWindowTextW(window_, caption, 64);
  EXPECT_STREQ(caption, qvtest::kMainWindowCaptionW);
  RECT r;
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.right - r.left, 380);
  EXPECT_EQ(r.bottom - r.top, 195);
  // The expected place is worked out from the live screen size, so the test holds at any
  // resolution.
  const qv::Point centre =
      qv::CenteredPosition(GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), 380, 195);
  EXPECT_EQ(r.left, centre.x);
  EXPECT_EQ(r.top, centre.y);
  // Fixed numbers keep CenteredPosition itself honest at one known size: (1024 - 380) / 2 = 322,
  // and (768 - 195) / 2 = 286.5, cut down to 286.
  if (GetSystemMetrics(SM_CXSCREEN) == 1024 && GetSystemMetrics(SM_CYSCREEN) == 768) {
    EXPECT_EQ(r.left, 322);
    EXPECT_EQ(r.top, 286);
  }
  const LONG style = GetWindowLongW(window_, GWL_STYLE);
  // WS_CAPTION is made of two bits, so the masked style is compared with the whole mask; a test
  // for non-zero would pass with only a border.
  const LONG wanted = WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_VISIBLE;
  EXPECT_EQ(style & wanted, wanted);
  EXPECT_EQ(style & (WS_THICKFRAME | WS_MAXIMIZEBOX | WS_POPUP | WS_CHILD), 0);
  EXPECT_EQ(GetWindowLongW(window_, GWL_EXSTYLE) &
                (WS_EX_TOOLWINDOW | WS_EX_CLIENTEDGE | WS_EX_TOPMOST | WS_EX_APPWINDOW),
            0);
  EXPECT_EQ(GetWindow(window_, GW_OWNER), nullptr);
  EXPECT_EQ(GetActiveWindow(), window_);
  // Dragging the frame sizes nothing: there is no sizing border to hit.
  const LRESULT edge =
      SendMessageW(window_, WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, (r.top + r.bottom) / 2));
  // GetWindowRect's right side is exclusive, so the point hit is the window's last pixel column,
  // halfway down, where a sizing frame would answer HTRIGHT.
  EXPECT_NE(edge, HTRIGHT);
}

// The icon's pixels as the file holds them: BGRA rows, bottom-up, after the 40-byte header.
std::vector<uint8_t> IconFilePixels() {
  std::vector<uint8_t> ico = qvtest::ReadFileBytes(ASSETS_DIR L"/quorvel.ico");
  // 4286 is 22 bytes of directory, a 40-byte header, 32 * 32 * 4 = 4096 bytes of colour and a
  // 128-byte mask. Any other size returns nothing, and the caller's size assertion then stops the
  // test.
  if (ico.size() != 4286) return {};
  return std::vector<uint8_t>(ico.begin() + 22 + 40, ico.begin() + 22 + 40 + 4096);
}

// Reads an icon's colour bitmap in the layout of IconFilePixels, so that the two compare byte for
// byte. With no icon the result is empty and `width` keeps the caller's value.
std::vector<uint8_t> IconPixels(HICON icon, int* width) {
  ICONINFO info{};
  if (!icon || !GetIconInfo(icon, &info)) return {};
  // GetIconInfo makes two new bitmaps that the caller must delete, so the mask gets an owner too
  // although its pixels are not read.
  qv::OwnedBitmap color(info.hbmColor), mask(info.hbmMask);
  BITMAP bm{};
  GetObjectW(color.get(), sizeof bm, &bm);
  *width = bm.bmWidth;
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  bi.bmiHeader.biWidth = bm.bmWidth;
  bi.bmiHeader.biHeight = bm.bmHeight;  // bottom-up, as in the file
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 32;
  bi.bmiHeader.biCompression = BI_RGB;
  // At 4 bytes a pixel the rows need no padding: 32 * 32 * 4 gives the same 4096 bytes as the
  // file.
  std::vector<uint8_t> pixels(static_cast<size_t>(bm.bmWidth) * bm.bmHeight * 4);
  qv::WindowDC screen(nullptr);
  GetDIBits(screen.get(), color.get(), 0, bm.bmHeight, pixels.data(), &bi, DIB_RGB_COLORS);
  return pixels;
}

TEST_F(TheMainWindow, BothIconsAreTheWindowIconsImageAtItsOwnSize) {
  const std::vector<uint8_t> file = IconFilePixels();
  ASSERT_EQ(file.size(), 4096u);
  for (WPARAM which : {ICON_BIG, ICON_SMALL}) {
    SCOPED_TRACE(which);
    int width = 0;
    HICON icon = reinterpret_cast<HICON>(SendMessageW(window_, WM_GETICON, which, 0));
    EXPECT_EQ(IconPixels(icon, &width), file);
    // The small icon is 32 wide as well, so it is the same image and not a copy scaled to the
    // small icon size.
    EXPECT_EQ(width, 32);
  }
}

// Client points where no unit stands.
bool AwayFromUnits(int x, int y) {
  const RECT units[] = {{10, 16, 106, 32},
                        {10, 40, 274, 104},
                        {280, 40, 345, 104},
                        {24, 120, 256, 144},
                        {200, 120, 432, 144}};
  // Each rectangle grows by two pixels on every side: the first one rules out x from 8 to 107 and
  // y from 14 to 33.
  for (const RECT& u : units)
    if (x >= u.left - 2 && x < u.right + 2 && y >= u.top - 2 && y < u.bottom + 2) return false;
  return true;
}

TEST_F(TheMainWindow, TheClientAreaShowsThePicturesTopLeftPartAndNoButtonFace) {
  qv::DecodedPicture picture;
  ASSERT_TRUE(qv::DecodePicture(qvtest::ReadFileBytes(ASSETS_DIR L"/background.jpg"), &picture));
  ASSERT_EQ(picture.width, 463);
  ASSERT_EQ(picture.height, 236);
  const qvtest::ClientPixels client = qvtest::CaptureClient(window_);
  // PicturePixel checks no bounds. A client area smaller than 380 x 195 lies inside the 463 x 236
  // picture, so each point sampled below has a picture pixel.
  ASSERT_LT(client.width, 380);
  ASSERT_LT(client.height, 195);
  int compared = 0, differing = 0;
  // Every third pixel in both directions is sampled; mismatches are counted, so a wrong background
  // gives one failure and not thousands.
  for (int y = 0; y < client.height; y += 3) {
    for (int x = 0; x < client.width; x += 3) {
      if (!AwayFromUnits(x, y)) continue;
      ++compared;
      if (client.at(x, y) != qvtest::PicturePixel(picture, x, y)) ++differing;
    }
  }
  // Without a minimum the test would also pass when no point at all was compared.
  EXPECT_GT(compared, 2000);
  EXPECT_EQ(differing, 0);
  // The grid may step over the last row and column, so two opposite corners are checked by
  // themselves.
  EXPECT_EQ(client.at(0, 0), qvtest::PicturePixel(picture, 0, 0));
  EXPECT_EQ(client.at(client.width - 1, client.height - 1),
            qvtest::PicturePixel(picture, client.width - 1, client.height - 1));
}

TEST_F(TheMainWindow, RepaintsDecodeThePictureNoMoreAndCopyOnlyTheOneTile) {
  const long decoded = qv::DecodedPictureCount();
  // The picture must have been decoded by now, or the equality at the end would hold for a picture
  // that was never drawn.
  ASSERT_GT(decoded, 0);
  for (int i = 0; i < 5; ++i) {
    const long before = qv::BackgroundTilesCopied();
    // A strip of 10 x 2 pixels below the units, one pixel further right each round. The picture
    // covers the client area as a single tile, so each strip costs one copy.
    const RECT small{100 + i, 150, 110 + i, 152};
    // RDW_UPDATENOW has the paint done before the call returns, so the counter can be read on the
    // next line.
    RedrawWindow(window_, &small, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(qv::BackgroundTilesCopied() - before, 1);
  }
  RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  EXPECT_EQ(qv::DecodedPictureCount(), decoded);
}

// Runs once for each unit id, since the key arrives at whichever unit has the focus.
class EscCloses : public TheMainWindow, public ::testing::WithParamInterface<UnitId> {};

TEST_P(EscCloses, FromEitherUnitButShiftEscClosesNothing) {
  HWND unit = qvtest::UnitHandle(GetParam());
  SetFocus(unit);
  ASSERT_EQ(GetFocus(), unit);
  // Shift stays down around the whole Esc press and must be released again, or the plain Esc
  // further down would count as shifted too.
  qvtest::KeyDown(VK_SHIFT);
  qvtest::PressKey(VK_ESCAPE);
  qvtest::KeyUp(VK_SHIFT);
  EXPECT_TRUE(IsWindow(window_));
  EXPECT_EQ(GetFocus(), unit);
  // The same window then closes on a plain Esc, which shows that Shift was what held it open.
  qvtest::PressKey(VK_ESCAPE);
  EXPECT_TRUE(Gone());
}

INSTANTIATE_TEST_SUITE_P(Units, EscCloses, ::testing::Values(BirthYearEdit, CalculateButton));

TEST_F(TheMainWindow, AltF4ClosesAtOnce) {
  // Sent in one go: the helpers would settle on a window that is gone half-way.
  qvtest::SendKeyStrokes({{VK_MENU, false, false},
                          {VK_F4, false, false},
                          {VK_F4, true, false},
                          {VK_MENU, true, false}});
  // The strokes are only queued by now; the window closes while this wait handles messages.
  qvtest::PumpUntil([this] { return Gone(); }, 2000);
  EXPECT_TRUE(Gone());
}

TEST_F(TheMainWindow, CloseInTheSystemMenuClosesAtOnce) {
  // Posted and not sent, so the command waits in the queue until messages are pumped, as a choice
  // from the menu would.
  PostMessageW(window_, WM_SYSCOMMAND, SC_CLOSE, 0);
  qvtest::PumpUntil([this] { return Gone(); }, 2000);
  EXPECT_TRUE(Gone());
}

// With two stops in the cycle, forward and backward lead to the same unit, so each direction is
// pressed twice to cover the wrap as well.
TEST_F(TheMainWindow, TabAndShiftTabAlternateBetweenTheBoxAndTheButton) {
  ASSERT_EQ(GetFocus(), Edit());
  qvtest::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), Button());
  qvtest::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), Edit());
  // Held across both presses below and released only at the end.
  qvtest::KeyDown(VK_SHIFT);
  qvtest::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), Button());
  qvtest::PressKey(VK_TAB);
  EXPECT_EQ(GetFocus(), Edit());
  qvtest::KeyUp(VK_SHIFT);
}

TEST_F(TheMainWindow, TheFocusComesBackAfterAnotherWindowAndAfterMinimising) {
  // Moved by Windows, as a click would, not by the window's own keys.
  SetFocus(Button());
  ASSERT_EQ(GetFocus(), Button());

  HWND other = CreateWindowExW(0, L"EDIT", L"other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200,
                               100, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  ASSERT_TRUE(other);
  // SetForegroundWindow works across the whole desktop and SetActiveWindow within this thread;
  // both are called so that the activation really moves.
  SetForegroundWindow(other);
  SetActiveWindow(other);
  qvtest::Settle(window_);
  // The return proves something only if the activation and the focus have left first.
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_NE(GetFocus(), Button());
  SetForegroundWindow(window_);
  SetActiveWindow(window_);
  qvtest::Settle(window_);
  // The window opens with the focus on the box, so finding it on the button shows that the place
  // was remembered and not reset.
  EXPECT_EQ(GetFocus(), Button());
  // Gone before the next part, so that minimising cannot hand the activation to it.
  DestroyWindow(other);
  qvtest::Settle(window_);

  SetFocus(Edit());
  SendMessageW(window_, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  qvtest::Settle(window_);
  EXPECT_TRUE(IsIconic(window_));
  SendMessageW(window_, WM_SYSCOMMAND, SC_RESTORE, 0);
  qvtest::Settle(window_);
  EXPECT_FALSE(IsIconic(window_));
  EXPECT_EQ(GetFocus(), Edit());
  RECT r;
  // Read only after the restore, because a minimised window reports a different rectangle.
  GetWindowRect(window_, &r);
  EXPECT_EQ(r.right - r.left, 380);
  EXPECT_EQ(r.bottom - r.top, 195);
}

// --- settings records that cannot be read, in a program of their own -------------------------

class UnreadableSettings : public ::testing::TestWithParam<const char*> {};

// The unreadable record ends the program, so each case runs in a child process, with the parameter
// as its argument.
TEST_P(UnreadableSettings, EndTheProgramWithTheStartWindowReport) {
  qvtest::Started s = qvtest::Start(L"" WINDOW_FIXTURE_EXE L" " + qv::WideFromGbk(GetParam()));
  ASSERT_TRUE(s.process);
  ASSERT_TRUE(qvtest::FindProcessWindow(s.pid, qv::WideFromGbk("错误")));
  EXPECT_FALSE(qvtest::FindProcessWindow(s.pid, qvtest::kMainWindowCaptionW, 0));
  // The first character picks the window id: '7' gives 0x52010201, anything else 0x52010202. The
  // report shows it in decimal, so the first case expects 1375797761.
  const std::string window = std::to_string(GetParam()[0] == '7' ? 0x52010201u : 0x52010202u);
  EXPECT_TRUE(qvtest::IsFatalEnd(qvtest::AwaitFatalEnd(s),
                                 qvtest::FatalReportLines("载入启动窗口失败", window + ", 0",
                                                          qvtest::WindowTagLines("", ""))));
}

// A further record would need its own branch in the choice of the window id above.
INSTANTIATE_TEST_SUITE_P(Records, UnreadableSettings, ::testing::Values("7", "cut-short"));

// --- the program file's resources ------------------------------------------------------------

class ProgramFile : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Mapped as data, the program file can be read for its resources without any of its code
    // running. On failure the handle stays null, and each test must assert it first: a null module
    // would mean the test program's own resources.
    module_ = LoadLibraryExW(QUORVEL_EXE, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  }
  static void TearDownTestSuite() {
    if (module_) FreeLibrary(module_);
  }
  // Copies the bytes out, since the locked pointer is valid only while the module stays loaded. A
  // resource that is not found gives an empty vector.
  static std::vector<uint8_t> Resource(const wchar_t* type, const wchar_t* name, WORD language) {
    HRSRC found = FindResourceExW(module_, type, name, language);
    if (!found) return {};
    HGLOBAL loaded = LoadResource(module_, found);
    const uint8_t* data = static_cast<const uint8_t*>(LockResource(loaded));
    return std::vector<uint8_t>(data, data + SizeofResource(module_, found));
  }
  static HMODULE module_;
};
HMODULE ProgramFile::module_ = nullptr;

constexpr WORD kNeutral = MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL);

// `out` carries the address of the caller's string. Returning FALSE ends the enumeration at the
// first name; a numbered resource has no text to copy and is noted as "#".
BOOL CALLBACK FirstName(HMODULE, LPCWSTR, LPWSTR name, LONG_PTR out) {
  *reinterpret_cast<std::wstring*>(out) = IS_INTRESOURCE(name) ? L"#" : name;
  return FALSE;
}

TEST_F(ProgramFile, HoldsTheIconGroupDefaultIconWhoseOneImageIsIconThreeFromTheIcoFile) {
  ASSERT_TRUE(module_);
  std::wstring first;
  // The first icon group is the one Windows shows for a program file. The result is ignored
  // because a callback that stops early makes the call report failure.
  EnumResourceNamesW(module_, RT_GROUP_ICON, FirstName, reinterpret_cast<LONG_PTR>(&first));
  EXPECT_EQ(first, L"DEFAULT_ICON");
  const std::vector<uint8_t> group = Resource(RT_GROUP_ICON, L"DEFAULT_ICON", kNeutral);
  // Header (0, 1, one entry); entry 32 x 32, 0 colours, 1 plane, 32 bpp, 4264 bytes, id 3.
  const std::vector<uint8_t> expected = {0, 0, 1,  0, 1,    0,    32, 32, 0, 0,
                                         1, 0, 32, 0, 0xA8, 0x10, 0,  0,  3, 0};
  // The size is stored low byte first: 0xA8, 0x10, 0, 0 is 0x10A8, or 4264.
  EXPECT_EQ(group, expected);
  const std::vector<uint8_t> ico = qvtest::ReadFileBytes(ASSETS_DIR L"/quorvel.ico");
  ASSERT_EQ(ico.size(), 4286u);
  // The resource leaves out the file's 22 directory bytes: 4286 - 22 = 4264, the size named in the
  // group entry.
  EXPECT_EQ(Resource(RT_ICON, MAKEINTRESOURCEW(3), kNeutral),
            std::vector<uint8_t>(ico.begin() + 22, ico.end()));
}

std::wstring VersionString(const std::vector<uint8_t>& info, const wchar_t* name) {
  wchar_t* value = nullptr;
  UINT length = 0;
  // The block's name is the language 0x0804 followed by the code page 0x04B0, which is 1200; the
  // Translation entry must hold the same pair.
  const std::wstring path = std::wstring(L"\\StringFileInfo\\080404B0\\") + name;
  if (!VerQueryValueW(info.data(), path.c_str(), reinterpret_cast<void**>(&value), &length))
    return L"(none)";
  return std::wstring(value, length && value[length - 1] == 0 ? length - 1 : length);
}

TEST_F(ProgramFile, CarriesItsVersionInformationInChinese) {
  ASSERT_TRUE(module_);
  EXPECT_FALSE(Resource(RT_VERSION, MAKEINTRESOURCEW(1),
                        MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED))
                   .empty());
  const DWORD size = GetFileVersionInfoSizeW(QUORVEL_EXE, nullptr);
  ASSERT_GT(size, 0u);
  std::vector<uint8_t> info(size);
  ASSERT_TRUE(GetFileVersionInfoW(QUORVEL_EXE, 0, size, info.data()));
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
  // Each half packs two numbers: 0x00010000 is 1 and 0, and with a zero lower half the version
  // reads 1.0.0.0.
  EXPECT_EQ(fixed->dwFileVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwFileVersionLS, 0u);
  EXPECT_EQ(fixed->dwProductVersionMS, 0x00010000u);
  EXPECT_EQ(fixed->dwProductVersionLS, 0u);
  EXPECT_EQ(fixed->dwFileFlagsMask, 0u);
  EXPECT_EQ(fixed->dwFileFlags, 0u);
  EXPECT_EQ(fixed->dwFileOS, static_cast<DWORD>(VOS__WINDOWS32));
  EXPECT_EQ(fixed->dwFileType, static_cast<DWORD>(VFT_APP));
  EXPECT_EQ(fixed->dwFileSubtype, 0u);
  EXPECT_EQ(fixed->dwFileDateMS | fixed->dwFileDateLS, 0u);
  EXPECT_EQ(VersionString(info, L"FileVersion"), L"1.0.0.0");
  EXPECT_EQ(VersionString(info, L"FileDescription"), L"Quorvel\xFF0C\x5C0F\x5DE7\x4F7F\x7528");
  EXPECT_EQ(VersionString(info, L"ProductName"), L"Quorvel");
  EXPECT_EQ(VersionString(info, L"ProductVersion"), L"1.0.0.0");
  WORD* translation = nullptr;
  ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                             reinterpret_cast<void**>(&translation), &length));
  // Four bytes are one pair of language and code page; the length is asserted before both words
  // are read.
  ASSERT_EQ(length, 4u);
  EXPECT_EQ(translation[0], 0x0804);
  EXPECT_EQ(translation[1], 1200);
  // The four strings stand in this order in the table.
  const std::vector<uint8_t> raw = Resource(RT_VERSION, MAKEINTRESOURCEW(1),
                                            MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
  // The length is passed on, so the zeros between the entries stay in the text and do not end it.
  const std::wstring text(reinterpret_cast<const wchar_t*>(raw.data()), raw.size() / 2);
  size_t at = 0;
  for (const wchar_t* key :
       {L"FileVersion", L"FileDescription", L"ProductName", L"ProductVersion"}) {
    // Each search starts where the previous key was found, so a key that stands too early is
    // missed and fails the test.
    const size_t found = text.find(key, at);
    ASSERT_NE(found, std::wstring::npos) << key;
    at = found;
  }
}

TEST_F(ProgramFile, CarriesTheManifestThatAsksForCommonControlsSixOnly) {
  ASSERT_TRUE(module_);
  // Type 24 is RT_MANIFEST, and id 1 is where Windows looks for a program's own manifest.
  const std::vector<uint8_t> manifest =
      Resource(MAKEINTRESOURCEW(24), MAKEINTRESOURCEW(1), kNeutral);
  EXPECT_EQ(manifest, qvtest::ReadFileBytes(MANIFEST_FILE));
  const std::string xml(manifest.begin(), manifest.end());
  // Searching backwards from position 0 can match only at the very start, so this is a test for
  // the prefix.
  EXPECT_EQ(xml.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>", 0), 0u);
  for (const char* part :
       {"manifestVersion=\"1.0\"", "type=\"win32\"", "version=\"5.2.0.0\"",
        "processorArchitecture=\"x86\"", "name=\"Microsoft.Windows.Common-Controls\"",
        "version=\"6.0.0.0\"", "publicKeyToken=\"6595b64144ccf1df\"", "language=\"*\""})
    EXPECT_NE(xml.find(part), std::string::npos) << part;
  for (const char* absent : {"trustInfo", "requestedExecutionLevel", "dpiAware", "compatibility"})
    EXPECT_EQ(xml.find(absent), std::string::npos) << absent;
  size_t dependencies = 0;
  // The search resumes one character after each match, so it moves on and ends at npos.
  for (size_t at = 0; (at = xml.find("<dependency>", at)) != std::string::npos; ++at)
    ++dependencies;
  EXPECT_EQ(dependencies, 1u);
}

}  // namespace
