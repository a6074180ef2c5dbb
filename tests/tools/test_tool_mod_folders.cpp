// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The modder's loop over small mod folders that are broken or in conflict:
// nothing is replaced or lost without a word, and one naming rule ties a
// map's name, its map file and its event file together.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "base/field_reader.h"
#include "tool_fixture.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

// A clean game (Town1 with Town1.EVT, Town2 without events) and its maps
// exported for Tiled into work/.
struct Mod {
  TestFolder game, work;
  Mod() {
    WriteCleanGame(game);
    for (const char* name : {"Town1", "Town2"}) {
      ToolRun r = RunTool({"export-map", Game(), name, Work()});
      EXPECT_EQ(r.code, 0) << r.err;
    }
  }
  std::string Game() const { return game.Path().string(); }
  std::string Work() const { return work.Path().string(); }
  std::string Tmx(const std::string& name) const { return P(work, name + ".tmx"); }
  // A copy of Town1.tmx under another name, with one text replaced.
  void CopyTown1(const std::string& name, const std::string& from = "", const std::string& to = "") const {
    std::string tmx = work.Read("Town1.tmx");
    if (!from.empty()) tmx.replace(tmx.find(from), from.size(), to);
    work.Write(name + ".tmx", tmx);
  }
};

const char* const kAddEventFile = "  <property name=\"header1\"";
std::string EventFileProperty(const std::string& name) {
  return "  <property name=\"eventFile\" value=\"" + name + "\"/>\n" + kAddEventFile;
}

TEST(ModFolders, EachBrokenOrConflictingFolderGetsItsMessageAndKeepsItsFiles) {
  struct Case {
    const char* what;
    std::function<void(const Mod&)> setUp;
    std::function<std::vector<std::string>(const Mod&)> args;
    std::string message;
    std::vector<std::string> untouched;  // files of the game folder (g/) or work folder (w/)
  };
  const Case cases[] = {
      {"export next to a repainted sheet",
       [](const Mod& m) { m.work.Write("Tiles1.png", "my own tiles"); },
       [](const Mod& m) {
         return std::vector<std::string>{"export-map", m.Game(), "Town1", m.Work()};
       },
       "Tiles1.png: already exists and holds something else; nothing was written (--force replaces it)",
       {"w/Tiles1.png", "w/Town1.tmx"}},
      {"export over an edited map",
       [](const Mod& m) { m.work.Write("Town2.tmx", "<map/>"); },
       [](const Mod& m) {
         return std::vector<std::string>{"export-map", m.Game(), "Town2", m.Work()};
       },
       "Town2.tmx: already exists and holds something else",
       {"w/Town2.tmx"}},
      {"export next to a file that is no tileset",
       [](const Mod& m) { m.work.Write("Tiles1.tsx", "notes"); },
       [](const Mod& m) {
         return std::vector<std::string>{"export-map", m.Game(), "Town1", m.Work()};
       },
       "Tiles1.tsx: already exists and holds something else",
       {"w/Tiles1.tsx"}},
      {"export under another map's name",
       [](const Mod&) {},
       [](const Mod& m) {
         return std::vector<std::string>{"export-map", m.Game(), "Town1", m.Tmx("Copy")};
       },
       "import-map takes a map's name from its file name, so map Town1 goes into Town1.tmx",
       {}},
      {"a new map naming another map's event file",
       [](const Mod& m) { m.CopyTown1("bad1", kAddEventFile, EventFileProperty("Town1")); },
       [](const Mod& m) {
         return std::vector<std::string>{"import-map", m.Tmx("bad1"), m.Game()};
       },
       "bad1.tmx: the event file Events/Town1.EVT belongs to map Town1, whose events map bad1 would overwrite",
       {"g/Events/Town1.EVT"}},
      {"the same, with --force",
       [](const Mod& m) { m.CopyTown1("bad1", kAddEventFile, EventFileProperty("TOWN1")); },
       [](const Mod& m) {
         return std::vector<std::string>{"import-map", "--force", m.Tmx("bad1"), m.Game()};
       },
       "belongs to map Town1",
       {"g/Events/Town1.EVT"}},
      {"two new maps naming one event file",
       [](const Mod& m) {
         m.CopyTown1("A", kAddEventFile, EventFileProperty("Shared"));
         m.CopyTown1("B", kAddEventFile, EventFileProperty("Shared"));
       },
       [](const Mod& m) {
         return std::vector<std::string>{"import-map", m.Tmx("A"), m.Tmx("B"), m.Game()};
       },
       "B.tmx: the event file Events/Shared.EVT belongs to map A, whose events map B would overwrite",
       {}},
      {"one map imported twice in one go",
       [](const Mod& m) {
         m.CopyTown1("sub/Town1");
         m.work.Write("sub/Tiles1.tsx", m.work.Read("Tiles1.tsx"));
       },
       [](const Mod& m) {
         return std::vector<std::string>{"import-map", m.Tmx("Town1"), m.Tmx("sub/Town1"), m.Game()};
       },
       "map Town1 is also imported from",
       {}},
      {"a game folder that does not exist",
       [](const Mod&) {},
       [](const Mod& m) {
         return std::vector<std::string>{"import-map", m.Tmx("Town1"), m.Game() + "/nowhere"};
       },
       "nowhere: no such game folder",
       {}},
      {"a map changed in the game folder since",
       [](const Mod& m) {
         m.CopyTown1("Town1", "name=\"startX\" type=\"int\" value=\"3\"", "name=\"startX\" type=\"int\" value=\"4\"");
       },
       [](const Mod& m) {
         return std::vector<std::string>{"import-map", m.Tmx("Town1"), m.Game()};
       },
       "Maps/Town1.MAP: already exists and holds something else",
       {"g/Maps/Town1.MAP", "g/Events/Town1.EVT"}},
      {"an orphan event file of other content",
       [](const Mod& m) {
         m.game.Write("Events/Town3.EVT", "^\r\n");
         m.CopyTown1("Town3");
       },
       [](const Mod& m) {
         return std::vector<std::string>{"import-map", m.Tmx("Town3"), m.Game()};
       },
       "Events/Town3.EVT: already exists and holds something else",
       {"g/Events/Town3.EVT"}},
      {"a glyph sheet over another picture",
       [](const Mod& m) { m.work.Write("Veltor.png", "my sketch"); },
       [](const Mod& m) {
         return std::vector<std::string>{"export-font", m.Game() + "/Fonts/Veltor.FNT", P(m.work, "Veltor.png")};
       },
       "Veltor.png: already exists and holds something else",
       {"w/Veltor.png"}},
      {"a palette over another palette",
       [](const Mod& m) { m.work.Write("Game.gpl", "GIMP Palette\n1 2 3\n"); },
       [](const Mod& m) {
         return std::vector<std::string>{"import-palette", P(m.work, "Game.gpl"), m.Game() + "/Palettes/Game.PAL"};
       },
       "Palettes/Game.PAL: already exists and holds something else",
       {"g/Palettes/Game.PAL"}},
  };
  for (const Case& c : cases) {
    Mod m;
    c.setUp(m);
    std::vector<std::pair<std::string, std::string>> before;
    for (const std::string& f : c.untouched) {
      const TestFolder& folder = f[0] == 'g' ? m.game : m.work;
      before.emplace_back(f, folder.Exists(f.substr(2)) ? folder.Read(f.substr(2)) : "(none)");
    }
    ToolRun r = RunTool(c.args(m));
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
    for (const auto& [f, content] : before) {
      const TestFolder& folder = f[0] == 'g' ? m.game : m.work;
      EXPECT_EQ(folder.Exists(f.substr(2)) ? folder.Read(f.substr(2)) : "(none)", content) << c.what << ": " << f;
    }
    EXPECT_FALSE(m.game.Exists("Maps/bad1.MAP") || m.game.Exists("Maps/A.MAP") || m.game.Exists("nowhere")) << c.what;
  }
}

TEST(ModFolders, ForceReplacesAndAnUnchangedFileNeedsNoForce) {
  Mod m;
  // Exporting and importing what is there already changes nothing.
  ToolRun r = RunTool({"export-map", m.Game(), "Town1", m.Work()});
  EXPECT_EQ(r.code, 0) << r.err;
  r = RunTool({"import-map", m.Tmx("Town1"), m.Tmx("Town2"), m.Game()});
  EXPECT_EQ(r.code, 0) << r.err;

  m.work.Write("Tiles1.png", "my own tiles");
  r = RunTool({"export-map", "--force", m.Game(), "Town1", m.Work()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(m.work.Read("Tiles1.png"), "my own tiles");

  const std::string old = m.game.Read("Maps/Town1.MAP");
  m.CopyTown1("Town1", "name=\"startX\" type=\"int\" value=\"3\"", "name=\"startX\" type=\"int\" value=\"4\"");
  r = RunTool({"import-map", "--force", m.Tmx("Town1"), m.Game()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(m.game.Read("Maps/Town1.MAP"), old);
}

TEST(ModFolders, AMapsEventFileIsItsOwnNameUnlessItNamesAnother) {
  Mod m;
  // Town1's own event file is left out of the Tiled map; Town2 has none.
  EXPECT_EQ(m.work.Read("Town1.tmx").find("eventFile"), std::string::npos);
  EXPECT_NE(m.work.Read("Town2.tmx").find("<property name=\"eventFile\" value=\"NULL\"/>"), std::string::npos);

  // A copy of Town1 under a new name brings its events along in its own file.
  m.CopyTown1("Cellar");
  ToolRun r = RunTool({"import-map", m.Tmx("Cellar"), m.Game()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(m.game.Read("Events/Cellar.EVT"), m.game.Read("Events/Town1.EVT"));
  std::string map = m.game.Read("Maps/Cellar.MAP");
  FieldReader reader(std::vector<uint8_t>(map.begin(), map.end()));
  EXPECT_EQ(ReadMapFields(reader).eventFile, "Cellar  ");

  // Any other name is free as long as no other map has it.
  m.CopyTown1("Attic", kAddEventFile, EventFileProperty("Loft"));
  r = RunTool({"import-map", m.Tmx("Attic"), m.Game()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(m.game.Exists("Events/Loft.EVT"));
  EXPECT_FALSE(m.game.Exists("Events/Attic.EVT"));
}

TEST(ModFolders, ImportMapPrintsWhatCheckSaysAboutTheMapsItWrote) {
  Mod m;
  // A warp to a map that is not there, and an item file that is missing.
  m.CopyTown1("Cellar", "name=\"destMap\" value=\"Town2\"", "name=\"destMap\" value=\"Nowhere\"");
  fs::remove(m.game.Path() / "Items/Item3.ITM");
  ToolRun r = RunTool({"import-map", m.Tmx("Cellar"), m.Game()});
  // Written, but its findings include errors: a script must not take it for a success.
  EXPECT_EQ(r.code, 1) << r.err;
  EXPECT_TRUE(m.game.Exists("Maps/Cellar.MAP"));
  EXPECT_NE(r.err.find("the maps are written, but check finds 2 errors in them"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Maps/Cellar.MAP:warp 1: error: the destination map \"Nowhere\" does not exist"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("Events/Cellar.EVT:record 2, line 2: error: the item file Items/Item3.ITM does not exist"),
            std::string::npos)
      << r.err;
  // Only about the maps it wrote: Town1's own missing item is not its business.
  EXPECT_EQ(r.err.find("Events/Town1.EVT"), std::string::npos) << r.err;
  // A tileset number that is not the one of the tileset Tiled shows.
  m.CopyTown1("Vault", "name=\"tileset\" type=\"int\" value=\"1\"", "name=\"tileset\" type=\"int\" value=\"2\"");
  r = RunTool({"import-map", m.Tmx("Vault"), m.Game()});
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("Vault.tmx: warning: the map's property tileset is 2, so the game draws it with "
                       "Images/Tiles2.GPX, but Tiled shows it with Tiles1.tsx"),
            std::string::npos)
      << r.err;
  ToolRun check = RunTool({"check", m.Game()});
  EXPECT_NE(check.out.find("Maps/Cellar.MAP:warp 1: error: the destination map \"Nowhere\" does not exist"),
            std::string::npos);
}

}  // namespace
}  // namespace vr::test

namespace vr::test {
namespace {

bool HasLfAlone(const std::string& text) {
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) return true;
  return false;
}

TEST(ModFolders, ImportersWriteCrLfAndReadersNameAnLfAlone) {
  Mod m;
  m.CopyTown1("Cellar");
  ASSERT_EQ(RunTool({"import-map", m.Tmx("Cellar"), m.Game()}).code, 0);
  ASSERT_EQ(RunTool({"export-font", m.Game() + "/Fonts/Veltor.FNT", P(m.work, "Veltor.png")}).code, 0);
  ASSERT_EQ(RunTool({"import-font", P(m.work, "Veltor.png"), P(m.work, "Veltor.FNT")}).code, 0);
  m.work.Write("p.gpl", "GIMP Palette\n1 2 3\n");
  ASSERT_EQ(RunTool({"import-palette", P(m.work, "p.gpl"), P(m.work, "p.PAL")}).code, 0);
  for (const std::string& file : {m.game.Read("Maps/Cellar.MAP"), m.game.Read("Events/Cellar.EVT"),
                                  m.work.Read("Veltor.FNT"), m.work.Read("p.PAL")})
    EXPECT_FALSE(HasLfAlone(file));

  // A file whose lines end in LF alone reads as one long line: the message
  // says so instead of naming the number the reader met there.
  std::string pal = m.work.Read("p.PAL");
  for (size_t at; (at = pal.find("\r\n")) != std::string::npos;) pal.erase(at, 1);
  m.work.Write("lf.PAL", pal);
  ToolRun r = RunTool({"export-palette", P(m.work, "lf.PAL"), P(m.work, "lf.gpl")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("lf.PAL:line 1: lines must end in CR LF"), std::string::npos) << r.err;
}

}  // namespace
}  // namespace vr::test

namespace vr::test {
namespace {

// Overlays below 0 (bytes below E) are no tiles: export-map shows them as
// empty cells and says so, and the map comes back with 0 there.
TEST(ModFolders, OverlaysBelowZeroGoToTiledAsEmptyCellsWithANote) {
  Mod m;
  std::string map = m.game.Read("Maps/Town2.MAP");
  size_t column3 = 0;
  for (int line = 1; line < 12; ++line) column3 = map.find("\r\n", column3) + 2;
  map[column3 + 3 * 5 - 2] = 'A';  // column 3, row 5: overlay -4
  map[column3 + 3 * 6 - 2] = '@';  // row 6: overlay -5
  m.game.Write("Maps/Town2.MAP", map);
  ToolRun r = RunTool({"export-map", "--force", m.Game(), "Town2", m.Work()});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_NE(r.err.find("Maps/Town2.MAP:column 3, row 5: note: overlay -4 is no tile, and the game shows none there; "
                       "Tiled shows the cell empty, and import-map writes it as 0"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find("Maps/Town2.MAP: note: 1 more overlay below 0 likewise"), std::string::npos) << r.err;
  r = RunTool({"import-map", "--force", m.Tmx("Town2"), m.Game()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string back = m.game.Read("Maps/Town2.MAP");
  FieldReader reader(std::vector<uint8_t>(back.begin(), back.end()));
  MapFileData read = ReadMapFields(reader);
  EXPECT_EQ(read.Overlay(3, 5), 0);
  EXPECT_EQ(read.Overlay(3, 6), 0);
}

}  // namespace
}  // namespace vr::test
