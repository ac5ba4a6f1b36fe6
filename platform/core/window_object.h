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

  // The object of a window of the platform's own classes or of a subclassed control (whose
  // GWLP_USERDATA holds it), or null for any other window.
  static WindowObject* FromHandle(HWND hwnd);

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
  // Around each message that reaches the object: whatever the object needs alive while it
  // handles one. LeaveMessage may delete the object, which must not be touched afterwards.
  virtual void EnterMessage() {}
  virtual void LeaveMessage() {}
  // After WM_NCDESTROY, still inside the message.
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
