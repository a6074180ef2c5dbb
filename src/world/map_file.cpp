// Placeholder until this module is written.
#include "world/map_file.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

int16_t MapFileData::Ground(int, int) const { NotBuilt("Ground"); }
int16_t MapFileData::Overlay(int, int) const { NotBuilt("Overlay"); }
void MapFileData::SetCell(int, int, int16_t, int16_t) { NotBuilt("SetCell"); }
int16_t MapFileData::Flag(int) const { NotBuilt("Flag"); }
std::string MapPath(const std::string&) { NotBuilt("MapPath"); }
MapFileData ReadMapFields(FieldReader&) { NotBuilt("ReadMapFields"); }
std::string EncodeMap(const MapFileData&) { NotBuilt("EncodeMap"); }
void ResetMapState(Game&) { NotBuilt("ResetMapState"); }
void LoadMap(Game&, const std::string&, int16_t, int16_t) { NotBuilt("LoadMap"); }

}  // namespace vr
