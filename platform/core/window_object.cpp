#include "window_object.h"

#include <commctrl.h>

#include <new>

#include "runtime.h"

namespace qv {
namespace {
constexpr UINT_PTR kSubclassId = 0x5156;  // "QV"
}

WindowObject::~WindowObject() {
  if (hwnd_ && IsWindow(hwnd_)) {
    HWND h = hwnd_;
    if (subclassed_)
      RemoveWindowSubclass(h, SubclassThunk, kSubclassId);
    else
      SetWindowLongPtrW(h, GWLP_USERDATA, 0);
    hwnd_ = nullptr;
    DestroyWindow(h);
  }
}

void WindowObject::RegisterOwnClass(const wchar_t* className) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ClassThunk;
  wc.hInstance = Runtime::Get().instance();
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
}

HWND WindowObject::CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* text,
                                   DWORD style, int x, int y, int width, int height, HWND parent,
                                   HMENU menu) {
  return CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent, menu,
                         Runtime::Get().instance(), this);
}

HWND WindowObject::CreateSubclassedControl(DWORD exStyle, const wchar_t* className,
                                           const wchar_t* text, DWORD style, int x, int y,
                                           int width, int height, HWND parent, HMENU id) {
  HWND h = CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent, id,
                           Runtime::Get().instance(), nullptr);
  if (!h) return nullptr;
  hwnd_ = h;
  subclassed_ = true;
  SetWindowSubclass(h, SubclassThunk, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  return h;
}

LRESULT WindowObject::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  if (subclassed_) return DefSubclassProc(hwnd_, message, wParam, lParam);
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK WindowObject::ClassThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* self;
  if (message == WM_NCCREATE) {
    self = static_cast<WindowObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (self) {
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = reinterpret_cast<WindowObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Route(self, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WindowObject::SubclassThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                             UINT_PTR, DWORD_PTR self) {
  return Route(reinterpret_cast<WindowObject*>(self), hwnd, message, wParam, lParam);
}

// No exception may cross back into Win32: whatever escapes a handler ends the program here.
LRESULT WindowObject::Route(WindowObject* self, HWND hwnd, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  LRESULT result = 0;
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (const std::bad_alloc&) {
    FatalOutOfMemory(0);
  } catch (...) {
    FatalError("", 0, 0, 0);
  }
  if (message == WM_NCDESTROY) {
    if (self->subclassed_)
      RemoveWindowSubclass(hwnd, SubclassThunk, kSubclassId);
    else
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    self->hwnd_ = nullptr;
    self->OnWindowGone();
  }
  return result;
}

}  // namespace qv
