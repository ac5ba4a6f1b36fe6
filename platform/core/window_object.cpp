/*
 * Ties a C++ object to a Win32 window through GWLP_USERDATA. A window of an own class gets its
 * object in ClassThunk at WM_NCCREATE; a system control is created first and then given
 * ControlThunk. Both thunks hand messages to Route, which puts EnterMessage and LeaveMessage
 * around HandleMessage. The tie can end from either side: Route undoes it at WM_NCDESTROY, and the
 * destructor does so when the object goes first.
 */
#include "window_object.h"

#include <new>

#include "runtime.h"

namespace qv {

WindowObject::~WindowObject() {
  if (hwnd_ && IsWindow(hwnd_)) {
    HWND h = hwnd_;
    // The derived part of the object is already destroyed here, so the messages that DestroyWindow
    // sends must no longer reach HandleMessage. Detaching first sends them to the default
    // procedures.
    Detach(h);
    hwnd_ = nullptr;
    DestroyWindow(h);
  }
}

void WindowObject::Detach(HWND h) {
  // A window of an own class keeps ClassThunk, which falls back to DefWindowProcW once the user
  // data is 0.
  if (controlProc_) SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(controlProc_));
  SetWindowLongPtrW(h, GWLP_USERDATA, 0);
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

bool WindowObject::EnsureOwnClass(const wchar_t* className) {
  WNDCLASSEXW known{};
  known.cbSize = sizeof(known);
  if (GetClassInfoExW(Runtime::Get().instance(), className, &known)) return true;
  RegisterOwnClass(className);
  // The registration's own result is not looked at; this second look-up decides the answer.
  return GetClassInfoExW(Runtime::Get().instance(), className, &known) != FALSE;
}

HWND WindowObject::CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* text,
                                   DWORD style, int x, int y, int width, int height, HWND parent,
                                   HMENU menu) {
  // `this` arrives in ClassThunk as lpCreateParams, so hwnd_ is already set while the creation
  // messages are handled, before this call returns.
  return CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent, menu,
                         Runtime::Get().instance(), this);
}

HWND WindowObject::CreateSubclassedControl(DWORD exStyle, const wchar_t* className,
                                           const wchar_t* text, DWORD style, int x, int y,
                                           int width, int height, HWND parent, HMENU id) {
  // The creation messages go to the control's own procedure. HandleMessage sees none of them, so
  // set-up work cannot wait for WM_CREATE here.
  HWND h = CreateWindowExW(exStyle, className, text, style, x, y, width, height, parent, id,
                           Runtime::Get().instance(), nullptr);
  if (!h) return nullptr;
  hwnd_ = h;
  // The window procedure is swapped by hand rather than with the common controls' subclass
  // helpers: those look their chain up in a window property on every message, and under Wine
  // each look-up is a round trip to the server. The object is in place before the first message.
  SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  controlProc_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(ControlThunk)));
  return h;
}

WindowObject* WindowObject::FromHandle(HWND hwnd) {
  if (!hwnd) return nullptr;
  // Only our own procedures put an object into GWLP_USERDATA; another window may keep anything
  // there.
  const auto proc = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(hwnd, GWLP_WNDPROC));
  if (proc != ClassThunk && proc != ControlThunk) return nullptr;
  // Still null for a window of an own class that has been detached.
  return reinterpret_cast<WindowObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
}

LRESULT WindowObject::DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam) {
  if (controlProc_) return CallWindowProcW(controlProc_, hwnd_, message, wParam, lParam);
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

LRESULT CALLBACK WindowObject::ClassThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  WindowObject* self;
  if (message == WM_NCCREATE) {
    self = static_cast<WindowObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    if (self) {
      // Set before routing, because DefaultHandling passes hwnd_ on to Win32.
      self->hwnd_ = hwnd;
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
  } else {
    self = reinterpret_cast<WindowObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  }
  // Some messages, such as WM_GETMINMAXINFO, can come before WM_NCCREATE, when no object is known
  // yet.
  if (!self) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Route(self, hwnd, message, wParam, lParam);
}

LRESULT CALLBACK WindowObject::ControlThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<WindowObject*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (!self) {
    // Without the object its controlProc_ is out of reach, so the procedure is taken from the
    // window class.
    const auto classProc = reinterpret_cast<WNDPROC>(GetClassLongPtrW(hwnd, GCLP_WNDPROC));
    return CallWindowProcW(classProc, hwnd, message, wParam, lParam);
  }
  return Route(self, hwnd, message, wParam, lParam);
}

// No exception may cross back into Win32: whatever escapes a handler ends the program here.
LRESULT WindowObject::Route(WindowObject* self, HWND hwnd, UINT message, WPARAM wParam,
                            LPARAM lParam) {
  LRESULT result = 0;
  self->EnterMessage();
  try {
    result = self->HandleMessage(message, wParam, lParam);
  } catch (const std::bad_alloc&) {
    // The exception does not carry the size that was asked for, so 0 is reported.
    FatalOutOfMemory(0);
  } catch (...) {
    FatalError("", 0, 0, 0);
  }
  // This is the last message a window gets. The tie is cut after HandleMessage, so the handler can
  // still use hwnd_, and OnWindowGone already finds it null.
  if (message == WM_NCDESTROY) {
    self->Detach(hwnd);
    self->hwnd_ = nullptr;
    self->OnWindowGone();
  }
  self->LeaveMessage();  // may delete the object
  return result;
}

}  // namespace qv
