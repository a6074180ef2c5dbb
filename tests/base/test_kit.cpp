// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "base/kit.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

// A block buffer for a w x h block filled with the given pixels.
std::vector<uint8_t> Block(int w, int h, std::vector<uint8_t> pixels) {
  // The buffer is sized from the pixels given, not from w * h, so a test can build a block whose
  // header promises more pixels than follow it.
  std::vector<uint8_t> b(4 + pixels.size());
  // Each dimension is stored less one, low byte first: a 3 x 2 block starts with 2 0 1 0.
  b[0] = static_cast<uint8_t>((w - 1) & 0xFF);
  b[1] = static_cast<uint8_t>((w - 1) >> 8);
  b[2] = static_cast<uint8_t>((h - 1) & 0xFF);
  b[3] = static_cast<uint8_t>((h - 1) >> 8);
  std::copy(pixels.begin(), pixels.end(), b.begin() + 4);
  return b;
}

// Returns a reference into the frame, so tests can plant pixels as well as read them. Nothing
// checks the range: (320, 0) would name the same byte as (0, 1).
uint8_t& Pixel(HeadlessGame& hg, int x, int y) { return hg.machine.Frame()[static_cast<size_t>(x + 320 * y)]; }

// A pixel drawn in colour 0 is not counted, so tests that count use blocks of nonzero pixels on a
// frame filled with 0.
int CountNonZero(HeadlessGame& hg) {
  int n = 0;
  for (uint8_t p : hg.machine.Frame()) n += p != 0;
  return n;
}

// Only the folder is shared by the fixture. Each test builds its own HeadlessGame, because some
// must pass KitSettings to its constructor.
struct KitTest : ::testing::Test {
  TestFolder folder;
};

// Changes made through Settings() after construction still reach the kit, which is how the test
// tells a fresh answer from a remembered one.
TEST_F(KitTest, DetectionAnswersComeFromTheSettings) {
  KitSettings s;
  s.cpuType = 286;
  s.videoType = 0;
  HeadlessGame hg(folder.Path(), {}, s);
  Kit& kit = hg.game.kit;
  EXPECT_EQ(kit.CpuType(), 286);
  EXPECT_EQ(kit.VideoType(), 0);
  // No answer yet: the adapter is asked again.
  kit.Settings().videoType = 5;
  EXPECT_EQ(kit.VideoType(), 5);
  // The first positive answer sticks.
  kit.Settings().videoType = 0;
  EXPECT_EQ(kit.VideoType(), 5);
  kit.Settings().videoType = 7;
  EXPECT_EQ(kit.VideoType(), 5);
  EXPECT_EQ(kit.SetVga256(), 1);
}

TEST_F(KitTest, BlockGetCopiesOnlyWholeRectanglesInsideTheViewport) {
  HeadlessGame hg(folder.Path());
  // The 7 * y term makes neighbouring rows differ as well as neighbouring columns: (0, 0) holds 0,
  // (1, 0) holds 1 and (0, 1) holds 7. A copy with the wrong row stride would show.
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 320; ++x) Pixel(hg, x, y) = static_cast<uint8_t>(x + 7 * y);

  // Both corners are inclusive, so 319,199 is the last one accepted. A rectangle that is partly
  // outside is refused whole, not clipped, and so is one with its corners reversed.
  struct Case {
    int16_t x1, y1, x2, y2;
    int16_t result;
  } cases[] = {
      {0, 0, 319, 199, 1},     {10, 20, 29, 39, 1},     {5, 5, 5, 5, 1},         {300, 180, 319, 199, 1},
      {300, 180, 320, 199, 0}, {300, 180, 319, 200, 0}, {-1, 0, 10, 10, 0},      {0, -1, 10, 10, 0},
      {10, 10, 9, 20, 0},      {10, 10, 20, 9, 0},      {-30, -30, -10, -10, 0},
  };
  for (const auto& c : cases) {
    // Room for the header, a full screen and one guard byte, so even the largest case has an 0xEE
    // behind it to check.
    std::vector<uint8_t> buf(4 + 320 * 200 + 1, 0xEE);
    EXPECT_EQ(hg.game.kit.BlockGet(c.x1, c.y1, c.x2, c.y2, buf.data(), buf.size()), c.result)
        << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2;
    if (c.result == 0) {
      // A refusal still clears the four header bytes, but leaves the pixel area alone.
      EXPECT_EQ(buf[0] | buf[1] | buf[2] | buf[3], 0);
      EXPECT_EQ(buf[4], 0xEE);
      continue;
    }
    int w = c.x2 - c.x1 + 1, h = c.y2 - c.y1 + 1;
    // For the full screen w - 1 is 319, stored as 0x3F 0x01, so this case also covers a nonzero
    // high byte.
    EXPECT_EQ(buf[0] | (buf[1] << 8), w - 1);
    EXPECT_EQ(buf[2] | (buf[3] << 8), h - 1);
    EXPECT_EQ(buf[4], Pixel(hg, c.x1, c.y1));
    EXPECT_EQ(buf[4 + static_cast<size_t>(w * h - 1)], Pixel(hg, c.x2, c.y2));
    // With a single row, the byte at 4 + w is already the guard and not a pixel of a second row.
    if (h > 1) {
      EXPECT_EQ(buf[4 + static_cast<size_t>(w)], Pixel(hg, c.x1, c.y1 + 1));
    }
    EXPECT_EQ(buf[4 + static_cast<size_t>(w * h)], 0xEE);
  }
}

TEST_F(KitTest, BlockGetNeverWritesPastTheBuffer) {
  HeadlessGame hg(folder.Path());
  // The vector is longer than the size passed to BlockGet, so a write past that size lands in 0xEE
  // bytes the test can inspect.
  std::vector<uint8_t> buf(4 + 400 + 8, 0xEE);
  // A 20 x 20 block needs 404 bytes; 403 are offered.
  EXPECT_EQ(hg.game.kit.BlockGet(0, 0, 19, 19, buf.data(), 403), 0);
  // 403 bytes hold the header though not the pixels, so the header is cleared. With 3 bytes,
  // below, not even that may happen.
  EXPECT_EQ(buf[0] | buf[1] | buf[2] | buf[3], 0);
  for (size_t i = 4; i < buf.size(); ++i) EXPECT_EQ(buf[i], 0xEE);
  // Room for less than the header: nothing at all is written.
  std::vector<uint8_t> tiny(8, 0xEE);
  EXPECT_EQ(hg.game.kit.BlockGet(0, 0, 0, 0, tiny.data(), 3), 0);
  for (uint8_t b : tiny) EXPECT_EQ(b, 0xEE);
  EXPECT_EQ(hg.game.kit.BlockGet(0, 0, 19, 19, buf.data(), 404), 1);
  EXPECT_EQ(buf[404], 0xEE);
}

TEST_F(KitTest, BlockPutRoundTripsAndClipsToTheViewport) {
  HeadlessGame hg(folder.Path());
  std::vector<uint8_t> pixels(6);
  // Values 1 to 6 are distinct and nonzero, so each one tells which source pixel landed, and
  // CountNonZero sees them all.
  std::iota(pixels.begin(), pixels.end(), 1);
  auto block = Block(3, 2, pixels);  // rows 1 2 3 / 4 5 6

  EXPECT_EQ(hg.game.kit.BlockPut(1, 100, 50, block.data(), block.size()), 1);
  EXPECT_EQ(Pixel(hg, 100, 50), 1);
  EXPECT_EQ(Pixel(hg, 102, 50), 3);
  EXPECT_EQ(Pixel(hg, 100, 51), 4);
  EXPECT_EQ(Pixel(hg, 102, 51), 6);
  EXPECT_EQ(CountNonZero(hg), 6);
  std::vector<uint8_t> back(4 + 6);
  EXPECT_EQ(hg.game.kit.BlockGet(100, 50, 102, 51, back.data(), back.size()), 1);
  EXPECT_EQ(back, block);

  // Clearing the frame between puts keeps pixels of the last case out of the next count. At (-2,
  // -1) the first visible source pixel is column 2 of row 1, index 2 + 3 * 1 = 5, which holds 6.
  hg.machine.Frame().fill(0);
  // Top-left corner off screen: only the pixel 6 lands, at (0, 0).
  hg.game.kit.BlockPut(1, -2, -1, block.data(), block.size());
  EXPECT_EQ(Pixel(hg, 0, 0), 6);
  EXPECT_EQ(CountNonZero(hg), 1);
  hg.machine.Frame().fill(0);
  // Bottom-right corner: only pixel 1 lands at (319, 199); nothing wraps.
  hg.game.kit.BlockPut(1, 319, 199, block.data(), block.size());
  EXPECT_EQ(Pixel(hg, 319, 199), 1);
  // The count catches a put that runs on into the next row or past the frame's end, which the
  // single pixel check would miss.
  EXPECT_EQ(CountNonZero(hg), 1);
  hg.machine.Frame().fill(0);
  // Wholly outside, and mode 0: nothing, and still success.
  EXPECT_EQ(hg.game.kit.BlockPut(1, 320, 0, block.data(), block.size()), 1);
  // The block is 3 wide, so from x = -3 its last column falls at -1, just off screen.
  EXPECT_EQ(hg.game.kit.BlockPut(1, -3, 10, block.data(), block.size()), 1);
  EXPECT_EQ(hg.game.kit.BlockPut(1, 10, 200, block.data(), block.size()), 1);
  EXPECT_EQ(hg.game.kit.BlockPut(1, -32768, -32768, block.data(), block.size()), 1);
  EXPECT_EQ(hg.game.kit.BlockPut(0, 10, 10, block.data(), block.size()), 1);
  EXPECT_EQ(hg.game.kit.BlockPutMasked(0, 0, 10, 10, block.data(), block.size()), 1);
  EXPECT_EQ(CountNonZero(hg), 0);
}

TEST_F(KitTest, BlockPutReadsNoFurtherThanTheBuffer) {
  HeadlessGame hg(folder.Path());
  // The header claims 65536 x 65536 pixels; five are there.
  std::vector<uint8_t> block = {0xFF, 0xFF, 0xFF, 0xFF, 9, 9, 9, 9, 9};
  EXPECT_EQ(hg.game.kit.BlockPut(1, 0, 0, block.data(), block.size()), 1);
  // The claimed row is far wider than the data, so all five pixels land in row 0, at x = 0 to 4.
  EXPECT_EQ(CountNonZero(hg), 5);
  hg.machine.Frame().fill(0);
  // A 4 x 2 block with one row and a half present.
  auto partial = Block(4, 2, {1, 2, 3, 4, 5, 6});
  hg.game.kit.BlockPut(1, 0, 0, partial.data(), partial.size());
  // The sixth pixel is index 5, column 1 of row 1. The data ends there, so column 2 keeps the
  // background.
  EXPECT_EQ(Pixel(hg, 1, 1), 6);
  EXPECT_EQ(Pixel(hg, 2, 1), 0);
  EXPECT_EQ(CountNonZero(hg), 6);
  // Less than a header: nothing.
  hg.machine.Frame().fill(0);
  hg.game.kit.BlockPut(1, 0, 0, block.data(), 3);
  hg.game.kit.BlockPutMasked(1, 0, 0, 0, block.data(), 3);
  EXPECT_EQ(CountNonZero(hg), 0);
}

TEST_F(KitTest, MaskedPutLeavesTheMaskColourUndrawn) {
  HeadlessGame hg(folder.Path());
  hg.machine.Frame().fill(7);
  auto block = Block(2, 2, {0, 3, 4, 0});
  EXPECT_EQ(hg.game.kit.BlockPutMasked(1, 0, 10, 10, block.data(), block.size()), 1);
  EXPECT_EQ(Pixel(hg, 10, 10), 7);
  EXPECT_EQ(Pixel(hg, 11, 10), 3);
  EXPECT_EQ(Pixel(hg, 10, 11), 4);
  EXPECT_EQ(Pixel(hg, 11, 11), 7);
  // With mask colour 3 the zeros are drawn like any other colour, while (11, 10) keeps the 3 left
  // by the first put.
  hg.game.kit.BlockPutMasked(1, 3, 10, 10, block.data(), block.size());
  EXPECT_EQ(Pixel(hg, 10, 10), 0);
  EXPECT_EQ(Pixel(hg, 11, 10), 3);
}

// A whole tile, the size the map view draws, with a mask colour other than
// 0: on screen, and clipped at each edge, against a pixel-by-pixel put.
TEST_F(KitTest, MaskedTilePutMatchesAPixelByPixelPut) {
  HeadlessGame hg(folder.Path());
  std::vector<uint8_t> pixels(400);
  // Every seventh pixel is the mask colour 5, and the other formula also gives 5 at i = 4 and i =
  // 254. The expected value is therefore worked out from the pixel's colour, not its index.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % 7 == 0 ? 5 : 1 + i % 250);
  auto block = Block(20, 20, pixels);
  // At (-19, -19) only pixel 399 is on screen and at (319, 199) only pixel 0. Both hold the mask
  // colour, so the frame must stay at 200 throughout.
  const int16_t places[][2] = {{100, 50}, {-7, 30}, {310, 40}, {60, -9}, {90, 185}, {-19, -19}, {319, 199}};
  for (const auto& at : places) {
    hg.machine.Frame().fill(200);
    hg.game.kit.BlockPutMasked(1, 5, at[0], at[1], block.data(), block.size());
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        int bx = x - at[0], by = y - at[1];
        uint8_t expected = 200;
        // The range tests come first because they guard the index into pixels.
        if (bx >= 0 && bx < 20 && by >= 0 && by < 20 && pixels[static_cast<size_t>(bx + 20 * by)] != 5)
          expected = pixels[static_cast<size_t>(bx + 20 * by)];
        // ASSERT stops at the first wrong pixel instead of reporting up to 64000 of them.
        ASSERT_EQ(Pixel(hg, x, y), expected) << "block at " << at[0] << "," << at[1] << " pixel " << x << "," << y;
      }
    }
  }
}

TEST_F(KitTest, XmsPresentReportsTheDriversFreeMemory) {
  struct Case {
    bool driver;
    int16_t kb, handles;
    int16_t result, outKB, outHandles;
  } cases[] = {
      {true, 16384, 32, 1, 16384, 32}, {true, 1, 1, 1, 1, 1},     {false, 16384, 32, 0, 0, 0},
      {true, 0, 32, 0, 0, 0},          {true, 16384, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    KitSettings s;
    s.xmsDriver = c.driver;
    s.freeKB = c.kb;
    s.freeHandles = c.handles;
    HeadlessGame hg(folder.Path(), {}, s);
    // Starting from -5 shows that XmsPresent writes both outputs even when it answers 0. Having no
    // memory or no handles left counts as no driver, and then both come back as 0.
    int16_t kb = -5, handles = -5;
    EXPECT_EQ(hg.game.kit.XmsPresent(kb, handles), c.result) << c.kb << " " << c.handles;
    EXPECT_EQ(kb, c.outKB);
    EXPECT_EQ(handles, c.outHandles);
  }
}

TEST_F(KitTest, XmsAllocGivesZeroFilledBlocksAndUsesUpTheDriver) {
  KitSettings s;
  s.freeKB = 400;
  s.freeHandles = 3;
  HeadlessGame hg(folder.Path(), {}, s);
  Kit& kit = hg.game.kit;
  EXPECT_EQ(kit.XmsAlloc(0), 0);
  EXPECT_EQ(kit.XmsAlloc(-1), 0);
  EXPECT_EQ(kit.XmsAlloc(401), 0);
  int16_t a = kit.XmsAlloc(166);
  int16_t b = kit.XmsAlloc(60);
  // Handles are positive because 0 is the failure answer. ASSERT is needed here, since the block
  // bytes are dereferenced below.
  ASSERT_GT(a, 0);
  ASSERT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(kit.BlockSize(a), 166u * 1024);
  for (uint8_t byte : *kit.BlockBytes(b)) ASSERT_EQ(byte, 0);
  int16_t kb = 0, handles = 0;
  EXPECT_EQ(kit.XmsPresent(kb, handles), 1);
  // 166 + 60 = 226 KB are taken and two of the three handles, which leaves 174 KB and one handle.
  // The next two requests try 175, then exactly 174.
  EXPECT_EQ(kb, 400 - 226);
  EXPECT_EQ(handles, 1);
  EXPECT_EQ(kit.XmsAlloc(175), 0);  // more than is left
  int16_t c = kit.XmsAlloc(174);
  EXPECT_GT(c, 0);
  EXPECT_EQ(kit.XmsAlloc(0), 0);
  // Freeing gives memory and a handle back.
  EXPECT_EQ(kit.XmsFree(a), 1);
  EXPECT_EQ(kit.BlockSize(a), 0u);
  EXPECT_EQ(kit.BlockBytes(a), nullptr);
  // The free returned just 166 KB and one handle, so this uses up both again. The new handle may
  // equal the freed a, so it is compared only with the live b and c.
  int16_t d = kit.XmsAlloc(166);
  EXPECT_GT(d, 0);
  EXPECT_NE(d, b);
  EXPECT_NE(d, c);
}

TEST_F(KitTest, XmsHandlesRunOut) {
  KitSettings s;
  s.freeHandles = 2;
  HeadlessGame hg(folder.Path(), {}, s);
  const int16_t a = hg.game.kit.XmsAlloc(1);
  const int16_t b = hg.game.kit.XmsAlloc(1);
  EXPECT_GT(a, 0);
  EXPECT_GT(b, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(hg.game.kit.XmsAlloc(1), 0);
}

TEST_F(KitTest, SettingsSingleOutOneCallToFail) {
  // Each setting gives the number of the one call to fail, counted from 1. Failed calls count too:
  // after the second allocation is refused, the third works.
  KitSettings s;
  s.refuseAllocation = 2;
  s.failFree = 3;
  s.failPut = 2;
  HeadlessGame hg(folder.Path(), {}, s);
  Kit& kit = hg.game.kit;
  int16_t h1 = kit.XmsAlloc(166);
  EXPECT_GT(h1, 0);
  EXPECT_EQ(kit.XmsAlloc(60), 0);
  int16_t h3 = kit.XmsAlloc(166);
  EXPECT_GT(h3, 0);
  EXPECT_NE(h3, h1);  // two live blocks never share a handle

  std::vector<uint8_t> data(432, 5);
  EXPECT_EQ(kit.XmsPut(data.data(), h1, 0, 432), 1);
  EXPECT_EQ(kit.XmsPut(data.data(), h1, 432, 432), 0);
  // The refused put copied nothing: byte 432, the first it would have written, still has its
  // initial 0.
  EXPECT_EQ((*kit.BlockBytes(h1))[432], 0);
  EXPECT_EQ(kit.XmsPut(data.data(), h1, 432, 432), 1);

  // Freeing handle 0 fails by itself but still counts, which makes the free of h3 the third call.
  EXPECT_EQ(kit.XmsFree(0), 0);  // first free call
  EXPECT_EQ(kit.XmsFree(h1), 1);
  EXPECT_EQ(kit.XmsFree(h3), 0);  // the third call fails; the block stays
  EXPECT_EQ(kit.BlockSize(h3), 166u * 1024);
  EXPECT_EQ(kit.XmsFree(h3), 1);
  EXPECT_EQ(kit.XmsFree(h3), 0);  // already freed
  EXPECT_EQ(kit.XmsFree(12345), 0);
}

TEST_F(KitTest, XmsTransfersRefuseBadRequestsAndCopyNothing) {
  HeadlessGame hg(folder.Path());
  Kit& kit = hg.game.kit;
  int16_t h = kit.XmsAlloc(1);
  ASSERT_GT(h, 0);
  std::vector<uint8_t> pattern(1024);
  std::iota(pattern.begin(), pattern.end(), 0);
  ASSERT_EQ(kit.XmsPut(pattern.data(), h, 0, 1024), 1);

  // A length must be positive and even, while an offset may be odd, and the transfer must end
  // within 1024 bytes: 1022 + 2 fits, 1023 + 2 does not. In the last two rows offset + length
  // exceeds 32 bits signed, so a plain sum could wrap and look valid.
  struct Case {
    int16_t handle;
    int32_t offset, length;
    int16_t result;
  } cases[] = {
      {h, 0, 2, 1},
      {h, 1022, 2, 1},
      {h, 1, 2, 1},
      {h, 0, 1024, 1},
      {h, 1023, 2, 0},
      {h, 1024, 2, 0},
      {h, 0, 1026, 0},
      {h, -2, 2, 0},
      {h, 0, 0, 0},
      {h, 0, 3, 0},
      {h, 0, -2, 0},
      {0, 0, 2, 0},
      {static_cast<int16_t>(h + 1), 0, 2, 0},
      {h, 2147483646, 2, 0},
      {h, 2, 2147483646, 0},
  };
  for (const auto& c : cases) {
    // Longer than the block, so even the 1026-byte request would stay within the vector if it were
    // wrongly carried out.
    std::vector<uint8_t> got(1100, 0xEE);
    EXPECT_EQ(kit.XmsGet(c.handle, c.offset, got.data(), c.length), c.result)
        << c.handle << " " << c.offset << " " << c.length;
    if (c.result == 1) {
      for (int32_t i = 0; i < c.length; ++i)
        ASSERT_EQ(got[static_cast<size_t>(i)], pattern[static_cast<size_t>(c.offset + i)]);
      EXPECT_EQ(got[static_cast<size_t>(c.length)], 0xEE);
    } else {
      for (uint8_t b : got) ASSERT_EQ(b, 0xEE);
    }
    std::vector<uint8_t> fill(1100, 0x11);
    EXPECT_EQ(kit.XmsPut(fill.data(), c.handle, c.offset, c.length), c.result);
    if (c.result == 0) {
      EXPECT_TRUE(std::equal(pattern.begin(), pattern.end(), kit.BlockBytes(h)->begin()));
    }
    // An accepted put has left 0x11 bytes in the block. The pattern is restored because the next
    // case compares against it.
    ASSERT_EQ(kit.XmsPut(pattern.data(), h, 0, 1024), 1);
  }
}

// Without the driver the transfers must also leave the caller's buffer as it was, which the last
// check confirms.
TEST_F(KitTest, WithoutADriverNothingWorks) {
  KitSettings s;
  s.xmsDriver = false;
  HeadlessGame hg(folder.Path(), {}, s);
  Kit& kit = hg.game.kit;
  EXPECT_EQ(kit.XmsAlloc(1), 0);
  std::vector<uint8_t> buf(4, 0xEE);
  EXPECT_EQ(kit.XmsGet(1, 0, buf.data(), 2), 0);
  EXPECT_EQ(kit.XmsPut(buf.data(), 1, 0, 2), 0);
  EXPECT_EQ(kit.XmsFree(1), 0);
  EXPECT_EQ(buf[0], 0xEE);
}

}  // namespace
}  // namespace vr
