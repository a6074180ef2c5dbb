// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// --watch: changes of the game folder checked and taken in at the game's
// rest, problems told in check's words with the old content kept, changes
// too many to tell apart, what cannot be watched, and maps sent through the
// mailbox.
#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "change_flood.h"
#include "deep_folder.h"
#include "game_fixture.h"
#include "live_watch.h"
#include "program_run.h"
#include "program/program.h"
#include "test_folder.h"
#include "unprivileged.h"
#include "world/map_file.h"
#include "world_fixture.h"

namespace vr {
namespace {

namespace fs = std::filesystem;

// A headless host that does the test's steps as virtual time passes and
// looks at the watch at every empty key poll, as the window host does when
// it looks at its events.
class WatchingHost : public HeadlessHost {
 public:
  using Step = std::pair<int64_t, std::function<void()>>;
  using HeadlessHost::HeadlessHost;
  // Steps come before the watch's look, so a file that a step changes can already be seen by the
  // Poll of the same idle poll.
  void IdlePoll(Machine& m) override {
    // Only the front step is compared with the clock, so the list must be in order of time.
    // Several steps that are due run in one poll.
    while (!steps.empty() && Now() >= steps.front().first) {
      steps.front().second();
      // Erased only after the call has returned, since erasing destroys the function object that
      // was being run.
      steps.erase(steps.begin());
    }
    if (watch) watch->Poll();
    HeadlessHost::IdlePoll(m);
  }
  // Times are in the unit of Now(); Play takes them in milliseconds and multiplies by 1000 before
  // the run.
  std::vector<Step> steps;
  // Not owned: it points at a local of Play, and stays null until the watch has been built on the
  // game.
  LiveWatch* watch = nullptr;
};

class LiveWatchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFullGame(folder);
    test::WriteMap(folder, "Cellar", test::PatternMap(2));
  }

  // Plays Town1 for five seconds of virtual time with the steps.
  void Play(std::vector<WatchingHost::Step> steps, std::function<void(Game&)> atEnd) {
    // The script ends the run at 5000 ms, so a step set later than that would not be reached.
    WatchingHost host(ScriptPlayer(ParseScript("5000 quit\n")));
    Machine machine(host, GameFolder(folder.Path()));
    Game game(machine);
    LiveWatch watch(game, mailbox, log, [&](const std::string& note) { notes.push_back(note); });
    host.watch = &watch;
    host.steps = std::move(steps);
    // The closing checks go in as the last step, 100 ms before the quit, so they see the game
    // while the map is still in play. A test's own steps must therefore come before 4900.
    host.steps.emplace_back(4900, [&] { atEnd(game); });
    for (auto& s : host.steps) s.first *= 1000;
    EXPECT_EQ(RunProgram(game, StartPoint{"Town1", {}, {}}), 0);
  }

  void SaveTown(int16_t encounters, const char* spoil = nullptr) {
    MapFileData town = test::PatternMap(1);
    town.encounters = encounters;
    std::string text = EncodeMap(town);
    // The search finds the first line holding just 1, and the 2 skips its leading CR LF. With
    // "99999" as spoil, that one digit becomes a number too wide for 16 bits.
    if (spoil) text.replace(text.find("\r\n1\r\n") + 2, 1, spoil);  // the tileset field
    folder.Write("Maps/.Town1.MAP.tmp", text);
    // The text is written under another name and then renamed, so the watch cannot meet a
    // half-written Town1.MAP.
    fs::rename(folder.Path() / "Maps/.Town1.MAP.tmp", folder.Path() / "Maps/Town1.MAP");
  }

  test::TestFolder folder, runtime;
  // Empty for tests without a mailbox. Play hands it to the watch, so a test must set it before
  // calling Play.
  std::optional<fs::path> mailbox;
  std::ostringstream log;
  std::vector<std::string> notes;
};

TEST_F(LiveWatchTest, ASavedMapIsTakenInAtRest) {
  Play({{2000, [&] { SaveTown(-1); }}}, [](Game& g) {
    EXPECT_EQ(g.EncountersOn, -1);
    EXPECT_EQ(g.PartyPos(1).X, 10);
  });
  EXPECT_NE(log.str().find("veltorune: Town1 read anew\n"), std::string::npos) << log.str();
  // A map taken in without a finding gives exactly one note, the empty one.
  EXPECT_EQ(notes, std::vector<std::string>{""});
}

TEST_F(LiveWatchTest, ABadSaveIsToldInCheckWordsAndTheNextGoodOneApplies) {
  const std::string finding =
      "Maps/Town1.MAP:line 3, column 1: error: a number outside -32768..32767 (run-time error 6)";
  Play({{2000, [&] { SaveTown(-1, "99999"); }},
        {3000,
         [&] {
           // One second of polls lies between the bad save and this check, so the exact list also
           // shows that the finding is told once and not at each look.
           EXPECT_EQ(notes, std::vector<std::string>{finding});
           EXPECT_NE(log.str().find(finding + "\n"), std::string::npos) << log.str();
           EXPECT_EQ(log.str().find("read anew"), std::string::npos) << log.str();
           SaveTown(-1);
         }}},
       [](Game& g) { EXPECT_EQ(g.EncountersOn, -1); });
  // The empty note after the finding marks that the good save was taken in.
  EXPECT_EQ(notes, (std::vector<std::string>{finding, ""}));
  EXPECT_NE(log.str().find("veltorune: Town1 read anew\n"), std::string::npos) << log.str();
}

TEST_F(LiveWatchTest, AFileTheMapInPlayDoesNotUseIsLeftToItsTurn) {
  Play({{2000, [&] { test::WriteMap(folder, "Cellar", test::PatternMap(1)); }}},
       [](Game& g) { EXPECT_EQ(TrimRight(g.MapName), "Town1"); });
  EXPECT_EQ(log.str().find("read anew"), std::string::npos) << log.str();
}

TEST_F(LiveWatchTest, AMapSentToTheMailboxIsPlayed) {
  mailbox = *MailboxFolder(runtime.Path().string(), folder.Path());
  auto send = [&](const std::string& text) {
    return [this, text] {
      runtime.Write(fs::relative(*mailbox / ".part", runtime.Path()).string(), text);
      fs::rename(*mailbox / ".part", *mailbox / "request");
    };
  };
  Play({{2000, send("map ../Town1\n")},
        {2500, send("map Cellar\nat 99,1\n")},
        {3000, send(PlayRequestText("Cellar", MapCell{12, 13}))}},
       [](Game& g) {
         EXPECT_EQ(TrimRight(g.MapName), "Cellar");
         EXPECT_EQ(g.TilesetIndex, 2);
         EXPECT_EQ((MapCell{g.PartyPos(1).X, g.PartyPos(1).Y}), (MapCell{12, 13}));
       });
  EXPECT_NE(log.str().find("veltorune: a request to play a map was refused: a map's name holds only letters"),
            std::string::npos)
      << log.str();
  EXPECT_NE(log.str().find("refused: its cell is not \"at X,Y\""), std::string::npos) << log.str();
  EXPECT_NE(log.str().find("veltorune: Cellar is played\n"), std::string::npos) << log.str();
}

// Changes that come faster than they can be read, or more files than are
// worth naming: any file may have changed, so the map in play is checked and
// read anew, and the save among them is taken in.
TEST_F(LiveWatchTest, ChangesTooManyToTellApartReadTheMapInPlayAnew) {
  struct Case {
    const char* what;
    std::function<void(const test::TestFolder&)> flood;
  } cases[] = {
      {"more than the system's queue holds", [](const test::TestFolder& f) { test::FloodChanges(f.Path()); }},
      {"more files than are named",
       [](const test::TestFolder& f) {
         for (int i = 0; i < 300; ++i) f.Write("Junk/" + std::to_string(i), "");
       }},
  };
  for (const Case& c : cases) {
    log.str("");
    Play({{2000,
           [&] {
             c.flood(folder);
             SaveTown(-1);
           }}},
         [&](Game& g) { EXPECT_EQ(g.EncountersOn, -1) << c.what; });
    EXPECT_NE(log.str().find("veltorune: more changes of the game folder than can be told apart; the map in play is "
                             "checked again\n"),
              std::string::npos)
        << c.what << ": " << log.str();
    EXPECT_NE(log.str().find("veltorune: Town1 read anew\n"), std::string::npos) << c.what << ": " << log.str();
    SaveTown(0);
  }
}

// A folder that cannot be watched is named, and the rest is watched.
TEST_F(LiveWatchTest, AFolderThatCannotBeWatchedIsToldAndTheRestIsWatched) {
  test::DeepFolder deep(folder.Path(), "Deep");
  Play({{2000, [&] { SaveTown(-1); }}}, [](Game& g) { EXPECT_EQ(g.EncountersOn, -1); });
  EXPECT_NE(log.str().find("veltorune: changes in Deep/ddd"), std::string::npos) << log.str();
  EXPECT_NE(log.str().find(" bytes) are not seen: the folder cannot be watched: File name too long\n"),
            std::string::npos)
      << log.str();
  EXPECT_NE(log.str().find("veltorune: Town1 read anew\n"), std::string::npos) << log.str();
}

// A mailbox that is not a folder of this user's own is never used: maps
// cannot be sent, which the game says, and it watches its folder all the
// same.
TEST_F(LiveWatchTest, AMailboxThatCannotBeUsedLeavesTheWatch) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& box)> make;
  } cases[] = {
      {"a file", [](const fs::path& box) { std::ofstream(box) << "map Town1\n"; }},
      {"a link to a folder",
       [&](const fs::path& box) {
         fs::create_directories(runtime.Path() / "elsewhere");
         fs::create_symlink(runtime.Path() / "elsewhere", box);
       }},
      {"another user's folder",
       [](const fs::path& box) {
         fs::create_directories(box);
         test::GiveToUnprivilegedUser(box);
       }},
  };
  for (const Case& c : cases) {
    if (std::string(c.what) == "another user's folder" && geteuid() != 0) continue;  // only root can make one
    log.str("");
    mailbox = *MailboxFolder(runtime.Path().string(), folder.Path());
    fs::remove_all(runtime.Path() / "veltorune");
    fs::create_directories(mailbox->parent_path());
    c.make(*mailbox);
    Play({{2000, [&] { SaveTown(-1); }}}, [&](Game& g) { EXPECT_EQ(g.EncountersOn, -1) << c.what; });
    EXPECT_NE(log.str().find("veltorune: maps cannot be sent to this game: " + mailbox->string() +
                             " is not a folder of this user's own; the game folder is watched all the same\n"),
              std::string::npos)
        << c.what << ": " << log.str();
    EXPECT_NE(log.str().find("veltorune: Town1 read anew\n"), std::string::npos) << c.what << ": " << log.str();
    EXPECT_TRUE(fs::exists(fs::symlink_status(*mailbox))) << c.what << ": left as it was";
    SaveTown(0);
  }
}

// The sender as Tiled's command runs it: what it says when no game watches
// and when the mailbox is not one it may use.
TEST(ToWatchingGame, TheSenderSaysWhyNothingWasSent) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& box, const fs::path& elsewhere)> make;
    const char* says;
  } cases[] = {
      {"no mailbox", [](const fs::path&, const fs::path&) {}, "veltorune: no game watching "},
      {"a link for a mailbox",
       [](const fs::path& box, const fs::path& elsewhere) { fs::create_symlink(elsewhere, box); },
       " is not a folder of this user's own that no one else may write into; nothing was sent\n"},
  };
  for (const Case& c : cases) {
    test::TestFolder runtime, game;
    game.Write("Maps/Town1.MAP", test::MinimalMapText());
    const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
    fs::create_directories(box.parent_path());
    fs::create_directories(runtime.Path() / "elsewhere");
    std::ofstream(runtime.Path() / "elsewhere" / "pid") << getpid() << "\n";
    c.make(box, runtime.Path() / "elsewhere");
    test::ProgramRun r =
        test::RunTheProgram("--data '" + game.Path().string() + "' --start-map Town1 --to-watching-game",
                            "XDG_RUNTIME_DIR='" + runtime.Path().string() + "'");
    EXPECT_EQ(r.code, 3) << c.what;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(fs::exists(runtime.Path() / "elsewhere" / "request")) << c.what;
  }
}

}  // namespace
}  // namespace vr
