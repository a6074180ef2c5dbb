// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Text bound for a terminal: which bytes pass and how the others are written.
#include <gtest/gtest.h>

#include <string>

#include "machine/terminal_text.h"

namespace vr {
namespace {

TEST(TerminalText, PrintableAsciiPassesAndEveryOtherByteIsWrittenInHex) {
  // The printable range is 0x20..0x7E: each limit from both sides, and
  // both hex digits of a byte told apart.
  struct Case {
    std::string in;
    const char* out;
  } cases[] = {
      {"", ""},
      {" ", " "},
      {"~", "~"},
      {"plain text, 100%", "plain text, 100%"},
      {std::string(1, '\0'), "\\x00"},
      {"\x1F", "\\x1F"},
      {"\x7F", "\\x7F"},
      {"\x80", "\\x80"},
      {"\xFF", "\\xFF"},
      {"\x1B[2J", "\\x1B[2J"},
      {"\xAF\x5C", "\\xAF\\"},
      {"a\nb\tc", "a\\x0Ab\\x09c"},
      {"\xC3\xA9", "\\xC3\\xA9"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeForTerminal(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace vr
