// The player's own keys: fast-forward held and toggled, pause by key and
// by focus, and what the title says.
#include <gtest/gtest.h>

#include "hostkit/play_controls.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

struct Controls : ::testing::Test {
  test::TestFolder folder;
  HeadlessHost host;
  Machine m{host, GameFolder(folder.Path())};
  PlayControls controls{{folder.Path(), 6, true}};
};

TEST_F(Controls, FastForwardRunsWhileItsKeyIsHeldOrUntilToggledOff) {
  controls.Press(m, HostAction::FastForward, HostKey::Tab);
  EXPECT_EQ(m.GameSpeed(), 6);
  EXPECT_EQ(controls.Title(0), "Veltorune - fast-forward x6");
  controls.Release(m, HostKey::F7);  // another key let go
  EXPECT_EQ(m.GameSpeed(), 6);
  controls.Release(m, HostKey::Tab);
  EXPECT_EQ(m.GameSpeed(), 1);
  controls.Press(m, HostAction::FastForwardToggle, HostKey::F7);
  controls.Release(m, HostKey::F7);
  EXPECT_EQ(m.GameSpeed(), 6);
  controls.Press(m, HostAction::FastForwardToggle, HostKey::F7);
  EXPECT_EQ(m.GameSpeed(), 1);
  EXPECT_EQ(controls.Title(0), "Veltorune");
}

TEST_F(Controls, PauseStopsTheClockByKeyOrWhileOutOfFocus) {
  controls.Press(m, HostAction::FastForwardToggle, HostKey::F7);
  controls.Press(m, HostAction::Pause, HostKey::F6);
  EXPECT_TRUE(controls.Paused());
  EXPECT_EQ(m.GameSpeed(), pacing::GameClock::kPaused);
  EXPECT_EQ(controls.Title(0), "Veltorune - paused");
  controls.Press(m, HostAction::Pause, HostKey::F6);
  EXPECT_EQ(m.GameSpeed(), 6);  // fast-forward is still on

  controls.FocusChanged(m, false);
  EXPECT_EQ(controls.Title(0), "Veltorune - paused (out of focus)");
  controls.FocusChanged(m, true);
  EXPECT_FALSE(controls.Paused());
  controls.FocusChanged(m, false);
  controls.Press(m, HostAction::Pause, HostKey::F6);  // the key goes on from a focus pause
  EXPECT_FALSE(controls.Paused());
}

TEST_F(Controls, WithoutFocusPauseLosingTheFocusChangesNothing) {
  PlayControls own{{folder.Path(), 4, false}};
  own.FocusChanged(m, false);
  EXPECT_FALSE(own.Paused());
  EXPECT_EQ(m.GameSpeed(), 1);
}

TEST_F(Controls, WhatASaveDidStaysInTheTitleForAFewSeconds) {
  controls.Press(m, HostAction::LoadQuick, HostKey::F8);
  EXPECT_EQ(controls.Title(host.Now()), "Veltorune - No quick state to load");
  EXPECT_EQ(controls.Title(host.Now() + PlayControls::kNoteMicros - 1), "Veltorune - No quick state to load");
  EXPECT_EQ(controls.Title(host.Now() + PlayControls::kNoteMicros), "Veltorune");
}

}  // namespace
}  // namespace vr
