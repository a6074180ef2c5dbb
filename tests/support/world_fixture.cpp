// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "world_fixture.h"

#include <algorithm>
#include <iterator>
#include <sstream>

#include "machine/script.h"
#include "party/items.h"
#include "world/tile_store.h"

namespace vr::test {

namespace {

// Builds known test data for the world map and predicts the picture that should be drawn from it.
// Two formulas give the colour of a tile or sprite pixel, and the sheets, the store slots and the
// reference view all derive from them, so no stored images are needed. The store must be allocated
// before it is filled, and the map and the lead must be in place before a reference view is asked
// for. The recording host copies the frame as virtual time passes.
constexpr int kCell = 20;

size_t At(int x, int y) { return static_cast<size_t>(x + Machine::kWidth * y); }

uint8_t Byte(int v) { return static_cast<uint8_t>(v); }

// One 20 x 20 image in the kit's block format, in a 432-byte slot.
std::array<uint8_t, kSlotBytes> SlotOf(const Frame& sheet, int left, int top) {
  std::array<uint8_t, kSlotBytes> slot{};
  // Each side is stored as its length less one, 19, with bytes 1 and 3 left zero. The pixels fill
  // bytes 4 to 403 row by row, and the rest of the slot stays zero.
  slot[0] = kCell - 1;
  slot[2] = kCell - 1;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) slot[static_cast<size_t>(4 + x + kCell * y)] = sheet[At(left + x, top + y)];
  return slot;
}

}  // namespace

// An ordinary tile gets 1..250, so 0 means transparent only. Tile 1 of tileset 1 has 1 + (37 + 11)
// % 250 = 49 at (0, 0).
uint8_t TilePixel(int tileset, int tile, int x, int y) {
  if (tile == kClearTile) return 0;
  if (tile == kSeeThroughTile && (x + y) % 3 == 0) return 0;
  return Byte(1 + (tileset * 37 + tile * 11 + x * 3 + y * 7) % 250);
}

// Holes fall where x * y + slot leaves 3 when divided by 7, as at (1, 3) of slot 0; slot 3 has its
// whole first row and column transparent.
uint8_t SpritePixel(int slot, int x, int y) {
  if ((x * y + slot) % 7 == 3) return 0;
  return Byte(1 + (slot * 23 + x * 5 + y * 2 + 100) % 250);
}

// Tiles run down the columns, nine to a column: tile 10 stands at (20, 0) and tile 144 at (300,
// 160). The rows from 180 on keep 255, a colour no tile pixel has.
Frame TileSheet(int tileset) {
  Frame f;
  f.fill(255);
  for (int t = 1; t <= 144; ++t) {
    int left = kCell * ((t - 1) / 9), top = kCell * ((t - 1) % 9);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) f[At(left + x, top + y)] = TilePixel(tileset, t, x, y);
  }
  return f;
}

// Slots run down two columns of eight, so slot 9 stands at (20, 20); the rest keeps 254, which no
// sprite pixel has.
Frame SpriteSheet() {
  Frame f;
  f.fill(254);
  for (int s = 0; s < 16; ++s) {
    int left = kCell * (s / 8), top = kCell * (s % 8);
    for (int y = 0; y < kCell; ++y)
      for (int x = 0; x < kCell; ++x) f[At(left + x, top + y)] = SpritePixel(s, x, y);
  }
  return f;
}

std::vector<uint8_t> GpxOf(const Frame& frame) {
  // Kind, segment 0xA000, offset 0, length 64,000, all little-endian.
  std::vector<uint8_t> file(7 + frame.size());
  const uint8_t header[7] = {0xFD, 0x00, 0xA0, 0x00, 0x00, 0x00, 0xFA};
  std::copy(std::begin(header), std::end(header), file.begin());
  std::copy(frame.begin(), frame.end(), file.begin() + 7);
  return file;
}

void WriteSheets(const TestFolder& folder, std::vector<int> tilesets) {
  folder.Write("Images/Player1.GPX", GpxOf(SpriteSheet()));
  for (int n : tilesets) folder.Write("Images/Tiles" + std::to_string(n) + ".GPX", GpxOf(TileSheet(n)));
}

// Components stay within the 0..63 of a VGA DAC. Entry 200 is {8, 50, 55}; the first and third
// always add up to 63, so no entry is black.
std::array<int, 3> GamePaletteEntry(int index) { return {index % 64, (index / 4) % 64, 63 - index % 64}; }

void WriteGamePalette(const TestFolder& folder) {
  std::ostringstream s;
  for (int i = 0; i < 256; ++i) {
    auto e = GamePaletteEntry(i);
    s << e[0] << ',' << e[1] << ',' << e[2] << "\r\n";
  }
  folder.Write("Palettes/Game.PAL", s.str());
}

// Neighbours differ by 7 across and 3 down, modulo 99, so a view that is off by one cell shows up.
// Cell (10, 10) gets 1 + 100 % 99 = 2.
int16_t GroundPattern(int x, int y) { return static_cast<int16_t>(1 + (x * 7 + y * 3) % 99); }

MapFileData PatternMap(int16_t tileset) {
  MapFileData map;
  map.tileset = tileset;
  map.defaultTile = 127;
  map.startX = 10;
  map.startY = 10;
  map.attributes = std::string(144, '0');
  for (int x = 1; x <= 75; ++x)
    for (int y = 1; y <= 60; ++y) map.SetCell(x, y, GroundPattern(x, y), 0);
  return map;
}

// Tiles count from 1, so tile must be at least 1. A line too short for the tile is first padded
// with '0'.
void SetFlag(MapFileData& map, int tile, char flag) {
  if (map.attributes.size() < static_cast<size_t>(tile)) map.attributes.resize(static_cast<size_t>(tile), '0');
  map.attributes[static_cast<size_t>(tile - 1)] = flag;
}

void WriteMap(const TestFolder& folder, const std::string& name, const MapFileData& map) {
  folder.Write("Maps/" + name + ".MAP", EncodeMap(map));
}

void WriteEvents(const TestFolder& folder, const std::string& name, const std::vector<EventRecord>& records) {
  folder.Write("Events/" + name + ".EVT", EncodeEvents(records));
}

EventRecord TextEvent(int x, int y, const std::string& text) {
  EventRecord r;
  r.column = std::to_string(x);
  r.row = static_cast<int16_t>(y);
  r.text = text;
  r.item = kTextEvent;
  return r;
}

// Replaces the kTextEvent marker that TextEvent put into item; the text then serves as the prefix.
EventRecord ItemEvent(int x, int y, const std::string& prefix, const std::string& item) {
  EventRecord r = TextEvent(x, y, prefix);
  r.item = item;
  return r;
}

void WriteItem(const TestFolder& folder, int16_t itemNo, const std::string& name, int16_t uses, int16_t unique) {
  folder.Write(ItemPath(itemNo), EncodeItem({name, uses, unique}));
}

// Must run before FillStore, which writes through handles 1 and 2.
void AllocateStore(Game& g) {
  SetUpXMSHand(g, 1, 166);
  SetUpXMSHand(g, 2, 60);
  SetUpXMSHand(g, 3, 166);
}

void FillStore(Game& g, int tileset) {
  Frame tiles = TileSheet(tileset);
  for (int t = 1; t <= 144; ++t) {
    // The cut positions repeat the layout in TileSheet, so the two must change together. Tile t
    // goes to byte 432 * (t - 1): tile 3 starts at 864.
    auto slot = SlotOf(tiles, kCell * ((t - 1) / 9), kCell * ((t - 1) % 9));
    g.kit.XmsPut(slot.data(), g.XmsHandles(1), kSlotBytes * (t - 1), kSlotBytes);
  }
  Frame sprites = SpriteSheet();
  for (int s = 0; s < 16; ++s) {
    auto slot = SlotOf(sprites, kCell * (s / 8), kCell * (s % 8));
    g.kit.XmsPut(slot.data(), g.XmsHandles(2), kSlotBytes * s, kSlotBytes);
  }
}

void ApplyMap(Game& g, const MapFileData& map, const std::string& name) { ApplyMapFile(g, name, map, 0); }

void PlaceLead(Game& g, int x, int y, int facing, int walkFrame) {
  auto& lead = g.PartyPos(1);
  lead.X = static_cast<int16_t>(x);
  lead.Y = static_cast<int16_t>(y);
  lead.Facing = static_cast<int16_t>(facing);
  lead.WalkFrame = static_cast<int16_t>(walkFrame);
}

Frame ExpectedView(const Game& g, int tileset, int ox, int oy) {
  const auto& lead = g.PartyPos(1);
  Frame f{};
  for (int sy = 0; sy < Machine::kHeight; ++sy) {
    // Screen row sy lies in window row r at row ly of its cell.
    int wy = sy - oy + kCell;
    int r = wy / kCell, ly = wy % kCell;
    int my = lead.Y - 5 + r;
    for (int sx = 0; sx < Machine::kWidth; ++sx) {
      int wx = sx - ox + kCell;
      int c = wx / kCell, lx = wx % kCell;
      // With ox = 0, screen column 140 gives wx = 160 and c = 8, which is the lead's own column.
      int mx = lead.X - 8 + c;
      bool inMap = mx >= 1 && mx <= 75 && my >= 1 && my <= 60;
      // Cells outside the 75 x 60 map show the default tile and have no overlay.
      uint8_t p = TilePixel(tileset, inMap ? g.MapGrid(mx, my, 1) : g.DefaultTileId, lx, ly);
      // Overlay 0 means none, and colour 0 in an overlay lets the ground show through.
      if (inMap && g.MapGrid(mx, my, 2) != 0) {
        uint8_t o = TilePixel(tileset, g.MapGrid(mx, my, 2), lx, ly);
        if (o != 0) p = o;
      }
      f[At(sx, sy)] = p;
    }
  }
  static constexpr int kTopSlot[4] = {2, 0, 6, 4};
  if (lead.Facing >= 1 && lead.Facing <= 4) {
    // The figure is two slots tall, top and top + 1: facing 3 with walk frame 0 uses slots 6 and
    // 7.
    int top = lead.WalkFrame + kTopSlot[lead.Facing - 1];
    for (int y = 0; y < 2 * kCell; ++y)
      for (int x = 0; x < kCell; ++x) {
        uint8_t s = SpritePixel(top + y / kCell, x, y % kCell);
        // The figure stays at (140, 60) whatever ox and oy are. With both 0, its lower half covers
        // the lead's cell and its upper half the cell above.
        if (s != 0) f[At(140 + x, 60 + y)] = s;
      }
  }
  return f;
}

std::string FirstDifference(const Frame& actual, const Frame& expected) {
  for (size_t i = 0; i < actual.size(); ++i)
    if (actual[i] != expected[i]) {
      std::ostringstream s;
      // The casts make the stream print numbers; a uint8_t would come out as a character.
      s << "pixel (" << i % 320 << ", " << i / 320 << ") is " << int(actual[i]) << ", expected " << int(expected[i]);
      return s.str();
    }
  return {};
}

void FrameRecordingHost::WaitUntil(Machine& m, int64_t t) {
  // The time is read first because the base call moves the clock on.
  const int64_t from = Now();
  HeadlessHost::WaitUntil(m, t);
  KeepRefreshesSince(m, from);
}

void FrameRecordingHost::IdlePoll(Machine& m) {
  const int64_t from = Now();
  HeadlessHost::IdlePoll(m);
  KeepRefreshesSince(m, from);
}

void FrameRecordingHost::KeepRefreshesSince(const Machine& m, int64_t from) {
  if (!recording) return;
  // Starts one past the refresh index of from, so a refresh already kept by the wait before is not
  // kept twice, and includes one that begins exactly at Now(). A wait across several refreshes
  // stores the same picture once for each.
  for (int64_t n = pacing::RefreshIndex(from) + 1; pacing::RefreshStart(n) <= Now(); ++n) frames.push_back(m.Frame());
}

// Members are built in the order they are declared: the machine needs the folder and the host, and
// the game needs the machine.
WorldGame::WorldGame(std::string scriptText, KitSettings kit)
    : host(ScriptPlayer(ParseScript(scriptText))), machine(host, GameFolder(folder.Path())), game(machine, kit) {
  machine.SetEnvironment({"PATH=/usr/bin"});
}

}  // namespace vr::test
