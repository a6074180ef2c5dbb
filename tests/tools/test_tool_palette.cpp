// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-palette and export-palette.
#include <gtest/gtest.h>

#include "tool_fixture.h"

namespace vr::test {
namespace {

TEST(ToolPalette, GameFileSurvivesGimpAndBackByteForByte) {
  TestFolder f;
  const std::string pal = EncodePalette(SamplePalette(9));
  f.Write("in.PAL", pal);
  ASSERT_EQ(RunTool({"export-palette", P(f, "in.PAL"), P(f, "Title.gpl")}).code, 0);
  std::string gpl = f.Read("Title.gpl");
  // Searching from position 0 makes rfind a plain prefix test. The palette's name is taken from
  // the file being written, Title.gpl, not from in.PAL.
  EXPECT_EQ(gpl.rfind("GIMP Palette\nName: Title\n", 0), 0u);
  ToolRun r = RunTool({"import-palette", P(f, "Title.gpl"), P(f, "out.PAL")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(f.Read("out.PAL"), pal);
}

TEST(ToolPalette, ExportWidensLevelsAsTheDisplayShowsThem) {
  TestFolder f;
  PaletteTable t{};
  // A six-bit level v is widened to v * 4 + v / 16, so 63 gives 255, 32 gives 130 and 1 gives 4. A
  // plain v * 4 would leave the brightest level at 252.
  t[1] = {63, 32, 1};
  f.Write("in.PAL", EncodePalette(t));
  ASSERT_EQ(RunTool({"export-palette", P(f, "in.PAL"), P(f, "x.gpl")}).code, 0);
  EXPECT_NE(f.Read("x.gpl").find("255 130   4\tIndex 1\n"), std::string::npos);
}

TEST(ToolPalette, ShortGimpPaletteLeavesTheRestBlack) {
  TestFolder f;
  f.Write("p.gpl", "GIMP Palette\r\nName: Few\r\nColumns: 4\r\n# a comment\r\n\r\n255 254 8 first\r\n  12\t16 20\r\n");
  ToolRun r = RunTool({"import-palette", P(f, "p.gpl"), P(f, "p.PAL")});
  ASSERT_EQ(r.code, 0) << r.err;
  // Import drops the two low bits: 255 and 254 both become 63, 8 becomes 2, and 12 16 20 become 3
  // 4 5. The name, columns, comment and blank lines take up no entry.
  PaletteTable expected{};
  expected[0] = {63, 63, 2};
  expected[1] = {3, 4, 5};
  EXPECT_EQ(f.Read("p.PAL"), EncodePalette(expected));
}

TEST(ToolPalette, BadGimpPalettesNameTheLineAndColumn) {
  std::string many = "GIMP Palette\n";
  for (int i = 0; i < 257; ++i) many += "1 2 3\n";
  // Lines and columns count from 1. A missing level is reported just past the text: "10 20" has
  // five characters, so the blue level is expected at column 6.
  struct Case {
    std::string text, expected;
  } cases[] = {
      {"JASC-PAL\n0 0 0\n", "p.gpl:line 1: not a GIMP palette"},
      {"GIMP Palette\n0 0 256 x\n", "p.gpl:line 2, column 5: blue level 256 is outside 0..255"},
      {"GIMP Palette\n0 -1 0\n", "p.gpl:line 2, column 3: green level -1 is outside 0..255"},
      {"GIMP Palette\n# ok\n10 20\n", "p.gpl:line 3, column 6: expected the blue level"},
      {"GIMP Palette\nColour: red\n", "p.gpl:line 2, column 1: expected a colour line"},
      {"GIMP Palette\n1x 2 3\n", "p.gpl:line 2, column 1: expected the red level"},
      {many, "p.gpl:line 258, column 1: more than 256 colours"},
  };
  for (const Case& c : cases) {
    // Each case gets its own folder, so a p.PAL found below could only come from this import.
    TestFolder f;
    f.Write("p.gpl", c.text);
    ToolRun r = RunTool({"import-palette", P(f, "p.gpl"), P(f, "p.PAL")});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    EXPECT_FALSE(f.Exists("p.PAL"));
  }
}

TEST(ToolPalette, ShortPalFileNamesWhereItEnds) {
  TestFolder f;
  f.Write("in.PAL", "1,2,3\r\n4,5\r\n");
  ToolRun r = RunTool({"export-palette", P(f, "in.PAL"), P(f, "out.gpl")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("in.PAL:line 3, column 1: the file ends before all its fields"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("run-time error 62"), std::string::npos);
  EXPECT_FALSE(f.Exists("out.gpl"));
}

TEST(ToolPalette, LevelAboveSixBitsIsExportedAsShownWithAWarning) {
  TestFolder f;
  PaletteTable t{};
  // Only the low six bits count: 64 & 63 is 0, and 70 & 63 is 6, which widens to 24. Such levels
  // give a warning, not a failure, so the exit code stays 0.
  t[4] = {64, 70, 0};
  f.Write("in.PAL", EncodePalette(t));
  ToolRun r = RunTool({"export-palette", P(f, "in.PAL"), P(f, "out.gpl")});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("entry 4: warning: red level 64 is outside 0..63; the game shows it as 0"), std::string::npos)
      << r.err;
  EXPECT_NE(f.Read("out.gpl").find("  0  24   0\tIndex 4\n"), std::string::npos);
}

}  // namespace
}  // namespace vr::test
