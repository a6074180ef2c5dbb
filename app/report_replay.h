// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// --replay FILE: a bug report (hostkit/bug_report.h) played again, headless
// with every checkpoint compared, or in a window up to its end.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>

#include "hostkit/bug_report.h"
#include "machine/script.h"
#include "program/start_anywhere.h"

namespace vr {

struct Game;

// What a replay compares, and the first checkpoint that differed.
struct ReplayOutcome {
  int compared = 0;
  std::optional<BugReport::Checkpoint> expected, seen;
};

class ReportReplay {
 public:
  // Reads the report; throws BugReportError with the reason it is refused.
  explicit ReportReplay(const std::string& path);
  ~ReportReplay();
  ReportReplay(const ReportReplay&) = delete;
  ReportReplay& operator=(const ReportReplay&) = delete;

  const BugReport& Report() const { return report_; }
  // Says on err where the report came from another program or another
  // game folder than this one: the replay may then go elsewhere.
  void TellWhereItDiffers(const std::string& gameFolder, std::ostream& err) const;
  // The report's keys as a script, and with checkpoints its frames
  // compared into outcome (the run ends at the first that differs, with
  // exit code 1) and its end as the script's end.
  ScriptPlayer Script(bool checkpoints, ReplayOutcome& outcome) const;
  // Where the game starts: on the map of the report's starting state.
  std::optional<StartPoint> Start() const;
  // A folder of the replay's own that holds the report's game settings
  // file, for the game to keep its settings in ("" when the report has
  // none); removed with the replay.
  std::string SettingsFolder();
  // Before the game runs: the report's starting state put back at the
  // first moment of play, on the game's clock of that moment.
  void Prepare(Game& game);

 private:
  BugReport report_;
  std::filesystem::path settingsDir_;
};

// The line that tells how a headless replay went; its exit code.
int TellReplayOutcome(const ReplayOutcome& outcome, int programCode, std::ostream& out);

}  // namespace vr
