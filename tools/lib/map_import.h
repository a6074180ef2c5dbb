// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-map: Tiled maps into a game folder under one naming rule. A map's
// name is its .tmx file's name; its map file is Maps/<name>.MAP and its event
// file Events/<name>.EVT unless the map names another one (or NULL for none).
// No two maps may write one event file.
#pragma once

#include <string>
#include <vector>

namespace vr::tool {

// A map read from Tiled and encoded as the game's files, nothing written yet.
struct PreparedMap {
  std::string tmx;        // the source, for messages
  std::string name;       // the map's name
  std::string mapText;    // Maps/<name>.MAP
  std::string eventFile;  // without blanks; empty when the map has none (NULL)
  std::string eventText;
  int tileset = 1;                    // the map's tileset number
  std::string tilesetFile;            // the .tsx Tiled shows it with, or "" for one inside the map
  std::vector<std::string> warnings;  // what the reader took but the map may not mean
};

PreparedMap PrepareMapImport(const std::string& tmx);

}  // namespace vr::tool
