// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <filesystem>

#include <stdexcept>

#include "base/field_reader.h"
#include "distinct_records.h"
#include "machine/errors.h"
#include "party/items.h"
#include "program/events.h"
#include "text/dialogue.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world/tile_store.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

// Checks what CheckEvents does after an arrow key and after the space bar, then the text format of
// the event files. With kArrowKey the tests expect warps and one encounter roll; with kSpaceBar
// they expect the map's event file to be read and its records on the lead's cell to run. Dialogue
// boxes wait for a key, so a fixture is built with the number of boxes it expects, and its script
// captures and closes each one. The captured screens gather in boxes, to be compared with boxes
// the test draws itself.
constexpr int16_t kArrowKey = kAfterArrowKey, kSpaceBar = kSpaceBarEvents;

// A script that captures the screen (a state capture into the folder, which
// the fixture's state dump turns into a look at the screen) and then
// presses a key, once for each dialogue box expected, 200 ms apart.
std::string BoxScript(int boxes, const std::filesystem::path& captures) {
  // Box i is captured at 200i and closed 50 ms later, so the second is seen at 400 and closed at
  // 450. With no boxes the script is empty and nothing presses a key.
  std::string s;
  for (int i = 1; i <= boxes; ++i)
    s += std::to_string(200 * i) + " state " + (captures / "box.json").string() + "\n" + std::to_string(200 * i + 50) +
         " key Enter\n";
  return s;
}

class Events : public ::testing::Test {
 protected:
  // The count comes in through the constructor because the script is handed to w as it is built,
  // before SetUp runs.
  explicit Events(int boxCount = 0) : w(BoxScript(boxCount, captures.Path())) {}
  void SetUp() override {
    WriteSheets(w.folder, {1, 2});
    WriteGamePalette(w.folder);
    AllocateStore(w.game);
    FillStore(w.game, 1);
    ClearItems(w.game);
    // A box that should not appear would wait for a key; end such a run
    // after ten virtual seconds instead of ten minutes.
    w.host.SetIdleLimit(10 * 1000 * 1000);
    // The script's state command calls this hook, so the screen is kept while the box is still up.
    w.machine.stateDump = [this] {
      boxes.push_back(w.Screen());
      return std::string("{}");
    };
    // Every glyph gets ink in a checkerboard, so drawn text shows.
    for (int ch = 30; ch <= 255; ++ch)
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) w.game.FontGlyphs(ch, c, r) = (c + r + ch) % 2 == 0 ? 1 : 0;
    map.eventFile = "Here    ";
    Use(map);
    PlaceLead(w.game, 30, 30, 2);
    DrawMapView(w.game, 0, 0);
  }
  // Tests that edit map call this again to put the edit into the game, and it brings the name
  // Start back after a warp.
  void Use(const MapFileData& m) { ApplyMap(w.game, m, "Start"); }
  // The screen a box with the text shows over the map at rest.
  Frame BoxOverMap(const std::string& text) {
    // The live screen is put back at the end, so a test can still compare it afterwards. The
    // game's own DrawDialogueBox makes the picture, so a match proves the text and the map behind
    // it rather than the look of the box.
    Frame saved = w.Screen();
    w.Screen() = ExpectedView(w.game, 1, 0, 0);
    DrawDialogueBox(w.game, text);
    Frame box = w.Screen();
    w.Screen() = saved;
    return box;
  }
  // Gives 0 for a call without an error and drops the call's own result; exceptions other than
  // RuntimeError pass through.
  int16_t ErrorOf(int16_t mode) {
    try {
      CheckEvents(w.game, mode);
    } catch (const RuntimeError& e) {
      return e.code();
    }
    return 0;
  }

  std::vector<Frame> boxes;
  MapFileData map = PatternMap(1);
  // Declared before w, whose script is built from this path in the constructor.
  TestFolder captures;
  WorldGame w;
};

class EventsWithOneBox : public Events {
 protected:
  EventsWithOneBox() : Events(1) {}
};
class EventsWithTwoBoxes : public Events {
 protected:
  EventsWithTwoBoxes() : Events(2) {}
};

// --- warps ---------------------------------------------------------------------

class Warps : public Events {
 protected:
  void SetUp() override {
    // The base set-up comes first: it applies the plain map and places the lead at (30, 30),
    // inside the rectangle set next.
    Events::SetUp();
    map.warps[0] = {29, 29, 31, 31, 5, 6, "Second  "};
    Use(map);
    MapFileData second = PatternMap(2);
    second.defaultTile = 120;
    WriteMap(w.folder, "Second", second);
  }
};

TEST_F(Warps, AWarpLoadsTheMapWithItsTilesetAndPutsTheLeadOnTheDestination) {
  EXPECT_EQ(CheckEvents(w.game, kArrowKey), 0);
  EXPECT_EQ(w.Lead().X, 5);
  EXPECT_EQ(w.Lead().Y, 6);
  EXPECT_EQ(w.Lead().Facing, 2);
  EXPECT_EQ(w.game.MapName, "Second  ");
  EXPECT_EQ(w.game.TilesetIndex, 2);
  EXPECT_EQ(w.game.DefaultTileId, 120);
  // The view is redrawn from the new tileset and the "Game" palette is in.
  EXPECT_EQ(FirstDifference(w.Screen(), ExpectedView(w.game, 2, 0, 0)), "");
  for (int i = 0; i < 256; ++i) {
    auto e = GamePaletteEntry(i);
    ASSERT_EQ(w.machine.ReadDac(static_cast<uint8_t>(i)), (Rgb{uint8_t(e[0]), uint8_t(e[1]), uint8_t(e[2])})) << i;
  }
}

TEST_F(Warps, TheRectangleHoldsItsEdgesAndCornersAndNothingBeyond) {
  // The warp covers columns 29..31 and rows 29..31, both bounds included.
  struct Case {
    int x, y;
    bool warps;
  } cases[] = {
      {29, 29, true},  {31, 29, true},  {29, 31, true},  {31, 31, true},   // corners
      {30, 29, true},  {30, 31, true},  {29, 30, true},  {31, 30, true},   // edges
      {28, 30, false}, {32, 30, false}, {30, 28, false}, {30, 32, false},  // a cell beyond each edge
      {28, 28, false}, {32, 32, false},
  };
  // Each warp fades out and in again, a couple of virtual seconds.
  w.host.SetIdleLimit(600LL * 1000 * 1000);
  for (const Case& c : cases) {
    // An earlier row may have warped, so the start map and the lead are put back for each.
    Use(map);
    PlaceLead(w.game, c.x, c.y);
    CheckEvents(w.game, kArrowKey);
    EXPECT_EQ(w.game.MapName, c.warps ? "Second  " : "Start   ") << c.x << "," << c.y;
    EXPECT_EQ(w.Lead().X, c.warps ? 5 : c.x) << c.x << "," << c.y;
  }
}

// Every one of the map's 15 warp records counts, the first and the last.
TEST_F(Warps, TheFirstAndTheFifteenthRecordAreScanned) {
  w.host.SetIdleLimit(600LL * 1000 * 1000);  // each warp fades out and in
  for (size_t slot : {size_t{0}, size_t{7}, size_t{14}}) {
    // A fresh map, because the fixture's record 1 covers the same cell and would hide whether the
    // other slots are scanned.
    MapFileData m = PatternMap(1);
    m.warps[slot] = {29, 29, 31, 31, 5, 6, "Second  "};
    Use(m);
    PlaceLead(w.game, 30, 30);
    CheckEvents(w.game, kArrowKey);
    EXPECT_EQ(w.game.MapName, "Second  ") << "record " << slot + 1;
    EXPECT_EQ(w.Lead().X, 5) << "record " << slot + 1;
  }
}

TEST_F(Warps, AnArrowKeyIntoAWallStillWarps) {
  // Tile 9 blocks the cell below, so the lead stays on row 30, still within the warp's rows 29 to
  // 31.
  map.SetCell(30, 31, 9, 0);
  SetFlag(map, 9, '1');
  Use(map);
  MovePlayer(w.game, facing::Down);
  EXPECT_EQ(w.Lead().Y, 30);
  CheckEvents(w.game, kArrowKey);
  EXPECT_EQ(w.game.MapName, "Second  ");
  EXPECT_EQ(w.Lead().X, 5);
}

TEST_F(Warps, TheScanGoesOnWithTheNewMapsWarpsAgainstTheOldPosition) {
  // Warp 1 of the new map covers the old position too but has been passed;
  // warp 2 covers it and is taken at once.
  MapFileData second = PatternMap(2);
  // No map called Fourth is written, so taking this record would end in a file error.
  second.warps[0] = {30, 30, 30, 30, 1, 1, "Fourth  "};
  second.warps[1] = {1, 1, 40, 40, 7, 8, "Third   "};
  WriteMap(w.folder, "Second", second);
  WriteMap(w.folder, "Third", PatternMap(1));
  CheckEvents(w.game, kArrowKey);
  EXPECT_EQ(w.game.MapName, "Third   ");
  EXPECT_EQ(w.Lead().X, 7);
  EXPECT_EQ(w.Lead().Y, 8);
}

TEST_F(Warps, AWarpOutOfTheGameFolderIsAMissingFile) {
  w.folder.Write("Second.MAP", EncodeMap(PatternMap(1)));  // beside Maps, not in it
  for (const char* dest : {"../Secon", "..\\Secon", "../../Sec"}) {
    map.warps[0].DestMap = dest;
    Use(map);
    PlaceLead(w.game, 30, 30);
    EXPECT_EQ(ErrorOf(kArrowKey), err::FileNotFound) << dest;
  }
  map.warps[0].DestMap = "Nowhere ";
  Use(map);
  PlaceLead(w.game, 30, 30);
  EXPECT_EQ(ErrorOf(kArrowKey), err::FileNotFound);
}

// --- encounter roll ----------------------------------------------------------------

// The roll from a draw x of the generator: n = floor(40 x / 2^24) + 1 on its
// top 24 bits; an encounter is due for n = 38..40.
bool DueFor(uint32_t draw) { return (draw >> 8) >= 15518925u; }

TEST_F(Events, EncountersOffStillDrawOnceEveryCallAndNeverFire) {
  w.game.EncountersOn = 0;
  w.game.rng.seed(1234);
  // A second generator with the same seed is drawn once for each call; equal states at the end
  // show that the game drew just as often.
  std::mt19937 reference(1234);
  int due = 0;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_EQ(CheckEvents(w.game, kArrowKey), 0);
    due += DueFor(static_cast<uint32_t>(reference()));
  }
  // Some draws would have fired, so the zeros above come from the switch.
  EXPECT_GT(due, 0);
  EXPECT_EQ(w.game.rng, reference);
}

TEST_F(Events, EncountersOnFireThreeTimesInForty) {
  w.game.EncountersOn = -1;
  w.game.rng.seed(99);
  std::mt19937 reference(99);
  int fired = 0;
  for (int i = 0; i < 4000; ++i) {
    int16_t result = CheckEvents(w.game, kArrowKey);
    // n reaches 38 when 40x / 2^24 is at least 37, which means x >= 15518924.8, hence DueFor's
    // bound of 15518925.
    ASSERT_EQ(result, DueFor(static_cast<uint32_t>(reference())) ? 1 : 0) << "call " << i;
    fired += result;
  }
  EXPECT_NEAR(fired, 300, 60);
  // Any value but -1 counts as off.
  w.game.EncountersOn = 1;
  for (int i = 0; i < 200; ++i) ASSERT_EQ(CheckEvents(w.game, kArrowKey), 0);
}

TEST_F(Warps, AMapEnteredByAWarpRollsWithItsOwnEncounterSwitch) {
  MapFileData second = PatternMap(2);
  second.encounters = -1;
  WriteMap(w.folder, "Second", second);
  // A seed whose first draw is due.
  uint32_t seed = 0;
  // About one seed in thirteen qualifies, so the search is short. The roll has to get this first
  // draw, so a warp that drew from the generator would use it up.
  for (;; ++seed) {
    std::mt19937 probe(seed);
    if (DueFor(static_cast<uint32_t>(probe()))) break;
  }
  w.game.rng.seed(seed);
  EXPECT_EQ(CheckEvents(w.game, kArrowKey), 1);
  EXPECT_EQ(w.game.EncountersOn, -1);
}

TEST_F(Warps, TheSpaceBarNeverWarpsOrRollsAndArrowKeysNeverReadEvents) {
  map.eventFile = "NULL    ";
  Use(map);
  std::mt19937 before = w.game.rng;
  // The lead stands inside the warp's rectangle, so only the mode keeps it from warping.
  EXPECT_EQ(CheckEvents(w.game, kSpaceBar), 0);
  EXPECT_EQ(w.game.MapName, "Start   ");
  EXPECT_EQ(w.game.rng, before);

  map.eventFile = "Missing ";
  // X2 below X1 leaves a rectangle that holds no column, so the start map stays, and its missing
  // event file would raise an error if it were opened.
  map.warps[0].X2 = -1;
  Use(map);
  EXPECT_EQ(ErrorOf(kArrowKey), 0);
}

TEST_F(Events, OtherModesDoNothing) {
  // The lead stands in this warp and its map is missing, so a scan would end in an error.
  map.warps[0] = {1, 1, 75, 60, 5, 6, "Nowhere "};
  Use(map);
  std::mt19937 before = w.game.rng;
  for (int16_t mode : {int16_t{1}, int16_t{-2}, int16_t{7}}) EXPECT_EQ(CheckEvents(w.game, mode), 0);
  EXPECT_EQ(w.game.rng, before);
  EXPECT_EQ(w.Lead().X, 30);
}

// --- map events --------------------------------------------------------------------

TEST_F(EventsWithOneBox, ATextEventOnTheLeadsCellShowsItsDialogue) {
  // The first two records miss the lead by one column and by one row.
  WriteEvents(
      w.folder, "Here",
      {TextEvent(31, 30, "Not here"), TextEvent(30, 31, "Nor here"), TextEvent(30, 30, "CAULYN: Hello`|there!")});
  EXPECT_EQ(CheckEvents(w.game, kSpaceBar), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(FirstDifference(boxes[0], BoxOverMap("CAULYN: Hello`|there!")), "");
  EXPECT_NE(boxes[0], BoxOverMap("Not here"));
  // The box closes onto the map view.
  EXPECT_EQ(FirstDifference(w.Screen(), ExpectedView(w.game, 1, 0, 0)), "");
}

TEST_F(EventsWithTwoBoxes, RecordsOfOneCellRunInFileOrder) {
  WriteItem(w.folder, 3, "Potion", 1, 0);
  WriteEvents(w.folder, "Here", {TextEvent(30, 30, "Look!"), ItemEvent(30, 30, "Found a", "3")});
  CheckEvents(w.game, kSpaceBar);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(FirstDifference(boxes[0], BoxOverMap("Look!")), "");
  // The event's text, the item's name and an exclamation mark are joined into one box.
  EXPECT_EQ(FirstDifference(boxes[1], BoxOverMap("Found a Potion!")), "");
  EXPECT_EQ(w.game.ItemSlot(1).ItemNo, 3);
  EXPECT_EQ(w.game.NextItemSlot, 2);
}

TEST_F(EventsWithTwoBoxes, ItemsAreGivenInFileOrder) {
  WriteItem(w.folder, 3, "Potion", 1, 0);
  WriteItem(w.folder, 12, "Key", 0, -1);
  // The column and the item number follow the numeric field rule.
  WriteEvents(w.folder, "Here", {ItemEvent(30, 30, "Got", "12"), ItemEvent(30, 30, "Got", "3.4")});
  map.eventFile = "Here";
  Use(map);
  PlaceLead(w.game, 30, 30);
  CheckEvents(w.game, kSpaceBar);
  // Item 12 comes before item 3 in the file and so takes slot 1; the text 3.4 counts as item 3.
  EXPECT_EQ(w.game.ItemSlot(1).ItemNo, 12);
  EXPECT_EQ(w.game.ItemSlot(2).ItemNo, 3);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(FirstDifference(boxes[0], BoxOverMap("Got Key!")), "");
}

TEST_F(EventsWithOneBox, TheColumnIsANumberAsReadIntWouldTakeIt) {
  WriteItem(w.folder, 3, "Potion", 1, 0);
  EventRecord r = ItemEvent(0, 30, "Got", "3");
  r.column = "&H1E";  // 30
  WriteEvents(w.folder, "Here", {r});
  CheckEvents(w.game, kSpaceBar);
  EXPECT_EQ(w.game.ItemSlot(1).ItemNo, 3);
}

TEST_F(Events, TheKeywordIsCaseSensitive) {
  // "nogetitm" is the number 0: GetItm reads Items\Item0.ITM, which is missing.
  WriteItem(w.folder, 3, "Potion", 1, 0);
  WriteEvents(w.folder, "Here", {ItemEvent(30, 30, "Hm", "nogetitm")});
  EXPECT_EQ(ErrorOf(kSpaceBar), err::FileNotFound);
  EXPECT_EQ(w.game.NextItemSlot, 1);
}

TEST_F(EventsWithOneBox, ItemZeroGetsTheOutOfRangeMessage) {
  // With a file for item 0 the read succeeds and the call gets as far as the range check; the test
  // above stops earlier, at the missing file.
  WriteItem(w.folder, 0, "Nothing", 1, 0);
  WriteEvents(w.folder, "Here", {ItemEvent(30, 30, "Hm", "NOGETITM")});
  CheckEvents(w.game, kSpaceBar);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(FirstDifference(boxes[0], BoxOverMap("Bad Call to GetItm.|Item record out of range.")), "");
  EXPECT_EQ(w.game.NextItemSlot, 1);
}

TEST_F(Events, ANullEventFileIsNeverOpened) {
  // No Events folder exists: opening anything would fail.
  for (const char* name : {"NULL    ", "null    ", " NuLl   ", "NULL", "  null  "}) {
    w.game.EventFileName = name;
    EXPECT_EQ(ErrorOf(kSpaceBar), 0) << name;
  }
  // Blanks around the word and its case don't matter, but a blank inside it or a letter more or
  // less makes it an ordinary name. The error is for the path, since the folder itself is absent.
  for (const char* name : {"NULLX   ", "NUL     ", "N ULL   "}) {
    w.game.EventFileName = name;
    EXPECT_EQ(ErrorOf(kSpaceBar), err::PathNotFound) << name;
  }
}

TEST_F(Events, FilesThatRunNothing) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"end mark first", "^\r\n30,30,Hi,NoGetItm,,,,,\r\n"},
      {"other cells only", "31,30,Hi,NoGetItm,,,,,\r\n30,29,Hi,NoGetItm,,,,,\r\n^\r\n"},
      {"no end mark after a complete record", "31,30,Hi,NoGetItm,,,,,\r\n"},
      {"quoted end mark", "\"^\"\r\n30,30,Hi,NoGetItm,,,,,\r\n"},
  };
  for (const auto& c : cases) {
    w.folder.Write("Events/Here.EVT", c.text);
    EXPECT_EQ(ErrorOf(kSpaceBar), 0) << c.what;
  }
}

TEST_F(Events, MissingEmptyAndCutEventFilesAreRunTimeErrors) {
  // Creates the Events folder, so the error becomes the file's and not the path's.
  w.folder.Write("Events/Other.EVT", "^\r\n");
  EXPECT_EQ(ErrorOf(kSpaceBar), err::FileNotFound);
  w.folder.Write("Events/Here.EVT", "");
  EXPECT_EQ(ErrorOf(kSpaceBar), err::InputPastEnd);
  // The second record stops after three fields. A file that ends after a whole record is accepted,
  // as the test above shows.
  w.folder.Write("Events/Here.EVT", "31,30,Hi,NoGetItm,,,,,\r\n31,30,Hi\r\n");
  EXPECT_EQ(ErrorOf(kSpaceBar), err::InputPastEnd);
  w.game.EventFileName = "../Here ";
  // The file does exist beside Events, so the error comes from the name leading out of that
  // folder.
  w.folder.Write("Here.EVT", "^\r\n");
  EXPECT_EQ(ErrorOf(kSpaceBar), err::FileNotFound);
}

// --- the event file format -----------------------------------------------------------

std::vector<EventRecord> ReadBack(const std::string& text) {
  FieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
  return ReadEventRecords(reader);
}

TEST(EventFile, EncodeThenReadGivesTheSameRecords) {
  std::vector<EventRecord> records = {
      TextEvent(30, 30, "CAULYN: Okay` everyone|move out!"),
      TextEvent(1, 60, "A comma, kept by quotes"),
      TextEvent(2, 2, "  blanks around  "),
      TextEvent(3, 3, "She said \"hi\""),  // quotes that need no quoting
      TextEvent(4, 4, ""),
      ItemEvent(75, 1, "Found a", "12"),
  };
  // Columns are kept as text, so &H4B has to come back as written and not as 75.
  records[5].column = "&H4B";
  records[5].unused = {"a", "b, c", "", " d", "e"};
  for (const EventRecord& e : DistinctEvents()) records.push_back(e);
  std::string text = EncodeEvents(records);
  EXPECT_EQ(text.substr(text.size() - 3), "^\r\n");
  std::vector<EventRecord> back = ReadBack(text);
  ASSERT_EQ(back.size(), records.size());
  for (size_t i = 0; i < records.size(); ++i) EXPECT_TRUE(back[i] == records[i]) << "record " << i + 1;
  EXPECT_EQ(EncodeEvents({}), "^\r\n");
  EXPECT_TRUE(ReadBack("^\r\n").empty());
}

// A comma or leading blanks force quotes around a field, and a field in quotes can't hold a quote
// itself, so the first two texts have no written form.
TEST(EventFile, RecordsThatCannotBeWrittenAreRefused) {
  struct Case {
    const char* what;
    EventRecord record;
  } cases[] = {
      {"a comma and a quote", TextEvent(1, 1, "He said \"a, b\"")},
      {"leading blanks and a quote", TextEvent(1, 1, " \"x\"")},
      {"a leading quote", TextEvent(1, 1, "\"quoted\" start")},
      {"a Ctrl-Z", TextEvent(1, 1, "end\x1a")},
      {"the end mark as its column", TextEvent(1, 1, "x")},
  };
  // Read back, this column would be taken for the end of the file's records.
  cases[4].record.column = "^";
  for (const auto& c : cases) {
    try {
      // A good record goes first, so the message has to name record 2, counted from 1.
      EncodeEvents({TextEvent(2, 2, "fine"), c.record});
      ADD_FAILURE() << c.what;
    } catch (const std::invalid_argument& e) {
      EXPECT_NE(std::string(e.what()).find("event record 2"), std::string::npos) << e.what();
    }
  }
}

TEST(EventFile, ThePathDropsTrailingBlanks) {
  EXPECT_EQ(EventPath("Town1   "), "Events\\Town1.EVT");
  EXPECT_EQ(EventPath("ABCDEFGH"), "Events\\ABCDEFGH.EVT");
}

}  // namespace
}  // namespace vr::test
