// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The bug report's file: it round-trips byte for byte, and a damaged one
// is refused with the reason; the game folder's hash.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "hostkit/bug_report.h"
#include "machine/game_folder.h"
#include "test_folder.h"

namespace vr {
namespace {

BugReport Sample() {
  BugReport r;
  r.program = "veltorune 0.3";
  r.build = "c++ 12.2.0, optimised";
  r.game = "0123456789abcdef";
  r.startTimeOfDay = 4320000;
  r.windowSettings = "[window]\nscale = 3\n";
  r.gameSettings = std::string("1,0,0,-1,1\r\n\0\xff", 14);  // every byte, a NUL and a high one
  r.startState = std::string("VRSTATE\0\1\2", 10);
  r.startMicros = 2500500;
  r.keys = {{2600000, *ParseKeyName("Right")}, {2600000, *ParseKeyName("#")}, {3000001, *ParseKeyName("F9")}};
  r.checkpoints = {{3000000, "00000000000000aa"}, {4000000, "00000000000000bb"}};
  r.end = {4100250, "00000000000000cc"};
  return r;
}

TEST(BugReport, RoundTripsByteForByte) {
  for (size_t cut : {0u, 1u, 2u, 3u}) {  // base64's three endings
    BugReport r = Sample();
    r.gameSettings.resize(r.gameSettings.size() - cut);
    const std::string text = WriteBugReport(r);
    const BugReport back = ParseBugReport(text);
    EXPECT_EQ(back, r) << cut;
    EXPECT_EQ(WriteBugReport(back), text);
  }
  BugReport clean = Sample();
  clean.startState.reset();
  clean.startMicros = 0;
  clean.windowSettings.clear();
  EXPECT_EQ(ParseBugReport(WriteBugReport(clean)), clean);
}

TEST(BugReport, ADamagedReportIsRefusedWithTheReason) {
  const std::string good = WriteBugReport(Sample());
  auto changed = [&](const std::string& from, const std::string& to) {
    std::string t = good;
    t.replace(t.find(from), from.size(), to);
    return t;
  };
  const struct {
    const char* what;
    std::string text;
    const char* reason;
  } cases[] = {
      {"a picture", "\x89PNG\r\n", "not a bug report"},
      {"another version", changed("report 1\n", "report 2\n"), "format version 2"},
      {"cut short", good.substr(0, good.size() / 2), "its checksum, is missing"},
      {"a changed key", changed("key 2600 Right", "key 2600 Left"), "checksum does not match"},
      {"no last newline", good.substr(0, good.size() - 1), "missing"},
  };
  for (const auto& c : cases) {
    try {
      ParseBugReport(c.text);
      ADD_FAILURE() << "accepted: " << c.what;
    } catch (const BugReportError& e) {
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
    }
  }
}

// The hash tells apart folders whose bytes are the same but lie in other
// files, and leaves out the settings the game rewrites as it leaves.
TEST(BugReport, TheGameHashSaysWhichFileHoldsWhichBytes) {
  auto hashOf = [](const std::vector<std::pair<const char*, const char*>>& files) {
    test::TestFolder folder;
    for (const auto& [path, bytes] : files) folder.Write(path, bytes);
    return GameFolderHash(GameFolder(folder.Path()));
  };
  const std::string base = hashOf({{"Data/A.DAT", "ab"}, {"Data/B.DAT", ""}});
  EXPECT_EQ(hashOf({{"Data/A.DAT", "ab"}, {"Data/B.DAT", ""}}), base);
  EXPECT_EQ(hashOf({{"Data/A.DAT", "ab"}, {"Data/B.DAT", ""}, {"Data/SPrefs.DAT", "1,0"}}), base);
  EXPECT_NE(hashOf({{"Data/A.DAT", "a"}, {"Data/B.DAT", "b"}}), base);
  EXPECT_NE(hashOf({{"Data/A.DAT", ""}, {"Data/B.DAT", "ab"}}), base);
  EXPECT_NE(hashOf({{"Data/A.DAT", "ab"}, {"Data/C.DAT", ""}}), base);
  EXPECT_NE(hashOf({{"Data/A.DAT", "ab"}, {"Data/B.DAT", "c"}}), base);
}

}  // namespace
}  // namespace vr
