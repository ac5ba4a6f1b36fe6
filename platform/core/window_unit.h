// The `window` unit kind: a top-level window made from its record, holding the other units.
#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "gdi.h"
#include "unit.h"
#include "window_settings.h"

namespace qv {

class WindowUnit : public Unit {
 public:
  WindowUnit(const WindowDefinition& definition);
  ~WindowUnit() override;

  // Creates the window and its units with events held back, then raises EventCreated and shows
  // it. False when the window or a unit cannot be made; the caller reports it. The window may be
  // gone (and this object deleted) when it returns true: the caller must not touch it then.
  bool Load();
  bool Create(HWND parent) override;

  // The settings by their property numbers (8 to 31). A write is kept and shown at once where
  // the running window can show it: the caption, the background colour, picture and picture
  // mode, the icon and topmost; the keys' settings act from the next key on. The frame, the
  // boxes, the position, the shape, the taskbar button and the class stay as the window was
  // made, and the music is kept only.
  bool GetProperty(int32_t number, int32_t subIndex, uint64_t* value) override;
  bool SetProperty(int32_t number, int32_t subIndex, uint64_t value) override;

  // The object and its units stay alive while anything of them runs (a message of the window or
  // of a unit, the load, a property access): when the window goes away meanwhile, the object is
  // deleted as the last hold ends. Nothing of it may be touched after a Release that deletes it.
  void Hold() { ++holds_; }
  void Release();
  class Held {
   public:
    explicit Held(WindowUnit* window) : window_(window) {
      if (window_) window_->Hold();
    }
    ~Held() {
      if (window_) window_->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;

   private:
    WindowUnit* window_;
  };

  bool eventsHeld() const { return eventsHeld_; }
  WindowId windowId() const { return windowId_; }
  const WindowSettings& settings() const { return settings_; }

  Unit* FindUnit(UnitId id) const;
  const std::vector<std::unique_ptr<Unit>>& units() const { return units_; }

  // The window looks at key presses before the focused unit gets them; true when it took one.
  // A taken key may have closed the window: nothing of it may be touched afterwards.
  bool PreTranslateKey(const MSG& message);

  // The Tab cycle: visible, enabled tab stops by ascending tab order, the later record first
  // among equals.
  std::vector<Unit*> TabCycle() const;
  void MoveFocus(bool forward);
  // Gives a unit the keyboard focus and notes it, so that it gets it back on activation (also
  // while the window is still hidden).
  void FocusUnit(Unit* unit);

 protected:
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnWindowGone() override;

 private:
  bool LoadSteps();

  LRESULT OnPaint();
  LRESULT OnClose();
  LRESULT OnActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetFocus();
  LRESULT OnMove(LPARAM lParam);
  LRESULT OnSize(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnNcDestroy();

  bool TakeEnter(Unit* focused);
  bool TakeHelpKey();
  bool TakeMnemonic(UINT virtualKey);
  void NoteFocus();
  void NotePlacement();
  void PaintBackground(HDC dc, const RECT& area);
  void FillUncovered(HDC dc, const RECT& area, const RECT& covered);
  void EnsurePicture();
  void ApplyIcons();
  void ApplyTopmost();
  void ApplySetting(int32_t number);
  void ApplyShape(int width, int height);
  Unit* UnitFromChild(HWND child) const;
  bool StillExists() const { return alive_ && hwnd() != nullptr; }

  WindowId windowId_;
  const WindowDefinition& definition_;
  WindowSettings settings_;
  std::vector<std::unique_ptr<Unit>> units_;
  bool eventsHeld_ = true;
  bool alive_ = false;
  bool activatedOnce_ = false;
  // WM_MOVE and WM_SIZE raise their events only after Load has raised them once, and only for
  // a real change: showing the window repeats the placement it already had.
  bool placementEventsLive_ = false;
  LPARAM lastMove_ = 0;
  WPARAM lastSizeKind_ = 0;
  LPARAM lastSize_ = 0;
  int holds_ = 0;
  bool windowGone_ = false;
  HWND focusNoted_ = nullptr;
  OwnedIcon bigIcon_, smallIcon_;
  bool pictureTried_ = false;
  OwnedBitmap picture_;
  SIZE pictureSize_{};
};

// The name of the platform's default window class, registered by the core library.
extern const wchar_t* const kDefaultWindowClass;
void RegisterDefaultWindowClass();

// Whether a caption marks the key with an ampersand ("&&" is a plain ampersand).
bool CaptionMarksMnemonic(const std::wstring& caption, UINT virtualKey);

// How many picture tiles window backgrounds have copied in this process, for tests that show a
// paint copies only what it must.
long BackgroundTilesCopied();

}  // namespace qv
