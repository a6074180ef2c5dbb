// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The settings file: reading, the audio rule, writing it back safely.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include <sys/stat.h>

#include "base/field_reader.h"
#include "base/game.h"
#include "base/prefs.h"
#include "distinct_records.h"
#include "test_folder.h"
#include "unprivileged.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

struct Read {
  Prefs prefs;
  int16_t error = 0;
};

Read ReadFrom(const std::string& text, int16_t audioOnEntry = -1) {
  TestFolder folder;
  folder.Write("Data/SPrefs.DAT", text);
  HeadlessGame hg(folder.Path());
  hg.game.prefs.AudioEnabled = audioOnEntry;
  Read r;
  try {
    ReadPrefs(hg.game);
  } catch (const RuntimeError& e) {
    r.error = e.code();
  }
  r.prefs = hg.game.prefs;
  return r;
}

TEST(Prefs, ReadsTheFiveValues) {
  struct Case {
    const char* text;
    int16_t pixelSkip, vsync, keyClear, audio, control;
  } cases[] = {
      {"0001:2\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n", 2, -1, 0, -1, 1},
      {"xxxx:3\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n", 3, -1, 0, -1, 1},    // labels unchecked
      {"0001: 2\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n", 2, -1, 0, -1, 1},   // leading blank
      {"0001:2.5\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n", 2, -1, 0, -1, 1},  // half to even
      {"0001:3.5\r\n0002:no\r\n0003:0\r\n0004:-1\r\n0005:1", 4, 0, 0, -1, 1},       // not a number: 0
  };
  for (const auto& c : cases) {
    Read r = ReadFrom(c.text);
    EXPECT_EQ(r.error, 0) << c.text;
    EXPECT_EQ(r.prefs.PixelSkip, c.pixelSkip) << c.text;
    EXPECT_EQ(r.prefs.VSync, c.vsync) << c.text;
    EXPECT_EQ(r.prefs.KeyBufferClearing, c.keyClear) << c.text;
    EXPECT_EQ(r.prefs.AudioEnabled, c.audio) << c.text;
    EXPECT_EQ(r.prefs.ControlSetting, c.control) << c.text;
  }
}

TEST(Prefs, AudioCountsOnlyWithASoundCard) {
  const char* text = "0001:2\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n";
  EXPECT_EQ(ReadFrom(text, -1).prefs.AudioEnabled, -1);
  EXPECT_EQ(ReadFrom(text, 0).prefs.AudioEnabled, 0);
}

TEST(Prefs, BadFilesRaiseTheirErrors) {
  struct Case {
    const char* text;
    int16_t error;
  } cases[] = {
      {"0001:2\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n", 62},               // four lines
      {"0001:2\r\n002\r\n0003:0\r\n0004:-1\r\n0005:1\r\n", 5},          // short line
      {"0001:99999\r\n0002:-1\r\n0003:0\r\n0004:-1\r\n0005:1\r\n", 6},  // beyond 16 bits
  };
  for (const auto& c : cases) EXPECT_EQ(ReadFrom(c.text).error, c.error) << c.text;

  TestFolder empty;
  HeadlessGame hg(empty.Path());
  try {
    ReadPrefs(hg.game);
    ADD_FAILURE() << "read a missing file";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 76);  // the Data folder itself is missing
  }
  empty.Write("Data/other.txt", "");
  try {
    ReadPrefs(hg.game);
    ADD_FAILURE() << "read a missing file";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), 53);
  }
}

TEST(Prefs, WriteReplacesTheFileAndReadsBack) {
  TestFolder folder;
  folder.Write("data/sprefs.dat", "old content that is longer than the new one\r\n");
  HeadlessGame hg(folder.Path());
  hg.game.prefs = Prefs{4, -1, 0, 0, 2};
  WritePrefs(hg.game);
  EXPECT_EQ(folder.Read("data/sprefs.dat"), "0001:4\r\n0002:-1\r\n0003:0\r\n0004:0\r\n0005:2\r\n");
  // Only the settings file is there: no temporary left, no second file in another case.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(folder.Path() / "data")) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 1);
  hg.game.prefs = {};
  hg.game.prefs.AudioEnabled = -1;
  ReadPrefs(hg.game);
  EXPECT_EQ(hg.game.prefs.PixelSkip, 4);
  EXPECT_EQ(hg.game.prefs.ControlSetting, 2);
}

TEST(Prefs, EncodeThenDecodeGivesTheSameValues) {
  for (const Prefs& p : {Prefs{}, test::kFixturePrefs, test::DistinctPrefs()}) {
    std::string text = EncodePrefs(p);
    FieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
    EXPECT_TRUE(DecodePrefs(reader) == p) << text;
  }
}

// Planted entries: beside the settings file (the names a careless writer
// would take for its temporary file) they are never touched; in its place
// the write is refused with error 75 and nothing changes, except that a
// link to a file inside the game folder is written through to that file.
TEST(Prefs, PlantedEntriesAreNeverWrittenThroughNorRemoved) {
  namespace fs = std::filesystem;
  struct Case {
    const char* what;
    const char* planted;  // below Data/
    int16_t error;
    const char* written;  // the file below Data/ that gets the settings, if any
    std::function<void(const fs::path& at, const fs::path& outside)> plant;
  } cases[] = {
      {"link beside", "SPrefs.DAT.new", 0, "SPrefs.DAT",
       [](const fs::path& at, const fs::path& o) { fs::create_symlink(o / "victim", at); }},
      {"hard link beside", "SPrefs.DAT.tmp", 0, "SPrefs.DAT",
       [](const fs::path& at, const fs::path& o) { fs::create_hard_link(o / "victim", at); }},
      {"FIFO beside", "SPrefs.DAT.new", 0, "SPrefs.DAT",
       [](const fs::path& at, const fs::path&) { mkfifo(at.c_str(), 0600); }},
      {"folder beside", "SPrefs.DAT.new", 0, "SPrefs.DAT",
       [](const fs::path& at, const fs::path&) { fs::create_directories(at / "x"); }},
      {"link outside", "SPrefs.DAT", 75, nullptr,
       [](const fs::path& at, const fs::path& o) { fs::create_symlink(o / "victim", at); }},
      {"link inside", "SPrefs.DAT", 0, "Real.DAT",
       [](const fs::path& at, const fs::path&) { fs::create_symlink("Real.DAT", at); }},
      {"FIFO", "SPrefs.DAT", 75, nullptr, [](const fs::path& at, const fs::path&) { mkfifo(at.c_str(), 0600); }},
      {"folder", "SPrefs.DAT", 75, nullptr,
       [](const fs::path& at, const fs::path&) { fs::create_directories(at / "x"); }},
  };
  for (const Case& c : cases) {
    TestFolder folder, outside;
    outside.Write("victim", "precious");
    folder.Write("Data/Real.DAT", "real");
    const bool beside = std::string(c.planted) != "SPrefs.DAT";
    if (beside) folder.Write("Data/SPrefs.DAT", "0001:1\r\n");
    const fs::path at = folder.Path() / "Data" / c.planted;
    c.plant(at, outside.Path());
    const auto type = fs::symlink_status(at).type();
    HeadlessGame hg(folder.Path());
    hg.game.prefs = Prefs{4, -1, 0, 0, 2};
    EXPECT_EQ(test::ErrorOf([&] { WritePrefs(hg.game); }), c.error) << c.what;
    if (c.written) {
      EXPECT_EQ(folder.Read(std::string("Data/") + c.written), EncodePrefs(hg.game.prefs)) << c.what;
    }
    EXPECT_EQ(fs::symlink_status(at).type(), type) << c.what;
    EXPECT_EQ(outside.Read("victim"), "precious") << c.what;
    if (std::string(c.what) != "link inside") {
      EXPECT_EQ(folder.Read("Data/Real.DAT"), "real") << c.what;
    }
    int entries = 0;
    for (const auto& e : fs::directory_iterator(folder.Path() / "Data")) entries += e.path().filename() != "";
    EXPECT_EQ(entries, beside ? 3 : 2) << c.what;
  }
}

// The settings file is never rewritten in place (a kill between the write
// and the truncate would leave new bytes before an old tail): a Data folder
// that takes no new file, or a settings file made read-only, is error 75
// and the file stays as it was. Run as an ordinary user (see
// unprivileged.h), since root's writes ignore the bits.
TEST(Prefs, ASettingsFileThatCannotBeReplacedIsError75AndStaysAsItWas) {
  struct Case {
    const char* what;
    mode_t fileMode;
    bool dataWritable;
  } cases[] = {
      {"writable file, read-only Data", 0644, false},
      {"read-only file, read-only Data", 0444, false},
      {"read-only file, writable Data", 0444, true},
  };
  for (const Case& c : cases) {
    TestFolder folder;
    folder.Write("Data/SPrefs.DAT", EncodePrefs({3, 0, 0, 0, 1}));
    const auto data = folder.Path() / "Data";
    chmod((data / "SPrefs.DAT").c_str(), c.fileMode);
    test::GiveToUnprivilegedUser(data / "SPrefs.DAT");
    if (c.dataWritable) test::GiveToUnprivilegedUser(data);
    chmod(data.c_str(), c.dataWritable ? 0755 : 0555);
    HeadlessGame hg(folder.Path());
    hg.game.prefs = Prefs{4, -1, 0, 0, 2};
    const int code = test::AsUnprivilegedUser([&] { return test::ErrorOf([&] { WritePrefs(hg.game); }); });
    chmod(data.c_str(), 0755);
    EXPECT_EQ(code, 75) << c.what;
    EXPECT_EQ(folder.Read("Data/SPrefs.DAT"), EncodePrefs({3, 0, 0, 0, 1})) << c.what;
  }
}

}  // namespace
}  // namespace vr
