// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/host_messages.h"

#include <algorithm>
#include <limits>

namespace vr {

// Keeps short-lived message lines beside one lasting status line, tells listeners of new text, and
// wraps and draws lines over the picture. Tell drops expired lines and an older copy of the same
// text before adding, so a repeat moves to the end with a fresh time and pushes no other line out.
// A line counts as gone once now reaches its end, in Tell, Lines and NextChange alike.
void HostMessages::Tell(const std::string& text, int64_t now, int64_t micros) {
  std::erase_if(lines_, [now](const Line& l) { return l.until <= now; });
  // The same words again (a key pressed twice) stay one line, shown anew.
  std::erase_if(lines_, [&text](const Line& l) { return l.text == text; });
  lines_.push_back({text, now + micros});
  if (lines_.size() > kMostLines) lines_.erase(lines_.begin());
  for (const Listener& l : listeners_) l(text);
}

void HostMessages::SetStatus(const std::string& text) {
  // Setting the same status again tells listeners nothing, and clearing it is silent.
  if (text == status_) return;
  status_ = text;
  if (!text.empty())
    for (const Listener& l : listeners_) l(text);
}

std::vector<std::string> HostMessages::Lines(int64_t now) const {
  std::vector<std::string> shown;
  if (!status_.empty()) shown.push_back(status_);
  for (const Line& l : lines_)
    if (l.until > now) shown.push_back(l.text);
  return shown;
}

int64_t HostMessages::NextChange(int64_t now) const {
  // This maximum comes back when no line is left to expire; the status has no end and does not
  // count.
  int64_t next = std::numeric_limits<int64_t>::max();
  for (const Line& l : lines_)
    if (l.until > now) next = std::min(next, l.until);
  return next;
}

std::vector<std::string> WrapLine(const std::string& text, size_t columns) {
  std::vector<std::string> pieces;
  std::string_view rest = text;
  while (rest.size() > columns && columns > 0) {
    // The search includes the cell just past the width, so a word that fills it exactly stays
    // whole: "hello world" at 5 columns cuts at 5. Without a usable space the word itself is cut.
    size_t cut = rest.rfind(' ', columns);
    if (cut == std::string_view::npos || cut == 0) cut = columns;
    pieces.emplace_back(rest.substr(0, cut));
    rest.remove_prefix(cut);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
  }
  // Empty text still yields one empty piece, which keeps its row.
  if (!rest.empty() || pieces.empty()) pieces.emplace_back(rest);
  return pieces;
}

void DrawMessageLines(OverlayPicture& overlay, const std::vector<std::string>& lines) {
  constexpr int kW = OverlayPicture::kCellWidth, kH = OverlayPicture::kCellHeight;
  // Leaves a shaded cell on either side of the text.
  const int columns = overlay.Columns() - 2;
  if (columns <= 0) return;
  int row = 0;
  for (const std::string& line : lines)
    for (const std::string& piece : WrapLine(line, static_cast<size_t>(columns))) {
      if (row >= overlay.Rows()) return;
      overlay.Fill(0, row * kH, (static_cast<int>(piece.size()) + 2) * kW, kH, OverlayInk::Shade);
      overlay.Write(1, row, piece, OverlayInk::Text);
      ++row;
    }
}

}  // namespace vr
