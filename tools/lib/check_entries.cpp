// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The checker's look at the folder itself: entries that are not plain files
// and folders (links, FIFOs, devices, sockets), temporary files that an
// interrupted write left, and names that the game, ignoring letter case,
// cannot tell apart.
#include <algorithm>
#include <filesystem>
#include <map>
#include <system_error>

#include "check_context.h"
#include "machine/safe_file.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

// Walks the whole game folder once without following links, judges each entry by its own status
// and reports findings through the context. Names are gathered per folder on the way, and the
// letter-case comparison runs after the walk, when each group is complete. An error while
// advancing ends the walk, but the names collected up to then are still compared.
const char* SpecialKind(fs::file_type type) {
  switch (type) {
    case fs::file_type::fifo: return "a FIFO";
    case fs::file_type::character:
    case fs::file_type::block: return "a device";
    case fs::file_type::socket: return "a socket";
    default: return nullptr;
  }
}

// Works on the text of the paths alone, so both must be resolved beforehand. From /g, /g/a/b gives
// a/b and counts as inside; /h/x gives ../h/x and does not.
bool Inside(const fs::path& root, const fs::path& p) {
  fs::path rel = p.lexically_relative(root);
  return !rel.empty() && *rel.begin() != "..";
}

void CheckLink(CheckContext& ctx, const fs::path& root, const fs::path& entry, const std::string& shown) {
  std::error_code ec;
  const std::string target = fs::read_symlink(entry, ec).string();
  // A dangling link need not fail here, since a missing tail is kept as written; the exists test
  // below catches it. A loop of links shows up in ec.
  fs::path resolved = fs::weakly_canonical(entry, ec);
  const std::string link = "is a symbolic link to \"" + target + "\"";
  if (ec || !fs::exists(resolved, ec)) {
    ctx.Error(shown, "-", link + ", which leads nowhere; the game counts it as missing");
  } else if (!Inside(root, resolved)) {
    ctx.Error(shown, "-", link + ", which leads outside the game folder; the game counts it as missing");
  } else {
    ctx.Warning(shown, "-", link + " inside the game folder; the game reads it, but a copy is safer to ship");
  }
}

// Names of one folder that differ only in letter case, each group once.
void CheckCaseVariants(CheckContext& ctx, const std::string& shownFolder, std::vector<std::string> names) {
  // Directory order is unspecified; sorting keeps the message and the name it is filed under the
  // same on every run.
  std::sort(names.begin(), names.end());
  std::map<std::string, std::vector<std::string>> byUpper;
  for (const std::string& n : names) {
    std::string upper = n;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    byUpper[upper].push_back(n);
  }
  for (const auto& [upper, group] : byUpper) {
    if (group.size() < 2) continue;
    std::string list;
    // Three names come out as "MAP, Map and map", two as "Map and map".
    for (size_t i = 0; i < group.size(); ++i) list += (i ? (i + 1 == group.size() ? " and " : ", ") : "") + group[i];
    ctx.Warning(
        shownFolder + group.front(), "-",
        "the names " + list + " differ only in letter case; the game ignores case, so it reads only one of them");
  }
}

}  // namespace

void CheckFolderEntries(CheckContext& ctx) {
  std::error_code ec;
  // Resolved the same way as the link targets. Otherwise, with a game folder itself reached
  // through a link, inner links would seem to lead outside.
  const fs::path root = fs::weakly_canonical(fs::absolute(ctx.Folder().Root(), ec), ec);
  std::map<std::string, std::vector<std::string>> namesByFolder;
  fs::recursive_directory_iterator it(ctx.Folder().Root(), fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::path rel = it->path().lexically_relative(ctx.Folder().Root());
    const std::string shown = rel.generic_string();
    std::string folder = rel.parent_path().generic_string();
    // The top folder keeps the empty string, so folder plus name is a correct relative path at
    // every depth.
    if (!folder.empty()) folder += "/";
    namesByFolder[folder].push_back(rel.filename().string());
    std::error_code typeEc;
    // The status of the entry itself; following it would describe the target, and no link would
    // ever be noticed.
    const fs::file_status st = it->symlink_status(typeEc);
    if (auto target = TargetOfTemporaryName(rel.filename().string()); target && fs::is_regular_file(st))
      ctx.Warning(shown, "-",
                  "is left over from an interrupted write of " + folder + *target +
                      " (.tmp: a new file not yet in place; .old: the file it replaced); the game never "
                      "reads it: delete it, or let the next write of that file remove it");
    if (fs::is_symlink(st)) CheckLink(ctx, root, it->path(), shown);
    else if (const char* kind = SpecialKind(st.type()))
      ctx.Error(shown, "-", std::string("is ") + kind + ", not a file; the game counts it as missing");
  }
  for (const auto& [folder, names] : namesByFolder) CheckCaseVariants(ctx, folder, names);
}

}  // namespace vr::tool
