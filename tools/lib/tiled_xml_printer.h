// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// tinyxml2's printer, laid out as Tiled lays out its files: one blank of
// indent a level, apostrophes as they are, and tabs as character references
// (an XML reader turns a raw tab in an attribute into a blank, so Tiled
// would lose it).
#pragma once

#include <string>

#include <tinyxml2.h>

namespace vr::tool {

class TiledXmlPrinter : public tinyxml2::XMLPrinter {
 public:
  TiledXmlPrinter() : XMLPrinter(nullptr, false, 0) { PushDeclaration("xml version=\"1.0\" encoding=\"UTF-8\""); }

  // The document, ending in a line end.
  std::string Text() const;

  void PushAttribute(const char* name, const std::string& value) { XMLPrinter::PushAttribute(name, value.c_str()); }
  using XMLPrinter::PushAttribute;

 protected:
  void PrintSpace(int depth) override;
};

}  // namespace vr::tool
