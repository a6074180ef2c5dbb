// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A bug report: one text file that holds what it takes to play a session
// again headless and see where it first goes elsewhere. Its format, version
// 1, one item a line (docs/SCRIPTING.md has it for other tools):
//
//   veltorune bug report 1
//   program TEXT             the program's version
//   build TEXT               the compiler and build it was made with
//   game HEX                 the game folder's files (GameFolderHash)
//   clock HUNDREDTHS         the time of day the game's clock started at
//   window-settings BASE64   the window's settings file, "-" for none
//   game-settings BASE64     the game's settings file, "-" for none
//   start clean              the session began with the program, or
//   start state TIME BASE64  with this state file loaded at TIME
//   key TIME NAME            a key typed, as a script line names it
//   checkpoint TIME HEX      the checksum of the shown frame (FrameChecksum)
//   end TIME HEX             the report's own moment and frame
//   sum HEX                  FNV-1a of every byte before this line
//
// TIME is the game's clock in milliseconds with up to three decimals, as
// in scripts; keys and checkpoints come in the order of their times.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/game_folder.h"
#include "machine/keys.h"

namespace vr {

inline constexpr int kBugReportVersion = 1;

class BugReportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct BugReport {
  struct Key {
    int64_t micros = 0;
    BiosKey key{};
    bool operator==(const Key&) const = default;
  };
  struct Checkpoint {
    int64_t micros = 0;
    std::string frame;
    bool operator==(const Checkpoint&) const = default;
  };

  std::string program, build, game;
  int32_t startTimeOfDay = 0;
  std::string windowSettings, gameSettings;  // the files' bytes; empty: none
  std::optional<std::string> startState;     // a state file's bytes; none: a clean start
  int64_t startMicros = 0;                   // the game's clock at the start
  std::vector<Key> keys;
  std::vector<Checkpoint> checkpoints;
  Checkpoint end;
  bool operator==(const BugReport&) const = default;
};

std::string WriteBugReport(const BugReport& report);
// Throws BugReportError with the reason for a damaged report, or one of
// another format version.
BugReport ParseBugReport(std::string_view text);

// A checksum of every file of the game folder but the game's settings
// file, by path and contents, in hexadecimal: the same folder, wherever it
// lies, gives the same one.
std::string GameFolderHash(const GameFolder& folder);

}  // namespace vr
