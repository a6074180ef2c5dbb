// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The player's own copy of the settings file, for a game folder that the
// player may not or should not write (an installed game).
//
// The game reads and writes "Data\SPrefs.DAT" as always; the game folder
// (machine/game_folder.h) sends that one file here instead. Until the
// folder holds a copy, the game folder's file is read as the starting
// copy; the game folder itself is never written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

// Creates the folder and the missing ones above it up to (not including)
// base, each mode 0700; base itself must exist. Returns the reason when it
// fails, "" when the folder is there.
std::string MakeFolders(const std::filesystem::path& dir, const std::filesystem::path& base);

class SaveFolder {
 public:
  // The folder; those of its folders that are missing are made from
  // createFrom down (createFrom itself must exist; empty: only the folder
  // itself is made, in a parent that must exist).
  explicit SaveFolder(std::filesystem::path dir, std::filesystem::path createFrom = {})
      : dir_(std::move(dir)), createFrom_(std::move(createFrom)) {}

  const std::filesystem::path& Dir() const { return dir_; }
  std::filesystem::path SettingsFile() const { return dir_ / kSettingsName; }

  // Whether a game path names the settings file (letter case and either
  // separator as the game folder takes them).
  static bool HoldsGamePath(std::string_view gamePath);

  // Whether the folder has its own copy (of any kind: a copy that is not a
  // regular file is refused when it is read, not passed over).
  bool HasCopy() const;

  // The copy's bytes. Run-time error 53 when it is not a regular file, 7
  // when it is larger than maxBytes.
  std::vector<uint8_t> Read(size_t maxBytes) const;

  // Why the settings could not be kept here, checked before the game
  // starts: the folder is not a folder or cannot be written, or it is
  // missing and cannot be made (the folder it would be made from is not
  // there). Empty when it looks usable.
  std::string Problem() const;

  // Writes the copy safely (machine/safe_file.h), creating the folder
  // (mode 0700) and those above it that are missing below createFrom.
  // Run-time error 75, with the reason, when that fails; the old copy then
  // stays as it was.
  void Replace(std::string_view content) const;

 private:
  std::filesystem::path CreateFrom() const;

  static constexpr const char* kSettingsName = "SPrefs.DAT";
  std::filesystem::path dir_;
  std::filesystem::path createFrom_;
};

}  // namespace vr
