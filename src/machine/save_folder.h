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
#include <string_view>
#include <vector>

namespace vr {

class SaveFolder {
 public:
  explicit SaveFolder(std::filesystem::path dir) : dir_(std::move(dir)) {}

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

  // Writes the copy safely (machine/safe_file.h), creating the folder
  // (mode 0700) and those above it that are missing. Run-time error 75
  // when that fails; the old copy then stays as it was.
  void Replace(std::string_view content) const;

 private:
  static constexpr const char* kSettingsName = "SPrefs.DAT";
  std::filesystem::path dir_;
};

}  // namespace vr
