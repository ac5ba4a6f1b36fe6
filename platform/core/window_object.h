// One C++ object per Win32 window. A single thunk routes every message of the platform's own
// window classes and of the subclassed system controls to the object's HandleMessage.
#pragma once

#include <windows.h>

namespace qv {

class WindowObject {
 public:
  WindowObject() = default;
  virtual ~WindowObject();
  WindowObject(const WindowObject&) = delete;
  WindowObject& operator=(const WindowObject&) = delete;

  HWND hwnd() const { return hwnd_; }

  // Registers one of the platform's own classes, with ClassThunk as its window procedure, the
  // arrow cursor, double clicks, a full repaint on resizing and no background brush (each
  // window paints its own).
  static void RegisterOwnClass(const wchar_t* className);
  // Registers the class as one of the platform's own unless the process knows a class of that
  // name already; false when there is none and it cannot be registered.
  static bool EnsureOwnClass(const wchar_t* className);

 protected:
  // Creates a window of one of the platform's own classes (registered with RegisterOwnClass).
  HWND CreateOwnWindow(DWORD exStyle, const wchar_t* className, const wchar_t* text, DWORD style,
                       int x, int y, int width, int height, HWND parent, HMENU menu);
  // Creates a system control (EDIT, BUTTON) and subclasses it.
  HWND CreateSubclassedControl(DWORD exStyle, const wchar_t* className, const wchar_t* text,
                               DWORD style, int x, int y, int width, int height, HWND parent,
                               HMENU id);

  virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // What the window would do without us: DefWindowProc or the control's own procedure.
  LRESULT DefaultHandling(UINT message, WPARAM wParam, LPARAM lParam);
  // After WM_NCDESTROY; the object may delete itself here and must not be touched afterwards.
  virtual void OnWindowGone() {}

 private:
  static LRESULT CALLBACK ClassThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT CALLBACK ControlThunk(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
  static LRESULT Route(WindowObject* self, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

  // Hands the window back to its own procedure and forgets the object.
  void Detach(HWND h);

  HWND hwnd_ = nullptr;
  WNDPROC controlProc_ = nullptr;  // a subclassed control's own procedure; null for our classes
};

}  // namespace qv
