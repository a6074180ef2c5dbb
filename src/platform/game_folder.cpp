/*
 * Maps the game's relative paths to host files and reads, replaces or deletes them. SplitPath
 * judges a path by its text alone, ResolveFolder then walks its folders one at a time, and
 * ResolveExisting adds the file. Both resolvers pass what they find to InsideRoot, because a
 * symbolic link can lead out of the folder. ReadAll and Remove go through ResolveExisting;
 * ReplaceFile stops at ResolveFolder, since its target may not exist yet.
 */
#include "platform/game_folder.h"

#include <cctype>
#include <fstream>
#include <system_error>

#include "platform/errors.h"

namespace vr {
namespace fs = std::filesystem;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: toupper is undefined for a negative char other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) != std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

fs::path FindIgnoringCase(const fs::path& dir, const std::string& name) {
  std::error_code ec;
  fs::path exact = dir / name;
  // symlink_status doesn't follow links, so a link whose target is gone still counts as an entry.
  if (fs::exists(fs::symlink_status(exact, ec))) return exact;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    if (SameIgnoringCase(it->path().filename().string(), name)) return it->path();
  return exact;
}

namespace {

bool FindEntry(const fs::path& dir, const std::string& name, fs::path& found) {
  // found is set even when the result is false; it then holds dir / name.
  found = FindIgnoringCase(dir, name);
  std::error_code ec;
  return fs::exists(fs::symlink_status(found, ec));
}

}  // namespace

GameFolder::GameFolder(fs::path root) : root_(std::move(root)) {
  std::error_code ec;
  // Kept with links resolved, because InsideRoot compares it with paths resolved the same way.
  canonicalRoot_ = fs::weakly_canonical(fs::absolute(root_, ec), ec);
}

// A refused path comes back with valid still false but perhaps some folders filled in, so callers
// test valid before using the rest.
GameFolder::Split GameFolder::SplitPath(std::string_view gamePath) {
  Split s;
  if (gamePath.empty()) return s;
  // Absolute paths and drive letters point outside the folder.
  if (gamePath.front() == '/' || gamePath.front() == '\\') return s;
  std::vector<std::string> parts;
  std::string cur;
  for (char c : gamePath) {
    if (c == '/' || c == '\\') {
      parts.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  parts.push_back(cur);
  for (size_t i = 0; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    bool last = i + 1 == parts.size();
    // An empty part or "." inside the path is skipped, so "Maps//Town1.MAP" gives folder Maps and
    // file Town1.MAP. As the last part it means that no file was named.
    if (p.empty() || p == ".") {
      if (last) return s;
      continue;
    }
    // ".." is refused anywhere, even in "Maps/../Town1.MAP", which would stay inside.
    if (p == ".." || p.find(':') != std::string::npos || p.find('\0') != std::string::npos) return s;
    if (last) s.file = p;
    else s.folders.push_back(p);
  }
  s.valid = !s.file.empty();
  return s;
}

bool GameFolder::InsideRoot(const fs::path& p) const {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(p, ec);
  if (ec) return false;
  // Compares whole path components, so a sibling folder "GameOld" doesn't pass for "Game" as it
  // would in a plain prefix test.
  auto rootIt = canonicalRoot_.begin();
  auto it = c.begin();
  for (; rootIt != canonicalRoot_.end(); ++rootIt, ++it) {
    if (it == c.end() || *it != *rootIt) return false;
  }
  return true;
}

fs::path GameFolder::ResolveFolder(const Split& parts) const {
  fs::path dir = root_;
  for (const auto& f : parts.folders) {
    fs::path next;
    std::error_code ec;
    if (!FindEntry(dir, f, next) || !fs::is_directory(next, ec) || !InsideRoot(next))
      throw RuntimeError(err::PathNotFound, "folder not found: " + f);
    dir = next;
  }
  return dir;
}

fs::path GameFolder::ResolveExisting(std::string_view gamePath) const {
  Split parts = SplitPath(gamePath);
  if (!parts.valid) throw RuntimeError(err::FileNotFound, "not a file in the game folder: " + std::string(gamePath));
  fs::path dir = ResolveFolder(parts);
  fs::path file;
  std::error_code ec;
  if (!FindEntry(dir, parts.file, file) || !fs::is_regular_file(file, ec) || !InsideRoot(file))
    throw RuntimeError(err::FileNotFound, "file not found: " + std::string(gamePath));
  return file;
}

std::vector<uint8_t> GameFolder::ReadAll(std::string_view gamePath) const {
  fs::path file = ResolveExisting(gamePath);
  // Opened at the end so that tellg gives the size.
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) throw RuntimeError(err::FileNotFound, "cannot open: " + std::string(gamePath));
  std::vector<uint8_t> bytes(static_cast<size_t>(in.tellg()));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file that shrank while it was read keeps what was there.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

void GameFolder::ReplaceFile(std::string_view gamePath, std::string_view content) const {
  Split parts = SplitPath(gamePath);
  if (!parts.valid) throw RuntimeError(err::FileNotFound, "not a file in the game folder: " + std::string(gamePath));
  fs::path dir = ResolveFolder(parts);
  fs::path target;
  if (!FindEntry(dir, parts.file, target)) target = dir / parts.file;
  std::error_code ec;
  // Only a regular target or a new name goes on to the rename; a link or a folder raises 75.
  if (fs::is_symlink(fs::symlink_status(target, ec)) || fs::is_directory(target, ec))
    throw RuntimeError(75, "cannot replace: " + std::string(gamePath));
  // The new file lies in the target's own folder, so the rename need not cross file systems.
  fs::path temp = target;
  temp += ".new";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing brings write errors out here, while the old file is still untouched.
    out.flush();
    if (!out) {
      // Closed first because some systems can't delete an open file.
      out.close();
      fs::remove(temp, ec);
      throw RuntimeError(75, "cannot write: " + std::string(gamePath));
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    fs::remove(temp, ec);
    throw RuntimeError(75, "cannot replace: " + std::string(gamePath));
  }
}

void GameFolder::Remove(std::string_view gamePath) const {
  // Raises before the delete when the path names no regular file inside the folder.
  fs::path file = ResolveExisting(gamePath);
  std::error_code ec;
  fs::remove(file, ec);
}

}  // namespace vr
