// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A save state's file: what it is, which build and game folder it belongs
// to, and a checksum over the state itself.
//
//   "VELTORUNE STATE\n"   16 bytes
//   format version        u32 (state_bytes.h encoding)
//   body size             u32
//   CRC-32 of the body    u32
//   body                  text game folder, text map name, then the
//                         machine's state and the game's
//
// A file is taken in only when all of it checks out; every refusal says
// why in words a player can act on.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "machine/state_bytes.h"

namespace vr {

inline constexpr uint32_t kStateFormatVersion = 1;
// No state of this game comes near this size (the largest is some 500 KB).
inline constexpr size_t kMaxStateBytes = size_t{16} << 20;
// The ending of state files in folders of states.
inline constexpr const char* kStateExtension = ".vrstate";

struct StateLabel {
  std::string folder;  // the game folder it was saved from
  std::string map;     // the map the party was on, trailing blanks dropped
};

// A state as taken: the file's bytes and what its label says.
struct SavedState {
  std::string bytes;
  StateLabel label;
};

// The whole file for a label and the rest of the body.
std::string SealState(const StateLabel& label, std::string_view rest);

struct OpenedState {
  StateLabel label;
  std::string rest;  // the body after the label
};

// Checks the mark, the version, the size and the checksum; StateError
// otherwise. The folder is not checked here (see CheckStateFolder).
OpenedState OpenState(std::string_view file);
// StateError unless the state was saved from this game folder.
void CheckStateFolder(const StateLabel& label, const std::string& folder);

// Reads a state file from disk: a regular file of at most kMaxStateBytes;
// StateError naming the file.
std::string ReadStateFile(const std::filesystem::path& path);

}  // namespace vr
