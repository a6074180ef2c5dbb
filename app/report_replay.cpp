// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "report_replay.h"

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

#include "base/game.h"
#include "hostkit/key_recorder.h"
#include "hostkit/session_log.h"
#include "machine/errors.h"
#include "machine/regular_file.h"
#include "machine/safe_file.h"
#include "machine/state_file.h"
#include "machine/terminal_text.h"

namespace vr {

namespace {

// A report holds a state of some 700 KB in base64 at most, and keys.
constexpr size_t kMaxReportBytes = size_t{64} << 20;

}  // namespace

// An unreadable file and a starting state that does not open are both turned into BugReportError,
// so a caller has one kind of refusal to handle.
ReportReplay::ReportReplay(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadRegularFile(path, kMaxReportBytes);
  } catch (const RegularFileError& e) {
    throw BugReportError(e.what());
  }
  report_ = ParseBugReport(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (report_.startState) {
    try {
      // The opened state is dropped: this is only a test, so that a bad state is refused here,
      // before Start opens it again for its map.
      OpenState(*report_.startState);
    } catch (const StateError& e) {
      throw BugReportError(std::string("its starting state: ") + e.what());
    }
  }
}

// The game keeps its settings in this folder, so the replay has to outlive the game. The error
// code keeps a failed removal from throwing out of the destructor.
ReportReplay::~ReportReplay() {
  std::error_code ec;
  if (!settingsDir_.empty()) std::filesystem::remove_all(settingsDir_, ec);
}

void ReportReplay::TellWhereItDiffers(const std::string& gameFolder, std::ostream& err) const {
  // The report's text comes from a file, so it is escaped before it reaches the terminal. Both
  // checks only warn, and both can speak in one run.
  if (report_.program != ProgramDescription())
    err << "veltorune: the report was made by " << EscapeForTerminal(report_.program) << ", this is "
        << ProgramDescription() << ": the replay may go elsewhere\n";
  if (report_.game != GameFolderHash(GameFolder(gameFolder)))
    err << "veltorune: the report was made with another game folder (or this one has changed since): the replay "
           "may go elsewhere\n";
}

// With checkpoints, keys at 100 and 300, a checkpoint at 300 and the end at 500 give key, key,
// checkpoint 0, checkpoint 1 (the end) and quit, in that order. The handler keeps a reference to
// outcome, so outcome must outlive the script.
ScriptPlayer ReportReplay::Script(bool checkpoints, ReplayOutcome& outcome) const {
  std::vector<ScriptLine> lines;
  for (const BugReport::Key& k : report_.keys) {
    ScriptLine line;
    line.timeUs = k.micros;
    line.action = ScriptLine::Action::Key;
    line.key = k.key;
    lines.push_back(line);
  }
  if (!checkpoints) return ScriptPlayer(std::move(lines));
  std::vector<BugReport::Checkpoint> all = report_.checkpoints;
  all.push_back(report_.end);
  for (size_t i = 0; i < all.size(); ++i) {
    ScriptLine line;
    line.timeUs = all[i].micros;
    line.action = ScriptLine::Action::Capture;
    // Not a line of a script file here: the number carries the index into all, by which the
    // handler finds the expected frame.
    line.lineNumber = static_cast<int>(i);
    lines.push_back(line);
  }
  // The action stays at ScriptLine's default. Pushed last, this line stays behind the end's
  // checkpoint of the same time through the stable sort.
  ScriptLine quit;
  quit.timeUs = report_.end.micros;
  lines.push_back(quit);
  // A key and a checkpoint at one time: the key first, as the report has them.
  std::stable_sort(lines.begin(), lines.end(),
                   [](const ScriptLine& a, const ScriptLine& b) { return a.timeUs < b.timeUs; });
  ScriptPlayer script(std::move(lines));
  script.SetCaptureHandler([all, &outcome](const Machine& m, const ScriptLine& line) {
    const BugReport::Checkpoint& expected = all[static_cast<size_t>(line.lineNumber)];
    // Counted before the comparison, so a difference at the third checkpoint leaves 3 here, the
    // number TellReplayOutcome prints.
    ++outcome.compared;
    const std::string seen = ShownFrameChecksum(m);
    if (seen == expected.frame) return;
    outcome.expected = expected;
    outcome.seen = BugReport::Checkpoint{expected.micros, seen};
    throw ProgramEnd{1};
  });
  return script;
}

std::optional<StartPoint> ReportReplay::Start() const {
  if (!report_.startState) return std::nullopt;
  return StartPoint{OpenState(*report_.startState).label.map, {}, {}};
}

std::string ReportReplay::SettingsFolder() {
  if (report_.gameSettings.empty()) return {};
  if (settingsDir_.empty()) {
    const char* tmp = std::getenv("TMPDIR");
    // mkdtemp writes the final name over the X's in place, so it needs a string it may change.
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/veltorune-replay-XXXXXX";
    if (!mkdtemp(pattern.data())) throw BugReportError("cannot make a folder for the report's game settings");
    // Set before the file is written, so the destructor removes the folder even when the write
    // throws.
    settingsDir_ = pattern;
    WriteFileSafely(settingsDir_ / "SPrefs.DAT", report_.gameSettings);
  }
  return settingsDir_.string();
}

void ReportReplay::Prepare(Game& game) {
  if (!report_.startState) return;
  Machine& m = game.m;
  // Asked before the game runs, the restore waits for play to begin (the
  // start point goes straight into it) and is done at its first rest.
  m.SafePoints().RequestFromTitle([&m, state = *report_.startState, at = report_.startMicros](bool atRest) {
    if (!atRest || !m.restoreState) {
      std::cerr << "veltorune: the report's starting state could not be put back: the game was not in play\n";
      throw ProgramEnd{2};
    }
    m.SetClock(at);
    m.restoreState(state);
    return true;
  });
}

int TellReplayOutcome(const ReplayOutcome& outcome, int programCode, std::ostream& out) {
  if (outcome.expected && outcome.seen) {
    out << "veltorune: the replay went elsewhere at " << ScriptTime(outcome.expected->micros)
        << " ms of the game's clock: the frame's checksum is " << outcome.seen->frame << ", the report's "
        << outcome.expected->frame << " (checkpoint " << outcome.compared << ")\n";
    return 1;
  }
  // A difference has already won over the program's own code. A run that failed otherwise keeps
  // its code and is not called a match, even if the checkpoints it reached agreed.
  if (programCode != 0) return programCode;
  out << "veltorune: the replay matched the report at all " << outcome.compared << " checkpoints\n";
  return 0;
}

}  // namespace vr
