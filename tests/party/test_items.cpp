// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "base/field_reader.h"
#include "base/game.h"
#include "distinct_records.h"
#include "game_fixture.h"
#include "machine/errors.h"
#include "party/items.h"
#include "test_folder.h"
#include "text/dialogue.h"
#include "text/font.h"
#include "world_fixture.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

using test::ErrorOf;

// Writes small item files into a temporary folder and checks how they pass through the item table.
// TakeItem reads the file, fills the next slot and returns the words to show, or nothing when a
// unique item is already held; GetItm shows those words in a box. SetUp clears the table, so each
// test starts at slot 1. The fixture's members depend on their order: hg is built on the folder's
// path, and g refers into hg. The later tests cover EncodeItem against the reader and GetItm on a
// drawn map.
class ItemsTest : public ::testing::Test {
 protected:
  void SetUp() override { ClearItems(g); }
  void WriteItem(int n, const std::string& text) { folder.Write("Items\\Item" + std::to_string(n) + ".ITM", text); }

  TestFolder folder;
  HeadlessGame hg{folder.Path()};
  Game& g = hg.game;
};

TEST(ItemPath, IsBuiltFromTheNumberWithItsSign) {
  EXPECT_EQ(ItemPath(7), "Items\\Item7.ITM");
  EXPECT_EQ(ItemPath(12), "Items\\Item12.ITM");
  EXPECT_EQ(ItemPath(0), "Items\\Item0.ITM");
  EXPECT_EQ(ItemPath(-5), "Items\\Item-5.ITM");
  // The extremes stay plain file names inside Items.
  EXPECT_EQ(ItemPath(-32768), "Items\\Item-32768.ITM");
  EXPECT_EQ(ItemPath(32767), "Items\\Item32767.ITM");
}

TEST_F(ItemsTest, GettingAnItemFillsTheNextSlotAndNamesIt) {
  // The three fields are the name, the uses and the unique flag. Here each has its own line, while
  // other tests part them with commas, and the reader takes both.
  WriteItem(3, "Potion\r\n1\r\n0\r\n");
  EXPECT_EQ(TakeItem(g, "Caulyn found a", 3), "Caulyn found a Potion!");
  EXPECT_EQ(g.ItemSlot(1).ItemNo, 3);
  EXPECT_EQ(g.ItemSlot(1).Uses, 1);
  EXPECT_EQ(g.ItemSlot(1).DupKey, 3);
  EXPECT_EQ(g.NextItemSlot, 2);
}

TEST_F(ItemsTest, NonUniqueItemsStackUniqueOnesAreRefusedSilently) {
  WriteItem(3, "Potion,1,0");
  WriteItem(4, "Key,0,-1");
  EXPECT_TRUE(TakeItem(g, "Got", 3));
  EXPECT_TRUE(TakeItem(g, "Got", 3));
  EXPECT_EQ(TakeItem(g, "Got", 4), "Got Key!");
  // No value at all, as opposed to an empty text, tells the caller that there is nothing to show.
  EXPECT_EQ(TakeItem(g, "Got", 4), std::nullopt);
  // Two potions and one key fill slots 1 to 3, so the next free slot is 4.
  EXPECT_EQ(g.NextItemSlot, 4);
  EXPECT_EQ(g.ItemSlot(1).ItemNo, 3);
  EXPECT_EQ(g.ItemSlot(2).ItemNo, 3);
  EXPECT_EQ(g.ItemSlot(3).ItemNo, 4);
  EXPECT_EQ(g.ItemSlot(4).ItemNo, 0);
}

TEST_F(ItemsTest, OnlyUniqueMinusOneLimitsAnItemToOneSlot) {
  struct Case {
    int16_t unique;
    bool limited;
  } cases[] = {{-1, true}, {0, false}, {1, false}, {5, false}, {-2, false}};
  for (const Case& c : cases) {
    // Clears the table for each case, or a Charm from the case before would count as already held.
    ClearItems(g);
    WriteItem(7, "Charm,1," + std::to_string(c.unique));
    EXPECT_EQ(TakeItem(g, "Got", 7), "Got Charm!") << c.unique;
    EXPECT_EQ(TakeItem(g, "Got", 7), c.limited ? std::nullopt : std::optional<std::string>("Got Charm!")) << c.unique;
    EXPECT_EQ(g.NextItemSlot, c.limited ? 2 : 3) << c.unique;
  }
}

TEST_F(ItemsTest, TheTableHoldsFiftyNineItems) {
  WriteItem(3, "Potion,1,0");
  WriteItem(4, "Key,0,-1");
  EXPECT_TRUE(TakeItem(g, "Got", 4));
  // The key holds slot 1 and 58 potions fill slots 2 to 59, which leaves NextItemSlot at 60, the
  // mark of a full table.
  for (int i = 2; i <= 59; ++i) ASSERT_TRUE(TakeItem(g, "Got", 3)) << i;
  EXPECT_EQ(g.NextItemSlot, 60);
  EXPECT_EQ(TakeItem(g, "Got", 3), "Couldn't get Potion!");
  // Fullness is tested first, so the unique key already held is reported too.
  EXPECT_EQ(TakeItem(g, "Got", 4), "Couldn't get Key!");
  EXPECT_EQ(g.NextItemSlot, 60);
  // Slot 60 can be read but must stay empty, as the refused items may not spill into it.
  EXPECT_EQ(g.ItemSlot(60).ItemNo, 0);
  EXPECT_EQ(g.ItemSlot(60).DupKey, 0);
}

TEST_F(ItemsTest, NumbersOutsideOneToFiftyNineAreRefusedOnceTheFileIsRead) {
  for (int16_t n : {int16_t{0}, int16_t{60}, int16_t{-1}, int16_t{-32768}, int16_t{32767}}) {
    // The file has to exist even for a number that will be refused: it is read before the range is
    // tested, and a missing one would end in an error instead of this message.
    WriteItem(n, "Ghost,1,0");
    EXPECT_EQ(TakeItem(g, "Got", n), "Bad Call to GetItm.|Item record out of range.") << n;
  }
  EXPECT_EQ(g.NextItemSlot, 1);
  EXPECT_EQ(g.ItemSlot(1).ItemNo, 0);
}

TEST_F(ItemsTest, AMissingOrShortItemFileEndsTheGameWhateverTheNumber) {
  EXPECT_EQ(ErrorOf([&] { GetItm(g, "Got", 5); }), err::PathNotFound);  // no Items folder at all
  // Writing any item creates the Items folder, so from here on a missing item is FileNotFound and
  // no longer PathNotFound.
  WriteItem(1, "Potion,1,0");
  for (int16_t n : {int16_t{0}, int16_t{5}, int16_t{60}})
    EXPECT_EQ(ErrorOf([&] { GetItm(g, "Got", n); }), err::FileNotFound) << n;
  // Only two of the three fields are there, so the read runs past the end of the file.
  WriteItem(6, "Potion,1");
  EXPECT_EQ(ErrorOf([&] { GetItm(g, "Got", 6); }), err::InputPastEnd);
  // 61 is out of range as well, yet the short file is what gets reported, because the read comes
  // first.
  WriteItem(61, "Potion,1");
  EXPECT_EQ(ErrorOf([&] { GetItm(g, "Got", 61); }), err::InputPastEnd);
  EXPECT_EQ(g.NextItemSlot, 1);
}

TEST_F(ItemsTest, ClearItemsStartsTheTableAfresh) {
  WriteItem(4, "Key,7,-1");
  ASSERT_TRUE(TakeItem(g, "Got", 4));
  ClearItems(g);
  EXPECT_EQ(g.NextItemSlot, 1);
  EXPECT_EQ(g.ItemSlot(1).ItemNo, 0);
  EXPECT_EQ(g.ItemSlot(1).DupKey, 0);
  // The key is unique, so getting it again shows that clearing also forgot that it was held.
  EXPECT_EQ(TakeItem(g, "Got", 4), "Got Key!");
  EXPECT_EQ(g.ItemSlot(1).ItemNo, 4);
  EXPECT_EQ(g.NextItemSlot, 2);
}

// Passes the encoded text as bytes to the reader, so that writer and reader are tested against
// each other.
ItemRecord RoundTrip(const ItemRecord& item) {
  std::string text = EncodeItem(item);
  FieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
  return ReadItemFields(reader);
}

// The names cover what could upset the field format: a comma, blanks at either end, quotes in the
// middle, a line break and an empty name. The numbers include both ends of the 16-bit range.
TEST(EncodeItem, WritesWhatTheReaderReadsBack) {
  const ItemRecord items[] = {
      {"Potion", 1, 0},         {"Sword, Long", -3, -1}, {"  Ring", 32767, 0}, {"Cape  ", -32768, 5}, {"", 0, 0},
      {"Bob's \"best\"", 2, 0}, {"Two\r\nlines", 1, 0},  {"Sword`Long", 1, 0}, test::DistinctItem(),
  };
  for (const ItemRecord& item : items) EXPECT_TRUE(RoundTrip(item) == item) << item.name;
}

TEST(EncodeItem, RefusesNamesNoItemFileCanHold) {
  // A quote is refused as the first character after any blanks, or together with a comma. The
  // quotes in Bob's "best" above pass, having neither.
  for (const char* name : {"\"Odd", "a,\"b\"", " \"x"})
    EXPECT_THROW(EncodeItem({name, 1, 0}), std::invalid_argument) << name;
  // The length is given because the string would otherwise end at the NUL, leaving a plain "a".
  EXPECT_THROW(EncodeItem({std::string("a\0b", 3), 1, 0}), std::invalid_argument);
  EXPECT_THROW(EncodeItem({"a\x1a", 1, 0}), std::invalid_argument);
}

// GetItm on the map: the outcome shows in one dialogue box, which closes onto
// the map view; a refused unique item shows none.
TEST(GetItm, ShowsTheOutcomeInABoxOverTheMap) {
  test::TestFolder captures;
  // The state capture at 200 ms falls while the box is open, and Enter closes it at 250 ms.
  test::WorldGame w("200 state " + (captures.Path() / "box.json").string() + "\n250 key Enter\n");
  test::WriteSheets(w.folder, {1});
  test::WriteGamePalette(w.folder);
  w.folder.Write("Fonts\\Veltor.FNT", test::CodeFontText());
  test::WriteItem(w.folder, 4, "Key", 0, -1);
  LoadFont(w.game);
  test::AllocateStore(w.game);
  test::FillStore(w.game, 1);
  test::ApplyMap(w.game, test::PatternMap(1));
  test::PlaceLead(w.game, 30, 30);
  ClearItems(w.game);
  w.Screen() = test::ExpectedView(w.game, 1, 0, 0);
  std::vector<test::Frame> boxes;
  // Uses the state capture as a hook: each time it is taken, the screen of that moment is kept.
  w.machine.stateDump = [&] {
    boxes.push_back(w.Screen());
    return std::string("{}");
  };

  GetItm(w.game, "Got", 4);
  ASSERT_EQ(boxes.size(), 1u);
  test::Frame view = test::ExpectedView(w.game, 1, 0, 0);
  // Compares the screen left by GetItm before the next lines draw over it.
  EXPECT_EQ(test::FirstDifference(w.Screen(), view), "");
  w.Screen() = view;
  // Draws the same words over a fresh map view, which gives the picture the captured box must
  // match.
  DrawDialogueBox(w.game, "Got Key!");
  EXPECT_EQ(test::FirstDifference(boxes[0], w.Screen()), "");

  int64_t before = w.host.Now();
  GetItm(w.game, "Got", 4);  // held already: no box, no key wait
  EXPECT_EQ(boxes.size(), 1u);
  // Less than 50 ms of the game's clock may pass, so a wait for a key would show up here.
  EXPECT_LT(w.host.Now() - before, 50000);
  EXPECT_EQ(w.game.NextItemSlot, 2);
}

}  // namespace
}  // namespace vr
