// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "base/field_reader.h"
#include "distinct_records.h"
#include "machine/errors.h"
#include "program/state_dump.h"
#include "world/map_fields.h"
#include "world/map_file.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

// Checks the map file format and the loading of maps into the game state. The format tests turn
// map data into text and back through a field reader, and pin down which content the text cannot
// carry. The loading tests write such text into a temporary folder, call LoadMap and compare the
// grid, tile flags, warps, lead position and tile store with the source data. LoadMap works
// through the file in order, so when a file ends early the values read before that point stay in
// the state.
MapFileData Decode(const std::string& text) {
  FieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
  return ReadMapFields(reader);
}

// A map that uses every kind of field content the file can carry.
MapFileData RichMap() {
  // The argument is the tileset number, which the loading test expects back as 3.
  MapFileData m = PatternMap(3);
  m.header1 = 17;
  m.header2 = -2;
  m.encounters = -1;
  m.defaultTile = 33;
  m.startX = 12;
  m.startY = 34;
  m.animValue = 5;
  m.eventFile = "Ev,1    ";  // needs quotes
  // A cell value is stored as one character, value + 69, so 186 is the highest that fits a byte
  // (255). Tile 144 is the last that has a flag.
  m.SetCell(1, 1, 144, 186);
  // The far corner of the 75 by 60 map, stored as the last cell of the last column line.
  m.SetCell(75, 60, 1, 0);
  m.SetCell(40, 20, 100, kSeeThroughTile);
  // Third characters of cells are written as given, quotes and high bytes too.
  std::string& line = m.columns[4];
  // A column line has 180 characters, three for each of 60 cells: ground, overlay and a third one
  // that the cell accessors do not use. Indexes 2, 5 and 179 are such third characters, so the
  // changes leave the tiles alone. A quote is allowed here because it does not begin the field and
  // the line has no comma.
  line[2] = '"';
  line[5] = '\xfe';
  line[179] = ' ';
  m.columns[6][2] = ',';  // needs quotes
  // One character for each tile, starting at tile 1. The digits give flags 0 to 9; the letters and
  // blanks count as 0.
  m.attributes = "0123456789A x ";
  m.warps[0] = {1, 2, 3, 4, 5, 6, "Town1   "};
  m.warps[1] = {-1, 0, 75, 60, 1, 1, " Lead   "};
  // The array starts at 0 and the game's Warp at 1, so this last record is read back as Warp(15).
  m.warps[14] = {10, 10, 10, 10, 70, 50, "LastMap1"};
  return m;
}

TEST(MapFileFormat, EncodeThenReadGivesTheSameFields) {
  for (const MapFileData& m : {MapFileData{}, PatternMap(1), RichMap(), DistinctMap()}) {
    std::string text = EncodeMap(m);
    // Every field on its own line.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), kMapFileLines);
    EXPECT_EQ(text.size() >= 2 ? text.substr(text.size() - 2) : "", "\r\n");
    EXPECT_TRUE(Decode(text) == m);
  }
}

TEST(MapFileFormat, FieldsThatCannotBeReadBackAreRefused) {
  struct Case {
    const char* what;
    // Lambdas without captures convert to this plain function pointer, so each case can carry its
    // own change.
    void (*change)(MapFileData&);
  } cases[] = {
      {"comma and quote in a column line",
       [](MapFileData& m) {
         m.columns[0][2] = ',';
         m.columns[0][5] = '"';
       }},
      {"a column line beginning with a quote", [](MapFileData& m) { m.columns[3][0] = '"'; }},
      {"a Ctrl-Z in a column line", [](MapFileData& m) { m.columns[9][2] = '\x1a'; }},
      {"an event name with a comma and a quote", [](MapFileData& m) { m.eventFile = "a,\"b    "; }},
      {"an attribute line with a trailing blank and a quote", [](MapFileData& m) { m.attributes = "1\"0 "; }},
  };
  for (const auto& c : cases) {
    // Starts from a map that encodes without error, so the change alone causes the refusal.
    MapFileData m = PatternMap(1);
    c.change(m);
    // A comma forces the field into quotes, and a quoted field cannot contain a quote, so the two
    // together have no readable form. Either one alone can be written, as RichMap shows.
    EXPECT_THROW(EncodeMap(m), std::invalid_argument) << c.what;
  }
  MapFileData m;
  // 187 + 69 is 256, one more than a byte holds. A bad value raises invalid_argument, while a bad
  // position or tile number raises out_of_range.
  EXPECT_THROW(m.SetCell(1, 1, 187, 0), std::invalid_argument);
  EXPECT_THROW(m.SetCell(1, 1, 1, -1), std::invalid_argument);
  EXPECT_THROW(m.SetCell(76, 1, 1, 0), std::out_of_range);
  EXPECT_THROW(m.Ground(1, 61), std::out_of_range);
  EXPECT_THROW(m.Flag(145), std::out_of_range);
}

TEST(MapFileFormat, CellsAndAttributesDecodeByTheirCharacters) {
  MapFileData m;
  // The literal is split because a hex escape takes in all the hex digits that follow, and the F
  // after d5 would be one. The line ends after the two tile characters of cell 4.
  m.columns[0] =
      "FEx"
      "FE,"
      "\xd5"
      "F "
      "EE";  // tiles 1/0, 1/0, 144/1, 0/0
  EXPECT_EQ(m.Ground(1, 1), 1);
  EXPECT_EQ(m.Overlay(1, 1), 0);
  EXPECT_EQ(m.Ground(1, 2), 1);
  EXPECT_EQ(m.Ground(1, 3), 144);
  EXPECT_EQ(m.Overlay(1, 3), 1);
  EXPECT_EQ(m.Ground(1, 4), 0);
  // Past the end of a short line, as ReadFixed pads it: blanks.
  EXPECT_EQ(m.Ground(1, 5), ' ' - 69);
  // A blank is character 32, so missing cells read as 32 - 69 = -37, not as tile 0.
  EXPECT_EQ(m.Overlay(1, 60), ' ' - 69);

  m.attributes = "10";
  EXPECT_EQ(m.Flag(1), 1);
  for (int t = 2; t <= 144; ++t) ASSERT_EQ(m.Flag(t), 0) << t;
  // Each character is decoded by itself: the minus sign is flag 3 with value 0 and the 5 is flag
  // 4, not a negative number.
  m.attributes = "9A-5";
  EXPECT_EQ(m.Flag(1), 9);
  EXPECT_EQ(m.Flag(2), 0);
  EXPECT_EQ(m.Flag(3), 0);
  EXPECT_EQ(m.Flag(4), 5);
}

class LoadMapTest : public ::testing::Test {
 protected:
  // Sheets for tilesets 1 to 3 and the tile store must be ready before a test loads a map with its
  // tileset.
  void SetUp() override {
    WriteSheets(w.folder, {1, 2, 3});
    AllocateStore(w.game);
  }
  // Returns the error so that a test can check its code. If the load succeeds, the test is failed
  // here and an error with code 0 is returned to keep the caller going.
  RuntimeError LoadError(const std::string& name, int16_t loadTileset = 0) {
    try {
      LoadMap(w.game, name, -1, loadTileset);
    } catch (const RuntimeError& e) {
      return e;
    }
    ADD_FAILURE() << "no error loading " << name;
    return RuntimeError(0);
  }
  WorldGame w;
};

TEST_F(LoadMapTest, FillsTheMapStateFromTheFile) {
  MapFileData m = RichMap();
  WriteMap(w.folder, "Rich", m);
  // The position, facing and walking frame differ from what the load could set, so it is visible
  // which of them it changes.
  PlaceLead(w.game, 3, 4, 3, 8);
  LoadMap(w.game, "Rich", -1, 0);
  Game& g = w.game;
  // The name is padded with blanks to eight characters.
  EXPECT_EQ(g.MapName, "Rich    ");
  EXPECT_EQ(g.TilesetIndex, 3);
  EXPECT_EQ(g.EncountersOn, -1);
  EXPECT_EQ(g.DefaultTileId, 33);
  EXPECT_EQ(g.MapAnimValue, 5);
  EXPECT_EQ(g.EventFileName, "Ev,1    ");
  // Placed on the start position; facing and walking frame untouched.
  EXPECT_EQ(w.Lead().X, 12);
  EXPECT_EQ(w.Lead().Y, 34);
  EXPECT_EQ(w.Lead().Facing, 3);
  EXPECT_EQ(w.Lead().WalkFrame, 8);
  for (int x = 1; x <= 75; ++x)
    for (int y = 1; y <= 60; ++y) {
      ASSERT_EQ(g.MapGrid(x, y, 1), m.Ground(x, y)) << x << "," << y;
      ASSERT_EQ(g.MapGrid(x, y, 2), m.Overlay(x, y)) << x << "," << y;
    }
  EXPECT_EQ(g.MapGrid(1, 1, 1), 144);
  EXPECT_EQ(g.MapGrid(1, 1, 2), 186);
  std::vector<int16_t> flags(g.TileFlags.begin(), g.TileFlags.end());
  std::vector<int16_t> expected = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0};
  // Tiles beyond the attribute line have flag 0.
  expected.resize(144, 0);
  EXPECT_EQ(flags, expected);
  EXPECT_EQ(g.Warp(1).X1, 1);
  EXPECT_EQ(g.Warp(1).DestY, 6);
  EXPECT_EQ(g.Warp(1).DestMap, "Town1   ");
  EXPECT_EQ(g.Warp(2).DestMap, " Lead   ");
  EXPECT_EQ(g.Warp(15).DestX, 70);
  // Warp 3 was not filled in; -1 in its coordinates marks an empty record.
  EXPECT_EQ(g.Warp(3).X2, -1);
}

TEST_F(LoadMapTest, PlaceLeadZeroKeepsTheLeadAndMinusOneMovesItEvenOntoAWall) {
  MapFileData m = PatternMap(1);
  m.startX = 20;
  m.startY = 21;
  m.SetCell(20, 21, 9, 0);
  // Flag 1 on tile 9 makes the start cell a wall. Placing the lead does not look at it.
  SetFlag(m, 9, '1');
  WriteMap(w.folder, "Walled", m);
  PlaceLead(w.game, 5, 6);
  LoadMap(w.game, "Walled", 0, 0);
  EXPECT_EQ(w.Lead().X, 5);
  EXPECT_EQ(w.Lead().Y, 6);
  LoadMap(w.game, "Walled", 1, 0);  // only -1 means yes
  EXPECT_EQ(w.Lead().X, 5);
  LoadMap(w.game, "Walled", -1, 0);
  EXPECT_EQ(w.Lead().X, 20);
  EXPECT_EQ(w.Lead().Y, 21);
}

TEST_F(LoadMapTest, NamesAreBlankPaddedInTheStateAndTrimmedInThePath) {
  WriteMap(w.folder, "Town1", PatternMap(1));
  WriteMap(w.folder, "LongMapName", PatternMap(2));
  LoadMap(w.game, "Town1   ", 0, 0);
  EXPECT_EQ(w.game.MapName, "Town1   ");
  LoadMap(w.game, "LongMapName", 0, 0);
  // The state keeps the first eight characters, but the path uses the whole name: tileset 2 below
  // shows that the file with the long name was read.
  EXPECT_EQ(w.game.MapName, "LongMapN");
  EXPECT_EQ(w.game.TilesetIndex, 2);
  EXPECT_EQ(MapPath("Town1   "), "Maps/Town1.MAP");
}

TEST_F(LoadMapTest, ANewMapKeepsNothingOfThePreviousOne) {
  MapFileData a = PatternMap(1);
  for (int x = 1; x <= 75; ++x)
    for (int y = 1; y <= 60; ++y) a.SetCell(x, y, 50, 60);
  a.attributes = std::string(144, '7');
  a.warps[3] = {1, 1, 75, 60, 2, 2, "B       "};
  MapFileData b = PatternMap(1);
  // Map B has a short attribute line and no warps, so whatever it does not mention would still
  // show map A's values if the load did not reset them.
  b.attributes = "1";
  WriteMap(w.folder, "A", a);
  WriteMap(w.folder, "B", b);
  LoadMap(w.game, "A", 0, 0);
  LoadMap(w.game, "B", 0, 0);
  for (int x = 1; x <= 75; ++x)
    for (int y = 1; y <= 60; ++y) {
      ASSERT_EQ(w.game.MapGrid(x, y, 1), GroundPattern(x, y));
      ASSERT_EQ(w.game.MapGrid(x, y, 2), 0);
    }
  EXPECT_EQ(w.game.TileFlags(1), 1);
  EXPECT_EQ(w.game.TileFlags(2), 0);
  EXPECT_EQ(w.game.Warp(4).X2, -1);

  // Loading the same map twice gives the same state.
  LoadMap(w.game, "A", 0, 0);
  // Row 30 of the overlay is kept from one load and compared after the next, so a load that added
  // to old values would be noticed.
  std::vector<int16_t> first;
  for (int x = 1; x <= 75; ++x) first.push_back(w.game.MapGrid(x, 30, 2));
  LoadMap(w.game, "A", 0, 0);
  for (int x = 1; x <= 75; ++x) EXPECT_EQ(w.game.MapGrid(x, 30, 2), first[static_cast<size_t>(x - 1)]);
}

TEST_F(LoadMapTest, LeavesTheStateThatApplyMapFilePuts) {
  WriteMap(w.folder, "Distinct", DistinctMap());
  LoadMap(w.game, "Distinct", -1, 0);
  WorldGame applied;
  AllocateStore(applied.game);
  // The second game gets the same data directly, without a file. Equal dumps mean that reading the
  // file adds nothing to the state and loses nothing.
  ApplyMapFile(applied.game, "Distinct", DistinctMap(), -1);
  EXPECT_EQ(DumpState(w.game), DumpState(applied.game));
}

TEST_F(LoadMapTest, ResetMapStateClearsNameAndWarps) {
  w.game.MapName = "Town1   ";
  for (auto& warp : w.game.Warp) warp = WarpRecord{1, 2, 3, 4, 5, 6, "Somewhere"};
  ResetMapState(w.game);
  EXPECT_EQ(w.game.MapName, "        ");
  for (const auto& warp : w.game.Warp) {
    // All six coordinates become -1, the value that marks an empty warp.
    EXPECT_EQ(std::vector<int16_t>({warp.X1, warp.Y1, warp.X2, warp.Y2, warp.DestX, warp.DestY}),
              std::vector<int16_t>(6, -1));
    EXPECT_EQ(warp.DestMap, "        ");
  }
}

TEST_F(LoadMapTest, TheTilesetIsLoadedRightAfterItsNumber) {
  MapFileData m = PatternMap(2);
  WriteMap(w.folder, "Two", m);
  // Fills the store with the tiles of sheet 1, so that tiles from sheet 2 can only come from the
  // load.
  FillStore(w.game, 1);
  w.Screen().fill(9);
  LoadMap(w.game, "Two", 0, -1);
  const auto* tiles = w.game.kit.BlockBytes(w.game.XmsHandles(1));
  Frame sheet = TileSheet(2);
  // The pixels of a tile begin after four bytes, so index 4 is the first pixel of tile 1.
  EXPECT_EQ((*tiles)[4], sheet[0]);
  // Each tile takes 432 bytes, so tile 10 begins at 3888 and its first pixel is at 3892. It comes
  // from pixel 20 of the sheet's top row.
  EXPECT_EQ((*tiles)[432 * 9 + 4], sheet[20]);  // tile 10
  // Loading a tileset uses the screen and leaves it cleared, with the palette black: the 9s
  // written above are gone.
  EXPECT_TRUE(std::all_of(w.Screen().begin(), w.Screen().end(), [](uint8_t p) { return p == 0; }));
  EXPECT_EQ(w.machine.ReadDac(5), (Rgb{0, 0, 0}));

  // A file that ends after the tileset number: the sheets are cut first,
  // then the next read runs past the end.
  w.folder.Write("Maps/Head.MAP", "0\r\n0\r\n3\r\n");
  EXPECT_EQ(LoadError("Head", -1).code(), err::InputPastEnd);
  // The number was stored before the error, so a failed load leaves the new tileset number and its
  // tiles behind.
  EXPECT_EQ(w.game.TilesetIndex, 3);
  EXPECT_EQ((*w.game.kit.BlockBytes(w.game.XmsHandles(1)))[4], TileSheet(3)[0]);
  // Without loadTileset -1 nothing is cut.
  FillStore(w.game, 1);
  // The file and the error are the same, but the store keeps the tiles of sheet 1 that were just
  // put back.
  EXPECT_EQ(LoadError("Head", 0).code(), err::InputPastEnd);
  EXPECT_EQ((*w.game.kit.BlockBytes(w.game.XmsHandles(1)))[4], TileSheet(1)[0]);
}

TEST_F(LoadMapTest, MissingShortAndOutsideMapFilesAreRunTimeErrors) {
  std::string full = EncodeMap(PatternMap(1));
  // Cut inside the last warp record's map name line: the line is gone.
  std::string shortText = full.substr(0, full.rfind("\r\n", full.size() - 3) + 2);
  w.folder.Write("Maps/Short.MAP", shortText);
  w.folder.Write("Town1.MAP", full);  // beside the Maps folder, not in it
  w.folder.Write("Maps/Empty.MAP", "");
  EXPECT_EQ(LoadError("Nowhere").code(), err::FileNotFound);
  // The file exists one level up, yet a name that leads out of the Maps folder is reported as not
  // found.
  EXPECT_EQ(LoadError("../Town1").code(), err::FileNotFound);
  EXPECT_EQ(LoadError("../../etc/passwd").code(), err::FileNotFound);
  // A missing line at the end is an error even when all the lines before it are complete.
  EXPECT_EQ(LoadError("Short").code(), err::InputPastEnd);
  EXPECT_EQ(LoadError("Empty").code(), err::InputPastEnd);
}

TEST_F(LoadMapTest, ShortColumnAndAttributeLinesArePaddedNotRefused) {
  std::string text = EncodeMap(PatternMap(1));
  // Column line 1 cut to the first two cells, attribute line to "1".
  size_t col1 = 0;
  // Each pass moves past one line end, so col1 stops on the first character of the first column
  // line.
  for (int line = 1; line < kMapColumnLine1; ++line) col1 = text.find("\r\n", col1) + 2;
  size_t end1 = text.find("\r\n", col1);
  // F is 70 and G is 71, so the cells decode to 1/2 and 2/3. The third character of the second
  // cell is missing as well.
  text.replace(col1, end1 - col1, "FGxGH");
  size_t attr = col1;
  // The 75 column lines come before the attribute line. The search starts after the replacement
  // above, because the text has moved.
  for (int i = 0; i < 75; ++i) attr = text.find("\r\n", attr) + 2;
  text.replace(attr, text.find("\r\n", attr) - attr, "1");
  w.folder.Write("Maps/Cut.MAP", text);
  LoadMap(w.game, "Cut", 0, 0);
  EXPECT_EQ(w.game.MapGrid(1, 1, 1), 1);
  EXPECT_EQ(w.game.MapGrid(1, 1, 2), 2);
  EXPECT_EQ(w.game.MapGrid(1, 2, 1), 2);
  EXPECT_EQ(w.game.MapGrid(1, 2, 2), 3);
  EXPECT_EQ(w.game.MapGrid(1, 3, 1), ' ' - 69);
  // The next column line still begins where it should, so a short line does not take characters
  // from its neighbour.
  EXPECT_EQ(w.game.MapGrid(2, 1, 1), GroundPattern(2, 1));
  EXPECT_EQ(w.game.TileFlags(1), 1);
  EXPECT_EQ(w.game.TileFlags(144), 0);
}

}  // namespace
}  // namespace vr::test
