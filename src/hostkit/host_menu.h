// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host's menu over the paused game: pages of rows, moved through with
// Up and Down, a row's value changed with Left and Right, acted on with
// Enter, closed with Esc or the key that opened it. Each host builds its
// pages from one table of rows (menu_pages.h) and draws the menu through
// the overlay; this is the model, free of any display and timed by nothing
// but the keys it is given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "hostkit/key_bindings.h"
#include "hostkit/overlay_picture.h"

namespace vr {

struct MenuRow {
  std::string name;
  // What the row shows at its right ("x3", "on"); none for a row that acts.
  std::function<std::string()> value;
  // Left (-1) and Right (+1); Enter too, as +1, on a row that does not act.
  std::function<void(int step)> change;
  // Enter.
  std::function<void()> act;
  // A change takes effect at the next start, and the menu says so.
  bool atNextStart = false;
};

struct MenuPage {
  std::string name;
  std::vector<MenuRow> rows;
};

enum class MenuKey : uint8_t { Up, Down, Left, Right, Enter, Back, Home, End };

class HostMenu {
 public:
  HostMenu() = default;
  explicit HostMenu(std::vector<MenuPage> pages) : pages_(std::move(pages)) {}

  // The pages, to build or to add rows to; the cursor stays where it is.
  std::vector<MenuPage>& Pages() { return pages_; }
  const std::vector<MenuPage>& Pages() const { return pages_; }

  bool IsOpen() const { return open_; }
  // Opens on the row last used; the first time on the first row of the
  // first page.
  void Open();
  void Close();

  // A key while the menu is open. The first row of every page is the
  // page's own: Left and Right there go to the page before or after.
  void Press(MenuKey key);

  // A question over the page: Enter does yes, Esc (or any other key) says no.
  void Ask(std::string question, std::function<void()> yes);
  // The next key the host sees, whatever it is, goes to take (TakeKey),
  // not to the menu; Esc gives up.
  void AwaitKey(std::string prompt, std::function<void(const KeyChord&)> take);
  bool AwaitsKey() const { return static_cast<bool>(take_); }
  void TakeKey(const KeyChord& chord);
  // A line at the foot of the menu until the next key (why a key was refused).
  void Note(std::string text) { note_ = std::move(text); }

  int PageIndex() const { return page_; }
  // 0: the page's own row, 1...: the page's rows.
  int RowIndex() const { return row_; }
  const MenuRow* CurrentRow() const;

  // The menu over the whole picture, the picture dimmed behind it.
  void Draw(OverlayPicture& overlay) const;
  // What the cursor is on, in words, for speech and screen readers: the
  // question or the prompt when there is one, else the page's name or the
  // row with its value, and the line at the foot.
  std::string CursorWords() const;

 private:
  int RowCount() const;
  void ChangePage(int step);

  std::vector<MenuPage> pages_;
  bool open_ = false;
  int page_ = 0, row_ = 0;
  std::string question_;
  std::function<void()> yes_;
  std::string prompt_;
  std::function<void(const KeyChord&)> take_;
  std::string note_;
};

}  // namespace vr
