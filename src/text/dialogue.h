// The bevelled window panel and the dialogue box.
#pragma once

#include <cstdint>
#include <string>

namespace vr {

struct Game;

void DrawWin(Game& g, int16_t x1, int16_t y1, int16_t x2, int16_t y2);
void ShowDlg(Game& g, const std::string& text);

}  // namespace vr
