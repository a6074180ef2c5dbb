// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-map and export-map.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/field_reader.h"
#include "distinct_records.h"
#include "machine/png_image.h"
#include "tool_fixture.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

// A game folder with the pictures and palette export-map needs, Town1 with
// events that exercise every way a text is written, and Town2 without an
// event file, on the same tileset but with other collisions.
struct MapGame {
  // The game folder keeps the originals to compare with; the tests write their exported and
  // changed files to the work folder, so the originals stay as they were encoded.
  TestFolder game;
  TestFolder work;
  MapGame() {
    game.Write("Images/Tiles1.GPX", SampleGpx(1));
    game.Write("Palettes/Game.PAL", EncodePalette(SamplePalette(2)));
    MapFileData town1 = SampleMap("Town1");
    // Cells count from 1 and Tiled's pixels from 0, so column 10 is exported at x = (10 - 1) * 20
    // = 180. Later tests search the exported text for that position and for the destination 4, 4.
    town1.warps[0] = Warp(10, 10, 11, 12, 4, 4, "Town2");
    // The last slot is used while slots 2 to 14 are left alone, so a warp's slot cannot be told
    // from its place among the objects. It travels as the property index, here 15, and must come
    // back as warps[14].
    town1.warps[14] = Warp(75, 60, 75, 60, 1, 1, "Town2");
    game.Write("Maps/Town1.MAP", EncodeMap(town1));
    // The first two events share cell 3, 3, so position alone cannot tell them apart. The texts
    // bring a comma, double quotes, outer blanks, a byte beyond ASCII, XML's special characters
    // and a tab; the last event lies outside the map.
    std::vector<EventRecord> events = {
        Event(3, 3, "CAULYN: Okay, everyone, let's|move out!"),
        Event(3, 3, "You found a", "3"),
        Event(75, 60, "Say \"hi\"` friend"),
        Event(1, 1, "  padded text  "),
        Event(9, 2, "Caf\xE9 & <bar>|tab\there"),
        Event(200, 0, "outside the map"),
    };
    // Fields that are empty, and one that holds a comma, must keep their places when the record is
    // written back.
    events[1].unused = {"a", "", "c, d", "", "e"};
    game.Write("Events/Town1.EVT", EncodeEvents(events));
    MapFileData town2 = SampleMap();
    // One character for each of the 144 game tiles. This differs from the collisions that Town1
    // brings to the shared tileset, which forces Town2 to carry its own.
    town2.attributes = std::string(144, '0');
    town2.attributes[5] = '3';
    town2.warps[3] = Warp(1, 1, 1, 1, 3, 3, "Town1");
    game.Write("Maps/Town2.MAP", EncodeMap(town2));
  }
  std::string Game() const { return game.Path().string(); }
};

ToolRun Export(const MapGame& g, const std::string& name, const std::string& tmx) {
  return RunTool({"export-map", g.Game(), name, tmx});
}

TEST(ToolMap, MapsAndEventsSurviveTiledFilesByteForByte) {
  MapGame g;
  // The order matters: Town1 goes first and its collisions end up in Tiles1.tsx, so only Town2,
  // exported beside it, needs an attributes property. The checks at the end rely on this.
  for (const char* name : {"Town1", "Town2"}) {
    ToolRun r = Export(g, name, P(g.work, std::string(name) + ".tmx"));
    ASSERT_EQ(r.code, 0) << r.err;
  }
  TestFolder back;
  for (const char* name : {"Town1", "Town2"}) {
    // The target starts out empty, so --new is needed here, and whatever is found in it afterwards
    // was written by the import.
    ToolRun r = RunTool({"import-map", "--new", P(g.work, std::string(name) + ".tmx"), back.Path().string()});
    ASSERT_TRUE(Imported(r)) << r.err;
  }
  EXPECT_EQ(back.Read("Maps/Town1.MAP"), g.game.Read("Maps/Town1.MAP"));
  EXPECT_EQ(back.Read("Events/Town1.EVT"), g.game.Read("Events/Town1.EVT"));
  EXPECT_EQ(back.Read("Maps/Town2.MAP"), g.game.Read("Maps/Town2.MAP"));
  // Town2 has no event file, and its import must not turn the name NULL into a real one.
  EXPECT_FALSE(back.Exists("Events/NULL.EVT"));
  // The two maps share Tiles1.tsx; the second keeps its own collisions in an
  // attribute line of its own.
  EXPECT_EQ(g.work.Read("Town1.tmx").find("name=\"attributes\""), std::string::npos);
  // As Tiled writes them: an apostrophe as it is, a tab as a reference
  // (an XML reader would read a raw one as a blank).
  EXPECT_NE(g.work.Read("Town1.tmx").find("let's|move"), std::string::npos);
  EXPECT_NE(g.work.Read("Town1.tmx").find("tab&#9;here"), std::string::npos);
  EXPECT_NE(g.work.Read("Town2.tmx").find("name=\"attributes\""), std::string::npos);
}

TEST(ToolMap, EveryFieldOfAMapAndItsEventsSurvivesTiled) {
  TestFolder game, work, back;
  game.Write("Images/Tiles2.GPX", SampleGpx(1));
  game.Write("Palettes/Game.PAL", EncodePalette(SamplePalette(2)));
  game.Write("Maps/Distinct.MAP", EncodeMap(DistinctMap()));
  game.Write("Events/Distinct.EVT", EncodeEvents(DistinctEvents()));
  ToolRun r = RunTool({"export-map", game.Path().string(), "Distinct", P(work, "Distinct.tmx")});
  ASSERT_EQ(r.code, 0) << r.err;
  r = RunTool({"import-map", "--new", P(work, "Distinct.tmx"), back.Path().string()});
  ASSERT_TRUE(Imported(r)) << r.err;
  std::string map = back.Read("Maps/Distinct.MAP"), events = back.Read("Events/Distinct.EVT");
  // The files are decoded again and compared as records, so this test is about the values of the
  // fields; the test above compares the bytes.
  FieldReader mapReader(std::vector<uint8_t>(map.begin(), map.end()));
  EXPECT_TRUE(ReadMapFields(mapReader) == DistinctMap());
  FieldReader eventReader(std::vector<uint8_t>(events.begin(), events.end()));
  EXPECT_TRUE(ReadEventRecords(eventReader) == DistinctEvents());
}

TEST(ToolMap, ExportWritesTheTilesetAndItsPictureBeside) {
  MapGame g;
  ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
  std::string tsx = g.work.Read("Tiles1.tsx");
  EXPECT_NE(tsx.find("<image source=\"Tiles1.png\" width=\"320\" height=\"200\"/>"), std::string::npos);
  // Tile 2 blocks: Tiled id 16 (sheet row 1, column 0).
  EXPECT_NE(tsx.find("<tile id=\"16\">\n  <properties>\n   <property name=\"collision\" type=\"int\" value=\"1\"/>"),
            std::string::npos);
  IndexedImage png = ReadPng(P(g.work, "Tiles1.png"));
  // The picture keeps its palette indexes through the export. Colors alone would not do, since two
  // indexes may share one.
  EXPECT_EQ(png.pixels, SampleFrame(1));
  // The palette file holds the DAC's smaller range, so the expected color is widened before it is
  // compared with the PNG's 8-bit entry.
  EXPECT_EQ(png.palette[5],
            WidenDac({static_cast<uint8_t>(SamplePalette(2)[5][0]), static_cast<uint8_t>(SamplePalette(2)[5][1]),
                      static_cast<uint8_t>(SamplePalette(2)[5][2])}));
}

// A folder with none of the game's folders is taken for a slip unless
// --new says it is a new game folder; then Maps/ and Events/ are made.
TEST(ToolMap, ImportIntoAFolderWithoutGameFoldersNeedsNew) {
  MapGame g;
  ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
  TestFolder empty;
  ToolRun r = RunTool({"import-map", P(g.work, "Town1.tmx"), empty.Path().string()});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("holds none of the game's folders"), std::string::npos) << r.err;
  // The refusal comes before anything is created: not even an empty Maps folder may stay behind.
  EXPECT_TRUE(fs::is_empty(empty.Path()));
  r = RunTool({"import-map", "--new", P(g.work, "Town1.tmx"), empty.Path().string()});
  ASSERT_TRUE(Imported(r)) << r.err;
  EXPECT_TRUE(empty.Exists("Maps/Town1.MAP"));
  EXPECT_TRUE(empty.Exists("Events/Town1.EVT"));
  // One game folder of any kind is enough.
  TestFolder items;
  // The content does not matter here; the Items folder alone marks this as a game folder, so the
  // import below succeeds without --new.
  items.Write("Items/Item1.ITM", "x");
  EXPECT_TRUE(Imported(RunTool({"import-map", P(g.work, "Town1.tmx"), items.Path().string()})));
}

// A map reads its tileset from its own folder tree and nowhere else.
TEST(ToolMap, ImportReadsTheTilesetOnlyFromTheMapsFolderTree) {
  MapGame g;
  ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
  const std::string tmx = g.work.Read("Town1.tmx");
  const std::string ref = "source=\"Tiles1.tsx\"";
  ASSERT_NE(tmx.find(ref), std::string::npos);
  TestFolder outside;
  outside.Write("Tiles1.tsx", g.work.Read("Tiles1.tsx"));
  fs::create_directories(g.work.Path() / "sets");
  // A real copy inside the tree, so that the accepted cases have something to read. The folder
  // must also exist for the path that goes into sets and out again.
  g.work.Write("sets/Tiles1.tsx", g.work.Read("Tiles1.tsx"));
  // The link itself lies in the map's folder and only its target is outside, so a check of the
  // path's text alone would let it through. The next link does the same with a folder in the
  // middle of the path.
  fs::create_symlink(outside.Path() / "Tiles1.tsx", g.work.Path() / "Out.tsx");
  fs::create_symlink(outside.Path(), g.work.Path() / "elsewhere");
  struct Case {
    std::string source;
    bool accepted;
  } cases[] = {
      {"sets/Tiles1.tsx", true},
      {"./sets/../Tiles1.tsx", true},
      {"../" + outside.Path().filename().string() + "/Tiles1.tsx", false},
      {(outside.Path() / "Tiles1.tsx").string(), false},
      {"Out.tsx", false},
      {"elsewhere/Tiles1.tsx", false},
      {"/dev/zero", false},
  };
  for (const Case& c : cases) {
    std::string text = tmx;
    // Each case starts from the exported text in tmx, not from the file that the case before has
    // overwritten.
    text.replace(text.find(ref), ref.size(), "source=\"" + c.source + "\"");
    g.work.Write("Town1.tmx", text);
    TestFolder back;
    ToolRun r = RunTool({"import-map", "--new", P(g.work, "Town1.tmx"), back.Path().string()});
    EXPECT_EQ(Imported(r), c.accepted) << c.source << "\n" << r.err;
    if (!c.accepted) {
      // The message must quote the source as the map writes it, not the path it resolves to. For
      // /dev/zero it also shows that the place is judged, and not the content.
      EXPECT_NE(r.err.find("the tileset source \"" + c.source + "\" lies outside the map's folder"), std::string::npos)
          << r.err;
    }
  }
}

TEST(ToolMap, ImportUsesTsxCollisionsGivenAsBooleans) {
  MapGame g;
  ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
  std::string tsx = g.work.Read("Tiles1.tsx");
  // The first tile with collision 1 is rewritten as Tiled stores a checkbox. The map must then
  // come back with the same bytes, which holds only if true is read as 1.
  size_t at = tsx.find("name=\"collision\" type=\"int\" value=\"1\"");
  ASSERT_NE(at, std::string::npos);
  tsx.replace(at, std::string("name=\"collision\" type=\"int\" value=\"1\"").size(),
              "name=\"collision\" type=\"bool\" value=\"true\"");
  g.work.Write("Tiles1.tsx", tsx);
  TestFolder back;
  ASSERT_TRUE(Imported(RunTool({"import-map", "--new", P(g.work, "Town1.tmx"), back.Path().string()})));
  EXPECT_EQ(back.Read("Maps/Town1.MAP"), g.game.Read("Maps/Town1.MAP"));
}

TEST(ToolMap, TsxTileIdsEndWithTheGameTilesAndTheSheetsBottomStrip) {
  // Tiled ids run 0..159 along the rows; 143 is game tile 144, the last one,
  // and 144..159 is a strip that holds no game tile.
  struct Case {
    int id, collision;
    const char* error;  // nullptr: the import succeeds
  } cases[] = {
      {143, 7, nullptr},
      {144, 0, nullptr},
      {144, 1, "tile 144 lies in the sheet's bottom strip"},
      {159, 1, "tile 159 lies in the sheet's bottom strip"},
      {160, 0, "tile id 160 is outside 0..159"},
      {-1, 0, "tile id -1 is outside 0..159"},
  };
  for (const Case& c : cases) {
    // A new game for each case, so that the tile added to one tileset does not turn up in the
    // next.
    MapGame g;
    ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
    std::string tsx = g.work.Read("Tiles1.tsx");
    // The new tile goes in just before the closing tag, after the tiles that the export wrote. An
    // id in the strip is accepted as long as its collision is 0, since there is no game tile that
    // could hold another value.
    size_t end = tsx.rfind("</tileset>");
    ASSERT_NE(end, std::string::npos);
    tsx.insert(end, " <tile id=\"" + std::to_string(c.id) +
                        "\">\n  <properties>\n   <property name=\"collision\" type=\"int\" value=\"" +
                        std::to_string(c.collision) + "\"/>\n  </properties>\n </tile>\n");
    g.work.Write("Tiles1.tsx", tsx);
    TestFolder back;
    ToolRun r = RunTool({"import-map", "--new", P(g.work, "Town1.tmx"), back.Path().string()});
    if (c.error) {
      EXPECT_EQ(r.code, 1) << c.id;
      EXPECT_NE(r.err.find(c.error), std::string::npos) << c.id << ": " << r.err;
      continue;
    }
    ASSERT_TRUE(Imported(r)) << c.id << ": " << r.err;
    std::string text = back.Read("Maps/Town1.MAP");
    FieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
    MapFileData map = ReadMapFields(reader);
    // The game numbers its tiles down the columns, nine to a column, while Tiled counts along rows
    // of 16. Id 143 is row 8, column 15, counted from 0, so it is game tile 15 * 9 + 8 + 1 = 144.
    if (c.id == 143) {
      EXPECT_EQ(map.Flag(144), 7);
    }
  }
}

// The exported Town1 with one change, imported into an empty folder.
ToolRun ImportChanged(const std::function<void(std::string&)>& change, const std::string& fileName = "Town1.tmx") {
  MapGame g;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function that
  // returns a ToolRun cannot do.
  EXPECT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
  std::string tmx = g.work.Read("Town1.tmx");
  change(tmx);
  g.work.Write(fileName, tmx);
  TestFolder out;
  ToolRun r = RunTool({"import-map", "--new", P(g.work, fileName), out.Path().string()});
  // This makes the helper fit only for changes that the import must refuse. With --new a
  // successful import would have made Maps, so its absence shows that the refusal came before the
  // first write.
  EXPECT_FALSE(out.Exists("Maps")) << "nothing may be written on error";
  return r;
}

void Replace(std::string& s, const std::string& from, const std::string& to) {
  // Only the first match is changed, so the text to find must be long enough to pick out the right
  // element. When it is missing, the assertion leaves this function alone: the caller goes on with
  // the text unchanged and the test is marked as failed.
  size_t at = s.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  s.replace(at, from.size(), to);
}

// The map property eventFile, which export-map leaves out for a map's own.
void SetEventFile(std::string& s, const std::string& value) {
  // The start of the header1 line serves as the anchor and is written back after the new property.
  Replace(s, "  <property name=\"header1\"",
          "  <property name=\"eventFile\" value=\"" + value + "\"/>\n  <property name=\"header1\"");
}

// The first value of a layer's CSV data.
void SetFirstCell(std::string& s, const char* layer, const std::string& gid) {
  // The search for the data starts at the layer's name, so that another layer's cells are not hit;
  // the layer must exist and be stored as CSV. The value is a Tiled gid, one more than the tile's
  // id: 150 stands for id 149, in the bottom strip, and 0 for an empty cell.
  size_t at = s.find(std::string("name=\"") + layer + "\"");
  at = s.find("<data encoding=\"csv\">\n", at) + std::string("<data encoding=\"csv\">\n").size();
  s.replace(at, s.find(',', at) - at, gid);
}

std::string WarpObject(int id, int x, int index) {
  // A warp of one cell in the top row, complete with all its properties, so that only its number
  // or its index can be the reason for a refusal. The x is in pixels, the index counts from 1.
  return "  <object id=\"" + std::to_string(id) + "\" x=\"" + std::to_string(x) +
         "\" y=\"0\" width=\"20\" height=\"20\">\n   <properties>\n    <property name=\"destX\" type=\"int\" "
         "value=\"1\"/>\n"
         "    <property name=\"destY\" type=\"int\" value=\"1\"/>\n    <property name=\"destMap\" value=\"Town2\"/>\n"
         "    <property name=\"index\" type=\"int\" value=\"" +
         std::to_string(index) + "\"/>\n   </properties>\n  </object>\n";
}

TEST(ToolMap, ImportRefusesWhatTheGameCannotHoldNamingThePlace) {
  struct Case {
    const char* what;
    std::function<void(std::string&)> change;
    std::string expected;
  };
  // Each case makes one change to a map that otherwise imports, so the expected text can only come
  // from that change. In the flipped case the gid is 2147483649 = 2^31 + 1: the top bit is Tiled's
  // flag for a horizontal flip, above gid 1.
  const Case cases[] = {
      {"map size",
       [](std::string& s) {
         // The tilewidth at the end ties the match to the map element; the layers have a width and
         // a height too.
         Replace(s, "width=\"75\" height=\"60\" tilewidth", "width=\"80\" height=\"60\" tilewidth");
       },
       "Town1.tmx:line 2: the map is 80x60 tiles; a game map is 75x60"},
      {"tile size",
       [](std::string& s) {
         Replace(s, "tilewidth=\"20\" tileheight=\"20\" infinite", "tilewidth=\"16\" tileheight=\"16\" infinite");
       },
       "the tiles are 16x16 pixels; the game's are 20x20"},
      {"missing layer", [](std::string& s) { Replace(s, "name=\"Overlay\"", "name=\"Top\""); },
       "the map has no tile layer named \"Overlay\""},
      {"missing property",
       [](std::string& s) { Replace(s, "<property name=\"header2\" type=\"int\" value=\"-3\"/>", ""); },
       "map: property \"header2\" is missing"},
      {"bad property",
       [](std::string& s) {
         Replace(s, "name=\"startX\" type=\"int\" value=\"3\"", "name=\"startX\" type=\"int\" value=\"three\"");
       },
       "map: property \"startX\" must be a whole number, not \"three\""},
      {"default tile",
       [](std::string& s) {
         Replace(s, "name=\"defaultTile\" type=\"int\" value=\"12\"", "name=\"defaultTile\" type=\"int\" value=\"0\"");
       },
       "property \"defaultTile\" value 0 is not a game tile 1..144"},
      {"event file name", [](std::string& s) { SetEventFile(s, "../Town1"); },
       "property \"eventFile\" \"../Town1\": the name may hold only letters"},
      {"strip tile", [](std::string& s) { SetFirstCell(s, "Ground", "150"); },
       "layer Ground, column 1, row 1: tile 149 is not one of the 144 game tiles"},
      {"beyond the tileset", [](std::string& s) { SetFirstCell(s, "Overlay", "161"); },
       "layer Overlay, column 1, row 1: tile 160 is not one of the 144 game tiles"},
      {"flipped", [](std::string& s) { SetFirstCell(s, "Ground", "2147483649"); },
       "layer Ground, column 1, row 1: the tile is flipped or rotated"},
      {"empty ground", [](std::string& s) { SetFirstCell(s, "Ground", "0"); },
       "layer Ground, column 1, row 1: the cell has no tile"},
      {"encoding", [](std::string& s) { Replace(s, "<data encoding=\"csv\">", "<data encoding=\"base64\">"); },
       "layer Ground must be stored as CSV"},
      {"short layer", [](std::string& s) { Replace(s, "<data encoding=\"csv\">\n", "<data encoding=\"csv\">\n1,"); },
       "layer Ground holds 4501 tiles; a 75x60 layer holds 4500"},
      {"warp off grid", [](std::string& s) { Replace(s, "x=\"180\" y=\"180\"", "x=\"185\" y=\"180\""); },
       "warp object 1: the rectangle must lie on the 20-pixel grid"},
      {"warp far outside", [](std::string& s) { Replace(s, "x=\"180\" y=\"180\"", "x=\"1e300\" y=\"180\""); },
       "warp object 1: x=\"1e300\" puts the rectangle's first column, past the columns -32768..32767 a map file can "
       "name"},
      {"warp index range",
       [](std::string& s) {
         Replace(s, "name=\"index\" type=\"int\" value=\"15\"", "name=\"index\" type=\"int\" value=\"16\"");
       },
       "warp object 2: property \"index\" value 16 is outside 1..15"},
      {"warp index twice",
       [](std::string& s) {
         // Object 2 takes slot 1, which object 1 already holds. The later object is the one that
         // is named.
         Replace(s, "name=\"index\" type=\"int\" value=\"15\"", "name=\"index\" type=\"int\" value=\"1\"");
       },
       "warp object 2: property \"index\" 1 is used by another warp too"},
      {"warp dest name",
       [](std::string& s) { Replace(s, "name=\"destMap\" value=\"Town2\"", "name=\"destMap\" value=\"Town2Long\""); },
       "warp object 1: property \"destMap\" \"Town2Long\": the name is longer than 8 characters"},
      {"control bytes in a name",
       [](std::string& s) {
         // The references stand for the control characters 27 and 7. The error must show them as
         // \x1B and \x07, so that a name from a map file cannot send control sequences to the
         // terminal.
         Replace(s, "name=\"destMap\" value=\"Town2\"", "name=\"destMap\" value=\"&#27;]0;owned&#7;\"");
       },
       "property \"destMap\" \"\\x1B]0;owned\\x07\""},
      {"warp missing dest",
       [](std::string& s) { Replace(s, "<property name=\"destY\" type=\"int\" value=\"4\"/>", ""); },
       "warp object 1: property \"destY\" is missing"},
      {"sixteen warps",
       [](std::string& s) {
         std::string more;
         // Town1 has two warps, so fourteen more make sixteen. Objects 100 to 112 take the free
         // slots 2 to 14, and object 113 is the first one too many. Its index 15 is taken as well,
         // but the error must speak of the limit.
         for (int i = 0; i < 14; ++i) more += WarpObject(100 + i, 20 * i, i + 2);
         // The end of one object group followed by the start of group 4 marks the end of the
         // warps, so the new objects do not land among the events.
         Replace(s, " </objectgroup>\n <objectgroup id=\"4\"", more + " </objectgroup>\n <objectgroup id=\"4\"");
       },
       "warp object 113: a map holds at most 15 warps"},
      {"comma and quote",
       [](std::string& s) {
         // A comma needs the text to be quoted in the event file, and a quoted text cannot hold a
         // double quote, so the two together cannot be written.
         Replace(s, "value=\"CAULYN: Okay, everyone, let's|move out!\"", "value=\"Okay, &quot;everyone&quot;\"");
       },
       "property \"text\" holds a comma (or leading or trailing blanks) and a double quote"},
      {"event size",
       [](std::string& s) { Replace(s, "x=\"40\" y=\"40\" width=\"20\"", "x=\"40\" y=\"40\" width=\"40\""); },
       "an event covers one cell: make it 20x20 pixels"},
      {"events without file", [](std::string& s) { SetEventFile(s, "NULL"); },
       "the map's eventFile is NULL, so its events would be lost"},
      {"not xml", [](std::string& s) { Replace(s, "</map>", "</mop>"); }, "Town1.tmx:line"},
  };
  for (const Case& c : cases) {
    ToolRun r = ImportChanged(c.change);
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ": " << r.err;
  }
}

// A warp and an event outside the map follow one rule: written as the
// game's files can hold them (16-bit cells), with a warning; a cell past
// what those files can name is refused, naming the attribute. Warp object 2
// lies on the map's last cell (x 1480, y 1180, 20 pixels square), event
// object 3 on column 3, row 3 (x 40, y 40).
TEST(ToolMap, ObjectsOutsideTheMapAreWrittenAndToldOfAlike) {
  // Two events lie on this cell and have the same position in the text. Replace changes the first,
  // which is object 3.
  const std::string warp2 = "x=\"1480\" y=\"1180\" width=\"20\"", event = "x=\"40\" y=\"40\" width=\"20\"";
  struct Case {
    const char* what;
    std::string from, to;
    // Empty when no warning about warp object 2 is expected.
    const char* said;  // a warning of an import that writes, or the error of one that does not
    bool written;
    // A column is x / 20 + 1: -655380 gives -32768, the least 16-bit value, and 655320 gives
    // 32767, the greatest. With x 655300 and width 60 the first column, 32766, still fits, but the
    // last is 32768. Refused cases leave these fields at 0 and never read them; the event cases
    // expect the untouched warp's 75.
    int16_t warpX1 = 0, warpX2 = 0;  // of warp 15 (object 2), when written
  } cases[] = {
      {"a warp on the map's last cell", warp2, warp2, "", true, 75, 75},
      {"a warp one column past it", warp2, "x=\"1480\" y=\"1180\" width=\"40\"",
       "warning: warp object 2: the rectangle (column 75, row 60 to column 76, row 60) reaches outside the 75x60 map",
       true, 75, 76},
      {"a warp left of the map", warp2, "x=\"-20\" y=\"1180\" width=\"20\"",
       "warning: warp object 2: the rectangle (column 0, row 60 to column 0, row 60) reaches outside", true, 0, 0},
      {"a warp on the least column a map file names", warp2, "x=\"-655380\" y=\"1180\" width=\"20\"",
       "warning: warp object 2: the rectangle (column -32768, row 60", true, -32768, -32768},
      {"a warp one column less", warp2, "x=\"-655400\" y=\"1180\" width=\"20\"",
       "warp object 2: x=\"-655400\" puts the rectangle's first column at -32769, past the columns -32768..32767 a "
       "map file can name (the map is 75x60)",
       false},
      {"a warp on the greatest column", warp2, "x=\"655320\" y=\"1180\" width=\"20\"",
       "warning: warp object 2: the rectangle (column 32767, row 60", true, 32767, 32767},
      {"a warp one column more", warp2, "x=\"655340\" y=\"1180\" width=\"20\"",
       "warp object 2: x=\"655340\" puts the rectangle's first column at 32768, past the columns -32768..32767", false},
      {"a warp whose last column is one more", warp2, "x=\"655300\" y=\"1180\" width=\"60\"",
       "warp object 2: x=\"655300\" and width=\"60\" puts the rectangle's last column at 32768", false},
      {"an event above the map", event, "x=\"40\" y=\"-20\" width=\"20\"",
       "warning: event object 3: the rectangle (column 3, row 0 to column 3, row 0) reaches outside the 75x60 map",
       true, 75, 75},
      {"an event one row past what a file names", event, "x=\"40\" y=\"655340\" width=\"20\"",
       "event object 3: y=\"655340\" puts the rectangle's first row at 32768, past the rows -32768..32767", false},
  };
  for (const Case& c : cases) {
    MapGame g;
    ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
    std::string tmx = g.work.Read("Town1.tmx");
    Replace(tmx, c.from, c.to);
    g.work.Write("Town1.tmx", tmx);
    TestFolder out;
    ToolRun r = RunTool({"import-map", "--new", P(g.work, "Town1.tmx"), out.Path().string()});
    if (!c.written) {
      EXPECT_EQ(r.code, 1) << c.what;
      EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
      EXPECT_FALSE(out.Exists("Maps")) << c.what;
      continue;
    }
    ASSERT_TRUE(Imported(r)) << c.what << ": " << r.err;
    // Town1's own event at column 200 lies outside the map in each case, so the error output need
    // not be empty even for the case without a warning. That is why only a warning about warp
    // object 2 is ruled out.
    if (*c.said) EXPECT_NE(r.err.find(c.said), std::string::npos) << c.what << ": " << r.err;
    else EXPECT_EQ(r.err.find("warning: warp object 2"), std::string::npos) << c.what << ": " << r.err;
    const std::string mapText = out.Read("Maps/Town1.MAP");
    FieldReader reader(std::vector<uint8_t>(mapText.begin(), mapText.end()));
    // Object 2 has the index 15, so it is read back from warps[14]. The columns show that cells
    // outside the map are stored as they are, and not moved to its edge.
    const WarpRecord w = ReadMapFields(reader).warps[14];
    EXPECT_EQ(w.X1, c.warpX1) << c.what;
    EXPECT_EQ(w.X2, c.warpX2) << c.what;
  }
}

TEST(ToolMap, MapNameComesFromTheFileNameAndMustFit) {
  // The first name has eleven characters where a name may have eight, and the second holds a
  // blank.
  for (const char* file : {"TownNumber9.tmx", "Town 1.tmx"}) {
    // The map's text stays as exported, so the file name is the only thing left to refuse.
    ToolRun r = ImportChanged([](std::string&) {}, file);
    EXPECT_EQ(r.code, 1) << file;
    EXPECT_NE(
        r.err.find(std::string("the map's name \"") + fs::path(file).stem().string() + "\" comes from the file name"),
        std::string::npos)
        << r.err;
  }
}

TEST(ToolMap, EventOrderPropertyDecidesTheFileOrder) {
  MapGame g;
  ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
  std::string tmx = g.work.Read("Town1.tmx");
  // The first event moves from order 1 to 99, behind all the others, while its object stays where
  // it is in the file. If the import went by the objects' order, the text with Okay would still
  // come first.
  Replace(tmx, "name=\"order\" type=\"int\" value=\"1\"", "name=\"order\" type=\"int\" value=\"99\"");
  g.work.Write("Town1.tmx", tmx);
  TestFolder back;
  ASSERT_TRUE(Imported(RunTool({"import-map", "--new", P(g.work, "Town1.tmx"), back.Path().string()})));
  std::string evt = back.Read("Events/Town1.EVT");
  EXPECT_LT(evt.find("You found a"), evt.find("Okay"));
  // The file ends as before, with the mark and the line end, although another event is now the
  // last one.
  EXPECT_EQ(evt.substr(evt.size() - 3), "^\r\n");
}

TEST(ToolMap, ExportOfAMissingMapOrTilesetNamesTheFile) {
  MapGame g;
  // The output path is a folder here, but the missing map must be what the error names.
  ToolRun r = Export(g, "Nowhere", g.work.Path().string());
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Maps/Nowhere.MAP: file not found"), std::string::npos) << r.err;
  fs::remove(g.game.Path() / "Images/Tiles1.GPX");
  r = Export(g, "Town1", P(g.work, "Town1.tmx"));
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Images/Tiles1.GPX: file not found"), std::string::npos) << r.err;
  // The picture is missed before the first output is written, so neither the map nor the tileset
  // is left behind without it.
  EXPECT_FALSE(g.work.Exists("Town1.tmx"));
  EXPECT_FALSE(g.work.Exists("Tiles1.tsx"));
}

TEST(ToolMap, ExportRefusesCellsTiledCannotShow) {
  MapGame g;
  MapFileData m = SampleMap();
  // A map file can hold the number 150, but the game's tiles end at 144, so there is no tile in
  // the sheet to show for it.
  m.SetCell(7, 8, 150, 0);
  g.game.Write("Maps/Bad.MAP", EncodeMap(m));
  ToolRun r = Export(g, "Bad", P(g.work, "Bad.tmx"));
  EXPECT_EQ(r.code, 1);
  // The place is given as column and row and not as a line, since the fault is in a cell of the
  // map.
  EXPECT_NE(r.err.find("Maps/Bad.MAP:column 7, row 8: ground tile 150 is not a game tile"), std::string::npos) << r.err;
}

// Tiled saving the map again must not change what the game reads. It saves
// in place: a copy saved elsewhere would name the tileset outside its folder.
TEST(ToolMap, MapSavedAgainByTiledComesBackByteForByte) {
  if (!OnPath("tiled")) GTEST_SKIP() << "tiled is not installed";
  MapGame g;
  ASSERT_EQ(Export(g, "Town1", P(g.work, "Town1.tmx")).code, 0);
  TestFolder home;
  // Input and output are the same path, so the import below reads what Tiled wrote and not the
  // tool's own export.
  ASSERT_EQ(RunTiledExport(P(g.work, "Town1.tmx"), P(g.work, "Town1.tmx"), home), 0);
  TestFolder back;
  ToolRun r = RunTool({"import-map", "--new", P(g.work, "Town1.tmx"), back.Path().string()});
  ASSERT_TRUE(Imported(r)) << r.err;
  EXPECT_EQ(back.Read("Maps/Town1.MAP"), g.game.Read("Maps/Town1.MAP"));
  EXPECT_EQ(back.Read("Events/Town1.EVT"), g.game.Read("Events/Town1.EVT"));
}

}  // namespace
}  // namespace vr::test
