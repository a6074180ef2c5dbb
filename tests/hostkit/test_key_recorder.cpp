// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The recorder of the keys played in a window, whose file replays as a
// script.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "hostkit/key_recorder.h"
#include "machine/safe_file.h"
#include "machine/script.h"
#include "test_folder.h"

namespace vr {
namespace {

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(KeyRecorder, RecordingReplaysAsTheSameScript) {
  test::TestFolder dir;
  auto path = dir.Path() / "rec.txt";
  const std::vector<BiosKey> played = {*ParseKeyName("Enter"),  {'a', 0},           {'#', 0}, *ParseKeyName("Space"),
                                       *ParseKeyName("Alt+F9"), *ParseKeyName("Up")};
  {
    KeyRecorder rec(path.string());
    // Times on the game's clock, to the microsecond: some whole
    // milliseconds, most not.
    int64_t us = 100000;
    for (BiosKey k : played) rec.Key(us += 17250, k);
    // Written as it goes: a crash now would keep every key.
    auto lines = ParseScript(ReadFile(path));
    EXPECT_EQ(lines.size(), played.size());
    rec.Quit(900000);
  }
  auto lines = ParseScript(ReadFile(path));
  ASSERT_EQ(lines.size(), played.size() + 1);
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(lines[i].action, ScriptLine::Action::Key);
    EXPECT_EQ(lines[i].key, played[i]) << i;
    EXPECT_EQ(lines[i].timeUs, 117250 + 17250 * static_cast<int64_t>(i));
  }
  EXPECT_EQ(lines.back().action, ScriptLine::Action::Quit);
  EXPECT_EQ(lines.back().timeUs, 900000);

  EXPECT_THROW(KeyRecorder((dir.Path() / "missing" / "rec.txt").string()), SafeWriteError);
}

TEST(KeyRecorder, TimesAreWholeMillisecondsOrThreeDecimals) {
  const struct {
    int64_t micros;
    const char* text;
  } cases[] = {{0, "0"}, {1, "0.001"}, {999, "0.999"}, {1000, "1"}, {1001, "1.001"}, {1234560, "1234.560"}};
  for (const auto& c : cases) {
    EXPECT_EQ(ScriptTime(c.micros), c.text);
    EXPECT_EQ(ParseScript(ScriptTime(c.micros) + " quit").back().timeUs, c.micros) << c.text;
  }
}

}  // namespace
}  // namespace vr
