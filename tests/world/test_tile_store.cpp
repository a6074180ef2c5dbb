// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "base/shutdown.h"
#include "machine/errors.h"
#include "world/tile_store.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

// The key that ends a fatal report comes well after its flush.
constexpr const char* kKeyLater = "1000 key Enter\n";

// The image bytes of a slot: header words 19 and 19, then the pixels.
std::vector<uint8_t> SlotImage(const Game& g, int16_t block, int slot) {
  // The block is looked up through the handle stored at this index, so a test names blocks 1 to 3
  // and never a raw handle.
  const std::vector<uint8_t>* bytes = g.kit.BlockBytes(g.XmsHandles(block));
  // An unknown block gives an empty vector, which fails the comparison with a 404-byte image
  // instead of crashing the test.
  if (bytes == nullptr) return {};
  // Slots lie kSlotBytes apart, 432 as the fetch test below counts them, so slot 9 starts at byte
  // 3888. The image fills the first 404 bytes, 4 of header and 400 of pixels.
  auto begin = bytes->begin() + kSlotBytes * slot;
  return std::vector<uint8_t>(begin, begin + 404);
}

// Builds what SlotImage should return for the 20 x 20 cell at (left, top): two words of 19, low
// byte first, then the pixels row by row.
std::vector<uint8_t> SheetImage(const Frame& sheet, int left, int top) {
  std::vector<uint8_t> image = {19, 0, 19, 0};
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) image.push_back(sheet[static_cast<size_t>(left + x + 320 * (top + y))]);
  return image;
}

bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

class TileStore : public ::testing::Test {
 protected:
  // Writes the sheet files but allocates nothing, so a test here calls AllocateStore before
  // LoadSheets.
  void SetUp() override { WriteSheets(w.folder, {1, 2}); }
  WorldGame w;
};

TEST_F(TileStore, LoadSheetsCutsBothSheetsDownEachColumnFirst) {
  AllocateStore(w.game);
  // A bright palette and a busy frame before, to see both go.
  for (int i = 0; i < 256; ++i) w.machine.WriteDac(static_cast<uint8_t>(i), 40, 50, 60);
  w.Screen().fill(9);
  LoadSheets(w.game, "Tiles2");

  Frame tiles = TileSheet(2), sprites = SpriteSheet();
  // Tiles count from 1 and slots from 0. Tile 10 is slot 9, and with 9 tiles to a column it heads
  // the second one, at (20, 0).
  EXPECT_EQ(SlotImage(w.game, 1, 9), SheetImage(tiles, 20, 0)) << "tile 10";
  // Sprites stand 8 to a column, so the same slot number falls one row lower here, at (20, 20).
  EXPECT_EQ(SlotImage(w.game, 2, 9), SheetImage(sprites, 20, 20)) << "sprite slot 9";
  // Sixteen columns of 9 make 144 tiles. Tile 77 gives 76 / 9 = 8 and 76 % 9 = 4, so it is cut
  // from (160, 80).
  for (int t = 1; t <= 144; ++t)
    ASSERT_EQ(SlotImage(w.game, 1, t - 1), SheetImage(tiles, 20 * ((t - 1) / 9), 20 * ((t - 1) % 9))) << t;
  for (int s = 0; s < 16; ++s) ASSERT_EQ(SlotImage(w.game, 2, s), SheetImage(sprites, 20 * (s / 8), 20 * (s % 8))) << s;

  EXPECT_TRUE(std::all_of(w.Screen().begin(), w.Screen().end(), [](uint8_t p) { return p == 0; }));
  for (int i = 0; i < 256; ++i) EXPECT_EQ(w.machine.ReadDac(static_cast<uint8_t>(i)), (Rgb{0, 0, 0})) << i;
  // Block 3 is reserved: never written.
  const auto* reserved = w.game.kit.BlockBytes(w.game.XmsHandles(3));
  // An assertion that stops the test, because the next line dereferences the pointer.
  ASSERT_NE(reserved, nullptr);
  EXPECT_TRUE(std::all_of(reserved->begin(), reserved->end(), [](uint8_t b) { return b == 0; }));
}

TEST_F(TileStore, ASecondLoadReplacesTheTilesetAndKeepsTheSprites) {
  AllocateStore(w.game);
  LoadSheets(w.game, "Tiles1");
  // A copy taken before the second load, since the block itself may be written again.
  std::vector<uint8_t> sprite7 = SlotImage(w.game, 2, 7);
  LoadSheets(w.game, "Tiles2");
  Frame tiles = TileSheet(2);
  // The first tile, the head of the second column, one from the middle and the last, cut from
  // (300, 160).
  for (int t : {1, 10, 77, 144})
    EXPECT_EQ(SlotImage(w.game, 1, t - 1), SheetImage(tiles, 20 * ((t - 1) / 9), 20 * ((t - 1) % 9))) << t;
  EXPECT_EQ(SlotImage(w.game, 2, 7), sprite7);
}

TEST_F(TileStore, TrailingBlanksOfTheTilesetNameAreDropped) {
  AllocateStore(w.game);
  LoadSheets(w.game, "Tiles1  ");
  Frame tiles = TileSheet(1);
  EXPECT_EQ(SlotImage(w.game, 1, 0), SheetImage(tiles, 0, 0));
}

TEST_F(TileStore, AMissingSheetIsAMissingFile) {
  AllocateStore(w.game);
  // SetUp wrote tilesets 1 and 2, so Tiles9 has no file. A name with a path in it must end in the
  // same error.
  for (const char* name : {"Tiles9", "../Tiles1"}) {
    try {
      LoadSheets(w.game, name);
      ADD_FAILURE() << name;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), err::FileNotFound) << name;
    }
  }
}

TEST(TileStoreSetUp, AllocatesTheThreeBlocks) {
  WorldGame w;
  AllocateStore(w.game);
  for (int i = 1; i <= 3; ++i) EXPECT_NE(w.game.XmsHandles(i), 0) << i;
  EXPECT_NE(w.game.XmsHandles(1), w.game.XmsHandles(2));
  EXPECT_NE(w.game.XmsHandles(2), w.game.XmsHandles(3));
  EXPECT_NE(w.game.XmsHandles(1), w.game.XmsHandles(3));
  // Sizes are asked for in units of 1024 bytes, so 166 means 169984 bytes.
  EXPECT_EQ(w.game.kit.BlockSize(w.game.XmsHandles(1)), 166u * 1024);
  EXPECT_EQ(w.game.kit.BlockSize(w.game.XmsHandles(2)), 60u * 1024);
  EXPECT_EQ(w.game.kit.BlockSize(w.game.XmsHandles(3)), 166u * 1024);
}

TEST(TileStoreSetUp, AHandleIndexOutsideOneToThreeIsFatalCodeSix) {
  for (int16_t index : {int16_t{0}, int16_t{4}, int16_t{-1}}) {
    // A fresh game for each index, as the fatal report ends the program. The scripted key lets
    // that report finish.
    WorldGame w(kKeyLater);
    EXPECT_THROW(SetUpXMSHand(w.game, index, 166), ProgramEnd) << index;
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(w.game.XmsHandles(i), 0);
    // Nothing was allocated: the first handle the kit gives is still free.
    EXPECT_EQ(w.game.kit.BlockSize(1), 0u);
    auto lines = ScreenLines(w.machine);
    EXPECT_TRUE(Contains(lines, "Bad call to SetUpXMSHand.")) << index;
    EXPECT_TRUE(Contains(lines, "Handle record out of range."));
    EXPECT_TRUE(Contains(lines, "XMS handles could not be deallocated!"));
  }
}

TEST(TileStoreSetUp, ARefusedAllocationIsRecordedAndFatalCodeFive) {
  KitSettings kit;
  // The second allocation is refused, so block 1 keeps its handle, entry 2 is recorded as 0 and
  // block 3 is never reached.
  kit.refuseAllocation = 2;
  WorldGame w(kKeyLater, kit);
  EXPECT_THROW(AllocateStore(w.game), ProgramEnd);
  EXPECT_NE(w.game.XmsHandles(1), 0);
  EXPECT_EQ(w.game.XmsHandles(2), 0);
  auto lines = ScreenLines(w.machine);
  EXPECT_TRUE(Contains(lines, "Fatal XMS allocation error!"));
  // The report's release fails on the handle 0 (and on the one never made).
  EXPECT_TRUE(Contains(lines, "XMS handles could not be deallocated!"));
}

TEST(TileStoreSetUp, AFailedPutWhileCuttingIsFatalCodeSeven) {
  // The 3rd put is a sprite slot, the 36th the 20th tile.
  for (int failPut : {3, 36}) {
    // Sprites are cut before tiles: 16 sprite puts come first, so put 36 is tile 36 - 16 = 20.
    KitSettings kit;
    kit.failPut = failPut;
    WorldGame w(kKeyLater, kit);
    WriteSheets(w.folder, {1});
    AllocateStore(w.game);
    EXPECT_THROW(LoadSheets(w.game, "Tiles1"), ProgramEnd);
    auto lines = ScreenLines(w.machine);
    EXPECT_TRUE(Contains(lines, "Fatal XMSPUT error!")) << failPut;
    // Unlike the failures during allocation, all three handles exist by now, so the report's
    // release succeeds.
    EXPECT_TRUE(Contains(lines, "XMS handles deallocated succesfully!")) << failPut;
  }
}

TEST(TileStoreSetUp, SlotsPutBeforeAFailedPutStayWritten) {
  KitSettings kit;
  kit.failPut = 3;
  kit.failFree = 2;  // the report's release leaves block 2 for the test to see
  WorldGame w(kKeyLater, kit);
  WriteSheets(w.folder, {1});
  AllocateStore(w.game);
  EXPECT_THROW(LoadSheets(w.game, "Tiles1"), ProgramEnd);
  EXPECT_TRUE(Contains(ScreenLines(w.machine), "XMS handles could not be deallocated!"));
  Frame sprites = SpriteSheet();
  EXPECT_EQ(SlotImage(w.game, 2, 0), SheetImage(sprites, 0, 0));
  EXPECT_EQ(SlotImage(w.game, 2, 1), SheetImage(sprites, 0, 20));
  // The third put failed, so slot 2 still holds the zeros the block started with.
  EXPECT_EQ(SlotImage(w.game, 2, 2), std::vector<uint8_t>(404, 0));
}

TEST(TileStoreFetch, CopiesOneSlotAndLeavesTheBufferAloneWhenRefused) {
  WorldGame w;
  AllocateStore(w.game);
  FillStore(w.game, 1);
  TransferBuffer buffer{};
  // A filler value that makes any byte the fetch did not write recognisable.
  buffer.fill(0xAB);
  FetchSlot(w.game, 1, 9, buffer);
  Frame tiles = TileSheet(1);
  EXPECT_EQ(std::vector<uint8_t>(buffer.begin(), buffer.begin() + 404), SheetImage(tiles, 20, 0));
  // Exactly 432 bytes move: the last two bytes of the buffer are untouched.
  EXPECT_EQ(buffer[432], 0xAB);
  EXPECT_EQ(buffer[433], 0xAB);

  const TransferBuffer kept = buffer;
  // Offsets below 0 or past the end of the block, and ones too large for
  // the kit's argument.
  for (int32_t slot : {-1, -70, 60 * 1024 / 432, 100000, INT32_MAX, INT32_MIN}) {
    // 61440 / 432 leaves 142 whole slots, 0 to 141. Slot 142 starts inside the block, at byte
    // 61344, but would end past it, so it is refused too.
    FetchSlot(w.game, 2, slot, buffer);
    EXPECT_EQ(buffer, kept) << slot;
  }
  FetchSlot(w.game, 2, 60 * 1024 / 432 - 1, buffer);  // the last whole slot of block 2
  // The buffer has to change here, which tells an accepted fetch from the refusals above.
  EXPECT_NE(buffer, kept);
}

TEST(TileStoreRelease, AttemptsAllThreeAndReportsAnyFailure) {
  struct Case {
    int failFree;
    int16_t result;
  } cases[] = {{0, -1}, {1, 0}, {2, 0}, {3, 0}};
  for (const auto& c : cases) {
    KitSettings kit;
    kit.failFree = c.failFree;
    WorldGame w({}, kit);
    AllocateStore(w.game);
    // The result is -1 when every release worked and 0 when one failed.
    EXPECT_EQ(ReleaseXmsHandles(w.game), c.result) << c.failFree;
    // A size of 0 marks a freed block. With failFree 1, blocks 2 and 3 must still be freed, so a
    // failure may not end the loop early; with 0, no index matches and all three go.
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(w.game.kit.BlockSize(w.game.XmsHandles(i)) == 0, i != c.failFree) << c.failFree << "/" << i;
  }
}

TEST(TileStoreRelease, AnEntryThatWasNeverAllocatedFailsTheRelease) {
  WorldGame w;
  SetUpXMSHand(w.game, 1, 166);
  SetUpXMSHand(w.game, 2, 60);
  // Entry 3 was never set up, which makes the result 0 even though the two real blocks are freed.
  EXPECT_EQ(ReleaseXmsHandles(w.game), 0);
  EXPECT_EQ(w.game.kit.BlockSize(w.game.XmsHandles(1)), 0u);
  EXPECT_EQ(w.game.kit.BlockSize(w.game.XmsHandles(2)), 0u);
}

}  // namespace
}  // namespace vr::test
