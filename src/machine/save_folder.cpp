#include "machine/save_folder.h"

#include <cerrno>
#include <string>

#include <sys/stat.h>

#include "machine/errors.h"
#include "machine/game_folder.h"
#include "machine/regular_file.h"
#include "machine/safe_file.h"

namespace vr {

namespace fs = std::filesystem;

namespace {

constexpr int16_t kCannotWrite = 75;

// Creates the folder and the missing ones above it, each readable by its
// owner only, as the base directory rules ask of a folder made for a user.
bool MakeFolders(const fs::path& dir) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  if (dir.has_parent_path() && dir.parent_path() != dir && !MakeFolders(dir.parent_path())) return false;
  return mkdir(dir.c_str(), 0700) == 0 || errno == EEXIST;
}

}  // namespace

bool SaveFolder::HoldsGamePath(std::string_view gamePath) {
  const size_t cut = gamePath.find_first_of("/\\");
  if (cut == std::string_view::npos) return false;
  return SameIgnoringCase(gamePath.substr(0, cut), "Data") && SameIgnoringCase(gamePath.substr(cut + 1), kSettingsName);
}

bool SaveFolder::HasCopy() const {
  struct stat st {};
  return lstat(SettingsFile().c_str(), &st) == 0;
}

std::vector<uint8_t> SaveFolder::Read(size_t maxBytes) const {
  // The player's own folder: a link there is the player's doing, but the
  // write refuses links, so the read does too and the two never disagree.
  struct stat st {};
  if (lstat(SettingsFile().c_str(), &st) == 0 && S_ISLNK(st.st_mode))
    throw RuntimeError(err::FileNotFound, SettingsFile().string() + ": a link, not a file");
  try {
    return ReadRegularFile(SettingsFile(), maxBytes);
  } catch (const RegularFileError& e) {
    if (e.kind() == RegularFileError::Kind::TooLarge) throw RuntimeError(err::OutOfMemory, e.what());
    throw RuntimeError(err::FileNotFound, e.what());
  }
}

void SaveFolder::Replace(std::string_view content) const {
  if (!MakeFolders(dir_)) throw RuntimeError(kCannotWrite, "cannot create the folder " + dir_.string());
  try {
    WriteFileSafely(SettingsFile(), content);
  } catch (const SafeWriteError& e) {
    throw RuntimeError(kCannotWrite, e.what());
  }
}

}  // namespace vr
