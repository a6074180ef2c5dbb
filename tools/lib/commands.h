// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The commands of veltorune-tool. Each reads its inputs completely, checks
// them, and writes its outputs only when everything has succeeded; a bad
// input is a ToolError that names the file and the place.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vr::tool {

// Where a command reports: normal output, and warnings (which do not stop
// it); and whether it may replace output files that hold something else.
struct Console {
  std::ostream& out;
  std::ostream& err;
  bool force = false;
};

// Into gameDir/Images/<the PNG's name>.GPX, its colours matched to the
// palette the game shows the picture with, or to palette when not empty.
void ImportPicture(const Console& c, const std::string& png, const std::string& gameDir, const std::string& palette);
void ExportPicture(const Console& c, const std::string& gpx, const std::string& pal, const std::string& png);
void ImportPalette(const Console& c, const std::string& gpl, const std::string& pal);
void ExportPalette(const Console& c, const std::string& pal, const std::string& gpl);
// All the maps with their event files, or nothing; then the checker's
// findings for them. Returns the exit code: 1 when the findings include
// errors. gameDir must hold one of the game's folders unless newFolder.
int ImportMaps(const Console& c, const std::vector<std::string>& tmx, const std::string& gameDir, bool newFolder);
void ExportMap(const Console& c, const std::string& gameDir, const std::string& name, const std::string& tmx);
void ImportFont(const Console& c, const std::string& png, const std::string& fnt);
void ExportFont(const Console& c, const std::string& fnt, const std::string& png);
// Returns the exit code: 0 when no errors were found (warnings allowed).
int CheckGameDir(const Console& c, const std::string& gameDir);

// translate: the texts of gameDir as a gettext template; a translation
// brought up to date with a newer template (rewritten in place); a
// translated copy of gameDir in outDir, or nothing when a translation does
// not fit.
void TranslateExtract(const Console& c, const std::string& gameDir, const std::string& pot);
void TranslateUpdate(const Console& c, const std::string& po, const std::string& pot);
void TranslateApply(const Console& c, const std::string& gameDir, const std::string& po, const std::string& outDir);

// web: gameDir as a static site in outDir (the page, its workers, its
// offline copy and its manifest, named after the game), from the page
// folder of a browser build; a folder that check fails is refused.
struct WebSiteOptions {
  std::string page;       // the browser build's page folder
  std::string title;      // the game's name; the folder's name when empty
  std::string shortName;  // under an icon; the title when empty
};
void WriteWebSite(const Console& c, const std::string& gameDir, const std::string& outDir, const WebSiteOptions& o);

}  // namespace vr::tool
