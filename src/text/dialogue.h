// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The bevelled window panel and the dialogue box.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace vr {

struct Game;

void DrawWin(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ShowDlg(Game& g, const std::string& text);

// The parts of ShowDlg, for the tools and tests.
struct DialogueLines {
  std::array<std::string, 4> text;  // "`" already shown as ","
  size_t count = 0;                 // 1..4
};
// "|" starts a new line up to the fourth; later ones are dropped.
DialogueLines SplitDialogue(const std::string& text);
// Left end of a line of the given length: 160 - 4.5 L, ties to even.
int16_t CentredLineX(size_t length);
// The lines as the box shows them, trimmed, empty ones left out, joined by
// "\n": what ShowDlg hands over to be read aloud.
std::string DialogueWords(const std::string& text);
// The box and its lines as ShowDlg draws them, without the key wait.
void DrawDialogueBox(Game& g, const std::string& text);

}  // namespace vr
