// The `window` unit kind: a top-level window made from its record, holding the other units.
#pragma once

#include <windows.h>

#include <memory>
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
  // it. False when the window or a unit cannot be made; the caller reports it.
  bool Load();
  bool Create(HWND parent) override;

  bool eventsHeld() const { return eventsHeld_; }
  WindowId windowId() const { return windowId_; }
  const WindowSettings& settings() const { return settings_; }

  Unit* FindUnit(UnitId id) const;
  const std::vector<std::unique_ptr<Unit>>& units() const { return units_; }

  // The window looks at key presses before the focused unit gets them; true when it took one.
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
  LRESULT OnPaint();
  LRESULT OnClose();
  LRESULT OnActivate(WPARAM wParam);
  LRESULT OnSetFocus();
  LRESULT OnCommand(WPARAM wParam, LPARAM lParam);
  LRESULT OnControlColor(UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT OnNcDestroy();
  void PaintBackground(HDC dc, const RECT& area);
  void ApplyIcons();
  Unit* UnitFromChild(HWND child) const;
  bool StillExists() const { return alive_ && hwnd() != nullptr; }

  WindowId windowId_;
  const WindowDefinition& definition_;
  WindowSettings settings_;
  std::vector<std::unique_ptr<Unit>> units_;
  bool eventsHeld_ = true;
  bool alive_ = false;
  bool activatedOnce_ = false;
  HWND focusNoted_ = nullptr;
  OwnedIcon bigIcon_, smallIcon_;
};

// The name of the platform's default window class, registered by the core library.
extern const wchar_t* const kDefaultWindowClass;
void RegisterDefaultWindowClass();

}  // namespace qv
