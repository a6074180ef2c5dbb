// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Fixtures for the world map: tile and sprite sheets with distinct pixel
// patterns, maps, event and item files, a store filled without the picture
// loader, a reference picture of the map view, and a host that keeps the
// picture shown at every refresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/game.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "program/events.h"
#include "test_folder.h"
#include "world/map_file.h"

namespace vr::test {

using Frame = std::array<uint8_t, Machine::kFrameBytes>;

// --- sheet patterns ---------------------------------------------------------

// Tiles whose pattern has colour-0 pixels, for overlays: kSeeThroughTile has
// a transparent diagonal lattice, kClearTile is colour 0 all over. Every
// other tile is opaque.
inline constexpr int kSeeThroughTile = 130;
inline constexpr int kClearTile = 144;

// Pixel (x, y), 0..19, of tile 1..144 of the sheet "Tiles<tileset>".
uint8_t TilePixel(int tileset, int tile, int x, int y);
// Pixel (x, y) of sprite slot 0..15 of "Player1"; 0 (transparent) in a
// scattered pattern.
uint8_t SpritePixel(int slot, int x, int y);

// The sheet pictures as they stand in the frame, and as GPX files.
Frame TileSheet(int tileset);
Frame SpriteSheet();
std::vector<uint8_t> GpxOf(const Frame& frame);

// --- files -------------------------------------------------------------------

// Images\Player1.GPX and Images\Tiles<n>.GPX for each n given.
void WriteSheets(const TestFolder& folder, std::vector<int> tilesets = {1, 2});
// Palettes/Game.PAL with a recognisable non-black palette.
void WriteGamePalette(const TestFolder& folder);
std::array<int, 3> GamePaletteEntry(int index);

// A map on tileset `tileset` whose ground tiles differ from cell to cell
// (GroundPattern), no overlays, nothing blocking, start (10, 10), default
// tile 127, no warps and no events.
MapFileData PatternMap(int16_t tileset = 1);
int16_t GroundPattern(int x, int y);  // 1..99, never a see-through tile
// Sets one attribute character (tile 1..144) of a map's attribute line.
void SetFlag(MapFileData& map, int tile, char flag);
void WriteMap(const TestFolder& folder, const std::string& name, const MapFileData& map);
void WriteEvents(const TestFolder& folder, const std::string& name, const std::vector<EventRecord>& records);
EventRecord TextEvent(int x, int y, const std::string& text);
EventRecord ItemEvent(int x, int y, const std::string& prefix, const std::string& item);
void WriteItem(const TestFolder& folder, int16_t itemNo, const std::string& name, int16_t uses, int16_t unique);

// --- game state --------------------------------------------------------------

// Allocates the three store blocks as start-up does.
void AllocateStore(Game& g);
// Writes the sheets' slots straight into the store, as LoadSheets would cut
// them, without going through the frame or the picture loader.
void FillStore(Game& g, int tileset);
// Puts a map into the map state directly, as LoadMap would leave it.
void ApplyMap(Game& g, const MapFileData& map, const std::string& name = "Test");
void PlaceLead(Game& g, int x, int y, int facing = facing::Down, int walkFrame = 0);

// The frame DrawMapView(ox, oy) must produce for the state, built pixel by
// pixel from the sheet patterns. Tiles must lie in 1..144.
Frame ExpectedView(const Game& g, int tileset, int ox, int oy);
// Where two frames differ first, for failure messages ("" when equal).
std::string FirstDifference(const Frame& actual, const Frame& expected);

// --- a game that records frames ------------------------------------------------

// A headless host that keeps what the display shows at each refresh: the
// frame as it stands when the refresh begins. It only looks; time passes as
// in the plain headless host.
class FrameRecordingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void WaitUntil(Machine& m, int64_t t) override;
  void IdlePoll(Machine& m) override;
  bool recording = false;
  std::vector<Frame> frames;

 private:
  // The frame did not change while time went from `from` to Now().
  void KeepRefreshesSince(const Machine& m, int64_t from);
};

struct WorldGame {
  explicit WorldGame(std::string scriptText = {}, KitSettings kit = {});
  TestFolder folder;
  FrameRecordingHost host;
  Machine machine;
  Game game;

  PartyPosRecord& Lead() { return game.PartyPos(1); }
  Frame& Screen() { return machine.Frame(); }
};

}  // namespace vr::test
