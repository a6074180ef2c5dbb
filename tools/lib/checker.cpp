// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The check command: every part of the game folder in the order the game
// meets it, then one summary line.
#include "checker.h"

#include <algorithm>
#include <set>

#include "check_context.h"
#include "commands.h"
#include "machine/terminal_text.h"
#include "tool_error.h"

namespace vr::tool {

std::vector<Finding> CheckGameFolder(const std::filesystem::path& dir) {
  RequireGameFolder(dir.string());
  CheckContext ctx(dir);
  CheckFolderEntries(ctx);
  CheckSettings(ctx);
  CheckFont(ctx);
  CheckPalettes(ctx);
  CheckPicture(ctx, "Title", "the game shows it at start-up", true);
  CheckPicture(ctx, "Menu", "the title menu shows it", true);
  CheckPicture(ctx, "Status", "the status menu shows it", true);
  CheckPicture(ctx, "Player1", "the party's sprites are cut from it", true);
  WorldUse use = CheckMaps(ctx);
  // Every new game starts with Tiles1, whatever Town1 names.
  std::set<int16_t> required{1};
  for (int16_t t : use.reachableTilesets) required.insert(t);
  for (int16_t t : required)
    CheckPicture(ctx, "Tiles" + std::to_string(t), "a map reachable from Town1 uses this tileset", true);
  std::set<int16_t> others(use.otherTilesets.begin(), use.otherTilesets.end());
  for (int16_t t : others)
    if (!required.count(t))
      CheckPicture(ctx, "Tiles" + std::to_string(t), "a map that no warp reaches uses this tileset", false);
  const EventsRead events = CheckEventFiles(ctx, use);
  CheckWalks(ctx, use, events);
  return ctx.TakeFindings();
}

std::string FormatFinding(const Finding& f) {
  // Files, quotes of texts and names come from the data: a downloaded mod
  // must not steer the terminal of whoever checks it.
  return EscapeForTerminal(f.file + ":" + f.position + ": " + (f.error ? "error: " : "warning: ") + f.message);
}

int CheckGameDir(const Console& c, const std::string& gameDir) {
  std::vector<Finding> findings = CheckGameFolder(gameDir);
  size_t errors = 0, warnings = 0;
  for (const Finding& f : findings) {
    c.out << FormatFinding(f) << "\n";
    (f.error ? errors : warnings)++;
  }
  auto count = [](size_t n, const char* what) { return std::to_string(n) + " " + what + (n == 1 ? "" : "s"); };
  const std::string shown = EscapeForTerminal(gameDir);
  if (findings.empty()) c.out << shown << ": no problems found\n";
  else c.out << shown << ": " << count(errors, "error") << ", " << count(warnings, "warning") << "\n";
  return errors > 0 ? 1 : 0;
}

}  // namespace vr::tool
