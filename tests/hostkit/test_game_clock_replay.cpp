// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What happens in a window replays headless exactly: a window on virtual
// time, played with fast-forward (held and toggled) and pauses, records its
// keys on the game's clock, and the headless replay of that recording ends
// in the same state and on the same picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "base/game.h"
#include "game_fixture.h"
#include "hostkit/host_actions.h"
#include "hostkit/host_loop.h"
#include "hostkit/key_recorder.h"
#include "hostkit/play_controls.h"
#include "hosts/headless/headless_host.h"
#include "machine/errors.h"
#include "machine/expectation.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/script.h"
#include "hostkit/bug_report.h"
#include "hostkit/session_log.h"
#include "machine/safe_file.h"
#include "program/program.h"
#include "program_run.h"
#include "report_replay.h"
#include "test_folder.h"

namespace vr {
namespace {

// What the player does at a moment of the host's (real) time.
struct Happening {
  int64_t at;  // host microseconds
  enum Kind { Key, Press, Release, End } kind;
  const char* key = "";  // the game key's name
  HostAction action = HostAction::Pause;
  HostKey hostKey = HostKey::F6;
};

// What a game ends with, to compare.
struct Ending {
  std::string state;  // the state capture
  std::string frame;  // the shown picture's checksum
  int64_t clock = 0;  // the game's clock at the end
};

Ending EndingOf(Machine& m) { return {StateText(m), FrameChecksum(CaptureScreen(m)), m.ClockNow()}; }

// A window on virtual time: sleeping moves the clock to the sleep's end or
// to the player's next happening, whichever comes first; presents cost
// nothing. The play controls are the real ones, so that fast-forward and
// pause change the game's clock as in the window.
class FakeWindow : public HostLoop {
 public:
  FakeWindow(std::vector<Happening> plan, ScriptPlayer script, const std::string& recording)
      : HostLoop(std::move(script), kWindowLoopTiming),
        plan_(std::move(plan)),
        controls_({{}, 4, false}),
        recorder_(recording) {}

  int64_t Now() override { return now_; }
  int32_t StartTimeOfDay() override { return 12 * 60 * 60 * 100; }
  void Bell() override {}
  void KeyTyped(Machine& m, int64_t gameMicros, BiosKey key) override {
    HostLoop::KeyTyped(m, gameMicros, key);
    recorder_.Key(gameMicros, key);
  }

  int64_t endedAt = -1;  // the game's clock at the end
  std::string report;    // the bug report taken at the end

 private:
  int64_t NextHappening() const { return next_ < plan_.size() ? plan_[next_].at : INT64_MAX; }

  void Pump(Machine& m, int64_t) override {
    while (NextHappening() <= now_) Do(m, plan_[next_++]);
    // Held while paused, as the window holds the game: its clock stands
    // still until the next happening.
    while (controls_.Paused() && next_ < plan_.size()) {
      now_ = std::max(now_, NextHappening());
      Do(m, plan_[next_++]);
    }
  }
  void Do(Machine& m, const Happening& h) {
    switch (h.kind) {
      case Happening::Key: Deliver(m, *ParseKeyName(h.key)); break;
      case Happening::Press: (void)controls_.Press(m, h.action, h.hostKey); break;
      case Happening::Release: controls_.Release(m, h.hostKey); break;
      case Happening::End:
        endedAt = m.ClockNow();
        recorder_.Quit(endedAt);
        report = WriteBugReport(SessionReport(m, {ProgramDescription(), BuildDescription(), "[window]\n"}));
        throw ProgramEnd{0};
    }
  }
  void IdleWait(Machine&, int64_t t) override { MoveTo(t); }
  void Doze(int64_t t) override { MoveTo(t); }
  void SleepUntil(int64_t t) override { MoveTo(t); }
  // A happening due already waits for the next look at the input, which a
  // wait about to end leaves out.
  void MoveTo(int64_t t) {
    const int64_t next = NextHappening();
    now_ = std::max(now_, next > now_ ? std::min(t, next) : t);
  }
  Drawn Draw(const Machine&, const std::vector<bool>*) override { return Drawn::Shown; }

  std::vector<Happening> plan_;
  size_t next_ = 0;
  PlayControls controls_;
  KeyRecorder recorder_;
  int64_t now_ = 0;
};

Happening KeyAt(int64_t ms, const char* key) { return {ms * 1000, Happening::Key, key}; }
Happening PressAt(int64_t ms, HostAction action, HostKey key) { return {ms * 1000, Happening::Press, "", action, key}; }
Happening ReleaseAt(int64_t ms, HostKey key) { return {ms * 1000, Happening::Release, "", HostAction::Pause, key}; }

// The title, a new game, walks, a dialogue and the status screen, with the
// game's clock stopped and sped up in between: host times that differ from
// the game's by whole seconds, and keys that land inside fades and walks.
std::vector<Happening> PlayWithPausesAndFastForward() {
  using A = HostAction;
  using K = HostKey;
  return {
      KeyAt(900, "Enter"),  // the title
      PressAt(1500, A::Pause, K::F6),
      PressAt(4321, A::Pause, K::F6),  // 2.8 s in which the game's clock stands still
      KeyAt(4900, "Enter"),            // new game
      PressAt(6000, A::FastForwardToggle, K::F7),
      KeyAt(6200, "Right"),
      KeyAt(6203, "Down"),  // typed during the walk before
      KeyAt(6777, "Down"),
      PressAt(7000, A::FastForwardToggle, K::F7),
      PressAt(7400, A::FastForward, K::Tab),  // held
      KeyAt(7433, "Left"),
      KeyAt(7587, "a"),  // a dialogue, typed at fast-forward
      ReleaseAt(7901, K::Tab),
      KeyAt(9000, "Enter"),
      PressAt(9500, A::Pause, K::F6),
      PressAt(9501, A::Pause, K::F6),
      KeyAt(9503, "Esc"),  // the status screen
      PressAt(10000, A::FastForward, K::Tab),
      KeyAt(11000, "Esc"),
      KeyAt(11001, "Up"),
      ReleaseAt(11500, K::Tab),
      {13777000, Happening::End},
  };
}

// Captures of the state and the picture every 97 ms of the game's clock,
// in a window and headless alike, kept in `seen`.
ScriptPlayer Captures(std::vector<ScriptLine> lines, int64_t untilUs, std::vector<Ending>& seen) {
  for (int64_t t = 97000; t < untilUs; t += 97000) {
    ScriptLine capture;
    capture.action = ScriptLine::Action::Capture;
    capture.capture = CaptureKind::State;
    capture.timeUs = t;
    lines.push_back(capture);
  }
  std::stable_sort(lines.begin(), lines.end(), [](const auto& a, const auto& b) { return a.timeUs < b.timeUs; });
  ScriptPlayer script(std::move(lines));
  script.SetCaptureHandler(
      [&seen](const Machine& m, const ScriptLine&) { seen.push_back(EndingOf(const_cast<Machine&>(m))); });
  return script;
}

struct GameClockReplay : ::testing::Test {
  test::TestFolder folder;
  void SetUp() override { test::WriteFullGame(folder); }

  // Returns the game's clock at the end.
  std::string report;  // the window's bug report at its end

  int64_t PlayInWindow(const std::vector<Happening>& plan, const std::string& recording, std::vector<Ending>& seen) {
    FakeWindow window(plan, Captures({}, 60000000, seen), recording);
    Machine m(window, GameFolder(folder.Path().string()));
    Game g(m);
    EXPECT_EQ(RunProgram(g, std::nullopt), 0);
    report = window.report;
    return window.endedAt;
  }

  void ReplayHeadless(const std::string& recording, int64_t untilUs, std::vector<Ending>& seen) {
    HeadlessHost host(Captures(ReadScriptFile(recording), untilUs, seen));
    Machine m(host, GameFolder(folder.Path().string()));
    Game g(m);
    EXPECT_EQ(RunProgram(g, std::nullopt), 0);
  }
};

TEST_F(GameClockReplay, AWindowWithPausesAndFastForwardReplaysHeadlessExactly) {
  const std::string recording = (folder.Path() / "played.script").string();
  std::vector<Ending> window, replay;
  const int64_t end = PlayInWindow(PlayWithPausesAndFastForward(), recording, window);
  // The game's clock ran behind the host's while paused and ahead of it
  // while fast-forward was on: a recording on the host's clock would type
  // every key after the first pause at another moment of the game.
  EXPECT_GT(end, 13777000 + 2000000);
  ReplayHeadless(recording, end, replay);
  ASSERT_EQ(replay.size(), window.size());
  ASSERT_GT(window.size(), 100u);
  for (size_t i = 0; i < window.size(); ++i) {
    SCOPED_TRACE("at " + std::to_string(window[i].clock) + " us of the game's clock");
    EXPECT_EQ(replay[i].frame, window[i].frame);
    EXPECT_EQ(replay[i].state, window[i].state);
    if (HasFailure()) break;
  }
}

// The bug report of the same window, replayed by the program: every
// checkpoint matches; a report with one frame's checksum changed (and
// sealed again) is told to differ there, with exit code 1.
TEST_F(GameClockReplay, TheWindowsBugReportReplaysWithEveryCheckpointMatching) {
  std::vector<Ending> seen;
  PlayInWindow(PlayWithPausesAndFastForward(), (folder.Path() / "played.script").string(), seen);
  const BugReport r = ParseBugReport(report);
  ASSERT_GE(r.checkpoints.size(), 15u);  // a second apart on the game's clock
  EXPECT_EQ(r.keys.size(), 11u);
  EXPECT_FALSE(r.startState);
  const std::string reportFile = (folder.Path() / "session.report").string();
  WriteFileSafely(reportFile, report);
  const std::string data = " --data " + folder.Path().string();
  test::ProgramRun run = test::RunTheProgram("--replay " + reportFile + data);
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_NE(run.out.find("matched the report at all " + std::to_string(r.checkpoints.size() + 1) + " checkpoints"),
            std::string::npos)
      << run.out;

  BugReport changed = r;
  changed.checkpoints[7].frame = "0123456789abcdef";
  WriteFileSafely(reportFile, WriteBugReport(changed));
  run = test::RunTheProgram("--replay " + reportFile + data);
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.out.find("went elsewhere at " + ScriptTime(changed.checkpoints[7].micros) + " ms"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("0123456789abcdef"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find(r.checkpoints[7].frame), std::string::npos) << run.out;
}

// A report that starts from a state loaded in the session: the replay puts
// the state back at the first rest of play (asked before the game ran, the
// restore once found the game out of play and ended the program).
TEST_F(GameClockReplay, AReportStartingFromALoadedStateIsPutBackAndReplayed) {
  std::vector<Ending> seen;
  PlayInWindow(PlayWithPausesAndFastForward(), (folder.Path() / "played.script").string(), seen);
  const std::string data = " --data " + folder.Path().string();
  const std::string stateFile = (folder.Path() / "start.vrstate").string();
  const std::string script = (folder.Path() / "save.script").string();
  WriteFileSafely(script, "1000 key Enter\n3000 key Enter\n4500 key Down\n5000 key Right\n6000 savestate " + stateFile +
                              "\n6500 quit\n");
  ASSERT_EQ(test::RunTheProgram("--headless --script " + script + data).code, 0);

  BugReport r = ParseBugReport(report);
  std::ifstream in(stateFile, std::ios::binary);
  r.startState = std::string(std::istreambuf_iterator<char>(in), {});
  r.startMicros = 6'000'000;
  r.keys.clear();
  r.checkpoints.clear();
  const std::string reportFile = (folder.Path() / "from-state.report").string();
  WriteFileSafely(reportFile, WriteBugReport(r));
  const test::ProgramRun run = test::RunTheProgram("--replay " + reportFile + data);
  EXPECT_EQ(run.err.find("could not be put back"), std::string::npos) << run.err;
  // Only the end is compared, and this report's end is another session's.
  EXPECT_EQ(run.code, 1) << run.err;
  EXPECT_NE(run.out.find("went elsewhere at " + ScriptTime(r.end.micros) + " ms"), std::string::npos) << run.out;
  // An end the saved session reached is matched: the replay goes on from the
  // state's game (moved off the map's start), not from the map's start.
  const std::string keys = (folder.Path() / "keys.script").string();
  WriteFileSafely(keys, "1000 key Enter\n3000 key Enter\n4500 key Down\n5000 key Right\n9800 quit\n");
  std::vector<Ending> straight;
  ReplayHeadless(keys, 9'800'000, straight);
  const auto at = std::find_if(straight.begin(), straight.end(), [](const Ending& e) { return e.clock == 9'700'000; });
  ASSERT_NE(at, straight.end());
  r.end = {9'700'000, at->frame};
  WriteFileSafely(reportFile, WriteBugReport(r));
  const test::ProgramRun matched = test::RunTheProgram("--replay " + reportFile + data);
  EXPECT_EQ(matched.code, 0) << matched.err << matched.out;
}

// The report's game settings are laid in a folder of the replay's own, made
// once, holding them byte for byte, and gone with the replay.
TEST(ReportReplaySettings, TheReportsGameSettingsAreLaidInAFolderOfTheirOwn) {
  test::TestFolder folder;
  BugReport r;
  r.program = "veltorune 0.3";
  r.game = "0123456789abcdef";
  r.gameSettings = std::string("0001:4\r\n0002:-1\r\n\0\xff", 19);  // a NUL and a high byte too
  r.end = {1000000, "00000000000000cc"};
  const std::string reportFile = (folder.Path() / "session.report").string();
  WriteFileSafely(reportFile, WriteBugReport(r));
  std::string laid;
  {
    ReportReplay replay(reportFile);
    laid = replay.SettingsFolder();
    ASSERT_FALSE(laid.empty());
    EXPECT_EQ(replay.SettingsFolder(), laid);
    const std::vector<uint8_t> bytes = ReadRegularFile(laid + "/SPrefs.DAT", 1024);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), r.gameSettings);
  }
  EXPECT_FALSE(std::filesystem::exists(laid));
  r.gameSettings.clear();
  WriteFileSafely(reportFile, WriteBugReport(r));
  EXPECT_EQ(ReportReplay(reportFile).SettingsFolder(), "");
}

}  // namespace
}  // namespace vr
