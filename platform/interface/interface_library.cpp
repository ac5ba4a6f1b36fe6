// InterfaceLibrary: the transparent label unit kind.
#include "trans_label.h"
#include "unit.h"

namespace qv {
namespace {
const UnitKind kInterfaceKinds[] = {
    {5, "TransLabel", MakeTransLabel},
};
}  // namespace
}  // namespace qv

const LibraryRecord InterfaceLibrary = {
    "InterfaceLibrary",          1,
    qv::kInterfaceKinds,         sizeof(qv::kInterfaceKinds) / sizeof(qv::kInterfaceKinds[0]),
    qv::RegisterTransLabelClass, nullptr};
