// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the parts of the checker share: the folder, the findings, and reading
// a file with the game's loader so that every failure becomes a finding.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/field_reader.h"
#include "checker.h"
#include "game_files.h"
#include "machine/game_folder.h"
#include "program/events.h"
#include "world/map_file.h"

namespace vr::tool {

class CheckContext {
 public:
  explicit CheckContext(const std::filesystem::path& dir) : folder_(dir) {}
  const GameFolder& Folder() const { return folder_; }

  void Error(const std::string& gamePath, const std::string& position, const std::string& message) {
    findings_.push_back({ShownPath(gamePath), position, true, message});
  }
  void Warning(const std::string& gamePath, const std::string& position, const std::string& message) {
    findings_.push_back({ShownPath(gamePath), position, false, message});
  }
  std::vector<Finding> TakeFindings() { return std::move(findings_); }

  bool Exists(const std::string& gamePath) const;

  // The file's bytes; a missing file is reported (as an error, or not at
  // all when why is empty) with why the game needs it.
  std::optional<std::vector<uint8_t>> Bytes(const std::string& gamePath, const std::string& why);

  // read(reader, bytes) over the file; a run-time error of the loader is
  // reported with the place where the reader stopped, and gives nullopt.
  template <typename Read>
  auto Fields(const std::string& gamePath, const std::string& why, Read&& read)
      -> std::optional<decltype(read(std::declval<FieldReader&>(), std::declval<const std::vector<uint8_t>&>()))> {
    std::optional<std::vector<uint8_t>> bytes = Bytes(gamePath, why);
    if (!bytes) return std::nullopt;
    if (int line = FirstLineEndingInLfAlone(*bytes)) {
      Error(gamePath, "line " + std::to_string(line), kLineEndFault);
      return std::nullopt;
    }
    FieldReader reader(*bytes);
    try {
      return read(reader, *bytes);
    } catch (const RuntimeError& e) {
      Error(gamePath, FieldPosition(*bytes, reader), DescribeRuntimeError(e));
      return std::nullopt;
    }
  }

 private:
  GameFolder folder_;
  std::vector<Finding> findings_;
};

// The parts of the check, in the order they run.
// Links, FIFOs, devices and sockets in the folder, and case-variant names.
void CheckFolderEntries(CheckContext& ctx);
void CheckSettings(CheckContext& ctx);
void CheckFont(CheckContext& ctx);
void CheckPalettes(CheckContext& ctx);
// Images\<name>.GPX; a missing file is an error when required, else a warning.
void CheckPicture(CheckContext& ctx, const std::string& name, const std::string& why, bool required);

struct WorldUse {
  // Tileset numbers named by reachable maps, and by the others.
  std::vector<int16_t> reachableTilesets, otherTilesets;
  // Event-file names (trimmed) with the map that names each.
  std::vector<std::pair<std::string, std::string>> eventFiles;
  // Every map read whole, by its name as first named.
  std::vector<std::pair<std::string, MapFileData>> maps;
};
WorldUse CheckMaps(CheckContext& ctx);

struct PlacedRecord {
  EventRecord record;
  int line = 0;  // the line where the record's last field began
};
// The records read of each event file, by its name in capitals.
using EventsRead = std::map<std::string, std::vector<PlacedRecord>>;
EventsRead CheckEventFiles(CheckContext& ctx, const WorldUse& use);
// Warps and events that no walk from a map's entries reaches, and warps
// whose cells lie in a later warp of the map they lead to.
void CheckWalks(CheckContext& ctx, const WorldUse& use, const EventsRead& events);

// Dialogue texts that the box cannot show as written.
void CheckDialogueText(CheckContext& ctx, const std::string& gamePath, const std::string& position,
                       const std::string& what, const std::string& text);

}  // namespace vr::tool
