// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "map_names.h"

#include <cctype>

namespace vr::tool {

// Returns nullptr for a usable name and otherwise a fixed message for the first rule broken:
// emptiness, then length, then characters.
const char* BadNameReason(const std::string& name) {
  if (name.empty()) return "the name is empty";
  if (name.size() > kMaxNameLength) return "the name is longer than 8 characters";
  for (char c : name) {
    // std::isalnum is undefined for negative char values, so each byte is converted first.
    auto u = static_cast<unsigned char>(c);
    if (!std::isalnum(u) && c != '_' && c != '-')
      return "the name may hold only letters, digits, \"_\" and \"-\" (no blanks, dots or path characters)";
  }
  return nullptr;
}

}  // namespace vr::tool
