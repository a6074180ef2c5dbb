// --watch: changes of the game folder checked and taken in at the game's
// rest, problems told in check's words with the old content kept, and maps
// sent through the mailbox.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "game_fixture.h"
#include "live_watch.h"
#include "program/program.h"
#include "test_folder.h"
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
  void IdlePoll(Machine& m) override {
    while (!steps.empty() && Now() >= steps.front().first) {
      steps.front().second();
      steps.erase(steps.begin());
    }
    if (watch) watch->Poll();
    HeadlessHost::IdlePoll(m);
  }
  std::vector<Step> steps;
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
    WatchingHost host(ScriptPlayer(ParseScript("5000 quit\n")));
    Machine machine(host, GameFolder(folder.Path()));
    Game game(machine);
    LiveWatch watch(game, mailbox, log, [&](const std::string& note) { notes.push_back(note); });
    host.watch = &watch;
    host.steps = std::move(steps);
    host.steps.emplace_back(4900, [&] { atEnd(game); });
    for (auto& s : host.steps) s.first *= 1000;
    EXPECT_EQ(RunProgram(game, StartPoint{"Town1", {}, {}}), 0);
  }

  void SaveTown(int16_t encounters, const char* spoil = nullptr) {
    MapFileData town = test::PatternMap(1);
    town.encounters = encounters;
    std::string text = EncodeMap(town);
    if (spoil) text.replace(text.find("\r\n1\r\n") + 2, 1, spoil);  // the tileset field
    folder.Write("Maps/.Town1.MAP.tmp", text);
    fs::rename(folder.Path() / "Maps/.Town1.MAP.tmp", folder.Path() / "Maps/Town1.MAP");
  }

  test::TestFolder folder, runtime;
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
  EXPECT_EQ(notes, std::vector<std::string>{""});
}

TEST_F(LiveWatchTest, ABadSaveIsToldInCheckWordsAndTheNextGoodOneApplies) {
  const std::string finding =
      "Maps/Town1.MAP:line 3, column 1: error: a number outside -32768..32767 (run-time error 6)";
  Play({{2000, [&] { SaveTown(-1, "99999"); }},
        {3000,
         [&] {
           EXPECT_EQ(notes, std::vector<std::string>{finding});
           EXPECT_NE(log.str().find(finding + "\n"), std::string::npos) << log.str();
           EXPECT_EQ(log.str().find("read anew"), std::string::npos) << log.str();
           SaveTown(-1);
         }}},
       [](Game& g) { EXPECT_EQ(g.EncountersOn, -1); });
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

}  // namespace
}  // namespace vr
