// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "party/status_menu.h"

#include <array>
#include <limits>

#include "base/game.h"
#include "base/keyboard.h"
#include "machine/errors.h"
#include "party/party.h"
#include "text/font.h"
#include "video/palette.h"
#include "video/picture.h"
#include "video/screen.h"

namespace vr {

namespace {

// Runs the status screen as a loop in which each pass takes a key, moves the selection or leaves,
// redraws the menu and advances a colour pulse. CharacterSheetLines builds the sheet's text,
// positions and colours; DrawCharacterSheet draws them and SpeakOpening reads them out, so picture
// and speech use the same words. The selected entry and the character's name have palette indices
// of their own, which lets SetDac animate them without touching pixels.
constexpr int16_t kEntryCount = 7;
// Must stay the position of "Exit" in FillMenuLabels, counted from 1; the label array itself is
// indexed from 0, hence the entry - 1 elsewhere.
constexpr int16_t kExitEntry = 7;

constexpr int16_t kIdleColour = 240;  // entries not selected, and every shadow copy
constexpr int16_t kLowHpColour = 249;
constexpr int16_t kNameColour = 250;
constexpr int16_t kSelectedColour = 251;
constexpr int16_t kSheetColour = 255;

constexpr int16_t kRising = 1;
constexpr int16_t kFalling = 2;

constexpr int16_t kTextAdvance = 9;
constexpr int16_t kTextHeight = 8;

using MenuLabels = std::array<std::string, kEntryCount>;

MenuLabels FillMenuLabels() {
  MenuLabels labels{"Stats", "Magic", "Items", "Equip", "Quest", "Save", "Exit"};
  for (std::string& label : labels) label = PadRight(label, 5);
  return labels;
}

void DrawMenu(Game& g, const MenuLabels& labels, int16_t selected) {
  for (int16_t entry = 1; entry <= kEntryCount; ++entry) {
    int16_t x = 16;
    auto y = static_cast<int16_t>(17 + 20 * (entry - 1));
    DrawText(g, labels[static_cast<size_t>(entry - 1)], x, y, entry == selected ? kSelectedColour : kIdleColour,
             kTextAdvance, kTextHeight);
  }
}

std::string PointsToNextLevel(const PartyMemberRecord& m) {
  // Widened before subtracting, because the difference of two 32-bit values may not fit in 32
  // bits; the check below then sees the true result. A new party has Exp 46 and NextExp 69, which
  // gives 23.
  int64_t left = int64_t{m.NextExp} - int64_t{m.Exp};
  if (left < std::numeric_limits<int32_t>::min() || left > std::numeric_limits<int32_t>::max())
    throw RuntimeError(err::Overflow, "points to the next level beyond the 32-bit range");
  return std::to_string(left);
}

// One pulse step of the level: a pass that reaches an end turns round and
// leaves the level where it is.
void Pulse(int16_t& level, int16_t& direction) {
  // The level stays within 0..63, as SetDac is given it as a colour level. Falling from 63, it
  // reaches 0 after 63 passes, the 64th only turns round and the 65th makes it 1.
  if (direction == kRising) {
    if (level < 63) ++level;
    else direction = kFalling;
  } else if (direction == kFalling) {
    if (level > 0) --level;
    else direction = kRising;
  }
}

void SpeakEntry(Game& g, const MenuLabels& labels, int16_t entry) {
  g.m.Speak(SpeechKind::Entry, TrimRight(labels[static_cast<size_t>(entry - 1)]));
}

// The screen as it appears: the entry under the highlight, then the sheet.
void SpeakOpening(Game& g, const std::string& firstLabel) {
  std::string words = TrimRight(firstLabel);
  for (const SheetLine& line : CharacterSheetLines(g.PartyMember(1))) words += "\n" + line.text;
  g.m.Speak(SpeechKind::Screen, words);
}

}  // namespace

std::vector<SheetLine> CharacterSheetLines(const PartyMemberRecord& m) {
  std::vector<SheetLine> lines;
  lines.push_back({"Character: " + TrimRight(m.Name), 43, kNameColour});
  // Zero or less is shown as 0, so HP -4 of 15 reads "0/15 (Slain)". From 1 to 10 the real value
  // is shown in the low colour, and from 11 in the normal one.
  if (m.HP <= 0) lines.push_back({"0/" + std::to_string(m.MaxHP) + " (Slain)", 63, kLowHpColour});
  else
    lines.push_back(
        {"HP: " + std::to_string(m.HP) + "/" + std::to_string(m.MaxHP), 63, m.HP <= 10 ? kLowHpColour : kSheetColour});
  lines.push_back({"MP: " + std::to_string(m.MP) + "/" + std::to_string(m.MaxMP), 83, kSheetColour});
  lines.push_back({"Level: " + std::to_string(m.Level), 103, kSheetColour});
  lines.push_back({"Exp: " + std::to_string(m.Exp) + " pts.", 123, kSheetColour});
  lines.push_back({"Level Up in: " + PointsToNextLevel(m) + " pts.", 143, kSheetColour});
  return lines;
}

void DrawCharacterSheet(Game& g, int16_t member) {
  for (const SheetLine& line : CharacterSheetLines(g.PartyMember(member))) {
    int16_t x = 78;
    // The shadow has to be drawn before the coloured copy, or it would cover part of it.
    DrawText(g, line.text, x, line.y, kIdleColour, kTextAdvance, kTextHeight);
    x = 79;
    DrawText(g, line.text, x, static_cast<int16_t>(line.y - 1), line.colour, kTextAdvance, kTextHeight);
  }
}

int16_t StatusMenu(Game& g) {
  TintPal(g, 3, "Null", 1, 255, 1);
  // The picture, sheet and menu are drawn while the palette is black, so the screen isn't seen
  // half built before FadeToPal.
  FadeOut(g, 0, 255, 63, 1);
  ClearScreen(g);
  LoadGpx(g, "Images\\Status.GPX");

  const MenuLabels labels = FillMenuLabels();
  int16_t selected = 1;
  DrawCharacterSheet(g, 1);
  DrawMenu(g, labels, selected);
  FadeToPal(g, "Status", 1);

  SpeakOpening(g, labels[0]);

  int16_t level = 63;
  int16_t direction = kFalling;
  for (;;) {
    std::string key = FoldKey(PollKey(g));
    // Up and Down don't flush: a held key moves once per repeated key.
    if (IsExtendedKey(key, scan::Up)) {
      // The selection wraps round: Up from entry 1 goes to 7, and Down from 7 goes to 1.
      selected = selected > 1 ? static_cast<int16_t>(selected - 1) : kEntryCount;
      SpeakEntry(g, labels, selected);
    } else if (IsExtendedKey(key, scan::Down)) {
      selected = selected < kEntryCount ? static_cast<int16_t>(selected + 1) : int16_t{1};
      SpeakEntry(g, labels, selected);
    } else if (IsCharacterKey(key, chr::Enter)) {
      // Enter on another entry does nothing, and the pass goes on to redraw and pulse.
      if (selected == kExitEntry) {
        FadeOut(g, 0, 255, 63, 1);
        // Puts the party's points, levels and items back to their starting values before the
        // caller learns of the exit; leaving with Escape keeps them.
        InitParty(g);
        return kStatusExitGame;
      }
    } else if (IsCharacterKey(key, chr::Esc)) {
      FadeOut(g, 0, 255, 63, 1);
      return kStatusBackToMap;
    }

    DrawMenu(g, labels, selected);
    Pulse(level, direction);
    Delay(g, 1);
    // The two colours swing in opposite directions: at level 63 the entry is yellow and the name
    // green, at level 0 the entry is red and the name cyan.
    SetDac(g, kSelectedColour, 63, level, 0);
    SetDac(g, kNameColour, 0, 63, static_cast<int16_t>(63 - level));
  }
}

}  // namespace vr
