// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The bevelled window panel and the dialogue box drawn over the map view.
#include "text/dialogue.h"

#include <array>

#include "base/game.h"
#include "base/keyboard.h"
#include "machine/errors.h"
#include "text/font.h"
#include "video/palette.h"
#include "video/screen.h"
#include "world/map_view.h"

namespace vr {

namespace {

// Splits a message into at most four lines, sizes a panel to them, draws the lines centred and
// waits for a key. SplitDialogue feeds both DrawDialogueBox and DialogueWords, so the drawn and
// the spoken words come from the same split. ShowDlg runs the whole sequence and ends by drawing
// the map view again and reloading the "Game" palette.
constexpr size_t kMaxLines = 4;
constexpr int16_t kLineStep = 15;
constexpr int16_t kAdvance = 9;
constexpr int16_t kFullHeight = 8;

}  // namespace

void DrawWin(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  auto at = [](int v) { return static_cast<int16_t>(v); };
  FillBox(g, x1, y1, x2, y2, 1);
  DrawLine(g, at(x1 - 1), at(y1 + 2), at(x1 - 1), at(y2 + 1), 18);
  DrawLine(g, at(x1 - 1), at(y2 + 1), at(x2 - 2), at(y2 + 1), 18);
  int16_t colour = 19;
  // Six nested frames make the bevel, from the outside in with colours 21, 23, 25, then 23, 21,
  // 19.
  for (int k = 1; k <= 3; ++k) {
    colour = at(colour + 2);
    DrawBox(g, at(x1 + k), at(y1 + k), at(x2 - k), at(y2 - k), colour);
  }
  for (int k = 4; k <= 6; ++k) {
    colour = at(colour - 2);
    DrawBox(g, at(x1 + k), at(y1 + k), at(x2 - k), at(y2 - k), colour);
  }
}

DialogueLines SplitDialogue(const std::string& text) {
  DialogueLines lines;
  lines.count = 1;
  for (char ch : text) {
    if (ch == '|') {
      // Past the fourth line the bar is dropped but the text after it is kept: "a|b|c|d|e" ends
      // with the line "de".
      if (lines.count < kMaxLines) ++lines.count;
    } else {
      lines.text[lines.count - 1] += ch == '`' ? ',' : ch;
    }
  }
  return lines;
}

int16_t CentredLineX(size_t length) {
  // 160 - 4.5 L, a half going to the even neighbour; worked in halves so
  // that no floating point is involved.
  const long twice = 320 - 9 * static_cast<long>(length);
  long x = twice / 2;
  if (twice % 2 != 0) {
    // Division truncates towards zero, so a negative odd value is lowered by one first to get the
    // floor. 5 characters: 275, floor 137 is odd, so 138. 37 characters: -13, floor -7, so -6.
    long below = twice < 0 ? (twice - 1) / 2 : twice / 2;
    x = below % 2 == 0 ? below : below + 1;
  }
  if (x < INT16_MIN || x > INT16_MAX) throw RuntimeError(err::Overflow, "dialogue line too long");
  return static_cast<int16_t>(x);
}

void DrawDialogueBox(Game& g, const std::string& text) {
  const DialogueLines lines = SplitDialogue(text);
  const auto n = static_cast<int16_t>(lines.count);
  // The bottom stays at 189 and the top rises 15 for each line: 149 for one line, 104 for four.
  // The last text line is at 164 either way.
  DrawWin(g, 11, static_cast<int16_t>(164 - kLineStep * n), 308, 189);
  auto y = static_cast<int16_t>(179 - kLineStep * n);
  for (size_t i = 0; i < lines.count; ++i) {
    const std::string line = Trim(lines.text[i]);
    const int16_t x = CentredLineX(line.size());
    // The shadow, one pixel left and down in colour 0, goes first so that the ramp-coloured text
    // covers it. DrawText moves pen along, hence the reset before the second pass.
    int16_t pen = static_cast<int16_t>(x - 1);
    DrawText(g, line, pen, static_cast<int16_t>(y + 1), 0, kAdvance, kFullHeight);
    pen = x;
    DrawText(g, line, pen, y, -1, kAdvance, kFullHeight);
    y = static_cast<int16_t>(y + kLineStep);
  }
}

std::string DialogueWords(const std::string& text) {
  const DialogueLines lines = SplitDialogue(text);
  std::string words;
  for (size_t i = 0; i < lines.count; ++i) {
    const std::string line = Trim(lines.text[i]);
    if (line.empty()) continue;
    if (!words.empty()) words += '\n';
    words += line;
  }
  return words;
}

void ShowDlg(Game& g, const std::string& text) {
  // Flushed first so that a key pressed earlier does not close the box unread.
  FlushKeys(g);
  DrawDialogueBox(g, text);
  g.m.Speak(SpeechKind::Dialogue, DialogueWords(text));
  WaitKey(g, -1);
  DrawMapView(g, 0, 0);
  LoadPal(g, "Game");
}

}  // namespace vr
