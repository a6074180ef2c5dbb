// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The colour conversion every real-time host uses: DAC levels widened to
// eight bits, rows written at their pitch, the canvas's byte order.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "hostkit/colour_convert.h"

namespace vr {
namespace {

TEST(ColourConvert, ColourTableWidensTheDacLevels) {
  DacTable dac{};
  dac[0] = {0, 0, 0};
  dac[1] = {63, 63, 63};
  dac[2] = {32, 1, 16};
  dac[255] = {63, 0, 42};
  ColourTable table = ColourTableFromDac(dac);
  // Each six-bit level runs from 0 to 63 and is stretched so that 63 becomes 255; 42 becomes 170,
  // which is the 0xAA in entry 255. Alpha is 0xFF even for black.
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[1], 0xFFFFFFFFu);
  EXPECT_EQ(table[2], 0xFF820441u);  // 32 -> 130, 1 -> 4, 16 -> 65
  EXPECT_EQ(table[255], 0xFFFF00AAu);

  // A palette already holds eight-bit levels, so 128 stays 0x80 and is not widened. Two colours
  // fill entries 0 and 1; an index past the palette still gets opaque black.
  ColourTable small = ColourTableFromPalette({{1, 2, 3}, {255, 128, 0}});
  EXPECT_EQ(small[0], 0xFF010203u);
  EXPECT_EQ(small[1], 0xFFFF8000u);
  EXPECT_EQ(small[2], 0xFF000000u);
}

TEST(ColourConvert, ConvertWritesEachRowAtItsPitchAndNothingBeyond) {
  ColourTable table{};
  // A different grey for each index, such as 0xFF0A0A0A for 10, so a pixel looked up by the wrong
  // index shows.
  for (size_t i = 0; i < table.size(); ++i) table[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101u);
  // The pitch is in bytes: 32 for a row of 7 pixels that use 28.
  const int w = 7, h = 3, pitch = 8 * 4;  // one spare pixel a row
  std::vector<uint8_t> src;
  for (int i = 0; i < w * h; ++i) src.push_back(static_cast<uint8_t>(i * 10));
  std::vector<uint32_t> dst(8 * 3, 0xDEADBEEFu);
  ConvertIndexed(src.data(), w, h, table, dst.data(), pitch);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x)
      EXPECT_EQ(dst[static_cast<size_t>(y * 8 + x)], table[src[static_cast<size_t>(y * w + x)]]);
    // The eighth pixel must keep its filler. No table entry can equal it, since their top byte is
    // 0xFF.
    EXPECT_EQ(dst[static_cast<size_t>(y * 8 + 7)], 0xDEADBEEFu);
  }
}

TEST(ColourConvert, CanvasPixelsAreRedGreenBlueAlphaBytes) {
  DacTable dac{};
  dac[1] = {63, 32, 0};
  ColourTable table = ColourTableFromDac(dac, PixelOrder::RgbaBytes);
  uint8_t index = 1;
  uint32_t pixel = 0;
  ConvertIndexed(&index, 1, 1, table, &pixel, 4);
  // Copying the bytes out checks their order in memory, which is what the canvas reads, whatever
  // the machine's byte order.
  uint8_t bytes[4];
  std::memcpy(bytes, &pixel, 4);
  EXPECT_EQ(bytes[0], 255);
  EXPECT_EQ(bytes[1], WidenLevel(32));
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 255);
}

}  // namespace
}  // namespace vr
