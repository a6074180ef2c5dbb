// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "map_import.h"

#include <filesystem>
#include <map>
#include <set>

#include "base/game.h"
#include "checker.h"
#include "commands.h"
#include "game_files.h"
#include "host_files.h"
#include "machine/terminal_text.h"
#include "program/events.h"
#include "replace_guard.h"
#include "tool_error.h"
#include "world/map_file.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

std::string Key(const std::string& name) { return UpperCase(name); }

struct Claim {
  std::string map, eventFile;  // a map file's name and the event file it names
};

// The event files that the maps already in the folder name; a map file that
// cannot be read claims none (check reports it).
std::vector<Claim> ClaimsInFolder(const fs::path& gameDir) {
  std::vector<Claim> claims;
  std::error_code ec;
  for (fs::directory_iterator it(FindIgnoringCase(gameDir, "Maps"), ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path& p = it->path();
    if (!SameIgnoringCase(p.extension().string(), ".MAP")) continue;
    try {
      std::vector<uint8_t> bytes = ReadHostFile(p);
      FieldReader reader(bytes);
      std::string events = Trim(ReadMapFields(reader).eventFile);
      if (UpperCase(events) != "NULL") claims.push_back({p.stem().string(), events});
    } catch (const std::exception&) {
    }
  }
  return claims;
}

// Refuses an event file that another map names. The maps being imported
// give up what their map files named before.
void RefuseSharedEventFiles(const fs::path& gameDir, const std::vector<PreparedMap>& maps) {
  std::map<std::string, const PreparedMap*> importing;
  for (const PreparedMap& m : maps) {
    auto [it, fresh] = importing.try_emplace(Key(m.name), &m);
    if (!fresh) throw ToolError(m.tmx + ": map " + m.name + " is also imported from " + it->second->tmx);
  }
  std::map<std::string, std::string> owner;  // event file, case folded -> map
  for (const Claim& claim : ClaimsInFolder(gameDir))
    if (!importing.count(Key(claim.map))) owner.try_emplace(Key(claim.eventFile), claim.map);
  for (const PreparedMap& m : maps) {
    if (m.eventFile.empty()) continue;
    auto [it, fresh] = owner.try_emplace(Key(m.eventFile), m.name);
    if (fresh) continue;
    throw ToolError(m.tmx + ": the event file Events/" + m.eventFile + ".EVT belongs to map " + it->second +
                    ", whose events map " + m.name +
                    " would overwrite; leave out the property eventFile to use Events/" + m.name +
                    ".EVT, or name an event file of its own");
  }
}

// Tiled shows the map with one tileset file and the game with the sheet its
// number names: say so when they are not the same one.
void WarnOfAnotherTileset(const Console& c, const PreparedMap& m) {
  if (m.tilesetFile.empty()) return;
  const std::string expected = "Tiles" + std::to_string(m.tileset);
  const std::string shown = fs::path(m.tilesetFile).stem().string();
  if (SameIgnoringCase(shown, expected)) return;
  c.err << EscapeForTerminal(m.tmx + ": warning: the map's property tileset is " + std::to_string(m.tileset) +
                             ", so the game draws it with Images/" + expected + ".GPX, but Tiled shows it with " +
                             fs::path(m.tilesetFile).filename().string())
        << "\n";
}

// A folder that holds none of the game's folders is more likely a slip of
// the command line than a game folder; --new says it is meant.
void RequireGameFolderLayout(const std::string& gameDir) {
  static const char* const kGameFolders[] = {"Data", "Maps", "Events", "Images", "Palettes", "Fonts", "Items"};
  std::error_code ec;
  for (const char* name : kGameFolders)
    if (fs::is_directory(FindIgnoringCase(gameDir, name), ec)) return;
  throw ToolError(gameDir +
                  ": holds none of the game's folders (Data, Maps, Events, Images, Palettes, Fonts, Items)"
                  "; give --new to import into it as a new game folder");
}

bool IsAbout(const Finding& f, const std::set<std::string>& files) { return files.count(Key(f.file)) != 0; }

}  // namespace

int ImportMaps(const Console& c, const std::vector<std::string>& tmx, const std::string& gameDir, bool newFolder) {
  RequireGameFolder(gameDir);
  std::vector<PreparedMap> maps;
  for (const std::string& t : tmx) maps.push_back(PrepareMapImport(t));
  if (!newFolder) RequireGameFolderLayout(gameDir);
  RefuseSharedEventFiles(gameDir, maps);
  for (const PreparedMap& m : maps) {
    for (const std::string& warning : m.warnings) c.err << EscapeForTerminal(warning) << "\n";
    WarnOfAnotherTileset(c, m);
  }

  const fs::path mapsDir = FindIgnoringCase(gameDir, "Maps"), eventsDir = FindIgnoringCase(gameDir, "Events");
  OutputSet out;
  std::set<std::string> written;  // game paths, for the findings
  std::vector<fs::path> folders{mapsDir};
  for (const PreparedMap& m : maps) {
    out.ReadFrom(m.tmx);
    if (!m.tilesetFile.empty()) out.ReadFrom(m.tilesetFile);
    AddOutput(c, out, FindIgnoringCase(mapsDir, m.name + ".MAP"), m.mapText);
    written.insert(Key(ShownPath(MapPath(m.name))));
    if (m.eventFile.empty()) continue;
    if (folders.size() == 1) folders.push_back(eventsDir);
    AddOutput(c, out, FindIgnoringCase(eventsDir, m.eventFile + ".EVT"), m.eventText);
    written.insert(Key(ShownPath(EventPath(m.eventFile))));
  }
  for (const fs::path& dir : folders) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec) && !fs::create_directory(dir, ec))
      throw ToolError(dir.string() + ": cannot create the folder: " + ec.message());
  }
  out.Commit();

  // What check would say about these maps, now that they are in the folder.
  size_t errors = 0;
  for (const Finding& f : CheckGameFolder(gameDir)) {
    if (!IsAbout(f, written)) continue;
    c.err << FormatFinding(f) << "\n";
    errors += f.error;
  }
  if (errors == 0) return 0;
  c.err << "veltorune-tool: the maps are written, but check finds " << errors << (errors == 1 ? " error" : " errors")
        << " in them\n";
  return 1;
}

}  // namespace vr::tool
