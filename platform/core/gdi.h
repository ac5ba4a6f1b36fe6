// Small owners of GDI and USER handles: one class per purpose, every SelectObject paired.
#pragma once

#include <windows.h>

namespace qv {

// Owns a handle and destroys it with Destroy.
template <typename H, BOOL(WINAPI* Destroy)(H)>
class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(H handle) : handle_(handle) {}
  ~OwnedHandle() { Reset(); }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(other.Release()) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  void Reset(H handle = nullptr) {
    if (handle_) Destroy(handle_);
    handle_ = handle;
  }
  H Release() {
    H h = handle_;
    handle_ = nullptr;
    return h;
  }
  H get() const { return handle_; }
  explicit operator bool() const { return handle_ != nullptr; }

 private:
  H handle_ = nullptr;
};

template <typename H>
BOOL WINAPI DeleteGdiObject(H handle) {
  return DeleteObject(handle);
}

using OwnedFont = OwnedHandle<HFONT, DeleteGdiObject<HFONT>>;
using OwnedBrush = OwnedHandle<HBRUSH, DeleteGdiObject<HBRUSH>>;
using OwnedBitmap = OwnedHandle<HBITMAP, DeleteGdiObject<HBITMAP>>;
using OwnedRegion = OwnedHandle<HRGN, DeleteGdiObject<HRGN>>;
using OwnedIcon = OwnedHandle<HICON, DestroyIcon>;

// Selects an object into a DC for the lifetime of the scope.
class ScopedSelect {
 public:
  ScopedSelect(HDC dc, HGDIOBJ object)
      : dc_(dc), previous_(object ? SelectObject(dc, object) : nullptr) {}
  ~ScopedSelect() {
    if (previous_) SelectObject(dc_, previous_);
  }
  ScopedSelect(const ScopedSelect&) = delete;
  ScopedSelect& operator=(const ScopedSelect&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

// Sets one drawing attribute of a DC for the lifetime of the scope and puts the old one back.
template <typename T, T(WINAPI* Set)(HDC, T)>
class ScopedDCAttribute {
 public:
  ScopedDCAttribute(HDC dc, T value) : dc_(dc), previous_(Set(dc, value)) {}
  ~ScopedDCAttribute() { Set(dc_, previous_); }
  ScopedDCAttribute(const ScopedDCAttribute&) = delete;
  ScopedDCAttribute& operator=(const ScopedDCAttribute&) = delete;

 private:
  HDC dc_;
  T previous_;
};

using ScopedBkMode = ScopedDCAttribute<int, SetBkMode>;
using ScopedTextColor = ScopedDCAttribute<COLORREF, SetTextColor>;

// BeginPaint/EndPaint.
class PaintScope {
 public:
  explicit PaintScope(HWND hwnd) : hwnd_(hwnd) { dc_ = BeginPaint(hwnd, &ps_); }
  ~PaintScope() { EndPaint(hwnd_, &ps_); }
  PaintScope(const PaintScope&) = delete;
  PaintScope& operator=(const PaintScope&) = delete;
  HDC dc() const { return dc_; }
  const RECT& rect() const { return ps_.rcPaint; }

 private:
  HWND hwnd_;
  PAINTSTRUCT ps_{};
  HDC dc_;
};

// A window's DC, given back with ReleaseDC: GetDC's client area by default, GetWindowDC's whole
// window, frame included, on request. A null window is the screen.
class WindowDC {
 public:
  enum Area { kClientArea, kWholeWindow };
  explicit WindowDC(HWND hwnd, Area area = kClientArea)
      : hwnd_(hwnd), dc_(area == kWholeWindow ? GetWindowDC(hwnd) : GetDC(hwnd)) {}
  ~WindowDC() {
    if (dc_) ReleaseDC(hwnd_, dc_);
  }
  WindowDC(const WindowDC&) = delete;
  WindowDC& operator=(const WindowDC&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND hwnd_;
  HDC dc_;
};

// A memory DC compatible with `reference` (CreateCompatibleDC), deleted with DeleteDC.
class MemoryDC : public OwnedHandle<HDC, DeleteDC> {
 public:
  explicit MemoryDC(HDC reference) : OwnedHandle(CreateCompatibleDC(reference)) {}
};

}  // namespace qv
