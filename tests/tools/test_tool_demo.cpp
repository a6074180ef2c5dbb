// The demo's own maps in data/maps: each one imports, and comes back byte
// for byte through export-map, and through Tiled opening and saving it. The
// scripts of the demo's walk are the generator's output.
#include <gtest/gtest.h>

#include <filesystem>

#include "tool_fixture.h"

namespace vr::test {
namespace {
namespace fs = std::filesystem;

std::vector<fs::path> DemoMaps() {
  std::vector<fs::path> maps;
  std::error_code ec;
  for (fs::directory_iterator it(fs::path(VELTORUNE_SOURCE_DIR) / "data/maps", ec), end; !ec && it != end; it.increment(ec))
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
    for (const auto& e : fs::directory_iterator(game.Path() / dir)) files.push_back(std::string(dir) + "/" + e.path().filename().string());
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
// playthrough are written from one route that veltorune-artgen computes
// from the demo's maps. After a change of the maps or of the walk, write
// them anew with build/tools/artgen/veltorune-artgen --scripts . and
// re-record the golden captures.
TEST(ToolDemo, TheWalkScriptsAreWhatTheGeneratorWrites) {
  TestFolder root;
  const std::string artgen = std::string(VELTORUNE_BINARY_DIR) + "/tools/artgen/veltorune-artgen";
  ASSERT_EQ(Spawn({artgen, "--scripts", root.Path().string()}, {}), 0);
  for (const char* script : {"tests/replays/demo_walkthrough.script", "fuzz/corpus/script/demo_walkthrough.script",
                             "bench/playthrough.script"}) {
    std::string written = root.Read(script);
    EXPECT_FALSE(written.empty()) << script;
    EXPECT_EQ(ReadHostText(fs::path(VELTORUNE_SOURCE_DIR) / script), written)
        << script << " differs from the generator's: run veltorune-artgen --scripts .";
  }
}

// The demo's sources in data/ are the generator's output: a change made to
// data/ by hand would be undone the next time the generator runs.
TEST(ToolDemo, TheDemoSourcesAreWhatTheGeneratorWrites) {
  TestFolder out;
  const std::string artgen = std::string(VELTORUNE_BINARY_DIR) + "/tools/artgen/veltorune-artgen";
  ASSERT_EQ(Spawn({artgen, "--out", out.Path().string()}, {}), 0);
  const fs::path data = fs::path(VELTORUNE_SOURCE_DIR) / "data";
  int compared = 0;
  for (const auto& entry : fs::recursive_directory_iterator(out.Path())) {
    if (!entry.is_regular_file()) continue;
    const fs::path rel = fs::relative(entry.path(), out.Path());
    EXPECT_EQ(ReadHostText(data / rel), ReadHostText(entry.path()))
        << "data/" << rel.string() << " differs from the generator's: run veltorune-artgen --out data";
    ++compared;
  }
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace vr::test
