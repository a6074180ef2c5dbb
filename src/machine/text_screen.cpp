// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/text_screen.h"

#include <algorithm>

#include "machine/terminal_text.h"

namespace vr {

// Keeps a grid of character and attribute cells and writes text into it at a cursor. Print sends
// each byte to Put, which wraps a full row, or to EndLine, which hands the finished line to the
// listener before NewLine moves the cursor and scrolls if needed. Printed bytes also gather in
// openLine_, so a line that wraps on the screen still reaches the listener whole.
const std::array<std::array<uint8_t, 3>, 16> TextScreen::kDefaultPalette{{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

void TextScreen::Reset() {
  HandOverOpenLine();
  attr_ = 0x07;
  cells_.fill(TextCell{' ', attr_});
  palette_ = kDefaultPalette;
  col_ = 0;
  row_ = 0;
}

void TextScreen::NewLine() {
  col_ = 0;
  if (++row_ < kRows) return;
  row_ = kRows - 1;
  std::move(cells_.begin() + kCols, cells_.end(), cells_.begin());
  std::fill(cells_.end() - kCols, cells_.end(), TextCell{' ', attr_});
}

void TextScreen::EndLine() {
  HandOverOpenLine();
  NewLine();
}

void TextScreen::HandOverOpenLine() {
  if (openLine_.empty()) return;
  std::string line;
  // The swap empties openLine_ before the listener runs, so a listener that prints can't receive
  // the same line twice.
  line.swap(openLine_);
  if (lineListener_ && line.find_first_not_of(' ') != std::string::npos) lineListener_(line);
}

void TextScreen::Put(uint8_t ch) {
  // The wrap waits for the next character: after 80 characters col_ is 80, and a line feed then
  // moves down one row, not two.
  if (col_ >= kCols) NewLine();
  cells_[static_cast<size_t>(row_ * kCols + col_)] = TextCell{ch, attr_};
  ++col_;
}

void TextScreen::Print(std::string_view text, bool endLine) {
  for (char c : text) {
    if (c == '\n') {
      EndLine();
    } else {
      Put(static_cast<uint8_t>(c));
      openLine_ += c;
    }
  }
  if (endLine) EndLine();
  if (echo_) {
    // The screen may show bytes of a data file; the terminal gets them
    // escaped, line by line.
    for (size_t pos = 0;;) {
      const size_t end = std::min(text.find('\n', pos), text.size());
      *echo_ << EscapeForTerminal(text.substr(pos, end - pos));
      if (end == text.size()) break;
      *echo_ << '\n';
      pos = end + 1;
    }
    if (endLine) *echo_ << '\n';
    echo_->flush();
  }
}

std::string TextScreen::Dump() const {
  std::string out;
  for (int r = 0; r < kRows; ++r) {
    std::string line;
    for (int c = 0; c < kCols; ++c) line += static_cast<char>(Cell(c, r).ch);
    // A blank row gives npos, and npos + 1 is 0, so the whole row is erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line;
    out += '\n';
  }
  return out;
}

void TextScreen::Restore(const State& state) {
  cells_ = state.cells;
  palette_ = state.palette;
  col_ = std::clamp(state.col, 0, kCols - 1);
  row_ = std::clamp(state.row, 0, kRows - 1);
  attr_ = state.attr;
}

}  // namespace vr
