// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "base/game.h"
#include "machine/errors.h"
#include "party/party.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

// Checks the party's growth thresholds and its new-game reset by calling NextThreshold and
// InitParty on a headless game and reading the records back. Each test gets a fresh fixture, so
// what one writes into the party doesn't reach the next. The game is built on the folder's path,
// so folder has to stay declared before hg, and g is shorthand for the game inside hg.
class PartyTest : public ::testing::Test {
 protected:
  TestFolder folder;
  HeadlessGame hg{folder.Path()};
  Game& g = hg.game;
};

TEST_F(PartyTest, NextThresholdGrowsEachKindByItsFactor) {
  struct Case {
    int32_t kind;
    int32_t v;
    int32_t expected;
  } cases[] = {
      {3, 46, 69},
      {3, 45, 67},    // 22.5 floors to 22
      {3, -45, -68},  // the floor goes toward minus infinity
      {1, 15, 19},
      {1, 10, 13},
      {2, 20, 26},
      {1, 0, 0},
      {1, -10, -14},  // -3.0000001 floors to -4
      // Below 8,388,613 the single-precision 0.3 acts like 3/10 ...
      {1, 8388612, 8388612 + 2516583},
      // ... from there on its excess shows: 8388613 x 0.3f is just above 2516584.
      {1, 8388613, 8388613 + 2516584},
      {2, 8388613, 8388613 + 2516584},
  };
  for (const Case& c : cases) {
    PartyMemberRecord& m = g.PartyMember(2);
    // All three fields get the same value, so a row checks a kind's factor and rounding but not
    // which field it reads. For kind 3, 46 gives 46 + 23 = 69.
    m.MaxHP = m.MaxMP = m.Exp = c.v;
    EXPECT_EQ(NextThreshold(g, 2, c.kind), c.expected) << "kind " << c.kind << " v " << c.v;
  }
}

TEST_F(PartyTest, NextThresholdOfOtherKindsIsZero) {
  // 500 keeps a zero result from coming out of a field that is itself zero.
  g.PartyMember(1).MaxHP = g.PartyMember(1).MaxMP = g.PartyMember(1).Exp = 500;
  for (int32_t kind : {0, 4, -1, 65536})
    for (int16_t member = 1; member <= 3; ++member) EXPECT_EQ(NextThreshold(g, member, kind), 0) << kind;
}

TEST_F(PartyTest, SinglePrecisionFactorMatchesThreeTenthsUpTo8388612) {
  PartyMemberRecord& m = g.PartyMember(1);
  int mismatches = 0;
  for (int32_t v = 0; v <= 8388612 && mismatches < 5; ++v) {
    m.MaxHP = v;
    // Integer division equals the floor here because v is never negative, and 3 * v peaks at
    // 25,165,836, well inside 32 bits.
    int32_t expected = v + (3 * v) / 10;
    if (NextThreshold(g, 1, 1) != expected) {
      ++mismatches;
      ADD_FAILURE() << "v " << v << " gave " << NextThreshold(g, 1, 1) << " not " << expected;
    }
  }
}

TEST_F(PartyTest, NextThresholdBeyondThe32BitRangeIsAnOverflowNotAWrap) {
  // Kind 3 adds half, so the sum would be 3,000,000,000, above the 32-bit maximum of
  // 2,147,483,647.
  g.PartyMember(1).Exp = 2000000000;
  try {
    NextThreshold(g, 1, 3);
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), err::Overflow);
  }
}

TEST_F(PartyTest, InitPartySetsTheNewGameState) {
  // The facing starts at 4 so that its change to 2 shows, and an item slot is in use so that
  // emptying it shows.
  g.PartyPos(1) = {12, 7, 4, 2, 3};
  g.ItemSlot(1) = {5, 2, 5};
  g.NextItemSlot = 2;
  InitParty(g);

  struct Expected {
    const char* name;
    int32_t hp, mp, statA;
  } expected[] = {{"Caulyn ", 15, 20, 12}, {"Alex   ", 20, 20, 11}, {"Jesse  ", 20, 20, 12}};
  for (int i = 1; i <= 3; ++i) {
    const PartyMemberRecord& m = g.PartyMember(i);
    const Expected& e = expected[i - 1];
    EXPECT_EQ(m.Name, e.name);
    EXPECT_EQ(m.Name.size(), 7u);
    EXPECT_EQ(m.HP, e.hp);
    EXPECT_EQ(m.MaxHP, e.hp);
    EXPECT_EQ(m.MP, e.mp);
    EXPECT_EQ(m.MaxMP, e.mp);
    EXPECT_EQ(m.Exp, 46);
    EXPECT_EQ(m.Level, 1);
    // 46 plus half of it, the kind 3 threshold.
    EXPECT_EQ(m.NextExp, 69);
    EXPECT_EQ(m.StatA, e.statA);
    EXPECT_EQ(m.StatB, 3);
  }
  // Only the lead's facing changes; the start of a game sets the rest.
  EXPECT_EQ(g.PartyPos(1).Facing, 2);
  EXPECT_EQ(g.PartyPos(1).X, 12);
  EXPECT_EQ(g.PartyPos(1).Y, 7);
  EXPECT_EQ(g.PartyPos(1).WalkFrame, 2);
  EXPECT_EQ(g.PartyPos(1).StepCycle, 3);
  // The item table is emptied.
  EXPECT_EQ(g.NextItemSlot, 1);
  EXPECT_EQ(g.ItemSlot(1).ItemNo, 0);
  EXPECT_EQ(g.ItemSlot(1).DupKey, 0);
}

bool SameParty(const Game& a, const Game& b) {
  return a.PartyMember == b.PartyMember && a.ItemSlot == b.ItemSlot && a.NextItemSlot == b.NextItemSlot &&
         a.PartyPos(1).Facing == b.PartyPos(1).Facing;
}

TEST_F(PartyTest, InitPartyTwiceLeavesTheStateOfOnce) {
  // A second folder keeps the two games from sharing files.
  TestFolder otherFolder;
  HeadlessGame once(otherFolder.Path());
  InitParty(once.game);
  InitParty(g);
  g.PartyMember(2).HP = 1;  // a changed party is put back as well
  InitParty(g);
  EXPECT_TRUE(SameParty(g, once.game));
}

}  // namespace
}  // namespace vr
