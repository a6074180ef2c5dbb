// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Golden end-to-end replays: each script in tests/replays is played headless
// over its game folder, and every capture it takes is compared with the file
// of the same name in tests/golden/<replay>/. Pictures are compared by a
// checksum of their pixels and palette (the one a shot reports), listed in
// shots.txt; state captures by the value under each key, so that a
// difference names the keys.
//
// On a difference the actual captures are kept in
// <build>/replay-actual/<replay>/ for a look. After an intended change,
// re-record with
//   VELTORUNE_UPDATE_GOLDEN=1 ctest --test-dir build -R Replay
// and review the diff of tests/golden before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "game_fixture.h"
#include "machine/expectation.h"
#include "machine/png_image.h"
#include "machine/script.h"
#include "program/program.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;

const fs::path kReplays = fs::path(VELTORUNE_SOURCE_DIR) / "tests" / "replays";
const fs::path kGolden = fs::path(VELTORUNE_SOURCE_DIR) / "tests" / "golden";
const fs::path kDemo = fs::path(VELTORUNE_BINARY_DIR) / "game";
const fs::path kDemoGerman = fs::path(VELTORUNE_BINARY_DIR) / "game-de";
const fs::path kActual = fs::path(VELTORUNE_BINARY_DIR) / "replay-actual";

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteFile(const fs::path& p, const std::string& content) {
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << content;
}

// The size and the checksum that the shot reported (and "expect frame" takes).
std::string ShotChecksum(const fs::path& png) {
  IndexedImage img = ReadPng(png.string());
  return std::to_string(img.width) + "x" + std::to_string(img.height) + " " + FrameChecksum(img);
}

// The folder a replay plays on: "# data: demo" (the built demo), "# data:
// demo-de" (the built demo with its German translation applied) or "# data:
// fixture" (the small fixture game) on the script's first line.
bool PrepareFolder(const std::string& script, const test::TestFolder& folder) {
  if (script.rfind("# data: fixture", 0) == 0) {
    test::WriteFullGame(folder);
    return true;
  }
  const fs::path demo = script.rfind("# data: demo-de\n", 0) == 0 ? kDemoGerman : kDemo;
  if (!fs::exists(demo / "Maps")) return false;
  fs::copy(demo, folder.Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  return true;
}

// The keys of two state captures whose values differ, or "" when all agree.
std::string StateDifference(const std::string& golden, const std::string& actual) {
  using Json = nlohmann::ordered_json;
  const Json a = Json::parse(golden, nullptr, false), b = Json::parse(actual, nullptr, false);
  if (a.is_discarded() || b.is_discarded()) return "(not JSON)";
  std::string keys;
  for (const auto& [key, value] : a.items())
    if (!b.contains(key) || b[key] != value) keys += " " + key;
  for (const auto& [key, value] : b.items())
    if (!a.contains(key)) keys += " " + key;
  return keys;
}

class Replay : public ::testing::TestWithParam<std::string> {};

TEST_P(Replay, MatchesItsGoldenCaptures) {
  const std::string name = GetParam();
  const std::string scriptText = ReadFile(kReplays / (name + ".script"));
  test::TestFolder folder;
  if (!PrepareFolder(scriptText, folder)) GTEST_SKIP() << "the demo game folder has not been built";

  // Captures go to a scratch folder, named as the script names them.
  test::TestFolder captures;
  std::vector<ScriptLine> lines = ParseScript(scriptText);
  std::vector<std::string> names;
  for (auto& line : lines) {
    if (line.action != ScriptLine::Action::Capture) continue;
    names.push_back(fs::path(line.path).filename().string());
    line.path = (captures.Path() / names.back()).string();
  }
  test::HeadlessGame hg(std::move(lines), folder.Path());
  EXPECT_EQ(RunProgram(hg.game), 0);

  // Text captures are compared as they are, pictures by checksum.
  std::map<std::string, std::string> actual;
  std::string shots;
  for (const auto& n : names) {
    fs::path p = captures.Path() / n;
    ASSERT_TRUE(fs::exists(p)) << n << " was not captured";
    if (fs::path(n).extension() == ".png") shots += n + " " + ShotChecksum(p) + "\n";
    else actual[n] = ReadFile(p);
  }
  if (!shots.empty()) actual["shots.txt"] = shots;

  const fs::path golden = kGolden / name;
  if (std::getenv("VELTORUNE_UPDATE_GOLDEN")) {
    fs::remove_all(golden);
    for (const auto& [n, content] : actual) WriteFile(golden / n, content);
    return;
  }
  bool same = true;
  for (const auto& [n, content] : actual) {
    if (!fs::exists(golden / n)) {
      ADD_FAILURE() << "no golden file " << (golden / n);
      same = false;
    } else if (fs::path(n).extension() == ".json") {
      const std::string keys = StateDifference(ReadFile(golden / n), content);
      if (!keys.empty()) {
        ADD_FAILURE() << n << " differs from " << (golden / n) << " in" << keys;
        same = false;
      }
    } else if (ReadFile(golden / n) != content) {
      ADD_FAILURE() << n << " differs from " << (golden / n);
      same = false;
    }
  }
  if (!same) {
    fs::remove_all(kActual / name);
    fs::create_directories(kActual / name);
    for (const auto& n : names) fs::copy(captures.Path() / n, kActual / name / n);
    for (const auto& [n, content] : actual) WriteFile(kActual / name / n, content);
    ADD_FAILURE() << "actual captures kept in " << (kActual / name);
  }
}

std::vector<std::string> ReplayNames() {
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(kReplays))
    if (e.path().extension() == ".script") names.push_back(e.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

INSTANTIATE_TEST_SUITE_P(Golden, Replay, ::testing::ValuesIn(ReplayNames()),
                         [](const auto& param) { return param.param; });

}  // namespace
}  // namespace vr
