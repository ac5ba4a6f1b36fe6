// The least that shows Quorvel's window: plain Win32, the same six windows, the same JPEG
// decoded by libjpeg and blitted; no window definition and no platform layer. The benchmarks
// measure Quorvel against it.
//   baseline startup      prints the time from process creation to the end of the first paint
//   baseline keys N       prints the median microseconds of N key cycles
#include <windows.h>
#include <shellapi.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <jpeglib.h>
}

#include "bench_common.h"
#include "main_window_caption.h"

namespace {

// The first-paint hook tells the main window from its child controls by this class name.
const wchar_t* const kClass = L"BaselineWindow";
HBITMAP g_background = nullptr;
HBRUSH g_editBrush = nullptr;
HWND g_edit = nullptr, g_real = nullptr, g_nominal = nullptr, g_clock = nullptr;

std::vector<unsigned char> Resource(int id) {
  HRSRC r = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));  // RT_RCDATA
  const unsigned char* p =
      static_cast<const unsigned char*>(LockResource(LoadResource(nullptr, r)));
  return std::vector<unsigned char>(p, p + SizeofResource(nullptr, r));
}

// Decodes a JPEG held in memory into a bitmap that suits the screen, by way of a 24-bit pixel
// buffer. The caller owns the handle.
HBITMAP DecodeToBitmap(const std::vector<unsigned char>& file) {
  jpeg_decompress_struct info;
  jpeg_error_mgr errors;
  // The error manager must be in place before the decompressor is created, as creation can already
  // report through it. The standard one ends the process on a fatal error.
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&info, TRUE);
  // This belongs between the two calls: reading the header sets the default output format, and
  // starting the decompression fixes it.
  info.out_color_space = JCS_RGB;
  jpeg_start_decompress(&info);
  const int w = static_cast<int>(info.output_width), h = static_cast<int>(info.output_height);
  // DIB rows are padded to four bytes: 65 pixels take 195 bytes, and (195 + 3) & ~3 makes 196.
  const int stride = (w * 3 + 3) & ~3;
  std::vector<unsigned char> pixels(static_cast<size_t>(stride) * h);
  std::vector<unsigned char> line(static_cast<size_t>(w) * 3);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = line.data();
    // Taken before the read, because jpeg_read_scanlines advances output_scanline.
    int y = static_cast<int>(info.output_scanline);
    jpeg_read_scanlines(&info, &row, 1);
    for (int x = 0; x < w; ++x) {
      // libjpeg delivers red, green, blue and a 24-bit DIB stores blue, green, red, so the outer
      // two change places.
      pixels[y * stride + x * 3] = line[x * 3 + 2];
      pixels[y * stride + x * 3 + 1] = line[x * 3 + 1];
      pixels[y * stride + x * 3 + 2] = line[x * 3];
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  BITMAPINFO bi{};
  bi.bmiHeader.biSize = sizeof bi.bmiHeader;
  bi.bmiHeader.biWidth = w;
  // A negative height marks the rows as top-down, the order they were decoded in; a positive one
  // would turn the picture upside down.
  bi.bmiHeader.biHeight = -h;
  bi.bmiHeader.biPlanes = 1;
  bi.bmiHeader.biBitCount = 24;
  HDC screen = GetDC(nullptr);
  // CBM_INIT copies the pixels into the bitmap, so the buffer may go when the function returns.
  HBITMAP b = CreateDIBitmap(screen, &bi.bmiHeader, CBM_INIT, pixels.data(), &bi, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return b;
}

// The labels stand over the photograph with no background of their own, so a new text needs the
// picture beneath painted again: the least that keeps the window right is to invalidate that
// area of the window, children included, and let the loop paint it.
void SetLabel(HWND label, const std::wstring& text) {
  SetWindowTextW(label, text.c_str());
  RECT r;
  GetWindowRect(label, &r);
  HWND parent = GetParent(label);
  MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&r), 2);
  RedrawWindow(parent, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

// Only a text of exactly four characters gives ages: "1990" in 2026 shows 36 and 37. A text that
// does not begin with a number counts as year 0, and a future year gives a negative real age.
void ShowAges() {
  wchar_t text[16];
  int n = GetWindowTextW(g_edit, text, 16);
  if (n == 4) {
    int born = _wtoi(text);
    SYSTEMTIME now;
    GetLocalTime(&now);
    std::wstring real = L"实岁： " + std::to_wstring(now.wYear - born);
    std::wstring nominal = L"虚岁： " + std::to_wstring(now.wYear - born + 1);
    SetLabel(g_real, real);
    SetLabel(g_nominal, nominal);
  } else {
    SetLabel(g_real, L"");
    SetLabel(g_nominal, L"");
  }
}

LRESULT CALLBACK WindowProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(h, &ps);
      HDC mem = CreateCompatibleDC(dc);
      HGDIOBJ old = SelectObject(mem, g_background);
      BitBlt(dc, 0, 0, 463, 236, mem, 0, 0, SRCCOPY);
      // A bitmap can be selected into only one DC at a time, so the picture is taken out again
      // before the temporary DC goes; the next paint needs it.
      SelectObject(mem, old);
      DeleteDC(mem);
      EndPaint(h, &ps);
      return 0;
    }
    // The asking control comes in lParam: black for the clock, red for the ages. Transparent mode
    // and the hollow brush let the photograph show through.
    case WM_CTLCOLORSTATIC:
      SetBkMode(reinterpret_cast<HDC>(w), TRANSPARENT);
      SetTextColor(reinterpret_cast<HDC>(w),
                   reinterpret_cast<HWND>(l) == g_clock ? RGB(0, 0, 0) : RGB(255, 0, 0));
      return reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    // The background colour fills behind the characters and the brush fills the rest of the box,
    // so the two must stay the same blue.
    case WM_CTLCOLOREDIT:
      SetTextColor(reinterpret_cast<HDC>(w), RGB(255, 255, 255));
      SetBkColor(reinterpret_cast<HDC>(w), RGB(0, 136, 255));
      return reinterpret_cast<LRESULT>(g_editBrush);
    case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcW(h, m, w, l);
}

WNDPROC g_editProc = nullptr;
// The edit control handles the message first. When a key is released, the character from its press
// is already in the text, so ShowAges reads the new value.
LRESULT CALLBACK EditProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  LRESULT r = CallWindowProcW(g_editProc, h, m, w, l);
  if (m == WM_KEYUP) ShowAges();
  return r;
}

HFONT Font(int height) {
  return CreateFontW(-height, 0, 0, 0, 400, 0, 0, 0, DEFAULT_CHARSET, 0, 0, PROOF_QUALITY, 0,
                     L"黑体");
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::wstring mode = argc > 1 ? argv[1] : L"startup";
  int cycles = argc > 2 ? _wtoi(argv[2]) : 2000;
  // The hook goes in before the window exists, so that its first paint cannot be missed. It ends
  // the process at that paint.
  if (mode == L"startup") bench::ReportFirstPaintOf(kClass);

  WNDCLASSEXW wc{sizeof wc};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = kClass;
  RegisterClassExW(&wc);
  g_background = DecodeToBitmap(Resource(1));
  g_editBrush = CreateSolidBrush(RGB(0, 136, 255));
  // Centres the window on the primary screen: at 1920 by 1080, x is 770 and y is 442.
  int x = (GetSystemMetrics(SM_CXSCREEN) - 380) / 2, y = (GetSystemMetrics(SM_CYSCREEN) - 195) / 2;
  HWND main = CreateWindowExW(0, kClass, qvtest::kMainWindowCaptionW,
                              WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, x, y, 380,
                              195, nullptr, nullptr, instance, nullptr);
  HFONT big = Font(48), small = Font(24);
  g_real = CreateWindowExW(WS_EX_TRANSPARENT, L"STATIC", L"双击 清空输入", WS_CHILD | WS_VISIBLE,
                           24, 120, 232, 24, main, nullptr, instance, nullptr);
  g_nominal = CreateWindowExW(WS_EX_TRANSPARENT, L"STATIC", L"DEL 清空输入", WS_CHILD | WS_VISIBLE,
                              200, 120, 232, 24, main, nullptr, instance, nullptr);
  HWND clock = g_clock =
      CreateWindowExW(WS_EX_TRANSPARENT, L"STATIC", L"电脑时间：2026", WS_CHILD | WS_VISIBLE, 10,
                      16, 96, 16, main, nullptr, instance, nullptr);
  HWND button =
      CreateWindowExW(0, L"BUTTON", L"计算", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_BITMAP, 280,
                      40, 65, 64, main, nullptr, instance, nullptr);
  g_edit = CreateWindowExW(0, L"EDIT", L"",
                           WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL | ES_CENTER, 10, 40,
                           264, 64, main, nullptr, instance, nullptr);
  SendMessageW(g_real, WM_SETFONT, reinterpret_cast<WPARAM>(small), FALSE);
  SendMessageW(g_nominal, WM_SETFONT, reinterpret_cast<WPARAM>(small), FALSE);
  SendMessageW(clock, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)),
               FALSE);
  SendMessageW(button, BM_SETIMAGE, IMAGE_BITMAP,
               reinterpret_cast<LPARAM>(DecodeToBitmap(Resource(2))));
  SendMessageW(g_edit, WM_SETFONT, reinterpret_cast<WPARAM>(big), FALSE);
  // Typing stops at four characters, the length that ShowAges waits for.
  SendMessageW(g_edit, EM_LIMITTEXT, 4, 0);
  g_editProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(g_edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(EditProc)));
  ShowWindow(main, SW_SHOW);
  SetFocus(g_edit);
  // Paints at once instead of leaving it to the message loop, so key cycles start with a painted
  // window.
  UpdateWindow(main);

  if (mode == L"keys") {
    SetWindowTextW(g_edit, L"199");
    // Setting the text leaves the caret at the start; it must stand after the third character for
    // the '0' to make "1990" and not "0199".
    SendMessageW(g_edit, EM_SETSEL, 3, 3);
    auto dispatch = [](const MSG& msg) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    };
    bench::KeyCycles(g_edit, 50, dispatch);  // warm-up
    std::vector<double> times = bench::KeyCycles(g_edit, cycles, dispatch);
    std::printf("key_cycle_us %.1f\n", bench::Median(times));
    return 0;
  }
  MSG msg;
  // GetMessageW returns 0 for WM_QUIT and -1 on an error; the comparison ends the loop on either.
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
