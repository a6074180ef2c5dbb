// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Drawing the picture into its rectangle: the scaling modes and the CPU
// scaler that the window host uses.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

#include "hostkit/frame_changes.h"
#include "hostkit/picture_scaler.h"
#include "hostkit/scaling_mode.h"

namespace vr {
namespace {

TEST(ScalingModes, NamesReadBackAndOtherWordsAreNoMode) {
  for (ScalingMode mode : {ScalingMode::Sharp, ScalingMode::Nearest, ScalingMode::Linear})
    EXPECT_EQ(ParseScalingMode(ScalingModeName(mode)), mode);
  // Matching is letter for letter: the lower-case word is a mode, the same word with a capital is
  // not, and anything unknown gives an empty optional.
  EXPECT_EQ(ParseScalingMode("sharp"), ScalingMode::Sharp);
  EXPECT_FALSE(ParseScalingMode("Sharp"));
  EXPECT_FALSE(ParseScalingMode(""));
  EXPECT_FALSE(ParseScalingMode("bilinear"));
}

// How much of the target each source pixel covers, in 1/256 of a pixel.
std::vector<int> Coverage(const std::vector<ScaleTap>& taps, int source) {
  std::vector<int> cover(static_cast<size_t>(source), 0);
  for (const ScaleTap& t : taps) {
    // A tap splits kFullWeight between its source pixel and the one after it, so all taps together
    // add up to kFullWeight times their number. The weight test also guards the index: a tap on
    // the last pixel, such as {3, 0} in a source of four, has no pixel 4 to add to.
    cover[static_cast<size_t>(t.src)] += kFullWeight - t.weight;
    if (t.weight) cover[static_cast<size_t>(t.src) + 1] += t.weight;
  }
  return cover;
}

TEST(ScalingTaps, SharpGivesEverySourcePixelTheSameSizeAndMixesOnlyAtItsEdges) {
  struct Case {
    int source, target;
  } cases[] = {{200, 240}, {200, 720}, {200, 1080}, {320, 1440}, {200, 997}, {400, 720}};
  for (const auto& c : cases) {
    auto taps = AxisTaps(c.source, c.target, ScalingMode::Sharp);
    ASSERT_EQ(taps.size(), static_cast<size_t>(c.target));
    // An equal share of the target for each source pixel: 200 -> 240 gives 307.2, which is 1.2
    // target pixels. Weights are whole numbers, so a sum can miss this by a little, hence the
    // tolerance of 2.
    const double size = 256.0 * c.target / c.source;
    std::vector<int> cover = Coverage(taps, c.source);
    for (int i = 0; i < c.source; ++i)
      EXPECT_NEAR(cover[static_cast<size_t>(i)], size, 2.0) << c.source << "->" << c.target << " pixel " << i;
    // A source of 200 pixels has 199 edges inside it, so fewer than 200 target pixels may be
    // blends, whatever the target size.
    int mixed = 0;
    for (size_t j = 0; j < taps.size(); ++j) {
      mixed += taps[j].weight != 0;
      if (j > 0) {
        EXPECT_LE(taps[j].src - taps[j - 1].src, 1) << "skips a source pixel at " << j;
      }
    }
    EXPECT_LT(mixed, c.source) << "at most one mixed pixel per source edge, " << c.source << "->" << c.target;
  }
}

TEST(ScalingTaps, NearestRowsDifferByAPixelWhereSharpDoesNot) {
  // 4:3 at 3x: 200 rows on 720 lines are 3 or 4 lines high with nearest.
  std::vector<int> cover = Coverage(AxisTaps(200, 720, ScalingMode::Nearest), 200);
  // Nearest taps carry no weight, so coverage comes in whole lines: 720 / 200 is 3.6, which works
  // out as 120 rows of 4 lines and 80 of 3.
  EXPECT_EQ(*std::min_element(cover.begin(), cover.end()), 3 * kFullWeight);
  EXPECT_EQ(*std::max_element(cover.begin(), cover.end()), 4 * kFullWeight);
}

TEST(ScalingTaps, WholeMultiplesRepeatEachPixelInEveryMode) {
  for (ScalingMode mode : {ScalingMode::Sharp, ScalingMode::Nearest}) {
    auto taps = AxisTaps(320, 960, mode);
    // At 3x the source edges fall between target pixels, so even Sharp has nothing to mix: targets
    // 0, 1 and 2 take source 0, and target 3 begins source 1.
    for (int j = 0; j < 960; ++j) EXPECT_EQ(taps[static_cast<size_t>(j)], (ScaleTap{j / 3, 0})) << j;
  }
  // Linear mixes even at a whole multiple, except at the picture's borders.
  auto linear = AxisTaps(4, 8, ScalingMode::Linear);
  // The centre of target j lies at (j + 0.5) * 4 / 8 - 0.5 in the source. Target 1 is at 0.25, so
  // weight 64 of 256; target 2 is at 0.75, so 192. Targets 0 and 7 fall at -0.25 and 3.25, outside
  // the outer centres, and are held to the border pixel.
  std::vector<ScaleTap> expected = {{0, 0}, {0, 64}, {0, 192}, {1, 64}, {1, 192}, {2, 64}, {2, 192}, {3, 0}};
  EXPECT_EQ(linear, expected);
}

TEST(ScalingTaps, ShrinkingAndSameSizeStayInsideTheSource) {
  for (ScalingMode mode : {ScalingMode::Sharp, ScalingMode::Nearest, ScalingMode::Linear}) {
    for (auto [source, target] : {std::pair{640, 320}, {320, 320}, {200, 1}, {1, 50}, {640, 333}}) {
      auto taps = AxisTaps(source, target, mode);
      ASSERT_EQ(taps.size(), static_cast<size_t>(target));
      for (const ScaleTap& t : taps) {
        EXPECT_GE(t.src, 0);
        // A tap with a weight also reads src + 1, so that pixel has to exist as well. With a
        // source of one pixel this leaves 0 as the one weight allowed.
        EXPECT_LT(t.src + (t.weight ? 1 : 0), source) << source << "->" << target;
        EXPECT_LT(t.weight, kFullWeight);
      }
    }
  }
  // At equal sizes each target centre lands on a source centre, so linear has nothing to blend.
  auto same = AxisTaps(320, 320, ScalingMode::Linear);
  for (int j = 0; j < 320; ++j) EXPECT_EQ(same[static_cast<size_t>(j)], (ScaleTap{j, 0}));
}

TEST(PictureScaling, BlendMixesEachChannelOnItsOwn) {
  // The last argument is the second pixel's share in 1/256, and fractions are dropped. Half way
  // from 0x80 to 0xFF is 191.5, giving 0xBF; a quarter of the way from 0 to 0xFF is 63.75, giving
  // 0x3F. Alpha is blended like the colours.
  EXPECT_EQ(BlendPixels(0xFF000000u, 0xFFFFFFFFu, 0), 0xFF000000u);
  EXPECT_EQ(BlendPixels(0xFF000000u, 0xFFFFFFFFu, kFullWeight), 0xFFFFFFFFu);
  EXPECT_EQ(BlendPixels(0xFF204080u, 0xFF0080FFu, 128), 0xFF1060BFu);
  EXPECT_EQ(BlendPixels(0x00FF0000u, 0xFF00FF00u, 64), 0x3FBF3F00u);
}

TEST(PictureScaling, DrawsOnlyIntoItsRectangle) {
  ColourTable colours{};
  // Each colour is opaque and carries its own index in the low byte, so a drawn pixel tells which
  // source pixel it came from.
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | static_cast<uint32_t>(i);
  const std::vector<uint8_t> picture = {1, 2, 3, 4, 5, 6};  // 3 x 2
  for (ScalingMode mode : {ScalingMode::Sharp, ScalingMode::Nearest, ScalingMode::Linear}) {
    const int pitchPixels = 12, rows = 7;
    // The fill has alpha 0xDE, so an untouched pixel inside the rectangle fails the check for
    // 0xFF, and a pixel drawn outside it no longer matches the fill.
    std::vector<uint32_t> screen(static_cast<size_t>(pitchPixels * rows), 0xDEADBEEFu);
    // A 6 x 5 rectangle at (2, 1).
    PictureScaler scaler;
    // The target pointer is the rectangle's top left corner and the pitch is in bytes, 48 here for
    // 12 pixels. The screen leaves at least one pixel free on each side to catch overruns.
    scaler.Draw(picture.data(), 3, 2, colours, &screen[1 * pitchPixels + 2], pitchPixels * 4, 6, 5, mode);
    for (int y = 0; y < rows; ++y) {
      for (int x = 0; x < pitchPixels; ++x) {
        bool inside = x >= 2 && x < 8 && y >= 1 && y < 6;
        uint32_t v = screen[static_cast<size_t>(y * pitchPixels + x)];
        if (inside) {
          EXPECT_EQ(v >> 24, 0xFFu) << x << "," << y;
        } else {
          EXPECT_EQ(v, 0xDEADBEEFu) << x << "," << y;
        }
      }
    }
    if (mode == ScalingMode::Nearest) {
      // Columns 2, 2, 2 wide; rows 2 and 3 high (the centre of line 2 is on the edge).
      const std::vector<uint32_t> top = {1, 1, 2, 2, 3, 3}, bottom = {4, 4, 5, 5, 6, 6};
      for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
          EXPECT_EQ(screen[static_cast<size_t>((y + 1) * pitchPixels + x + 2)] & 0xFFu,
                    (y < 2 ? top : bottom)[static_cast<size_t>(x)])
              << x << "," << y;
    }
    if (mode == ScalingMode::Sharp) {
      // Five lines for two rows: lines 0, 1 and 3, 4 pure, line 2 half and half.
      EXPECT_EQ(screen[1 * pitchPixels + 2] & 0xFFu, 1u);
      EXPECT_EQ(screen[3 * pitchPixels + 2] & 0xFFu, (1u + 4u) / 2 + 0u);
      EXPECT_EQ(screen[5 * pitchPixels + 7] & 0xFFu, 6u);
    }
  }
}

TEST(PictureScaling, ANewSizeOrModeIsTakenUpAtOnce) {
  ColourTable colours{};
  colours[0] = 0xFF000000u;
  colours[1] = 0xFFFFFFFFu;
  const std::vector<uint8_t> picture = {0, 1};  // 2 x 1
  // One scaler makes all three draws, so anything kept from an earlier size or mode would show up
  // in the next result.
  PictureScaler scaler;
  std::vector<uint32_t> screen(8, 0);
  scaler.Draw(picture.data(), 2, 1, colours, screen.data(), 8 * 4, 8, 1, ScalingMode::Nearest);
  EXPECT_EQ(screen, (std::vector<uint32_t>{colours[0], colours[0], colours[0], colours[0], colours[1], colours[1],
                                           colours[1], colours[1]}));
  scaler.Draw(picture.data(), 2, 1, colours, screen.data(), 8 * 4, 3, 1, ScalingMode::Nearest);
  EXPECT_EQ(screen[0], colours[0]);
  EXPECT_EQ(screen[2], colours[1]);
  scaler.Draw(picture.data(), 2, 1, colours, screen.data(), 8 * 4, 3, 1, ScalingMode::Sharp);
  // The middle pixel spans 2/3 to 4/3 of the source, half on each side of the edge at 1: 255 / 2
  // is cut to 127, or 0x7F, while alpha stays full.
  EXPECT_EQ(screen[1], 0xFF7F7F7Fu);  // the middle pixel straddles the edge
}

}  // namespace
}  // namespace vr

namespace vr {
namespace {

TEST(FrameChangesTest, FindsTheRowsThatLookDifferent) {
  FrameChanges changes;
  FrameChanges::Frame frame{};
  DacTable dac{};
  std::vector<bool> rows;
  // Until a frame has been passed to Shown there is nothing to compare with, so even an all-zero
  // frame counts as changed on every row. Find also sizes the row list, which starts empty.
  EXPECT_TRUE(changes.Find(frame, dac, rows)) << "nothing shown yet";
  EXPECT_EQ(std::count(rows.begin(), rows.end(), true), Machine::kHeight);

  // Colour 7 only on row 5, colour 9 only on row 150.
  frame[5 * Machine::kWidth + 17] = 7;
  frame[150 * Machine::kWidth + 319] = 9;
  changes.Shown(frame, dac);
  EXPECT_TRUE(changes.Same(frame, dac));
  EXPECT_FALSE(changes.Find(frame, dac, rows));

  struct Case {
    const char* what;
    int pixelRow;  // -1: no pixel changes
    int recolour;  // -1: no palette entry changes
    std::vector<int> expected;
  } cases[] = {
      {"a pixel", 42, -1, {42}},
      {"a colour used on one row", -1, 7, {5}},
      {"colour 0, used nearly everywhere", -1, 0, {}},  // filled in below
      {"a colour nobody uses", -1, 200, {}},
      {"both", 199, 9, {150, 199}},
  };
  // Each case starts from a copy of the shown frame and palette, and Shown is not called in the
  // loop, so no case affects the next.
  for (auto& c : cases) {
    FrameChanges::Frame next = frame;
    DacTable nextDac = dac;
    if (c.pixelRow >= 0) next[static_cast<size_t>(c.pixelRow * Machine::kWidth)] = 3;
    if (c.recolour >= 0) nextDac[static_cast<size_t>(c.recolour)] = {1, 2, 3};
    std::vector<int> expected = c.expected;
    // No row has more than one pixel set to another colour, so colour 0 is on every row and
    // recolouring it must mark them all.
    if (c.recolour == 0)
      for (int y = 0; y < Machine::kHeight; ++y) expected.push_back(y);
    EXPECT_EQ(changes.Find(next, nextDac, rows), !expected.empty()) << c.what;
    std::vector<int> found;
    for (int y = 0; y < Machine::kHeight; ++y)
      if (rows[static_cast<size_t>(y)]) found.push_back(y);
    EXPECT_EQ(found, expected) << c.what;
  }

  // What a row uses follows the frame that was shown last.
  FrameChanges::Frame moved = frame;
  // Colour 7 moves from row 5 to row 60. Once that frame is shown, recolouring 7 must mark row 60
  // and leave row 5 alone; a record of colours per row left over from the first frame would do the
  // reverse.
  moved[5 * Machine::kWidth + 17] = 0;
  moved[60 * Machine::kWidth] = 7;
  changes.Shown(moved, dac);
  DacTable recoloured = dac;
  recoloured[7] = {63, 0, 0};
  changes.Find(moved, recoloured, rows);
  EXPECT_FALSE(rows[5]);
  EXPECT_TRUE(rows[60]);

  // After Forget the very frame just shown counts as new, so a full redraw follows.
  changes.Forget();
  EXPECT_FALSE(changes.Same(moved, dac));
  EXPECT_TRUE(changes.Find(moved, dac, rows));
}

TEST(PictureScaling, OnlyTheTargetRowsOfChangedSourceRowsAreDrawn) {
  ColourTable colours{};
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = 0xFF000000u | static_cast<uint32_t>(i);
  const std::vector<uint8_t> picture = {1, 2, 3, 4, 5, 6};  // 1 x 6
  PictureScaler scaler;
  // Six rows on 15 lines: 2.5 lines a row, so a row's edges share lines.
  std::vector<uint32_t> screen(15, 0);
  std::vector<bool> changed = {false, false, true, false, false, false};
  // The band returned is half open: first line drawn, then the line after the last. Every palette
  // colour here is non-zero, so a line still at 0 was not drawn.
  RowBand band = scaler.Draw(picture.data(), 1, 6, colours, screen.data(), 4, 1, 15, ScalingMode::Sharp, &changed);
  // Row 2 covers lines 5 to 7.5: lines 5, 6 and 7, the last mixed with row 3.
  EXPECT_EQ(band, (RowBand{5, 8}));
  for (int j = 0; j < 15; ++j) EXPECT_EQ(screen[static_cast<size_t>(j)] != 0, j >= 5 && j < 8) << j;
  // Line 2 mixes rows 0 and 1, so a change of row 1 draws it too.
  changed = {false, true, false, false, false, false};
  EXPECT_EQ(scaler.Draw(picture.data(), 1, 6, colours, screen.data(), 4, 1, 15, ScalingMode::Sharp, &changed),
            (RowBand{2, 5}));
  changed.assign(6, false);
  EXPECT_TRUE(
      scaler.Draw(picture.data(), 1, 6, colours, screen.data(), 4, 1, 15, ScalingMode::Sharp, &changed).Empty());
}

}  // namespace
}  // namespace vr
