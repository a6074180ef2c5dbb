// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "party/title_menu.h"

#include <algorithm>
#include <string>

#include "base/game.h"
#include "base/keyboard.h"
#include "base/shutdown.h"
#include "video/palette.h"
#include "video/picture.h"
#include "video/screen.h"

namespace vr {

namespace {

constexpr int16_t kDarkening = 1;
constexpr int16_t kBrightening = 2;
constexpr int16_t kPulseSteps = 20;  // the counter runs 0..20, so 21 passes a swing
constexpr int16_t kPulseStride = 3;

struct TitleState {
  std::array<std::array<int16_t, 3>, 4> entryColour{};
  int16_t selected = 1;
  int16_t current = kTitleEntries[0].index;
  int16_t direction = kDarkening;
  int16_t counter = 0;
};

void RestoreEntries(Game& g, const TitleState& s) {
  for (size_t e = 0; e < kTitleEntries.size(); ++e)
    SetDac(g, kTitleEntries[e].index, s.entryColour[e][0], s.entryColour[e][1], s.entryColour[e][2]);
}

// The picture holds the entries' words; the player who cannot see it hears
// the one under the highlight.
void SpeakEntry(Game& g, int16_t entry) {
  g.m.Speak(SpeechKind::Entry, std::string(kTitleEntries[static_cast<size_t>(entry - 1)].words));
}

void Select(Game& g, TitleState& s, int16_t entry) {
  s.selected = entry;
  SpeakEntry(g, entry);
  RestoreEntries(g, s);
  s.current = kTitleEntries[static_cast<size_t>(entry - 1)].index;
  s.direction = kDarkening;
  s.counter = 0;
  // Keys typed ahead while the menu was busy are dropped, not queued.
  FlushKeys(g);
}

void PulseStep(Game& g, TitleState& s) {
  std::array<int16_t, 3> colour = GetDac(g, s.current);
  const std::array<int16_t, 3>& base = s.entryColour[static_cast<size_t>(s.selected - 1)];
  for (size_t c = 0; c < 3; ++c) {
    if (s.direction == kDarkening) colour[c] = std::max<int16_t>(static_cast<int16_t>(colour[c] - kPulseStride), 0);
    else if (s.direction == kBrightening)
      colour[c] = std::min<int16_t>(static_cast<int16_t>(colour[c] + kPulseStride), base[c]);
  }
  if (s.counter < kPulseSteps) {
    ++s.counter;
  } else {
    s.counter = 0;
    s.direction = s.direction == kDarkening ? kBrightening : kDarkening;
  }
  Delay(g, 1);
  SetDac(g, s.current, colour[0], colour[1], colour[2]);
}

}  // namespace

TitleChoice TitleMenu(Game& g) {
  FlushKeys(g);
  ShowPic(g, "Menu", "Menu");

  TitleState s;
  for (size_t e = 0; e < kTitleEntries.size(); ++e) s.entryColour[e] = kTitleEntries[e].colour;
  SpeakEntry(g, s.selected);

  for (;;) {
    std::string key = FoldKey(PollKey(g));
    // The host asked for a saved game to be put back: the title hands over.
    if (g.m.SafePoints().TitleWorkWaiting()) {
      FadeOut(g, 0, 255, 63, 1);
      return TitleChoice::Continue;
    }
    if (IsExtendedKey(key, scan::Up)) {
      Select(g, s, s.selected > 1 ? static_cast<int16_t>(s.selected - 1) : int16_t{4});
    } else if (IsExtendedKey(key, scan::Down)) {
      Select(g, s, s.selected < 4 ? static_cast<int16_t>(s.selected + 1) : int16_t{1});
    } else if (IsCharacterKey(key, chr::Enter)) {
      if (s.selected == 1) {
        FadeOut(g, 0, 255, 63, 1);
        return TitleChoice::NewGame;
      }
      if (s.selected == 4) {
        FadeOut(g, 0, 255, 63, 1);
        ExitGame(g);
      }
    }
    PulseStep(g, s);
  }
}

}  // namespace vr
