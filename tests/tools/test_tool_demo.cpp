// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The demo's own maps in data/maps: each one imports, and comes back byte
// for byte through export-map, and through Tiled opening and saving it. The
// scripts of the demo's walk are what walk-scripts computes from it.
#include <gtest/gtest.h>

#include <filesystem>

#include "tool_fixture.h"
#include "walk_scripts.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;
using tool::DemoWalk;
using tool::kWalkScripts;
using tool::ReplayScript;
using tool::WalkScript;

std::vector<fs::path> DemoMaps() {
  std::vector<fs::path> maps;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(VELTORUNE_SOURCE_DIR) / "data/maps", ec), end; !ec && it != end;
       it.increment(ec))
    if (it->path().extension() == ".tmx") maps.push_back(it->path());
  return maps;
}

// Imports every demo map into one folder, with the tileset picture and the
// palette that export-map shows it with.
void ImportDemoMaps(const TestFolder& game) {
  for (const fs::path& tmx : DemoMaps()) {
    ToolRun r = RunTool({"import-map", "--new", tmx.string(), game.Path().string()});
    ASSERT_TRUE(Imported(r)) << r.err;
  }
  const fs::path data = fs::path(VELTORUNE_SOURCE_DIR) / "data";
  ToolRun r = RunTool({"import-palette", (data / "palettes/Game.gpl").string(), P(game, "Palettes/Game.PAL")});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const char* n : {"Tiles1", "Tiles2"}) {
    if (!fs::exists(data / "images" / (std::string(n) + ".png"))) continue;
    r = RunTool({"import-picture", (data / "images" / (std::string(n) + ".png")).string(), game.Path().string()});
    ASSERT_EQ(r.code, 0) << r.err;
  }
}

std::vector<std::string> GameFiles(const TestFolder& game) {
  std::vector<std::string> files;
  for (const char* dir : {"Maps", "Events"})
    for (const auto& e : fs::directory_iterator(game.Path() / dir))
      files.push_back(std::string(dir) + "/" + e.path().filename().string());
  return files;
}

TEST(ToolDemo, DemoMapsComeBackThroughExportByteForByte) {
  if (DemoMaps().empty()) GTEST_SKIP() << "no demo maps in data/maps";
  TestFolder game, work, back;
  fs::create_directories(game.Path() / "Images");
  fs::create_directories(game.Path() / "Palettes");
  ImportDemoMaps(game);
  for (const fs::path& tmx : DemoMaps()) {
    const std::string name = tmx.stem().string();
    ToolRun r = RunTool({"export-map", game.Path().string(), name, P(work, name + ".tmx")});
    ASSERT_EQ(r.code, 0) << r.err;
    r = RunTool({"import-map", "--new", P(work, name + ".tmx"), back.Path().string()});
    ASSERT_TRUE(Imported(r)) << r.err;
  }
  for (const std::string& file : GameFiles(game)) EXPECT_EQ(back.Read(file), game.Read(file)) << file;
}

TEST(ToolDemo, DemoMapsSavedByTiledComeBackByteForByte) {
  if (DemoMaps().empty()) GTEST_SKIP() << "no demo maps in data/maps";
  if (!OnPath("tiled")) GTEST_SKIP() << "tiled is not installed";
  TestFolder game, work, home, back;
  fs::create_directories(work.Path() / "source");
  fs::create_directories(work.Path() / "saved");
  fs::create_directories(game.Path() / "Images");
  fs::create_directories(game.Path() / "Palettes");
  fs::create_directories(back.Path() / "source");
  fs::create_directories(back.Path() / "saved");
  ImportDemoMaps(game);
  // Tiled saves each map in place, so that its tileset stays beside it.
  for (const auto& e : fs::directory_iterator(DemoMaps().front().parent_path()))
    fs::copy_file(e.path(), work.Path() / "source" / e.path().filename());
  for (const fs::path& tmx : DemoMaps()) {
    // The source as Tiled saves it, and the game's files as Tiled saves
    // their export.
    const std::string name = tmx.stem().string();
    ASSERT_EQ(RunTiledExport(P(work, "source/" + name + ".tmx"), P(work, "source/" + name + ".tmx"), home), 0);
    ToolRun r = RunTool({"import-map", "--new", P(work, "source/" + name + ".tmx"), P(back, "source")});
    ASSERT_TRUE(Imported(r)) << r.err;
    ASSERT_EQ(RunTool({"export-map", game.Path().string(), name, P(work, "saved/" + name + ".tmx")}).code, 0);
    ASSERT_EQ(RunTiledExport(P(work, "saved/" + name + ".tmx"), P(work, "saved/" + name + ".tmx"), home), 0);
    r = RunTool({"import-map", "--new", P(work, "saved/" + name + ".tmx"), P(back, "saved")});
    ASSERT_TRUE(Imported(r)) << r.err;
  }
  for (const std::string& file : GameFiles(game)) {
    EXPECT_EQ(back.Read("source/" + file), game.Read(file)) << file;
    EXPECT_EQ(back.Read("saved/" + file), game.Read(file)) << file;
  }
}

// The replay of the demo's walk, its fuzz seed and the benchmarks'
// playthrough are written from one route that veltorune-tool walk-scripts
// computes from the built demo game folder. After a change of the maps or
// of the walk, scripts/regenerate.sh writes them anew and re-records the
// golden captures.
TEST(ToolDemo, TheWalkScriptsAreWhatWalkScriptsWritesFromTheDemo) {
  const fs::path demo = fs::path(VELTORUNE_BINARY_DIR) / "game";
  if (!fs::exists(demo / "Maps")) GTEST_SKIP() << "the demo game folder has not been built";
  TestFolder root;
  for (const WalkScript& script : kWalkScripts) fs::create_directories((root.Path() / script.path).parent_path());
  ToolRun r = RunTool({"walk-scripts", demo.string(), root.Path().string()});
  ASSERT_EQ(r.code, 0) << r.err;
  for (const WalkScript& script : kWalkScripts) {
    std::string written = root.Read(script.path);
    EXPECT_FALSE(written.empty()) << script.path;
    EXPECT_EQ(ReadHostText(fs::path(VELTORUNE_SOURCE_DIR) / script.path), written)
        << script.path << " differs from what walk-scripts writes: run scripts/regenerate.sh";
  }
}

// The demo's translation: its template is what translate extract writes
// from the built demo, de.po is up to date with it (an update changes no
// byte), and gettext's own checker accepts both.
TEST(ToolDemo, TheGermanTranslationIsUpToDateWithTheDemo) {
  const fs::path demo = fs::path(VELTORUNE_BINARY_DIR) / "game";
  if (!fs::exists(demo / "Maps")) GTEST_SKIP() << "the demo game folder has not been built";
  const fs::path translations = fs::path(VELTORUNE_SOURCE_DIR) / "data/translations";
  TestFolder work;
  ToolRun r = RunTool({"translate", "extract", demo.string(), P(work, "game.pot")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(work.Read("game.pot"), ReadHostText(translations / "veltorune.pot"))
      << "data/translations/veltorune.pot differs from what translate extract writes: run scripts/regenerate.sh";
  work.Write("de.po", ReadHostText(translations / "de.po"));
  r = RunTool({"translate", "update", P(work, "de.po"), P(work, "game.pot")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(work.Read("de.po"), ReadHostText(translations / "de.po")) << "run scripts/regenerate.sh";
  if (OnPath("msgfmt")) {
    for (const char* file : {"veltorune.pot", "de.po"})
      EXPECT_EQ(Spawn({"msgfmt", "--check", "-o", "/dev/null", (translations / file).string()}, {}), 0) << file;
  }
}

// The walk follows the maps: a moved event gives another route, and one
// that no walk reaches is named.
TEST(ToolDemo, TheWalkFollowsAnEditedMapAndNamesWhatItCannotReach) {
  const fs::path demo = fs::path(VELTORUNE_BINARY_DIR) / "game";
  if (!fs::exists(demo / "Maps")) GTEST_SKIP() << "the demo game folder has not been built";
  TestFolder game;
  fs::copy(demo, game.Path(), fs::copy_options::recursive);
  const std::string before = ReplayScript(DemoWalk(game.Path().string()));
  // The old man, Town1's first event, one cell further down.
  std::string events = game.Read("Events/Town1.EVT");
  const size_t row = events.find(',') + 1;
  const int oldRow = std::stoi(events.substr(row));
  events.replace(row, std::to_string(oldRow).size(), std::to_string(oldRow + 1));
  game.Write("Events/Town1.EVT", events);
  const std::string after = ReplayScript(DemoWalk(game.Path().string()));
  EXPECT_NE(after, before);
  // Out of the map: no way there.
  events.replace(row, std::to_string(oldRow + 1).size(), "0");
  game.Write("Events/Town1.EVT", events);
  try {
    DemoWalk(game.Path().string());
    ADD_FAILURE() << "walked to a cell outside the map";
  } catch (const std::exception& e) {
    EXPECT_NE(std::string(e.what()).find("Town1: no way for the walk"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("event record 1"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vr::test
