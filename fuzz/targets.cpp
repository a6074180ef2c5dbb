// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "targets.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <vector>

#include <unistd.h>

#include "base/field_reader.h"
#include "base/game.h"
#include "base/keyboard.h"
#include "base/prefs.h"
#include "commands.h"
#include "hosts/headless/headless_host.h"
#include "machine/errors.h"
#include "machine/keys.h"
#include "machine/machine.h"
#include "machine/png_image.h"
#include "machine/script.h"
#include "machine/state_file.h"
#include "party/debug_menu.h"
#include "party/items.h"
#include "party/party.h"
#include "program/events.h"
#include "program/save_state.h"
#include "program/timers.h"
#include "state_spots.h"
#include "text/font.h"
#include "tiled_map.h"
#include "tool_error.h"
#include "video/palette.h"
#include "video/picture.h"
#include "world/map_file.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world/tile_store.h"

namespace vr::fuzz {

namespace fs = std::filesystem;

namespace {

// --- checks ------------------------------------------------------------------

[[noreturn]] void Fail(const std::string& what) { throw Finding(what); }

void Require(bool ok, const std::string& what) {
  if (!ok) Fail(what);
}

// A run-time error is an expected outcome only with one of the numbers the
// operation can raise for bad data.
void ExpectCode(const RuntimeError& e, std::initializer_list<int16_t> allowed, const char* where) {
  if (std::find(allowed.begin(), allowed.end(), e.code()) == allowed.end())
    Fail(std::string(where) + " raised an unexpected " + e.what());
}

std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return {data, data + size}; }

// A small deterministic number from the input, for choices that should
// vary with it without taking bytes away from the file's content.
uint32_t Mix(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h ^ static_cast<uint32_t>(size);
}

// --- a scratch game folder, one per process -------------------------------------

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "veltorune-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    WriteFixedFiles();
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const fs::path& Root() const { return root_; }

  void Write(const std::string& relative, const uint8_t* data, size_t size) const {
    fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();
  }
  void Write(const std::string& relative, const std::string& text) const {
    Write(relative, reinterpret_cast<const uint8_t*>(text.data()), text.size());
  }

 private:
  void WriteFixedFiles() const {
    // The palette every redraw of the map sets, and items that the event
    // target's item events can name (0 and 60 reach the out-of-range box).
    PaletteTable game{};
    for (int i = 0; i < 256; ++i)
      game[static_cast<size_t>(i)] = {static_cast<int16_t>(i % 64), static_cast<int16_t>((i / 4) % 64),
                                      static_cast<int16_t>(63 - i % 64)};
    Write("Palettes/Game.PAL", EncodePalette(game));
    for (int n : {0, 1, 2, 3, 60}) {
      ItemRecord item{"Thing " + std::to_string(n), static_cast<int16_t>(n), static_cast<int16_t>(n % 2 ? -1 : 0)};
      Write("Items/Item" + std::to_string(n) + ".ITM", EncodeItem(item));
    }
    // Tilesets beside the fuzzed Tiled maps, as the demo's maps reference them.
    tool::Collisions collisions{};
    for (size_t i = 0; i < collisions.size(); ++i) collisions[i] = static_cast<int>(i % 3 == 0);
    for (int n : {1, 2}) {
      std::string image = "../images/Tiles" + std::to_string(n) + ".png";
      Write("tmx/Tiles" + std::to_string(n) + ".tsx", tool::WriteTsx(n, image, collisions));
    }
    fs::create_directories(root_ / "out" / "Maps");
    fs::create_directories(root_ / "out" / "Events");
  }

  fs::path root_;
};

const Scratch& Folder() {
  static Scratch scratch;
  return scratch;
}

// --- a headless game over the scratch folder -----------------------------------

// Keys every few milliseconds for a while: every key wait of a dialogue box
// ends, and once the script is over the idle limit ends the run.
const std::vector<ScriptLine>& KeyScript() {
  static const std::vector<ScriptLine> lines = [] {
    std::string text;
    for (int i = 0; i < 150; ++i) text += "+4 key Enter\n";
    return ParseScript(text);
  }();
  return lines;
}

struct Session {
  Session() : host(ScriptPlayer(KeyScript())), machine(host, GameFolder(Folder().Root())), game(machine) {
    // Long enough for a fade or two after the last key, short enough that an
    // input asking for endless key waits ends quickly.
    host.SetIdleLimit(2 * 1000 * 1000);
    machine.SetEnvironment({});
    game.prefs.PixelSkip = 10;
    game.NextItemSlot = 1;
    game.PartyPos(1).Facing = facing::Down;
  }
  HeadlessHost host;
  Machine machine;
  Game game;
};

constexpr int kCell = 20;

uint8_t TilePixel(int tile, int x, int y) {
  if (tile % 7 == 0 && (x + y) % 3 == 0) return 0;  // see-through for overlays
  return static_cast<uint8_t>(1 + (tile * 11 + x * 3 + y * 7) % 250);
}

uint8_t SpritePixel(int slot, int x, int y) {
  if ((x * y + slot) % 7 == 3) return 0;
  return static_cast<uint8_t>(1 + (slot * 23 + x * 5 + y * 2 + 100) % 250);
}

using Slot = std::array<uint8_t, kSlotBytes>;

// One 20 x 20 block in the kit's format, in a 432-byte slot.
template <typename Pixel>
Slot SlotOf(Pixel pixel) {
  Slot slot{};
  slot[0] = kCell - 1;
  slot[2] = kCell - 1;
  for (int y = 0; y < kCell; ++y)
    for (int x = 0; x < kCell; ++x) slot[static_cast<size_t>(4 + x + kCell * y)] = pixel(x, y);
  return slot;
}

// The tiles and then the sprites of a patterned sheet, made once.
const std::vector<Slot>& SheetSlots() {
  static const std::vector<Slot> slots = [] {
    std::vector<Slot> out;
    for (int t = 1; t <= 144; ++t) out.push_back(SlotOf([t](int x, int y) { return TilePixel(t, x, y); }));
    for (int s = 0; s < 16; ++s) out.push_back(SlotOf([s](int x, int y) { return SpritePixel(s, x, y); }));
    return out;
  }();
  return slots;
}

// The store as start-up allocates it, with the sheet's tiles and sprites put
// straight into their slots.
void FillStore(Game& g) {
  SetUpXMSHand(g, 1, 166);
  SetUpXMSHand(g, 2, 60);
  SetUpXMSHand(g, 3, 166);
  const std::vector<Slot>& slots = SheetSlots();
  for (int t = 0; t < 144; ++t)
    g.kit.XmsPut(slots[static_cast<size_t>(t)].data(), g.XmsHandles(1), kSlotBytes * t, kSlotBytes);
  for (int s = 0; s < 16; ++s)
    g.kit.XmsPut(slots[static_cast<size_t>(144 + s)].data(), g.XmsHandles(2), kSlotBytes * s, kSlotBytes);
}

void FillFont(Game& g) {
  static const FontGlyphTable glyphs = [] {
    FontGlyphTable t;
    for (int ch = 30; ch <= 255; ++ch)
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r) t(ch, c, r) = static_cast<int16_t>((ch + c * r) % 3 == 0 ? 1 : 2);
    return t;
  }();
  g.FontGlyphs = glyphs;
}

// A loaded map as LoadMap leaves it: patterned ground, a few overlays,
// nothing blocking, no warps, the events in Events\Fuzz.EVT.
void FillMapState(Game& g) {
  static const MapFileData map = [] {
    MapFileData m;
    m.tileset = 1;
    m.encounters = -1;
    m.defaultTile = 127;
    m.startX = 10;
    m.startY = 10;
    m.eventFile = PadRight("Fuzz", 8);
    m.attributes = std::string(kTileCount, '0');
    for (int x = 1; x <= kMapCols; ++x)
      for (int y = 1; y <= kMapRows; ++y)
        m.SetCell(x, y, static_cast<int16_t>(1 + (x * 7 + y * 3) % 99),
                  static_cast<int16_t>((x + y) % 11 == 0 ? 140 : 0));
    return m;
  }();
  ApplyMapFile(g, "Fuzz", map, -1);
}

// The game's own run ends on the error screen for these; a target that
// drives the game treats them as the end of the input's run.
template <typename Body>
void RunGame(Body&& body, std::initializer_list<int16_t> allowed, const char* where) {
  try {
    body();
  } catch (const RuntimeError& e) {
    ExpectCode(e, allowed, where);
  } catch (const ProgramEnd&) {
    // The idle limit: the input asked for more key waits than the script has keys.
  }
}

// --- field reader ------------------------------------------------------------

// The first byte gives the number of operation bytes that follow (1..16);
// the rest is the file. The operations are applied in a cycle until the
// reader runs out of data.
void FieldReaderBody(const uint8_t* data, size_t size) {
  if (size < 2) return;
  size_t opCount = std::min<size_t>(1 + data[0] % 16, size - 1);
  const uint8_t* ops = data + 1;
  FieldReader reader(Bytes(data + 1 + opCount, size - 1 - opCount));
  size_t lastOffset = 0;
  for (int step = 0; step < 4096; ++step) {
    uint8_t op = ops[static_cast<size_t>(step) % opCount];
    bool atEnd = reader.AtEnd();
    try {
      switch (op % 4) {
        case 0: reader.ReadInt(); break;
        case 1: reader.ReadStr(); break;
        case 2: {
          int width = op / 4 * 3;  // 0..189, with the font's 81 and the map's 8 and 180
          Require(reader.ReadFixed(width).size() == static_cast<size_t>(width), "ReadFixed gave the wrong width");
          break;
        }
        default: continue;  // AtEnd only
      }
    } catch (const RuntimeError& e) {
      ExpectCode(e, {err::Overflow, err::InputPastEnd}, "a field read");
      if (e.code() == err::InputPastEnd) return;
      continue;
    }
    Require(!atEnd, "a read succeeded although AtEnd said the data had ended");
    Require(reader.FieldOffset() >= lastOffset, "a field began before the previous one");
    lastOffset = reader.FieldOffset();
  }
}

// --- settings, palette, picture ------------------------------------------------

void PrefsBody(const uint8_t* data, size_t size) {
  FieldReader reader(Bytes(data, size));
  Prefs p;
  try {
    p = DecodePrefs(reader);
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::BadArgument, err::Overflow, err::InputPastEnd}, "DecodePrefs");
    return;
  }
  std::string text = EncodePrefs(p);
  FieldReader back(std::vector<uint8_t>(text.begin(), text.end()));
  Require(DecodePrefs(back) == p, "the settings did not read back as written");
}

void PaletteBody(const uint8_t* data, size_t size) {
  FieldReader reader(Bytes(data, size));
  PaletteTable table;
  try {
    table = ReadPaletteFields(reader);
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::Overflow, err::InputPastEnd}, "ReadPaletteFields");
    return;
  }
  std::string text = EncodePalette(table);
  FieldReader back(std::vector<uint8_t>(text.begin(), text.end()));
  Require(ReadPaletteFields(back) == table, "the palette did not read back as written");

  Folder().Write("Palettes/Fuzz.PAL", data, size);
  Session s;
  FadeToPal(s.game, "Fuzz", 1);
  for (int i = 0; i < 256; ++i) {
    Rgb dac = s.machine.ReadDac(static_cast<uint8_t>(i));
    for (size_t c = 0; c < 3; ++c)
      Require(dac[c] == (table[static_cast<size_t>(i)][c] & 63), "the fade did not end on the palette's levels");
  }
}

void PictureBody(const uint8_t* data, size_t size) {
  std::vector<uint8_t> file = Bytes(data, size);
  GpxImage partial = ParseGpx(file, true);
  bool complete = true;
  try {
    GpxImage image = ParseGpx(file);
    Require(image.data == partial.data, "a complete picture parsed differently in partial mode");
    std::vector<uint8_t> again = EncodeGpx(image);
    Require(std::equal(again.begin(), again.end(), file.begin()), "the picture did not encode as it was read");
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::ShortPicture}, "ParseGpx");
    complete = false;
  }

  Folder().Write("Images/Fuzz.GPX", data, size);
  Session s;
  s.machine.Frame().fill(0xAA);
  try {
    LoadGpx(s.game, "Images\\Fuzz.GPX");
    Require(complete, "LoadGpx accepted a short picture");
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::ShortPicture}, "LoadGpx");
    Require(!complete, "LoadGpx refused a complete picture");
  }
  const auto& frame = s.machine.Frame();
  size_t shown = std::min(partial.data.size(), frame.size());
  Require(std::equal(partial.data.begin(), partial.data.begin() + static_cast<std::ptrdiff_t>(shown), frame.begin()),
          "the frame does not hold the picture's bytes");
  Require(
      std::all_of(frame.begin() + static_cast<std::ptrdiff_t>(shown), frame.end(), [](uint8_t b) { return b == 0xAA; }),
      "the picture wrote past its data");
}

// --- font --------------------------------------------------------------------

void FontBody(const uint8_t* data, size_t size) {
  Session s;
  FillFont(s.game);
  FieldReader reader(Bytes(data, size));
  try {
    ReadFontFields(reader, s.game.FontGlyphs);
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::InputPastEnd}, "ReadFontFields");
  }
  // The text is the input's last bytes; the positions include the frame's
  // edges and corners, where the renderer wraps and must stop at its ends.
  std::string text(reinterpret_cast<const char*>(data) + size - std::min<size_t>(size, 40), std::min<size_t>(size, 40));
  uint32_t h = Mix(data, size);
  struct Pos {
    int16_t x, y;
  };
  const Pos positions[] = {{0, 0},     {-5, -4},
                           {315, 195}, {300, 199},
                           {-9, 100},  {150, -8},
                           {310, 192}, {static_cast<int16_t>(h % 400 - 40), static_cast<int16_t>((h >> 9) % 260 - 30)}};
  for (const Pos& p : positions) {
    int16_t x = p.x;
    auto colour = static_cast<int16_t>((h >> 3) % 2 ? -1 : (h >> 4) % 256);
    auto height = static_cast<int16_t>(static_cast<int>((h >> 12) % 16) - 2);
    try {
      DrawText(s.game, text, x, p.y, colour, 9, height);
    } catch (const RuntimeError& e) {
      ExpectCode(e, {err::Overflow}, "DrawText");
    }
  }
}

// --- map ---------------------------------------------------------------------

// The sheets a warp's map load cuts into the store: a picture of the
// patterned tiles for tilesets 1 and 2, and one of the sprites.
void WriteSheetPictures() {
  static const bool written = [] {
    const std::vector<Slot>& slots = SheetSlots();
    auto picture = [&](size_t first, int columns, int rows) {
      GpxImage image;
      image.data.assign(Machine::kFrameBytes, 0);
      for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
          const Slot& slot = slots[first + static_cast<size_t>(c * rows + r)];
          for (int y = 0; y < kCell; ++y)
            for (int x = 0; x < kCell; ++x)
              image.data[static_cast<size_t>((kCell * c + x) + Machine::kWidth * (kCell * r + y))] =
                  slot[static_cast<size_t>(4 + x + kCell * y)];
        }
      return EncodeGpx(image);
    };
    std::vector<uint8_t> tiles = picture(0, 16, 9), sprites = picture(144, 2, 8);
    Folder().Write("Images/Tiles1.GPX", tiles.data(), tiles.size());
    Folder().Write("Images/Tiles2.GPX", tiles.data(), tiles.size());
    Folder().Write("Images/Player1.GPX", sprites.data(), sprites.size());
    return true;
  }();
  (void)written;
}

void MapBody(const uint8_t* data, size_t size) {
  FieldReader reader(Bytes(data, size));
  bool readable = true;
  try {
    MapFileData map = ReadMapFields(reader);
    std::string text;
    try {
      text = EncodeMap(map);
    } catch (const std::invalid_argument&) {
      // A map no file can spell back; the tools report it.
    }
    if (!text.empty()) {
      FieldReader back(std::vector<uint8_t>(text.begin(), text.end()));
      Require(ReadMapFields(back) == map, "the map did not read back as written");
    }
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::Overflow, err::InputPastEnd}, "ReadMapFields");
    readable = false;
  }

  // The input also stands in for the demo's maps, so that the warps of a
  // mutated demo map lead back into mutated data.
  WriteSheetPictures();
  for (const char* name : {"Fuzz", "Town1", "House1", "Field1"})
    Folder().Write(std::string("Maps/") + name + ".MAP", data, size);
  Session s;
  FillStore(s.game);
  FillFont(s.game);
  uint32_t h = Mix(data, size);
  // Few scroll frames a step: every frame redraws the whole view.
  const int16_t skips[] = {10, 20, 7, 4};
  s.game.prefs.PixelSkip = skips[h % 4];
  RunGame(
      [&] {
        try {
          LoadMap(s.game, "Fuzz", -1, 0);
          Require(readable, "LoadMap accepted a map that its fields do not read from");
        } catch (const RuntimeError&) {
          Require(!readable, "LoadMap refused a map whose fields read");
          throw;
        }
        DrawMapView(s.game, 0, 0);
        DebugMenu(s.game);
        for (int step = 0; step < 4; ++step) {
          MovePlayer(s.game, kArrowKeys[(h >> (2 * step + 2)) % 4].direction);
          CheckEvents(s.game, kAfterArrowKey);
        }
      },
      {err::Overflow, err::SubscriptOutOfRange, err::InputPastEnd, err::FileNotFound, err::PathNotFound,
       err::ShortPicture},
      "the map run");
}

// --- events ------------------------------------------------------------------

void EventBody(const uint8_t* data, size_t size) {
  FieldReader reader(Bytes(data, size));
  std::vector<EventRecord> records;
  try {
    records = ReadEventRecords(reader);
    std::string text;
    try {
      text = EncodeEvents(records);
    } catch (const std::invalid_argument&) {
    }
    if (!text.empty()) {
      FieldReader back(std::vector<uint8_t>(text.begin(), text.end()));
      std::vector<EventRecord> again = ReadEventRecords(back);
      Require(again == records, "the events did not read back as written");
    }
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::Overflow, err::InputPastEnd}, "ReadEventRecords");
  }

  Folder().Write("Events/Fuzz.EVT", data, size);
  Session s;
  FillStore(s.game);
  FillFont(s.game);
  FillMapState(s.game);
  // Stand on the first record's cell, so that its events run.
  if (!records.empty()) {
    int16_t x = 0;
    try {
      x = NumberFromText(records.front().column);
    } catch (const RuntimeError&) {
    }
    int16_t y = records.front().row;
    if (x >= 1 && x <= kMapCols && y >= 1 && y <= kMapRows) {
      s.game.PartyPos(1).X = x;
      s.game.PartyPos(1).Y = y;
    }
  }
  RunGame([&] { CheckEvents(s.game, kSpaceBarEvents); },
          {err::Overflow, err::InputPastEnd, err::FileNotFound, err::PathNotFound}, "CheckEvents(-1)");
}

// --- items -------------------------------------------------------------------

void ItemBody(const uint8_t* data, size_t size) {
  FieldReader reader(Bytes(data, size));
  bool readable = true;
  try {
    ItemRecord item = ReadItemFields(reader);
    std::string text;
    try {
      text = EncodeItem(item);
    } catch (const std::invalid_argument&) {
    }
    if (!text.empty()) {
      FieldReader back(std::vector<uint8_t>(text.begin(), text.end()));
      Require(ReadItemFields(back) == item, "the item did not read back as written");
    }
  } catch (const RuntimeError& e) {
    ExpectCode(e, {err::Overflow, err::InputPastEnd}, "ReadItemFields");
    readable = false;
  }

  Folder().Write("Items/Item7.ITM", data, size);
  Session s;
  FillStore(s.game);
  FillFont(s.game);
  FillMapState(s.game);
  const int16_t nextSlots[] = {1, 58, 59, 60};
  s.game.NextItemSlot = nextSlots[Mix(data, size) % 4];
  RunGame(
      [&] {
        try {
          GetItm(s.game, "Found", 7);
        } catch (const RuntimeError&) {
          Require(!readable, "GetItm refused an item whose fields read");
          throw;
        }
        Require(readable, "GetItm accepted an item that its fields do not read from");
        GetItm(s.game, "Found", 7);
      },
      {err::Overflow, err::InputPastEnd}, "GetItm");
}

// --- scripts -----------------------------------------------------------------

void ScriptBody(const uint8_t* data, size_t size) {
  std::vector<ScriptLine> lines;
  try {
    lines = ParseScript(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const ScriptError&) {
    return;
  }
  int64_t previous = 0;
  for (const ScriptLine& line : lines) {
    Require(line.timeUs >= previous, "a script's times went backwards");
    previous = line.timeUs;
    if (line.action == ScriptLine::Action::Key) {
      std::optional<BiosKey> back = ParseKeyName(KeyName(line.key));
      Require(back && *back == line.key, "a key's name does not read back as the key");
    }
  }
}

// --- the tool's importers ---------------------------------------------------------

// Both commands that read indexed PNGs: a picture (320 x 200) and the
// font's glyph sheet (160 x 150).
void PngBody(const uint8_t* data, size_t size) {
  const Scratch& f = Folder();
  f.Write("png/in.png", data, size);
  std::string in = (f.Root() / "png" / "in.png").string();
  try {
    IndexedImage image = ReadPng(in);
    Require(image.width > 0 && image.height > 0 &&
                image.pixels.size() == static_cast<size_t>(image.width) * static_cast<size_t>(image.height),
            "ReadPng gave a picture whose pixel count is not its size");
    Require(!image.palette.empty() && image.palette.size() <= 256, "ReadPng gave a palette of a bad size");
  } catch (const PngError&) {
  }
  std::ostringstream out, warn;
  // Matched against a grey palette: grey pictures import, others are
  // refused at their first colour of another kind.
  tool::Console console{out, warn, true};
  std::string png = (f.Root() / "png").string();
  PaletteTable levels{};
  for (size_t i = 0; i < levels.size(); ++i)
    for (size_t ch = 0; ch < 3; ++ch) levels[i][ch] = static_cast<int16_t>(i % 64);
  f.Write("png/Palettes/Any.PAL", EncodePalette(levels));
  try {
    tool::ImportPicture(console, in, png, "Any");
  } catch (const tool::ToolError&) {
  }
  try {
    tool::ImportPalette(console, in, png + "/out.PAL");
  } catch (const tool::ToolError&) {
  }
  try {
    tool::ImportFont(console, in, png + "/out.FNT");
  } catch (const tool::ToolError&) {
  }
}

void TmxBody(const uint8_t* data, size_t size) {
  const Scratch& f = Folder();
  f.Write("tmx/Fuzz.tmx", data, size);
  std::ostringstream out, warn;
  tool::Console console{out, warn, true};
  std::filesystem::create_directories(f.Root() / "out");
  try {
    tool::ImportMaps(console, {(f.Root() / "tmx" / "Fuzz.tmx").string()}, (f.Root() / "out").string(), true);
  } catch (const tool::ToolError&) {
  }
}

// --- save states -----------------------------------------------------------------

// A game in play on the scratch folder, with small blocks so that a state
// stays small, and its state with the place of each value.
struct BaseGame {
  StateLabel label;
  std::string body;
  std::vector<StateSpot> spots;
};

void PutInPlay(Session& s) {
  const std::vector<Slot>& slots = SheetSlots();
  SetUpXMSHand(s.game, 1, 61);
  SetUpXMSHand(s.game, 2, 7);
  SetUpXMSHand(s.game, 3, 1);
  for (int t = 0; t < 144; ++t)
    s.game.kit.XmsPut(slots[static_cast<size_t>(t)].data(), s.game.XmsHandles(1), kSlotBytes * t, kSlotBytes);
  for (int i = 0; i < 16; ++i)
    s.game.kit.XmsPut(slots[static_cast<size_t>(144 + i)].data(), s.game.XmsHandles(2), kSlotBytes * i, kSlotBytes);
  FillFont(s.game);
  InitParty(s.game);
  FillMapState(s.game);
  s.game.StartMapName = "Fuzz";
  s.machine.SetMode(Machine::DisplayMode::Graphics);
  DrawMapView(s.game, 0, 0);
  StartTimer(s.game, 1, 0.1f);
  s.game.rng.seed(7);
}

const BaseGame& Base() {
  static const BaseGame base = [] {
    Session s;
    PutInPlay(s);
    BaseGame b;
    b.label = OpenState(SaveState(s.game).bytes).label;
    b.spots = StateSpots(s.game, &b.body);
    return b;
  }();
  return base;
}

uint64_t Little(const uint8_t* p, int bytes) {
  uint64_t v = 0;
  for (int i = 0; i < bytes; ++i) v |= uint64_t{p[i]} << (8 * i);
  return v;
}

// Applies the input's changes to the base state's body: each 12 bytes are a
// selector and 8 bytes of a value. A selector names a value by its number
// in the order of the file and gets as many of the value's bytes as the
// value has (at most 8); with its top bit set, it is a byte offset into the
// body instead, for damage between the values (lengths, counts).
std::string ChangedBody(const uint8_t* data, size_t size) {
  const BaseGame& base = Base();
  std::string body = base.body;
  for (size_t at = 0; at + kStatePatchBytes <= size; at += kStatePatchBytes) {
    const auto selector = static_cast<uint32_t>(Little(data + at, 4));
    const uint8_t* value = data + at + 4;
    size_t offset = 0, count = 8;
    if (selector & 0x80000000u) {
      offset = (selector & 0x7FFFFFFFu) % body.size();
    } else {
      const StateSpot& spot = base.spots[selector % base.spots.size()];
      offset = spot.offset;
      count = std::min<size_t>(count, spot.size);
    }
    count = std::min(count, body.size() - offset);
    std::memcpy(body.data() + offset, value, count);
  }
  return body;
}

// A state refused leaves nothing to check (RestoreState's own tests see to
// the game being untouched). A state taken in must be one a game can go on
// with: drawn, walked, timed, shown on the debug screen without any error,
// and saved and taken in again.
void StateBody(const uint8_t* data, size_t size) {
  const std::string body = ChangedBody(data, size);
  const std::string file = SealState(Base().label, body);
  Session s;
  try {
    RestoreState(s.game, file);
  } catch (const StateError& e) {
    Require(body != Base().body, std::string("the state as saved was refused: ") + e.what());
    return;
  }
  const uint32_t h = Mix(data, size);
  RunGame(
      [&] {
        DrawMapView(s.game, 0, 0);
        for (int step = 0; step < 4; ++step) {
          MovePlayer(s.game, kArrowKeys[(h >> (2 * step)) % 4].direction);
          ServiceTimers(s.game);
        }
        DebugMenu(s.game);
      },
      {}, "a game on a state taken in");
  Session again;
  try {
    RestoreState(again.game, SaveState(s.game).bytes);
  } catch (const StateError& e) {
    Fail(std::string("a game on a state taken in saved a state it refuses: ") + e.what());
  }
}

constexpr Target kTargets[] = {
    {"field_reader", FieldReaderBody},
    {"prefs", PrefsBody},
    {"palette", PaletteBody},
    {"picture", PictureBody},
    {"font", FontBody},
    {"map", MapBody},
    {"event", EventBody},
    {"item", ItemBody},
    {"script", ScriptBody},
    {"png", PngBody},
    {"tmx", TmxBody},
    {"state", StateBody},
};

}  // namespace

void FieldReaderTarget(const uint8_t* data, size_t size) { FieldReaderBody(data, size); }
void PrefsTarget(const uint8_t* data, size_t size) { PrefsBody(data, size); }
void PaletteTarget(const uint8_t* data, size_t size) { PaletteBody(data, size); }
void PictureTarget(const uint8_t* data, size_t size) { PictureBody(data, size); }
void FontTarget(const uint8_t* data, size_t size) { FontBody(data, size); }
void MapTarget(const uint8_t* data, size_t size) { MapBody(data, size); }
void EventTarget(const uint8_t* data, size_t size) { EventBody(data, size); }
void ItemTarget(const uint8_t* data, size_t size) { ItemBody(data, size); }
void ScriptTarget(const uint8_t* data, size_t size) { ScriptBody(data, size); }
void PngTarget(const uint8_t* data, size_t size) { PngBody(data, size); }
void TmxTarget(const uint8_t* data, size_t size) { TmxBody(data, size); }
void StateTarget(const uint8_t* data, size_t size) { StateBody(data, size); }

std::span<const Target> AllTargets() { return kTargets; }

namespace {

// One change of the state target's input.
std::string Patch(uint32_t selector, uint64_t value) {
  std::string bytes;
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((selector >> (8 * i)) & 0xFF);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

}  // namespace

std::vector<std::pair<std::string, std::string>> StateSeeds() {
  const BaseGame& base = Base();
  auto change = [&](std::string_view path, uint64_t value) {
    const auto it =
        std::find_if(base.spots.begin(), base.spots.end(), [&](const StateSpot& s) { return s.path == path; });
    if (it == base.spots.end()) throw std::out_of_range("no value of the state is at " + std::string(path));
    return Patch(static_cast<uint32_t>(it - base.spots.begin()), value);
  };
  auto number = [&](std::string_view path, int64_t v) { return change(path, static_cast<uint64_t>(v)); };
  auto real = [&](std::string_view path, float v) {
    uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return change(path, bits);
  };
  auto name = [&](std::string_view path, std::string_view text) {
    uint64_t v = 0;
    for (size_t i = 0; i < text.size() && i < 8; ++i) v |= uint64_t{static_cast<uint8_t>(text[i])} << (8 * i);
    return change(path, v);
  };
  // A text's length at its largest.
  const std::string length =
      Patch(0x80000000u | static_cast<uint32_t>(SpotAt(base.spots, "Generator").offset), 0xFFFFFFFFu);
  const float inf = std::numeric_limits<float>::infinity();
  return {
      {"as_saved.bin", ""},
      {"lead_at_the_corner.bin", number("PartyPos.1.X", 75) + number("PartyPos.1.Y", 60) +
                                     number("PartyPos.1.Facing", 4) + number("PartyPos.1.WalkFrame", 8)},
      {"lead_column_0.bin", number("PartyPos.1.X", 0)},
      {"lead_row_61.bin", number("PartyPos.1.Y", 61)},
      {"ground_145.bin", number("MapGrid.1.1.1", 145)},
      {"overlay_minus_1.bin", number("MapGrid.2.60.75", -1)},
      {"default_tile_0.bin", number("DefaultTileId", 0)},
      {"event_file_a_path.bin", name("EventFileName", "../Data/")},
      {"interval_nan.bin", real("TimerSlot.1.Interval", std::numeric_limits<float>::quiet_NaN())},
      {"due_time_infinite.bin", real("TimerSlot.1.DueTime", inf)},
      {"clock_negative.bin", real("Clock", -1.0f)},
      {"next_item_slot_0.bin", number("NextItemSlot", 0)},
      {"handle_of_no_block.bin", number("XmsHandles.1", 9)},
      {"mode_2.bin", number("Mode", 2)},
      {"sixteen_keys.bin", number("KeysWaiting", 16)},
      {"exp_negative.bin", number("PartyMember.1.Exp", -1)},
      {"pixel_skip_largest.bin", number("Prefs.PixelSkip", 32767)},
      {"generator_length.bin", length},
  };
}

std::string RunOne(const Target& target, const uint8_t* data, size_t size) {
  static const uint8_t kNothing = 0;
  if (data == nullptr) data = &kNothing;
  try {
    target.run(data, size);
    return {};
  } catch (const Finding& f) {
    return std::string(target.name) + ": " + f.what();
  } catch (const RuntimeError& e) {
    return std::string(target.name) + ": an unexpected " + e.what();
  } catch (const ProgramEnd& e) {
    return std::string(target.name) + ": the program ended with code " + std::to_string(e.exitCode);
  } catch (const std::exception& e) {
    return std::string(target.name) + ": an exception: " + e.what();
  } catch (...) {
    return std::string(target.name) + ": an unknown exception";
  }
}

}  // namespace vr::fuzz
