// CoreLibrary: the window, edit box and button unit kinds.
#include <windows.h>
#include <commctrl.h>

#include "button.h"
#include "edit_box.h"
#include "unit.h"
#include "window_unit.h"

namespace qv {
namespace {

std::unique_ptr<Unit> MakeWindowRecordUnit(const UnitRecord&, WindowUnit*) {
  // A window is made from its whole definition by LoadWindow, never as a unit of another window.
  return nullptr;
}

const UnitKind kCoreKinds[] = {
    {1, "window", MakeWindowRecordUnit},
    {5, "EditBox", MakeEditBox},
    {11, "Button", MakeButton},
};

void StartCoreLibrary() {
  INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&icc);
  RegisterDefaultWindowClass();
}

}  // namespace
}  // namespace qv

const LibraryRecord CoreLibrary = {
    "CoreLibrary",        1,
    qv::kCoreKinds,       sizeof(qv::kCoreKinds) / sizeof(qv::kCoreKinds[0]),
    qv::StartCoreLibrary, nullptr};
