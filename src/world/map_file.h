// Map files "Maps/<name>.MAP" and the map state they fill.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace vr {

struct Game;
class FieldReader;

// A map file's fields as read, before they reach the map state; the tools
// read and write maps through it.
struct MapFileData {
  int16_t header1 = 0, header2 = 0;
  int16_t tileset = 1;
  int16_t encounters = 0;
  int16_t defaultTile = 1;
  int16_t startX = 1, startY = 1;
  int16_t animValue = 0;
  std::string eventFile = "NULL    ";          // 8 characters
  std::array<std::string, 75> columns;         // 180 characters each
  std::string attributes;                      // as read
  struct WarpFields {
    int16_t x1 = -1, y1 = -1, x2 = -1, y2 = -1, destX = -1, destY = -1;
    std::string destMap = std::string(8, ' ');
  };
  std::array<WarpFields, 15> warps;

  int16_t Ground(int x, int y) const;   // x 1..75, y 1..60
  int16_t Overlay(int x, int y) const;
  void SetCell(int x, int y, int16_t ground, int16_t overlay);
  int16_t Flag(int tile) const;         // tile 1..144, from the attribute line
};

std::string MapPath(const std::string& name);

// Reads the fields in file order. loadTileset, when set, is called right
// after the tileset number has been read, with the rest still unread.
MapFileData ReadMapFields(FieldReader& reader);
// The map file's text: every field on its own line, CR LF.
std::string EncodeMap(const MapFileData& map);

void ResetMapState(Game& g);
void LoadMap(Game& g, const std::string& name, int16_t placeLead, int16_t loadTileset);

}  // namespace vr
