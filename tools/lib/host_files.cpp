// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "host_files.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <utility>

#include <sys/stat.h>

#include "machine/regular_file.h"
#include "machine/terminal_text.h"
#include "machine/safe_file.h"
#include "tool_error.h"

namespace vr::tool {
namespace fs = std::filesystem;

// Reads and lists files of the host and writes a command's outputs as one group, with failures
// reported as ToolError. OutputSet only collects at first: Add takes the outputs and ReadFrom the
// inputs, and the disk is not written before Commit. Commit checks the target folders, compares
// what the paths name on disk to refuse clashes, stages each file and then puts them in place
// together. An input must be recorded before Commit to be protected.
std::vector<uint8_t> ReadHostFile(const fs::path& path, size_t maxBytes) {
  try {
    return ReadRegularFile(path, maxBytes);
  } catch (const RegularFileError& e) {
    throw ToolError(e.what());
  }
}

std::vector<uint8_t> ToBytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

std::vector<fs::path> GameFolderFiles(std::ostream& warn, const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (!name.empty() && name[0] == '.') {
      // A dot folder is not entered either, so nothing below it is listed or warned about.
      if (it->is_directory(ec)) it.disable_recursion_pending();
      continue;
    }
    // The link test is needed because is_regular_file follows links and would accept a link to a
    // regular file.
    if (it->is_symlink(ec) || (!it->is_regular_file(ec) && !it->is_directory(ec))) {
      warn << EscapeForTerminal(it->path().string() + ": warning: not a regular file; left out") << "\n";
      continue;
    }
    if (it->is_regular_file(ec)) files.push_back(fs::relative(it->path(), dir));
  }
  // An error that breaks off the walk ends up here, so a partial list is not returned as if it
  // were whole.
  if (ec) throw ToolError(dir.string() + ": cannot list the folder: " + ec.message());
  std::sort(files.begin(), files.end());
  return files;
}

std::string FolderName(const fs::path& dir) {
  fs::path p = dir.lexically_normal();
  // "build/game/" keeps its final separator when normalised, which leaves filename() empty; the
  // parent path then gives "game".
  return (p.filename().empty() ? p.parent_path() : p).filename().string();
}

void RefuseOutputInside(const fs::path& gameDir, const fs::path& outDir, const std::string& what) {
  auto resolved = [](const fs::path& p) {
    std::error_code ec;
    fs::path r = fs::weakly_canonical(p, ec);
    return r.filename().empty() ? r.parent_path() : r;  // "game/" is "game"
  };
  const fs::path game = resolved(gameDir), out = resolved(outDir);
  // Compares whole path components: out is refused when all of game's components begin it. For
  // /a/game that refuses /a/game and /a/game/out but not /a/game2, which a plain string prefix
  // would.
  if (std::mismatch(game.begin(), game.end(), out.begin(), out.end()).first == game.end())
    throw ToolError(outDir.string() + ": lies in the game folder " + gameDir.string() + "; write the " + what +
                    " beside it");
}

namespace {

// What a path names on disk: the file itself when it exists (so that two
// hard links or two spellings of one file compare equal), else the folder
// it would be created in and its name there.
struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  std::string newName;  // empty for an existing file
  // Stays false when neither the path nor its folder can be looked up; such an identity equals no
  // other.
  bool known = false;

  bool operator==(const FileIdentity& o) const {
    return known && o.known && device == o.device && inode == o.inode && newName == o.newName;
  }
};

FileIdentity IdentityOf(const fs::path& path) {
  FileIdentity id;
  struct stat st {};
  if (stat(path.c_str(), &st) == 0) {
    id = {st.st_dev, st.st_ino, "", true};
    return id;
  }
  fs::path folder = path.parent_path();
  if (folder.empty()) folder = ".";
  // A new file in a folder shares the folder's device and inode, and only newName tells it from
  // the folder itself.
  if (stat(folder.c_str(), &st) == 0) id = {st.st_dev, st.st_ino, path.filename().string(), true};
  return id;
}

}  // namespace

void OutputSet::Add(const fs::path& target, std::vector<uint8_t> bytes) {
  files_.push_back({target, std::move(bytes)});
}

void OutputSet::ReadFrom(const fs::path& input) { inputs_.push_back(input); }

void OutputSet::RefuseClashes() const {
  for (size_t i = 0; i < files_.size(); ++i) {
    const fs::path& target = files_[i].target;
    FileIdentity id = IdentityOf(target);
    for (const fs::path& input : inputs_)
      if (id == IdentityOf(input))
        throw ToolError(target.string() + ": is also an input of the command (" + input.string() +
                        "); give the output another name");
    for (size_t j = 0; j < i; ++j)
      if (id == IdentityOf(files_[j].target))
        throw ToolError(target.string() + ": names the same file as the output " + files_[j].target.string() +
                        "; give each output its own name");
  }
}

void OutputSet::Commit() {
  // Done before the clash test, which needs an existing folder to identify a target that is not
  // there yet.
  for (const Pending& f : files_) {
    fs::path folder = f.target.parent_path();
    std::error_code ec;
    if (!folder.empty() && !fs::is_directory(folder, ec))
      throw ToolError(f.target.string() + ": folder " + folder.string() + " does not exist");
  }
  RefuseClashes();
  std::vector<StagedFile> staged;
  staged.reserve(files_.size());
  try {
    for (const Pending& f : files_) {
      std::string_view bytes(reinterpret_cast<const char*>(f.bytes.data()), f.bytes.size());
      staged.emplace_back(f.target, bytes);
    }
    CommitTogether(staged);
  } catch (const SafeWriteError& e) {
    throw ToolError(e.what());
  }
  // Reached only on success, so a second Commit does not write these files again; inputs_ is kept
  // and still guards later outputs.
  files_.clear();
}

}  // namespace vr::tool
