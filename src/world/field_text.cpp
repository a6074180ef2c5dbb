// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "world/field_text.h"

#include <stdexcept>

namespace vr {

namespace {

constexpr char kCtrlZ = 26;

// The reader drops leading blanks, TABs and LFs of a plain field and starts a
// quoted field at a leading quote; commas and CRs end a field, LFs and NULs
// inside it are dropped.
bool ReadsBackPlain(const std::string& text, FieldKind kind) {
  if (text.empty()) return true;
  char first = text.front();
  if (first == ' ' || first == '\t' || first == '\n' || first == '"') return false;
  if (kind == FieldKind::Free && text.back() == ' ') return false;
  for (char c : text)
    if (c == ',' || c == '\r' || c == '\n' || c == '\0') return false;
  return true;
}

}  // namespace

std::string EncodeStringField(const std::string& text, FieldKind kind, const std::string& what) {
  if (text.find(kCtrlZ) != std::string::npos)
    throw std::invalid_argument(what + " holds a Ctrl-Z character, which would end the file there");
  if (ReadsBackPlain(text, kind)) return text;
  if (text.find('"') != std::string::npos)
    throw std::invalid_argument(what +
                                " needs quotes (it holds a comma, a line end or leading or "
                                "trailing blanks) but also holds a double quote, which a quoted "
                                "field cannot hold: \"" +
                                text + "\"");
  return '"' + text + '"';
}

}  // namespace vr
