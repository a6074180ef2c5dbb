// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "tiled_xml_printer.h"

#include <string_view>

namespace vr::tool {

std::string TiledXmlPrinter::Text() const {
  // The printer writes a text's own "&apos;" as "&amp;apos;", so every
  // "&apos;" is one it made; the indent has no tabs, so every tab is text.
  const std::string_view printed(CStr());
  constexpr std::string_view kApos = "&apos;";
  std::string out;
  out.reserve(printed.size());
  for (size_t i = 0; i < printed.size(); ++i) {
    if (printed.compare(i, kApos.size(), kApos) == 0) {
      out += '\'';
      i += kApos.size() - 1;
    } else if (printed[i] == '\t') {
      out += "&#9;";
    } else {
      out += printed[i];
    }
  }
  return out;
}

void TiledXmlPrinter::PrintSpace(int depth) {
  for (int i = 0; i < depth; ++i) Putc(' ');
}

}  // namespace vr::tool
