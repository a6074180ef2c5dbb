// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Writing a text as one string field of a data file so that the field
// reader gives it back unchanged: plain where that reads back, else quoted.
#pragma once

#include <string>

namespace vr {

// How the reader will take the field back.
enum class FieldKind {
  Free,   // ReadStr: trailing blanks would be lost unquoted
  Fixed,  // ReadFixed: trailing blanks come back as padding
};

// The field's text, without its separator. Throws std::invalid_argument
// naming the problem when no spelling reads back as the text: it needs
// quotes and holds a double quote, or it holds a Ctrl-Z, which ends the data.
std::string EncodeStringField(const std::string& text, FieldKind kind, const std::string& what);

}  // namespace vr
