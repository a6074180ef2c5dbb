// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Gettext catalogues (.po and .pot files) as translators' tools read and
// write them. The writer's layout is fixed (one blank line between entries,
// no line wrapping except after each "|" and "\n" of a string), so that a
// file it wrote reads back into the same entries and writes back to the
// same bytes.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vr::tool {

struct PoEntry {
  std::vector<std::string> translatorComments;  // what follows "#", blank included
  std::vector<std::string> extractedComments;   // "#. text"
  std::vector<std::string> references;          // "#: text", one a line
  std::vector<std::string> flags;               // "#, a, b"
  std::optional<std::string> previousContext;   // "#| msgctxt"
  std::optional<std::string> previousId;        // "#| msgid"
  std::optional<std::string> context;           // msgctxt
  std::string id;                               // msgid, UTF-8
  std::string str;                              // msgstr, UTF-8
  bool obsolete = false;                        // "#~" lines: kept, never used
  int line = 0;                                 // where msgstr stands in the file read (0 for a new entry)

  bool HasFlag(const std::string& flag) const;
  bool IsHeader() const { return id.empty() && !context && !obsolete; }
  bool operator==(const PoEntry& o) const {
    return translatorComments == o.translatorComments && extractedComments == o.extractedComments &&
           references == o.references && flags == o.flags && previousContext == o.previousContext &&
           previousId == o.previousId && context == o.context && id == o.id && str == o.str && obsolete == o.obsolete;
  }
};

struct PoFile {
  std::vector<PoEntry> entries;  // the header (msgid "") first where there is one
};

// A ToolError "NAME:line L: ..." for what is not a catalogue; plural
// entries are refused (no text of the game has a plural).
PoFile ReadPo(const std::string& name, const std::string& text);
std::string WritePo(const PoFile& po);

}  // namespace vr::tool
