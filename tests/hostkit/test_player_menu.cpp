// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host menu as a host runs it, heard by a player who cannot see it: the
// cursor's row as it moves, each value as it changes, the menu closing.
#include <gtest/gtest.h>

#include "hostkit/player_menu.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

struct Listening : HeadlessHost {
  void Speak(const Utterance& words) override { heard.push_back(words.text); }
  std::vector<std::string> heard;
};

TEST(PlayerMenu, EachKeyIsAnsweredInWordsAndTheHostsWordsGoToTheLog) {
  test::TestFolder folder;
  Listening host;
  Machine m{host, GameFolder(folder.Path())};
  WindowOptions options;
  PlayControls controls{{folder.Path(), 4, true}};
  PlayerMenu menu(options, controls,
                  {.fullscreen = [] { return false; },
                   .toggleFullscreen = [] {},
                   .scale = [] { return 2; },
                   .displayChanged = [] {},
                   .padChanged = [] {},
                   .quit = [] {},
                   .store = [](std::string_view, const std::vector<SettingLine>&) { return true; }});
  menu.Open(m);
  menu.KeyDown(m, {HostKey::Down});
  menu.KeyDown(m, {HostKey::Right});  // the Play page's Continue acts on Enter only
  menu.KeyDown(m, {HostKey::Up});
  menu.KeyDown(m, {HostKey::Right});
  menu.KeyDown(m, {HostKey::Escape});
  EXPECT_EQ(host.heard, (std::vector<std::string>{"Menu. Play page", "Continue", "Continue", "Play page",
                                                  "Display page", "Menu closed"}));
  ASSERT_FALSE(m.Spoken().All().empty());
  EXPECT_EQ(m.Spoken().All().back(), (Utterance{SpeechKind::Host, "Menu closed"}));
  // The host's own menu key opens and closes it too.
  host.heard.clear();
  menu.Toggle(m);
  menu.Toggle(m);
  EXPECT_FALSE(menu.IsOpen());
  EXPECT_EQ(host.heard, (std::vector<std::string>{"Menu. Display page", "Menu closed"}));
}

}  // namespace
}  // namespace vr
