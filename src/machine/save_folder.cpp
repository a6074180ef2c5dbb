// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/save_folder.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/errors.h"
#include "machine/game_folder.h"
#include "machine/regular_file.h"
#include "machine/safe_file.h"

namespace vr {

namespace fs = std::filesystem;

namespace {

// The folder a path is in ("a/" is in the folder of "a"); a relative name
// of one part is in ".".
fs::path ParentOf(const fs::path& path) {
  const fs::path named = path.has_filename() ? path : path.parent_path();
  return named.has_parent_path() ? named.parent_path() : fs::path(".");
}

}  // namespace

// Creates the folder and the missing ones above it up to (not including)
// base, each readable by its owner only, as the base directory rules ask of
// a folder made for a user. base itself must exist: a home folder that is
// not there is never made. Returns the reason when it fails.
std::string MakeFolders(const fs::path& dir, const fs::path& base) {
  struct stat st {};
  if (stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode) ? "" : dir.string() + " is not a folder";
  if (errno != ENOENT) return dir.string() + ": " + std::strerror(errno);
  if (dir == base || ParentOf(dir) == dir) return dir.string() + " does not exist";
  if (std::string why = MakeFolders(ParentOf(dir), base); !why.empty()) return why;
  if (mkdir(dir.c_str(), 0700) != 0 && errno != EEXIST)
    return "cannot create the folder " + dir.string() + ": " + std::strerror(errno);
  return "";
}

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
  // Opened on the folder's descriptor without following a link, so that a
  // link swapped in after a look is refused all the same.
  const int dirFd = open(dir_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) throw RuntimeError(err::FileNotFound, dir_.string() + ": " + std::strerror(errno));
  try {
    std::vector<uint8_t> bytes = ReadRegularFileIn(dirFd, kSettingsName, SettingsFile(), maxBytes);
    close(dirFd);
    return bytes;
  } catch (const RegularFileError& e) {
    close(dirFd);
    if (e.kind() == RegularFileError::Kind::TooLarge) throw RuntimeError(err::OutOfMemory, e.what());
    throw RuntimeError(err::FileNotFound, e.what());
  }
}

fs::path SaveFolder::CreateFrom() const { return createFrom_.empty() ? ParentOf(dir_) : createFrom_; }

std::string SaveFolder::Problem() const {
  if (dir_.empty()) return "an empty name is no folder";
  // The nearest folder that exists, on the way from the folder up to the
  // one it would be made from.
  fs::path at = dir_;
  struct stat st {};
  while (stat(at.c_str(), &st) != 0) {
    if (errno != ENOENT && errno != ENOTDIR) return at.string() + ": " + std::strerror(errno);
    if (at == CreateFrom() || ParentOf(at) == at) return at.string() + " does not exist";
    at = ParentOf(at);
  }
  if (!S_ISDIR(st.st_mode)) return at.string() + " is not a folder";
  if (access(at.c_str(), W_OK | X_OK) != 0) return at.string() + " cannot be written: " + std::strerror(errno);
  return "";
}

void SaveFolder::Replace(std::string_view content) const {
  const fs::path base = CreateFrom();
  if (std::string why = MakeFolders(dir_, base); !why.empty())
    throw RuntimeError(err::FileAccess, "the settings cannot be kept in " + dir_.string() + ": " + why);
  try {
    WriteFileSafely(SettingsFile(), content);
  } catch (const SafeWriteError& e) {
    throw RuntimeError(err::FileAccess, e.what());
  }
}

}  // namespace vr
