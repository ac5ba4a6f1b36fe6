// Feeds one byte string to every reader of the window definition, as loading would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "edit_box_settings.h"
#include "window_settings.h"
#include "window_template.h"

inline bool ReadDefinitionLikeTheLoader(const uint8_t* data, size_t size) {
  std::vector<qv::WindowDefinition> definitions;
  if (!qv::ParseWindowTemplate(data, size, &definitions)) return false;
  for (const qv::WindowDefinition& d : definitions) {
    qv::WindowSettings settings;
    (void)qv::ReadWindowSettings(d.records.front(), &settings);
    for (const qv::UnitRecord& r : d.records) {
      qv::EditBoxSettings box;
      if (r.typeCode == 0x00010005) (void)qv::ReadEditBoxSettings(r, &box);
    }
  }
  return true;
}
