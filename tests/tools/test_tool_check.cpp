// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// check GAMEDIR: every fault of a game folder named with its file and place.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/field_reader.h"
#include "checker.h"
#include "tool_fixture.h"
#include "world/map_fields.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

// Runs the check command on the folder and hands back its exit code, report and error text. The
// run sees what is on disk at that moment, so a test has to finish its changes first.
ToolRun Check(const TestFolder& f) { return RunTool({"check", f.Path().string()}); }

// Whether a line of the report begins with the text.
bool HasLine(const std::string& report, const std::string& begin) {
  // The text must open the report or follow a line end, so a match in the middle of a line does
  // not count. What comes after it is free, which lets a caller give just the start of a long
  // message.
  return report.rfind(begin, 0) == 0 || report.find("\n" + begin) != std::string::npos;
}

// Parses the map as it stands in the folder now, so edits made earlier in the same test are seen.
MapFileData ReadMap(const TestFolder& f, const std::string& path) {
  std::string text = f.Read(path);
  FieldReader r(std::vector<uint8_t>(text.begin(), text.end()));
  return ReadMapFields(r);
}

// Parses the map, lets the caller edit the fields and encodes it afresh, so the file must still be
// a complete map when this runs. Calls on one map add up, since each starts from what the last one
// wrote.
void ChangeMap(const TestFolder& f, const std::string& path, const std::function<void(MapFileData&)>& change) {
  MapFileData m = ReadMap(f, path);
  change(m);
  f.Write(path, EncodeMap(m));
}

// Keeps the first size bytes. The size must be below the file's length: resize would otherwise pad
// the text with zero bytes instead of cutting it.
void Truncate(const TestFolder& f, const std::string& path, size_t size) {
  std::string s = f.Read(path);
  s.resize(size);
  f.Write(path, s);
}

// Line n (from 1) of the font replaced with the text.
void SetFontLine(const TestFolder& f, int n, const std::string& text) {
  std::string font = f.Read("Fonts/Veltor.FNT");
  size_t begin = 0;
  // Steps over n - 1 line ends, so n = 1 stays at offset 0 and n = 2 makes one step past a CR LF.
  // The font must have that many CR LF pairs, because a failed find yields npos and npos + 2 wraps
  // round to offset 1.
  for (int i = 1; i < n; ++i) begin = font.find("\r\n", begin) + 2;
  // The count stops just before the CR LF, which therefore survives. The font keeps its number of
  // lines whatever the length of the new text, as long as that text has no line end of its own.
  font.replace(begin, font.find("\r\n", begin) - begin, text);
  f.Write("Fonts/Veltor.FNT", font);
}

std::string FirstLines(const std::string& text, int n) {
  size_t at = 0;
  for (int i = 0; i < n; ++i) at = text.find("\r\n", at) + 2;
  return text.substr(0, at);
}

// The baseline of the other tests: the untouched game gives exit code 0 and nothing but the
// closing line. A fault that another test finds in the report thus comes from the change that test
// made.
TEST(ToolCheck, CleanGameFolderPasses) {
  TestFolder f;
  WriteCleanGame(f);
  ToolRun r = Check(f);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, f.Path().string() + ": no problems found\n");
}

// Overlays of 0 and below (bytes below E) are no tiles at all: the game
// walks over them and shows the ground, so they are no fault, on the start
// cell neither.
TEST(ToolCheck, OverlaysOfZeroAndBelowAreAccepted) {
  TestFolder f;
  WriteCleanGame(f);
  std::string map = f.Read("Maps/Town1.MAP");
  size_t column3 = 0;
  // Makes kMapColumnLine1 + 1 steps and so stops at the start of line kMapColumnLine1 + 2, which
  // holds column 3 when column 1 is on line kMapColumnLine1.
  for (int line = 1; line < kMapColumnLine1 + 2; ++line) column3 = map.find("\r\n", column3) + 2;
  // A cell takes three bytes and its overlay is the middle one, at offset 3 * row - 2 from the
  // start of the line: 7 for row 3, 10 for row 4. The overlay is the byte less 'E' (69), so 'A'
  // (65) gives -4 and a blank (32) gives -37.
  map[column3 + 3 * 3 - 2] = 'A';  // row 3, the start cell: overlay -4
  map[column3 + 3 * 4 - 2] = ' ';  // row 4: overlay -37
  f.Write("Maps/Town1.MAP", map);
  // Proves that the bytes written above hit the intended cells. Without this, a wrong offset could
  // leave both overlays as they were and the test would pass for no reason.
  ASSERT_EQ(ReadMap(f, "Maps/Town1.MAP").Overlay(3, 3), -4);
  ASSERT_EQ(ReadMap(f, "Maps/Town1.MAP").Overlay(3, 4), -37);
  ToolRun r = Check(f);
  EXPECT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(r.out, f.Path().string() + ": no problems found\n");
}

// One way to damage a clean game and the report line it must cause. The expected text may stop
// anywhere after its severity word: HasLine compares only the beginning, and IsWarningOnly reads
// the exit code to expect from that word.
struct Fault {
  const char* what;
  std::function<void(const TestFolder&)> make;
  std::string expected;  // a line of the report
};

// Built once and shared by two tests. The many-faults test picks entries by their what text, so
// renaming one here means renaming it there too.
const std::vector<Fault>& Faults() {
  static const std::vector<Fault> faults = {
      {"settings missing", [](const TestFolder& f) { fs::remove(f.Path() / "Data/SPrefs.DAT"); },
       "Data/SPrefs.DAT:-: error: file not found (run-time error 53)"},
      {"settings line short",
       [](const TestFolder& f) { f.Write("Data/SPrefs.DAT", "0001:4\r\n0002:-1\r\n003\r\n0004:0\r\n0005:1\r\n"); },
       "Data/SPrefs.DAT:line 3, column 1: error: a value the game cannot use (run-time error 5)"},
      {"settings ended",
       [](const TestFolder& f) { f.Write("Data/SPrefs.DAT", "0001:4\r\n0002:-1\r\n0003:0\r\n0004:0\r\n"); },
       "Data/SPrefs.DAT:line 5, column 1: error: the file ends before all its fields have been read (run-time error "
       "62)"},
      {"pixel skip",
       [](const TestFolder& f) {
         // The first value is PixelSkip. This entry and the next one sit just outside 1..20 on
         // either side, and the report names the limit that the game falls back to.
         f.Write("Data/SPrefs.DAT", EncodePrefs({0, 0, 0, 0, 1}));
       },
       "Data/SPrefs.DAT:line 1: warning: PixelSkip is 0; the game scrolls as with 1"},
      {"pixel skip large",
       [](const TestFolder& f) {
         f.Write("Data/SPrefs.DAT", EncodePrefs({21, 0, 0, 0, 1}));
       },
       "Data/SPrefs.DAT:line 1: warning: PixelSkip is 21; the game scrolls as with 20"},
      {"font short",
       [](const TestFolder& f) { f.Write("Fonts/Veltor.FNT", FirstLines(f.Read("Fonts/Veltor.FNT"), 100)); },
       "Fonts/Veltor.FNT:line 101, column 1: error: the file ends before all its fields"},
      {"palette missing", [](const TestFolder& f) { fs::remove(f.Path() / "Palettes/Status.PAL"); },
       "Palettes/Status.PAL:-: error: file not found (run-time error 53); the game fades in the Status palette"},
      {"palette short",
       [](const TestFolder& f) { f.Write("Palettes/Menu.PAL", FirstLines(f.Read("Palettes/Menu.PAL"), 10)); },
       "Palettes/Menu.PAL:line 11, column 1: error: the file ends"},
      {"palette level",
       [](const TestFolder& f) {
         PaletteTable t = SamplePalette();
         // The report expects 70 to show as 6, which is 70 - 64: a level past 63 wraps round
         // rather than staying at full brightness. Entries count from 0 here, so t[7] is reported
         // as entry 7.
         t[7][0] = 70;
         f.Write("Palettes/Game.PAL", EncodePalette(t));
       },
       "Palettes/Game.PAL:entry 7: warning: red level 70 is outside 0..63 and shows as 6"},
      {"picture half",
       [](const TestFolder& f) {
         GpxImage half;
         // Header and data agree with each other in this picture, so it can be read in full. It is
         // merely half of the 320 x 200 = 64000 bytes of a screen, hence a warning where the
         // truncated picture gives an error.
         half.data.assign(32000, 1);
         f.Write("Images/Title.GPX", EncodeGpx(half));
       },
       "Images/Title.GPX:byte 5: warning: the picture holds 32000 data bytes; a full-screen picture has 64000"},
      {"picture missing", [](const TestFolder& f) { fs::remove(f.Path() / "Images/Menu.GPX"); },
       "Images/Menu.GPX:-: error: file not found (run-time error 53); the title menu shows it"},
      {"picture short", [](const TestFolder& f) { Truncate(f, "Images/Player1.GPX", 1000); },
       "Images/Player1.GPX:byte 1000: error: the file is shorter than its header says (run-time error 54)"},
      {"tileset missing", [](const TestFolder& f) { fs::remove(f.Path() / "Images/Tiles2.GPX"); },
       "Images/Tiles2.GPX:-: error: file not found (run-time error 53); a map reachable from Town1 uses this tileset"},
      {"start map missing", [](const TestFolder& f) { fs::remove(f.Path() / "Maps/Town1.MAP"); },
       "Maps/Town1.MAP:-: error: file not found; the game loads the start map Town1"},
      {"map short", [](const TestFolder& f) { f.Write("Maps/Town2.MAP", FirstLines(f.Read("Maps/Town2.MAP"), 90)); },
       "Maps/Town2.MAP:line 91, column 1: error: the file ends"},
      {"ground tile",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.SetCell(5, 6, 0, 0); }); },
       "Maps/Town1.MAP:column 5, row 6: error: ground tile 0 is outside 1..144"},
      {"overlay tile",
       [](const TestFolder& f) {
         ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) {
           // Two bad cells in one column yield a single line: it names the first cell and its
           // tile, 150 in row 8, and counts the other as "1 more cell of column 7", although that
           // one holds a different number.
           m.SetCell(7, 8, 1, 150);
           m.SetCell(7, 9, 1, 151);
         });
       },
       "Maps/Town1.MAP:column 7, row 8: error: overlay tile 150 is outside 0..144: the view draws no tile of the set "
       "there "
       "but repeats the image it fetched last, and the game ends with run-time error 9 when the lead tries to enter "
       "the "
       "cell (and 1 more cell of column 7)"},
      {"default tile",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.defaultTile = 145; }); },
       "Maps/Town2.MAP:field 5: error: the default tile 145 is not a tile 1..144 (defaultTile counts in the game's "
       "tile "
       "numbers): beyond the map's edge the view draws no tile of the set"},
      {"default tile zero",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.defaultTile = 0; }); },
       "Maps/Town2.MAP:field 5: error: the default tile 0 is not a tile 1..144"},
      {"settings with LF alone",
       [](const TestFolder& f) { f.Write("Data/SPrefs.DAT", "0001:4\r\n0002:-1\n0003:0\n0004:0\n0005:1\n"); },
       "Data/SPrefs.DAT:line 2: error: lines must end in CR LF; this one ends in LF alone, so the game reads it "
       "together "
       "with the next line"},
      {"item with LF alone", [](const TestFolder& f) { f.Write("Items/Item3.ITM", "Potion\n1\n0\n"); },
       "Items/Item3.ITM:line 1: error: lines must end in CR LF"},
      {"event file with LF alone",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", "3,3,Hi,NoGetItm,,,,,\n^\n"); },
       "Events/Town1.EVT:line 1: error: lines must end in CR LF"},
      {"font with LF alone",
       [](const TestFolder& f) {
         std::string font = f.Read("Fonts/Veltor.FNT");
         font.erase(font.find("\r\n", 1000), 1);
         f.Write("Fonts/Veltor.FNT", font);
       },
       "Fonts/Veltor.FNT:line 13: error: lines must end in CR LF"},
      {"font comma",
       [](const TestFolder& f) { SetFontLine(f, 221, std::string(40, '\x1f') + "," + std::string(40, '\x1e')); },
       "Fonts/Veltor.FNT:line 221, column 41: error: the glyph of character 250: the line holds a comma, which ends "
       "the "
       "glyph there: the rest of the line becomes the next glyph, and every glyph after it shifts by one"},
      {"font leading blank", [](const TestFolder& f) { SetFontLine(f, 36, " " + std::string(80, '\x1f')); },
       "Fonts/Veltor.FNT:line 36, column 1: error: the glyph of character 65 (\"A\"): the line begins with a blank, "
       "which "
       "the game drops, so the glyph's cells move up by one"},
      {"font leading quote", [](const TestFolder& f) { SetFontLine(f, 2, "\"" + std::string(80, '\x1f')); },
       "Fonts/Veltor.FNT:line 2, column 1: error: the glyph of character 31: the line begins with a quote"},
      {"font long line", [](const TestFolder& f) { SetFontLine(f, 100, std::string(85, '\x1f')); },
       "Fonts/Veltor.FNT:line 100: warning: the glyph of character 129: the line has 85 characters; the game reads the "
       "first 81"},
      {"font extra lines",
       [](const TestFolder& f) { f.Write("Fonts/Veltor.FNT", f.Read("Fonts/Veltor.FNT") + "more\r\n"); },
       "Fonts/Veltor.FNT:line 227: warning: the font has 227 lines; the game reads the first 226"},
      {"font missing line",
       [](const TestFolder& f) {
         // A comma makes up for the missing line, so the game reads 226 glyphs.
         f.Write("Fonts/Veltor.FNT", FirstLines(f.Read("Fonts/Veltor.FNT"), 225));
         SetFontLine(f, 5, "\x1e,\x1e");
       },
       "Fonts/Veltor.FNT:line 225: error: the font has 225 lines; it needs 226, one for each character 30..255"},
      {"start outside",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.startX = 80; }); },
       "Maps/Town1.MAP:fields 6-7: error: the start position (column 80, row 3) lies outside the 75x60 map"},
      {"start blocked",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.SetCell(3, 3, 2, 0); }); },
       "Maps/Town1.MAP:fields 6-7: warning: the start position (column 3, row 3) is on a blocking tile"},
      {"start tileset",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.tileset = 2; }); },
       "Maps/Town1.MAP:field 3: warning: Town1 names tileset 2, but every new game shows it with Tiles1"},
      {"warp to nowhere",
       [](const TestFolder& f) {
         // Warps count from 1 in the report, so warps[4] is warp 5. The map Town9 is not part of
         // the clean game.
         ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.warps[4] = Warp(1, 1, 2, 2, 5, 5, "Town9"); });
       },
       "Maps/Town1.MAP:warp 5: error: the destination map \"Town9\" does not exist (Maps/Town9.MAP)"},
      {"warp outside",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.warps[2].DestY = 61; }); },
       "Maps/Town2.MAP:warp 3: error: the destination (column 20, row 61 of Town1) lies outside the 75x60 map"},
      {"warp blocked",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.SetCell(4, 4, 5, 2); }); },
       "Maps/Town1.MAP:warp 1: warning: the destination (column 4, row 4 of Town2) is on a blocking tile"},
      {"event file missing", [](const TestFolder& f) { fs::remove(f.Path() / "Events/Town1.EVT"); },
       "Events/Town1.EVT:-: error: file not found (run-time error 53); named by Maps/Town1.MAP"},
      {"comma split a text",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", "3,3,Hello, world,NoGetItm,,,,,\r\n^\r\n"); },
       "Events/Town1.EVT:record 1, line 1: error: the item field holds \"world\", neither NoGetItm nor an item number: "
       "the records are out of step"},
      {"record cut short", [](const TestFolder& f) { f.Write("Events/Town1.EVT", "3,3,Hello,NoGetItm\r\n"); },
       "Events/Town1.EVT:line 2, column 1: error: the file ends before all its fields have been read (run-time error "
       "62)"},
      {"column not a number",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", "x3,3,Hi,NoGetItm,,,,,\r\n^\r\n"); },
       "Events/Town1.EVT:record 1, line 1: error: the column field holds \"x3\", not a number"},
      {"no end mark", [](const TestFolder& f) { f.Write("Events/Town1.EVT", "3,3,Hi,NoGetItm,,,,,\r\n"); },
       "Events/Town1.EVT:line 1: warning: the records end without the end mark \"^\""},
      {"event outside",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(80, 2, "Far away")})); },
       "Events/Town1.EVT:record 1, line 1: error: the event's cell (column 80, row 2) lies outside the 75x60 map"},
      {"item file missing",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "Got", "7")})); },
       "Events/Town1.EVT:record 1, line 1: error: the item file Items/Item7.ITM does not exist"},
      {"item out of range",
       [](const TestFolder& f) {
         // The item file is written as well, so that the number itself is at fault and not a
         // missing file: 60 is one past the last item the game accepts.
         f.Write("Items/Item60.ITM", EncodeItem({"Gem", 1, 0}));
         f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "Got", "60")}));
       },
       "Events/Town1.EVT:record 1, line 1: error: item 60 is outside 1..59: the game shows \"Bad Call to GetItm.\""},
      {"keyword case",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "Hi", "nogetitm")})); },
       "Events/Town1.EVT:record 1, line 1: error: the item field \"nogetitm\" is not NoGetItm (letter case counts)"},
      {"item name split", [](const TestFolder& f) { f.Write("Items/Item3.ITM", "Potion, large\r\n1\r\n0\r\n"); },
       "Items/Item3.ITM:line 3, column 1: warning: the file holds more than the three fields of an item"},
      {"wide line",
       [](const TestFolder& f) {
         // A bar starts a new line of the box. The second line has 2 + 33 + 2 = 37 characters in
         // the file but is reported as 33 wide, since the blanks around it do not count.
         f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "Short|  " + std::string(33, 'w') + "  ")}));
       },
       "Events/Town1.EVT:record 1, line 1: warning: the text: line 2 is 33 characters wide; the box holds 32"},
      {"wide item message",
       [](const TestFolder& f) {
         // Only the item changes, yet the report names the event that hands it out, because the
         // game builds the message from the item's name: "You found a " (12) + the name (28) + "!"
         // (1) makes 41 characters.
         f.Write("Items/Item3.ITM", EncodeItem({"Potion of very great healing", 1, 0}));
       },
       "Events/Town1.EVT:record 2, line 2: warning: the message \"You found a Potion of very great healing!\": line 1 "
       "is 41 characters wide"},
      {"five lines", [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "a|b|c|d|e")})); },
       "Events/Town1.EVT:record 1, line 1: warning: the text has 5 lines; the box shows 4"},
      // A quoted text reaches the terminal escaped: a mod cannot clear the
      // screen or retitle the terminal of whoever checks it.
      {"escape in a quote",
       [](const TestFolder& f) {
         // The width counts the characters of the text itself, 14 of the control sequences and 30
         // of w, which makes 44. The escaped form in the quote is longer and must not enter into
         // the count.
         f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "\x1b]0;owned\x07\x1b[2J" + std::string(30, 'w'))}));
       },
       "Events/Town1.EVT:record 1, line 1: warning: the text: line 1 is 44 characters wide; the box holds 32 "
       "(\"\\x1B]0;owned\\x07\\x1B[2J"},
      {"temporary file", [](const TestFolder& f) { f.Write("Maps/.Town1.MAP.0123456789abcdef.tmp", "half"); },
       "Maps/.Town1.MAP.0123456789abcdef.tmp:-: warning: is left over from an interrupted write of Maps/Town1.MAP"},
      {"kept old file", [](const TestFolder& f) { f.Write("Data/.SPrefs.DAT.0123456789abcdef.old", "old"); },
       "Data/.SPrefs.DAT.0123456789abcdef.old:-: warning: is left over from an interrupted write of Data/SPrefs.DAT"},
  };
  return faults;
}

// Takes the severity from the expected line itself, so the table needs no field for it. An entry
// with an error carries ": error: " there instead and is expected to end with exit code 1.
bool IsWarningOnly(const Fault& f) { return f.expected.find(": warning: ") != std::string::npos; }

TEST(ToolCheck, EachFaultIsNamedWithItsFileAndPlace) {
  for (const Fault& fault : Faults()) {
    // A new folder for each entry keeps the faults apart, so an earlier one can neither hide nor
    // cause the line looked for.
    TestFolder f;
    WriteCleanGame(f);
    fault.make(f);
    ToolRun r = Check(f);
    EXPECT_TRUE(HasLine(r.out, fault.expected)) << fault.what << ":\n" << r.out;
    // For a warning this also shows that the change caused no error anywhere else in the game,
    // since a single error would turn the exit code into 1.
    EXPECT_EQ(r.code, IsWarningOnly(fault) ? 0 : 1) << fault.what << ":\n" << r.out;
  }
}

TEST(ToolCheck, FolderWithManyFaultsNamesEveryOne) {
  // Picked so that they can stand side by side in one folder. Three of them edit Town1 through
  // ChangeMap and add up, while Town2 is only shortened and is not parsed again by a later change.
  const std::vector<const char*> chosen = {"pixel skip",   "font short",    "palette missing", "picture short",
                                           "map short",    "ground tile",   "start outside",   "warp to nowhere",
                                           "picture half", "palette level", "five lines"};
  TestFolder f;
  WriteCleanGame(f);
  // The faults are made in the order of the table, not in the order of the names above. A name
  // that matches no entry is passed over here, and the totals at the end then come out too low.
  for (const Fault& fault : Faults())
    for (const char* name : chosen)
      if (std::string(name) == fault.what) fault.make(f);
  ToolRun r = Check(f);
  EXPECT_EQ(r.code, 1);
  for (const Fault& fault : Faults())
    for (const char* name : chosen) {
      if (std::string(name) == fault.what) {
        EXPECT_TRUE(HasLine(r.out, fault.expected)) << name << ":\n" << r.out;
      }
    }
  // The totals are exact: seven of the chosen faults are errors and four (pixel skip, picture
  // half, palette level, five lines) are warnings. They also show that no fault draws a second
  // report after it, such as one for a file that could not be read to its end.
  EXPECT_NE(r.out.find(f.Path().string() + ": 7 errors, 4 warnings\n"), std::string::npos) << r.out;
}

TEST(ToolCheck, TheMapsLastColumnAndRowAreInsideAndTheNextOnesOutside) {
  // Each limit is tried on both sides, 75 against 76 and 60 against 61, for events, start
  // positions and warp destinations alike. Columns and rows count from 1, so the last ones are
  // part of the map.
  struct Case {
    const char* what;
    std::function<void(const TestFolder&)> make;
    bool outside;
  } cases[] = {
      {"event on column 75",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(75, 2, "Edge")})); }, false},
      {"event on column 76",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(76, 2, "Edge")})); }, true},
      {"event on row 60",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(2, 60, "Edge")})); }, false},
      {"event on row 61",
       [](const TestFolder& f) { f.Write("Events/Town1.EVT", EncodeEvents({Event(2, 61, "Edge")})); }, true},
      {"start on column 75, row 60",
       [](const TestFolder& f) {
         // Both limits at once: the corner cell is the last one that is still inside.
         ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.startX = 75, m.startY = 60; });
       },
       false},
      {"start on column 76",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.startX = 76; }); }, true},
      {"start on row 61",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.startY = 61; }); }, true},
      {"warp to column 75, row 60",
       [](const TestFolder& f) {
         // The warp is stored in Town2 but leads to Town1, and its destination is measured against
         // the map it leads to.
         ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.warps[2].DestX = 75, m.warps[2].DestY = 60; });
       },
       false},
      {"warp to column 76",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.warps[2].DestX = 76; }); },
       true},
      {"warp to row 61",
       [](const TestFolder& f) { ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.warps[2].DestY = 61; }); },
       true},
  };
  for (const Case& c : cases) {
    TestFolder f;
    WriteCleanGame(f);
    c.make(f);
    ToolRun r = Check(f);
    // Looks for this one message and leaves the exit code alone, so other findings on an edge
    // cell, such as a warning about a blocked or unreachable place, do not disturb the test.
    EXPECT_EQ(r.out.find("lies outside the 75x60 map") != std::string::npos, c.outside) << c.what << ":\n" << r.out;
  }
}

// The dialogue box holds four lines of 32 characters: a text that fills it
// exactly passes, one character or one line more is a warning.
TEST(ToolCheck, TheDialogueBoxsLastColumnAndLineAreInsideAndTheNextOnesOutside) {
  // Exactly as wide as the box. Adding one letter to it gives the 33 characters that must be
  // reported, and the cases put such a line first, in the middle and last.
  const std::string full(32, 'w');
  struct Case {
    std::string text;
    const char* warning;  // empty: none
  } cases[] = {
      {full, ""},
      {full + "w", "the text: line 1 is 33 characters wide; the box holds 32"},
      {"a|" + full + "|c", ""},
      {"a|" + full + "w|c", "the text: line 2 is 33 characters wide; the box holds 32"},
      {"a|b|c|" + full, ""},
      {"a|b|c|" + full + "w", "the text: line 4 is 33 characters wide; the box holds 32"},
      {"  " + full + "  ", ""},  // the blanks around a line are not shown
      {"a|b|c|d", ""},
      {"a|b|c|d|e", "the text has 5 lines; the box shows 4"},
  };
  for (const Case& c : cases) {
    TestFolder f;
    WriteCleanGame(f);
    // Column 3, row 3 is the start cell of Town1, so the event can be reached and the text is the
    // only thing left to complain about.
    f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, c.text)}));
    ToolRun r = Check(f);
    if (*c.warning) {
      EXPECT_TRUE(HasLine(r.out, std::string("Events/Town1.EVT:record 1, line 1: warning: ") + c.warning))
          << c.text << ":\n"
          << r.out;
    } else {
      // Compares the whole report, which is stricter than looking for a missing warning: a text
      // that fits must cause no other finding either.
      EXPECT_EQ(r.out, f.Path().string() + ": no problems found\n") << c.text;
    }
  }
}

TEST(ToolCheck, MapsThatNoWarpReachesAreCheckedToo) {
  TestFolder f;
  WriteCleanGame(f);
  MapFileData lonely = SampleMap();
  lonely.tileset = 7;
  // This ground tile is the error behind exit code 1. The missing tileset alone would not be
  // enough, because it is only a warning for a map that no warp leads to, while the same gap is an
  // error for a reachable map.
  lonely.SetCell(1, 1, 180, 0);
  // The name is in lower case on disk, and the report is expected to give it with the extension
  // MAP.
  f.Write("Maps/lonely.map", EncodeMap(lonely));
  ToolRun r = Check(f);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("Maps/lonely.MAP:column 1, row 1: error: ground tile 180 is outside 1..144"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Images/Tiles7.GPX:-: warning: file not found; a map that no warp reaches uses this tileset"),
            std::string::npos)
      << r.out;
}

// Entries planted in the folder: links, a FIFO, names the game cannot tell apart.
TEST(ToolCheck, PlantedLinksFifosAndCaseVariantNamesAreReported) {
  // The second folder lies outside the game, to give a link somewhere real to lead to.
  TestFolder f, outside;
  WriteCleanGame(f);
  outside.Write("secret.txt", "x");
  fs::create_symlink(outside.Path() / "secret.txt", f.Path() / "SBData.TMP");
  // A relative target is resolved from the folder that holds the link. This one names nothing in
  // Palettes and leads nowhere, while Title.GPX in the next line is found beside its link in
  // Images.
  fs::create_symlink("nowhere.PAL", f.Path() / "Palettes/Gone.PAL");
  fs::create_symlink("Title.GPX", f.Path() / "Images/Copy.GPX");
  // Opening a FIFO for reading normally waits until someone writes to it. The check has to
  // recognise it by its kind of entry, or the test would hang here.
  ASSERT_EQ(mkfifo(P(f, "Maps/Town9.MAP").c_str(), 0600), 0);
  // Needs a file system that tells letter case apart: otherwise this would overwrite Town1.MAP,
  // and the write below would land in Maps instead of making a second folder.
  f.Write("Maps/TOWN1.MAP", f.Read("Maps/Town1.MAP"));
  f.Write("maps/x.txt", "");
  ToolRun r = Check(f);
  EXPECT_EQ(r.code, 1);
  // The target is quoted as the link stores it, here an absolute path that differs from run to
  // run, so the line is put together at run time.
  const std::string outsideLink = "SBData.TMP:-: error: is a symbolic link to \"" +
                                  (outside.Path() / "secret.txt").string() +
                                  "\", which leads outside the game folder; the game counts it as missing";
  // The texts are wrapped in std::string because a braced list in a range-for needs elements of
  // one type, and the first element already is a std::string.
  for (const std::string& line :
       {outsideLink,
        std::string("Palettes/Gone.PAL:-: error: is a symbolic link to \"nowhere.PAL\", which leads nowhere"),
        std::string("Images/Copy.GPX:-: warning: is a symbolic link to \"Title.GPX\" inside the game folder"),
        std::string("Maps/Town9.MAP:-: error: is a FIFO, not a file; the game counts it as missing"),
        std::string("Maps/TOWN1.MAP:-: warning: the names TOWN1.MAP and Town1.MAP differ only in letter case"),
        std::string("Maps:-: warning: the names Maps and maps differ only in letter case")})
    EXPECT_TRUE(HasLine(r.out, line)) << line << "\n" << r.out;
}

// With no folder to look at there is no report, so the message goes to the error output. The exit
// code is 1, as for a faulty game, and not the 2 of a mistaken command line.
TEST(ToolCheck, MissingGameFolderIsAnError) {
  ToolRun r = RunTool({"check", "/nonexistent/veltorune-game"});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("/nonexistent/veltorune-game: no such game folder"), std::string::npos);
}

// What a walk from a map's entries (its start and the arrival cells of the
// warps leading there) cannot reach, and a warp whose cells lie in a later
// warp of the map it leads to; an empty expectation: no such warning.
TEST(ToolCheck, WarnsOfWhatNoWalkReachesAndOfWarpsThatCarryThePartyOn) {
  // Encloses columns x1 to x2 of row y with ground tile 2, which blocks. For 10, 11, 10 that is
  // columns 9 to 12 in rows 9 and 11, plus the cells at columns 9 and 12 of row 10. The corners
  // are closed too, and the enclosed cells keep their tiles.
  const auto wallAround = [](MapFileData& m, int x1, int x2, int y) {
    for (int x = x1 - 1; x <= x2 + 1; ++x) m.SetCell(x, y - 1, 2, 0), m.SetCell(x, y + 1, 2, 0);
    m.SetCell(x1 - 1, y, 2, 0), m.SetCell(x2 + 1, y, 2, 0);
  };
  // The wording for a warp out of reach. The warning for an event puts the map's name after "no
  // walk", so that case spells out its own text.
  const std::string entries = "no walk from the map's start position and the arrival cell of every warp leading there";
  struct Case {
    const char* what;
    std::function<void(const TestFolder&)> make;
    std::string expected;
  } cases[] = {
      {"event walled in",
       [&](const TestFolder& f) {
         ChangeMap(f, "Maps/Town1.MAP", [&](MapFileData& m) { wallAround(m, 30, 30, 30); });
         // The first event can be reached and must stay unmentioned. The warning belongs to the
         // second, which is why it names record 2.
         f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 4, "Here"), Event(30, 30, "Behind the wall")}));
       },
       "Events/Town1.EVT:record 2, line 2: warning: no walk on Town1 from the map's start position and the arrival "
       "cell "
       "of every warp leading there reaches the event's cell (column 30, row 30), so it can never run"},
      {"warp walled in",
       [&](const TestFolder& f) { ChangeMap(f, "Maps/Town1.MAP", [&](MapFileData& m) { wallAround(m, 10, 11, 10); }); },
       "Maps/Town1.MAP:warp 1: warning: " + entries +
           " reaches the warp (column 10, row 10 to column 11, row 10 of Town1)"},
      {"start walled in, the arrival walks on",
       [&](const TestFolder& f) {
         ChangeMap(f, "Maps/Town2.MAP", [&](MapFileData& m) { wallAround(m, 3, 3, 3); });
         // The wall around the start covers columns and rows 2 to 4, including (4, 4), where this
         // warp arrives in the clean game. The arrival moves to (6, 6), outside the wall, and a
         // walk from there still reaches the rest of the map.
         ChangeMap(f, "Maps/Town1.MAP", [](MapFileData& m) { m.warps[0].DestX = 6, m.warps[0].DestY = 6; });
       },
       ""},
      {"warp into a later warp",
       [](const TestFolder& f) {
         // Warp 1 of Town1 covers columns 10 and 11 of row 10, and this one covers column 11 of
         // the same row in Town2. Its slot comes after warp 1, so the game still tests it, with
         // the old position, once warp 1 has changed the map.
         ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.warps[5] = Warp(11, 10, 11, 10, 30, 30, "Town1"); });
       },
       "Maps/Town1.MAP:warp 1: warning: the warp's cells (column 10, row 10 to column 11, row 10 of Town1) overlap "
       "warp 6 "
       "of Town2 (column 11, row 10): the game tests that map's later warps against the old position, so the party is "
       "carried on at once"},
      {"an earlier warp is not tested again",
       [](const TestFolder& f) {
         // The same cells as in the case above, but in the first slot. The game has passed that
         // slot by the time warp 1 of Town1 fires, so the order of the slots alone decides whether
         // there is a warning.
         ChangeMap(f, "Maps/Town2.MAP", [](MapFileData& m) { m.warps[0] = Warp(11, 10, 11, 10, 30, 30, "Town1"); });
       },
       ""},
  };
  for (const Case& c : cases) {
    TestFolder f;
    WriteCleanGame(f);
    c.make(f);
    ToolRun r = Check(f);
    // These findings are warnings, since the game runs on with each of them, so the exit code
    // stays 0 even where a line is expected.
    EXPECT_EQ(r.code, 0) << c.what << ":\n" << r.out;
    if (c.expected.empty()) {
      EXPECT_EQ(r.out.find(entries), std::string::npos) << c.what << ":\n" << r.out;
      EXPECT_EQ(r.out.find("overlap warp"), std::string::npos) << c.what << ":\n" << r.out;
    } else {
      EXPECT_TRUE(HasLine(r.out, c.expected)) << c.what << ":\n" << r.out;
    }
  }
}

}  // namespace
}  // namespace vr::test
