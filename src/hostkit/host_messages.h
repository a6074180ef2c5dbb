// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Short lines the host shows the player over the picture: what a save, a
// load, a screenshot, the pause or fast-forward did, or why a key did
// nothing. Every host shows them alike (in the window, the page, in
// fullscreen); whoever else wants the same words (the window's title, a
// screen reader) listens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hostkit/overlay_picture.h"

namespace vr {

class HostMessages {
 public:
  // How long a line stays, on the host's clock.
  static constexpr int64_t kShowMicros = 2000000;
  // At most this many lines at once; a new one pushes the oldest out.
  static constexpr size_t kMostLines = 3;

  using Listener = std::function<void(const std::string&)>;

  // A line shown from now for `micros`; every listener hears it at once.
  void Tell(const std::string& text, int64_t now, int64_t micros = kShowMicros);
  void Listen(Listener listener) { listeners_.push_back(std::move(listener)); }
  // A line that stays for as long as what it says holds ("Paused"), above
  // the others; "" for none. Listeners hear each new one.
  void SetStatus(const std::string& text);

  // What shows at the time now: the status line first, then the lines told
  // in the order they came.
  std::vector<std::string> Lines(int64_t now) const;
  // When Lines() next changes by time alone (a line's end), or INT64_MAX.
  int64_t NextChange(int64_t now) const;

 private:
  struct Line {
    std::string text;
    int64_t until = 0;
  };
  std::vector<Line> lines_;
  std::string status_;
  std::vector<Listener> listeners_;
};

// The lines in the overlay's top left corner, each on a shaded band a cell
// wider than itself on both sides; a line longer than the overlay's width
// goes on at the next row, broken at a blank where it has one.
void DrawMessageLines(OverlayPicture& overlay, const std::vector<std::string>& lines);

// A line broken into pieces of at most `columns` characters, at blanks
// where it can be.
std::vector<std::string> WrapLine(const std::string& text, size_t columns);

}  // namespace vr
