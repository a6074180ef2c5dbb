// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The player's own keys: fast-forward held and toggled, pause by key and
// by focus, and what the title says.
#include <gtest/gtest.h>

#include "hostkit/play_controls.h"
#include "hostkit/state_slots.h"
#include "machine/state_bytes.h"
#include "machine/state_file.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

// The tests feed key presses, key releases and focus changes to PlayControls over a headless
// machine, and read the outcome from the machine's game speed and from the title. The speed shows
// which control wins at the moment, and the title says why or carries a passing note about a save
// state. The fixture's Press is for play controls alone, since it fails the test if the action
// comes back for the host to do.
struct Controls : ::testing::Test {
  test::TestFolder folder;
  HeadlessHost host;
  // The machine takes the host and the folder, and members are built in the order they are
  // declared, so both must stay above it.
  Machine m{host, GameFolder(folder.Path())};
  PlayControls controls{{folder.Path(), 6, true}};

  // A play control: done here, nothing for the host to do.
  void Press(HostAction action, HostKey key) { EXPECT_EQ(controls.Press(m, action, key), std::nullopt); }
};

// Each host hands every host action to Press: the play controls are done
// there, and only fullscreen and the screenshot come back to the host.
TEST_F(Controls, PressDoesEachPlayControlAndGivesBackOnlyTheHostsOwnActions) {
  struct Case {
    HostAction action;
    std::optional<HostOwnAction> own;
    int speed;
    std::string title;
    std::string line;  // what the picture says
  };
  const std::string notSaved =
      "Veltorune - Not saved: a state can be saved only during play, not on the title or in its menu";
  const Case cases[] = {
      {HostAction::Fullscreen, HostOwnAction::Fullscreen, 1, "Veltorune", ""},
      {HostAction::Screenshot, HostOwnAction::Screenshot, 1, "Veltorune", ""},
      {HostAction::SaveQuick, std::nullopt, 1, notSaved, notSaved.substr(12)},
      {HostAction::Save4, std::nullopt, 1, notSaved, notSaved.substr(12)},
      {HostAction::LoadQuick, std::nullopt, 1, "Veltorune - No quick state to load", "No quick state to load"},
      {HostAction::Load1, std::nullopt, 1, "Veltorune - No slot1 state to load", "No slot1 state to load"},
      {HostAction::Load4, std::nullopt, 1, "Veltorune - No slot4 state to load", "No slot4 state to load"},
      {HostAction::FastForward, std::nullopt, 6, "Veltorune - fast-forward x6", "Fast-forward x6"},
      {HostAction::FastForwardToggle, std::nullopt, 6, "Veltorune - fast-forward x6", "Fast-forward x6"},
      {HostAction::Pause, std::nullopt, pacing::GameClock::kPaused, "Veltorune - paused", "Paused"},
      {HostAction::RepeatWords, std::nullopt, 1, "Veltorune", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(HostActionNameOf(c.action)));
    PlayControls fresh{{folder.Path(), 6, true}};
    m.SetGameSpeed(1);
    EXPECT_EQ(fresh.Press(m, c.action, HostKey::F1), c.own);
    EXPECT_EQ(m.GameSpeed(), c.speed);
    EXPECT_EQ(fresh.Title(host.Now()), c.title);
    const std::vector<std::string> lines = fresh.Messages().Lines(host.Now());
    EXPECT_EQ(lines.empty() ? "" : lines.front(), c.line);
  }
}

// The repeat key tells the host the last words again, from the newest that
// took the place of what came before; the log of what was said stays as it was.
TEST(RepeatWords, TheHostHearsTheLastWordsAgainAndTheLogStaysAsItWas) {
  struct Listening : HeadlessHost {
    void Speak(const Utterance& words) override { heard.push_back(words); }
    std::vector<Utterance> heard;
  };
  test::TestFolder folder;
  Listening host;
  Machine m{host, GameFolder(folder.Path())};
  PlayControls controls{{folder.Path(), 4, true}};
  m.Speak(SpeechKind::Entry, "Stats");
  m.Speak(SpeechKind::Dialogue, "OLD MAN: Welcome");
  m.Speak(SpeechKind::Report, "a line after it");
  host.heard.clear();
  EXPECT_EQ(controls.Press(m, HostAction::RepeatWords, HostKey::Home), std::nullopt);
  EXPECT_EQ(host.heard, (std::vector<Utterance>{{SpeechKind::Dialogue, "OLD MAN: Welcome"},
                                                {SpeechKind::Report, "a line after it"}}));
  EXPECT_EQ(m.Spoken().All().size(), 3u);
}

TEST_F(Controls, TheMessagesOnThePictureAreHandedOverToBeReadAloudAtTheNextLook) {
  Press(HostAction::LoadQuick, HostKey::F8);
  Press(HostAction::Pause, HostKey::F6);
  EXPECT_TRUE(m.Spoken().All().empty()) << "handed over at the host's next look, with the machine";
  controls.Poll(m);
  EXPECT_EQ(m.Spoken().All(),
            (std::deque<Utterance>{{SpeechKind::Host, "No quick state to load"}, {SpeechKind::Host, "Paused"}}));
  controls.Poll(m);
  EXPECT_EQ(m.Spoken().All().size(), 2u) << "each once";
}

TEST_F(Controls, FastForwardRunsWhileItsKeyIsHeldOrUntilToggledOff) {
  Press(HostAction::FastForward, HostKey::Tab);
  EXPECT_EQ(m.GameSpeed(), 6);
  EXPECT_EQ(controls.Title(0), "Veltorune - fast-forward x6");
  // The hold belongs to the key that began it: F7 going up leaves Tab's fast-forward running, and
  // Tab going up ends it.
  controls.Release(m, HostKey::F7);  // another key let go
  EXPECT_EQ(m.GameSpeed(), 6);
  controls.Release(m, HostKey::Tab);
  EXPECT_EQ(m.GameSpeed(), 1);
  Press(HostAction::FastForwardToggle, HostKey::F7);
  // Letting go of the key that toggled does not end a toggled fast-forward; a second press does.
  controls.Release(m, HostKey::F7);
  EXPECT_EQ(m.GameSpeed(), 6);
  Press(HostAction::FastForwardToggle, HostKey::F7);
  EXPECT_EQ(m.GameSpeed(), 1);
  EXPECT_EQ(controls.Title(0), "Veltorune");
}

TEST_F(Controls, PauseStopsTheClockByKeyOrWhileOutOfFocus) {
  Press(HostAction::FastForwardToggle, HostKey::F7);
  Press(HostAction::Pause, HostKey::F6);
  EXPECT_TRUE(controls.Paused());
  EXPECT_EQ(m.GameSpeed(), pacing::GameClock::kPaused);
  EXPECT_EQ(controls.Title(0), "Veltorune - paused");
  Press(HostAction::Pause, HostKey::F6);
  EXPECT_EQ(m.GameSpeed(), 6);  // fast-forward is still on

  controls.FocusChanged(m, false);
  EXPECT_EQ(controls.Title(0), "Veltorune - paused (out of focus)");
  EXPECT_EQ(controls.Messages().Lines(0), (std::vector<std::string>{"Paused (out of focus)"}));
  controls.FocusChanged(m, true);
  EXPECT_FALSE(controls.Paused());
  controls.FocusChanged(m, false);
  Press(HostAction::Pause, HostKey::F6);  // the key goes on from a focus pause
  EXPECT_FALSE(controls.Paused());
}

TEST_F(Controls, AHeldFastForwardIsLetGoOnlyWhenTheFocusGoes) {
  Press(HostAction::FastForward, HostKey::Tab);
  controls.FocusChanged(m, true);  // the focus came back, but it was never gone
  EXPECT_EQ(m.GameSpeed(), 6);
  controls.FocusChanged(m, false);
  controls.FocusChanged(m, true);  // its key-up went to another window
  EXPECT_EQ(m.GameSpeed(), 1);
}

TEST_F(Controls, WithoutFocusPauseLosingTheFocusChangesNothing) {
  PlayControls own{{folder.Path(), 4, false}};
  own.FocusChanged(m, false);
  EXPECT_FALSE(own.Paused());
  EXPECT_EQ(m.GameSpeed(), 1);
  // Turned on and off from the menu while out of focus.
  own.FocusChanged(m, true);
  own.SetFocusPause(m, true);
  own.FocusChanged(m, false);
  EXPECT_TRUE(own.Paused());
  own.SetFocusPause(m, false);
  EXPECT_FALSE(own.Paused());
  EXPECT_EQ(m.GameSpeed(), 1);
  own.FocusChanged(m, true);
  own.FocusChanged(m, false);
  EXPECT_FALSE(own.Paused());
}

TEST_F(Controls, WhatASaveDidStaysInTheTitleForAFewSeconds) {
  Press(HostAction::LoadQuick, HostKey::F8);
  EXPECT_EQ(controls.Title(host.Now()), "Veltorune - No quick state to load");
  // The note's time is half open: it shows up to kNoteMicros - 1 after the press and is gone at
  // kNoteMicros. These exact edges need the host's clock to stand still between the press and the
  // checks.
  EXPECT_EQ(controls.Title(host.Now() + PlayControls::kNoteMicros - 1), "Veltorune - No quick state to load");
  EXPECT_EQ(controls.Title(host.Now() + PlayControls::kNoteMicros), "Veltorune");
}

// Four quick saves in a row, each written beside the game, the clock put
// back an hour before each: four files in the order of the saves, the
// three newest kept, and the quick load brings back the last.
TEST_F(Controls, QuickSavesInARowAreWrittenInTheirOrderWhateverTheClockSays) {
  std::time_t now = 1798187405;
  const std::filesystem::path states = folder.Path() / "states";
  PlayControls own{{states, 4, true, [&now] { return now -= 3600; }}};
  int saves = 0;
  std::string loaded;
  m.saveState = [&saves] {
    const StateLabel label{"game", "Town1"};
    return SavedState{SealState(label, "save " + std::to_string(++saves)), label};
  };
  m.restoreState = [&loaded](std::string_view file) {
    OpenedState opened = OpenState(file);
    loaded = opened.rest;
    return opened.label;
  };
  m.SafePoints().EnterPlay();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(own.Press(m, HostAction::SaveQuick, HostKey::F5), std::nullopt);
    m.SafePoints().Reached();
  }
  EXPECT_EQ(own.Press(m, HostAction::LoadQuick, HostKey::F8), std::nullopt);
  m.SafePoints().Reached();
  EXPECT_EQ(loaded, "save 4");
  const std::vector<std::string> kept = StatesDir::Open(states, false).States(0);
  ASSERT_EQ(kept.size(), 3u);
  for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(StateNumber(kept[i]), i + 2) << kept[i];
}

}  // namespace
}  // namespace vr
