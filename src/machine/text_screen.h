// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The 80 x 25 colour text screen, written the way a BASIC PRINT writes it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

namespace vr {

struct TextCell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // background << 4 | foreground
  bool operator==(const TextCell&) const = default;
};

class TextScreen {
 public:
  static constexpr int kCols = 80;
  static constexpr int kRows = 25;
  using Cells = std::array<TextCell, kCols * kRows>;

  // The 16 default text colours as 6-bit red, green, blue levels.
  static const std::array<std::array<uint8_t, 3>, 16> kDefaultPalette;

  // Colour 7 on 0, cleared, cursor home, default text palette.
  void Reset();
  void SetColour(uint8_t fg, uint8_t bg) { attr_ = static_cast<uint8_t>((bg & 15) << 4 | (fg & 15)); }

  // Writes the text at the cursor; a line feed is written after it when
  // endLine is set. Text past column 80 wraps, past row 25 scrolls.
  void Print(std::string_view text, bool endLine = true);

  // Everything printed is also copied here (standard output in the program,
  // nothing in tests) so that a report can be read from a log.
  void SetEcho(std::ostream* echo) { echo_ = echo; }
  // Each line printed, once it ends, goes here too (blank lines do not), to
  // be read aloud; so does a line left open when HandOverOpenLine is called
  // or the screen is reset.
  void SetLineListener(std::function<void(std::string_view)> listener) { lineListener_ = std::move(listener); }
  void HandOverOpenLine();

  const TextCell& Cell(int col, int row) const { return cells_[static_cast<size_t>(row * kCols + col)]; }
  // Every cell, row by row.
  const Cells& AllCells() const { return cells_; }
  int CursorCol() const { return col_; }
  const std::array<std::array<uint8_t, 3>, 16>& Palette() const { return palette_; }

  // Everything the screen shows and where it writes next, for save states.
  struct State {
    Cells cells{};
    std::array<std::array<uint8_t, 3>, 16> palette{};
    int col = 0, row = 0;
    uint8_t attr = 0x07;
    bool operator==(const State&) const = default;
  };
  State Saved() const { return {cells_, palette_, col_, row_, attr_}; }
  // The cursor must lie on the screen.
  void Restore(const State& state);

  // The 25 rows as text with trailing blanks removed, each ended by "\n".
  std::string Dump() const;

 private:
  void NewLine();
  void EndLine();
  void Put(uint8_t ch);

  Cells cells_{};
  std::array<std::array<uint8_t, 3>, 16> palette_ = kDefaultPalette;
  int col_ = 0;
  int row_ = 0;
  uint8_t attr_ = 0x07;
  std::ostream* echo_ = nullptr;
  std::function<void(std::string_view)> lineListener_;
  std::string openLine_;  // printed since the last line ended, not yet handed over
};

}  // namespace vr
