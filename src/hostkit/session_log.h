// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What a bug report tells of the session so far: where it started (a clean
// start, or the state last loaded), every key since on the game's clock,
// and a checksum of the shown frame at each whole second of that clock.
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>

#include "hostkit/bug_report.h"
#include "machine/keys.h"

namespace vr {

class Machine;

class SessionLog {
 public:
  static constexpr int64_t kCheckpointMicros = 1000000;

  void Key(int64_t micros, BiosKey key) { report_.keys.push_back({micros, key}); }
  // A look of the host at the game's clock: the frame's checksum once the
  // clock has passed the next whole second.
  void Look(const Machine& m, int64_t micros);
  // A state was loaded at this time of the game's clock: the session
  // starts again from it.
  void Restarted(std::string stateBytes, int64_t micros);

  // What the report names besides the session itself.
  struct About {
    std::string program, build, windowSettings;
  };
  // The report of the session up to now, micros on the game's clock.
  BugReport Report(Machine& m, int64_t micros, const About& about) const;

 private:
  BugReport report_;
  int64_t nextCheckpoint_ = kCheckpointMicros;
};

// The frame as shown, as a report's checkpoint names it.
std::string ShownFrameChecksum(const Machine& m);

// The program's version, and the compiler and build it was made with, as a
// report names them.
std::string ProgramDescription();
std::string BuildDescription();

// The bug report key: writes the report next to the screenshots, named as
// they are ("veltorune-2026-12-23-214501.report"), through a safe write,
// and says on log which file it made or why there is none. Returns the
// same, short, for the player.
std::string TakeBugReport(const BugReport& report, const std::filesystem::path& folder, std::ostream& log);

}  // namespace vr
