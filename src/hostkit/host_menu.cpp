// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/host_menu.h"

#include <algorithm>

namespace vr {

namespace {

// Keeps a cursor made of a page and a row, turns keys into moves or calls to the row's own
// functions, and paints the result in text cells. Row 0 is the page's name and the list starts at
// 1, an offset shared by the moves, the row lookup and the drawing. A pending question takes the
// next key pressed, whichever it is, while a key awaited by a prompt comes in through TakeKey.
// Drawing and CursorWords read the same state, so both put a question before a prompt and a prompt
// before the page.
constexpr int kW = OverlayPicture::kCellWidth, kH = OverlayPicture::kCellHeight;
// The panel's columns, and the columns of its text.
constexpr int kPanelLeft = 1, kPanelRight = 39;
constexpr int kTextLeft = 3, kTextRight = 37;  // one past the last
// The list of rows starts at this row of the overlay; two rows at the foot
// say what the row under the cursor does and what the keys do.
constexpr int kListTop = 2, kFootRows = 2;

}  // namespace

void HostMenu::Open() {
  open_ = true;
  question_.clear();
  yes_ = nullptr;
  prompt_.clear();
  take_ = nullptr;
  note_.clear();
  // Pages() lets a caller change the pages between openings, so the cursor is brought back into
  // range before anything indexes with it.
  if (page_ >= static_cast<int>(pages_.size())) page_ = 0;
  row_ = std::clamp(row_, 0, RowCount());
}

void HostMenu::Close() { open_ = false; }

int HostMenu::RowCount() const {
  // Also the highest value row_ may take, as 0 is the page's own row.
  return pages_.empty() ? 0 : static_cast<int>(pages_[static_cast<size_t>(page_)].rows.size());
}

const MenuRow* HostMenu::CurrentRow() const {
  if (row_ == 0 || pages_.empty()) return nullptr;
  return &pages_[static_cast<size_t>(page_)].rows[static_cast<size_t>(row_ - 1)];
}

void HostMenu::ChangePage(int step) {
  const int count = static_cast<int>(pages_.size());
  if (count == 0) return;
  // In C++ % keeps the sign of its left side, so the count is added back: step -1 from page 0 of 3
  // gives -1, then 2.
  page_ = ((page_ + step) % count + count) % count;
}

void HostMenu::Ask(std::string question, std::function<void()> yes) {
  question_ = std::move(question);
  yes_ = std::move(yes);
}

void HostMenu::AwaitKey(std::string prompt, std::function<void(const KeyChord&)> take) {
  prompt_ = std::move(prompt);
  take_ = std::move(take);
}

void HostMenu::TakeKey(const KeyChord& chord) {
  // Moved out and cleared before the call, so that take can await another key or leave a note
  // without losing it on return.
  auto take = std::move(take_);
  take_ = nullptr;
  prompt_.clear();
  note_.clear();
  if (chord != KeyChord{HostKey::Escape} && take) take(chord);
}

void HostMenu::Press(MenuKey key) {
  if (!open_) return;
  note_.clear();
  if (yes_) {
    // The question is gone before yes runs, which lets yes ask a new one.
    auto yes = std::move(yes_);
    yes_ = nullptr;
    question_.clear();
    if (key == MenuKey::Enter) yes();
    return;
  }
  const MenuRow* row = CurrentRow();
  switch (key) {
    // Up and Down wrap through the page's own row: with 4 rows, Up from 0 lands on 4 and Down from
    // 4 on 0.
    case MenuKey::Up: row_ = row_ == 0 ? RowCount() : row_ - 1; break;
    case MenuKey::Down: row_ = row_ == RowCount() ? 0 : row_ + 1; break;
    case MenuKey::Home: row_ = 0; break;
    case MenuKey::End: row_ = RowCount(); break;
    case MenuKey::Left:
    case MenuKey::Right: {
      const int step = key == MenuKey::Left ? -1 : 1;
      if (!row) ChangePage(step);
      else if (row->change) row->change(step);
      break;
    }
    case MenuKey::Enter:
      if (!row) ChangePage(1);
      else if (row->act) row->act();
      else if (row->change) row->change(1);
      break;
    case MenuKey::Back: Close(); break;
  }
}

std::string HostMenu::CursorWords() const {
  if (yes_) return question_ + " Enter: yes, Esc: no";
  if (take_) return prompt_;
  if (pages_.empty()) return "";
  const MenuRow* row = CurrentRow();
  std::string words = row ? row->name : pages_[static_cast<size_t>(page_)].name + " page";
  if (row && row->value) words += ": " + row->value();
  if (row && row->atNextStart) words += ", at the next start";
  if (!note_.empty()) words += ". " + note_;
  return words;
}

void HostMenu::Draw(OverlayPicture& overlay) const {
  overlay.ShadeAround();
  overlay.Fill(0, 0, overlay.Width(), overlay.Height(), OverlayInk::Shade);
  const int rows = overlay.Rows();
  overlay.Fill(kPanelLeft * kW, 0, (kPanelRight - kPanelLeft) * kW, rows * kH, OverlayInk::Panel);
  if (pages_.empty()) return;

  // The pages' names, the one shown lit (on the cursor's bar when the
  // cursor is on the page's own row).
  int column = kTextLeft - 1;
  for (size_t i = 0; i < pages_.size(); ++i) {
    const std::string& name = pages_[i].name;
    const bool shown = static_cast<int>(i) == page_;
    if (shown && row_ == 0) overlay.Fill(column * kW, 0, (static_cast<int>(name.size()) + 2) * kW, kH, OverlayInk::Bar);
    overlay.Write(column + 1, 0, name, shown ? OverlayInk::Bright : OverlayInk::Dim);
    column += static_cast<int>(name.size()) + 2;
  }

  // As many rows as fit, the cursor's always among them.
  const std::vector<MenuRow>& list = pages_[static_cast<size_t>(page_)].rows;
  const int visible = std::max(rows - kListTop - kFootRows - 1, 1);
  // row_ counts from 1, so this puts a cursor beyond the window on its last line: with 25 overlay
  // rows 20 are visible, and row_ 23 gives first 3, showing entries 3 to 22.
  const int first = std::max(0, row_ - visible);
  for (int i = first; i < static_cast<int>(list.size()) && i < first + visible; ++i) {
    const MenuRow& r = list[static_cast<size_t>(i)];
    const int y = kListTop + i - first;
    const bool here = i + 1 == row_;
    if (here) overlay.Fill((kTextLeft - 1) * kW, y * kH, (kTextRight - kTextLeft + 2) * kW, kH, OverlayInk::Bar);
    const OverlayInk ink = here ? OverlayInk::Bright : OverlayInk::Text;
    overlay.Write(kTextLeft, y, r.name, ink);
    std::string value = r.value ? r.value() : std::string();
    if (r.atNextStart) value += "*";
    // The value gets what the name leaves, less one blank: a name of 8 letters leaves 25 cells. A
    // long name makes this negative, hence the clamp before the cast to size_t.
    const int room = kTextRight - kTextLeft - static_cast<int>(r.name.size()) - 1;
    if (static_cast<int>(value.size()) > room) value = value.substr(0, static_cast<size_t>(std::max(room, 0)));
    overlay.Write(kTextRight - static_cast<int>(value.size()), y, value, ink);
  }
  if (first > 0) overlay.Write(kTextRight, kListTop, "^", OverlayInk::Dim);
  if (first + visible < static_cast<int>(list.size()))
    overlay.Write(kTextRight, kListTop + visible - 1, "v", OverlayInk::Dim);

  // The foot: what is asked, or what the row does, and the keys.
  const MenuRow* row = CurrentRow();
  std::string said = row && row->atNextStart ? "* takes effect at the next start" : "";
  std::string keys = row_ == 0 ? "Left/Right: page   Esc: close" : "Enter  Left/Right   Esc: close";
  if (!note_.empty()) said = note_;
  if (take_) {
    said = prompt_;
    keys = "Esc: cancel";
  }
  // Comes last so that a question overrides the prompt, the note and the restart hint, as Press
  // also answers it first.
  if (yes_) {
    said = question_;
    keys = "Enter: yes   Esc: no";
  }
  overlay.Write(kTextLeft - 1, rows - 2, said, take_ || yes_ || !note_.empty() ? OverlayInk::Bright : OverlayInk::Dim);
  overlay.Write(kTextLeft - 1, rows - 1, keys, OverlayInk::Dim);
}

}  // namespace vr
