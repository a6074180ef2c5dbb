// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game's keyboard (the BIOS buffer, polls, waits, folding) and its
// delay units.
#include <gtest/gtest.h>

#include "base/game.h"
#include "base/keyboard.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

TEST(Keyboard, ExtendedKeysAndTheFifteenKeyBuffer) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  // Of the seventeen keys 'a' to 'q', two find no room. They are lost without displacing 'a',
  // which is still the first one polled.
  for (int i = 0; i < 17; ++i) hg.machine.Keyboard().Push({static_cast<uint8_t>('a' + i), 0});
  EXPECT_EQ(hg.machine.Keyboard().Size(), 15u);
  EXPECT_EQ(PollKey(hg.game), "a");
  FlushKeys(hg.game);
  EXPECT_EQ(PollKey(hg.game), "");
  // A zero first byte marks an extended key. Code 72 is 'H', so the poll gives a two-character
  // string.
  hg.machine.Keyboard().Push({0, 72});
  EXPECT_EQ(PollKey(hg.game), std::string({'\0', 'H'}));
  EXPECT_EQ(FoldKey(std::string({'\0', 'h'})), std::string({'\0', 'H'}));
  EXPECT_EQ(FoldKey("a"), "A");
  // '{' directly follows 'z' in ASCII, so it checks the upper end of the folded range.
  EXPECT_EQ(FoldKey("{"), "{");
}

TEST(Keyboard, WaitKeyWithAndWithoutFlush) {
  TestFolder folder;
  // The script presses z at 500 ms. The host clock counts microseconds, hence the 500000 below.
  HeadlessGame hg(folder.Path(), "500 key z\n");
  hg.machine.Keyboard().Push({'x', 0});
  hg.machine.Keyboard().Push({'y', 0});
  WaitKey(hg.game, 0);  // consumes x at once
  EXPECT_LT(hg.host.Now(), 1000);
  EXPECT_EQ(hg.machine.Keyboard().Size(), 1u);
  WaitKey(hg.game, -1);  // drops y, then waits for z
  EXPECT_GE(hg.host.Now(), 500000);
  EXPECT_EQ(hg.machine.Keyboard().Size(), 0u);
}

TEST(Delay, UnitsOfTwelveMilliseconds) {
  TestFolder folder;
  HeadlessGame hg(folder.Path());
  Delay(hg.game, 0);
  Delay(hg.game, -5);
  EXPECT_EQ(hg.host.Now(), 0);
  Delay(hg.game, 64);
  EXPECT_EQ(hg.host.Now(), 64 * 12000);
}

}  // namespace
}  // namespace vr
