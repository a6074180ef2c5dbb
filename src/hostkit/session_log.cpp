// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/session_log.h"

#include <ctime>

#include "hostkit/screenshot_file.h"
#include "machine/errors.h"
#include "machine/expectation.h"
#include "machine/machine.h"
#include "machine/safe_file.h"
#include "machine/script.h"
#include "machine/terminal_text.h"

namespace vr {

namespace {

// The game's settings file, as the game names it.
constexpr const char* kGameSettingsFile = "Data\\SPrefs.DAT";

}  // namespace

std::string ShownFrameChecksum(const Machine& m) { return FrameChecksum(CaptureScreen(m)); }

// The two literals are joined by the compiler, so VELTORUNE_VERSION must be defined as a quoted
// string.
std::string ProgramDescription() { return "veltorune " VELTORUNE_VERSION; }

// The kind follows NDEBUG, which also switches assert off, and not the optimisation level itself.
std::string BuildDescription() {
#ifdef NDEBUG
  constexpr const char* kKind = "optimised";
#else
  constexpr const char* kKind = "debug";
#endif
  return std::string("c++ ") + __VERSION__ + ", " + kKind;
}

std::string TakeBugReport(const BugReport& report, const std::filesystem::path& folder, std::ostream& log) {
  if (folder.empty()) {
    log << "veltorune: no bug report: no folder for it (set folder in the settings' [screenshots])\n";
    return "No bug report: no folder for it";
  }
  try {
    // The text is composed before a name is claimed, so a failure here has created no file.
    const std::string text = WriteBugReport(report);
    const std::filesystem::path path = SaveUnderTimeName(
        folder, std::time(nullptr), ".report", [&](const std::filesystem::path& p) { WriteFileSafely(p, text); });
    log << "veltorune: bug report written to " << EscapeForTerminal(path.string()) << " (replay it with --replay)\n";
    return "Bug report " + path.filename().string();
  } catch (const std::exception& e) {
    log << "veltorune: no bug report: " << EscapeForTerminal(e.what()) << "\n";
    return "No bug report: " + std::string(e.what());
  }
}

void SessionLog::Look(const Machine& m, int64_t micros) {
  if (micros < nextCheckpoint_) return;
  report_.checkpoints.push_back({nextCheckpoint_, ShownFrameChecksum(m)});
  // Moves to the first whole second after micros, however many were passed. With nextCheckpoint_
  // at 1000000 and micros at 3400000, the division gives 2, so the next is 1000000 + 2000000 +
  // 1000000 = 4000000.
  nextCheckpoint_ += (micros - nextCheckpoint_) / kCheckpointMicros * kCheckpointMicros + kCheckpointMicros;
}

// Keys and checkpoints from before the load go, since they do not follow from the new start state.
void SessionLog::Restarted(std::string stateBytes, int64_t micros) {
  report_.keys.clear();
  report_.checkpoints.clear();
  report_.startState = std::move(stateBytes);
  report_.startMicros = micros;
  // Strictly after micros: 2500000 gives 3000000, and exactly 2000000 gives 3000000 too.
  nextCheckpoint_ = (micros / kCheckpointMicros + 1) * kCheckpointMicros;
}

BugReport SessionLog::Report(Machine& m, int64_t micros, const About& about) const {
  // Filled in on a copy, so the log itself is unchanged and the session can be reported again
  // later.
  BugReport r = report_;
  r.program = about.program;
  r.build = about.build;
  r.windowSettings = about.windowSettings;
  r.game = GameFolderHash(m.Folder());
  r.startTimeOfDay = m.host().StartTimeOfDay();
  try {
    const std::vector<uint8_t> prefs = m.Folder().ReadAll(kGameSettingsFile);
    r.gameSettings.assign(prefs.begin(), prefs.end());
  } catch (const RuntimeError&) {
    // No settings file: the game starts with its defaults, as a replay will.
  }
  // The end is taken at micros itself, which need not be a whole second.
  r.end = {micros, ShownFrameChecksum(m)};
  return r;
}

}  // namespace vr
