#include "program/save_state.h"

#include <sstream>
#include <utility>

#include "base/game.h"
#include "machine/machine_state.h"
#include "machine/state_file.h"

namespace vr {

namespace {

[[noreturn]] void Damaged(const std::string& why) { throw StateError("the state is damaged: " + why); }

// The game's part of a state, as plain values: taken from a game whole,
// read whole, and only then put back, so that a state refused half-way
// leaves the game untouched.
struct GameState : GameData {
  std::string generator;  // the random generator in its standard text form
  float clock = 0;        // the game's clock when the state was taken
  Kit::State kit;
};

// Writes the fields it is shown.
struct Out {
  StateWriter& w;
  void operator()(const int16_t& v) { w.I16(v); }
  void operator()(const int32_t& v) { w.I32(v); }
  void operator()(const float& v) { w.F32(v); }
  void Fixed(const std::string& s, size_t) { w.Text(s); }
  void Text(const std::string& s, size_t) { w.Text(s); }
};

// Reads them back, refusing texts of another width than the game keeps.
struct In {
  StateReader& r;
  void operator()(int16_t& v) { v = r.I16(); }
  void operator()(int32_t& v) { v = r.I32(); }
  void operator()(float& v) { v = r.F32(); }
  void Fixed(std::string& s, size_t width) {
    s = r.Text(width);
    if (s.size() != width)
      Damaged("a text of " + std::to_string(s.size()) + " characters where the game keeps " + std::to_string(width));
  }
  void Text(std::string& s, size_t maxBytes) { s = r.Text(maxBytes); }
};

// Every field of the game's part, in the order of the file, for either
// direction: one list, so that the writer and the reader cannot drift apart.
template <typename Io, typename S>
void Fields(Io& io, S& s) {
  for (auto& p : s.PartyMember) {
    io.Fixed(p.Name, 7);
    io(p.HP), io(p.MaxHP), io(p.MP), io(p.MaxMP), io(p.Exp), io(p.Level), io(p.NextExp), io(p.StatA), io(p.StatB);
  }
  for (auto& p : s.PartyPos) io(p.X), io(p.Y), io(p.Facing), io(p.WalkFrame), io(p.StepCycle);
  for (auto& i : s.ItemSlot) io(i.ItemNo), io(i.Uses), io(i.DupKey);
  for (int layer = 1; layer <= MapGridTable::kLayers; ++layer)
    for (int y = 1; y <= MapGridTable::kRows; ++y)
      for (int x = 1; x <= MapGridTable::kCols; ++x) io(s.MapGrid(x, y, layer));
  for (auto& w : s.Warp) {
    io(w.X1), io(w.Y1), io(w.X2), io(w.Y2), io(w.DestX), io(w.DestY);
    io.Fixed(w.DestMap, 8);
  }
  for (auto& f : s.TileFlags) io(f);
  for (auto& t : s.TimerSlot) io(t.Interval), io(t.DueTime);
  for (int ch = 30; ch <= 255; ++ch)
    for (int col = 1; col <= 9; ++col)
      for (int row = 1; row <= 9; ++row) io(s.FontGlyphs(ch, col, row));
  for (auto& h : s.XmsHandles) io(h);
  io(s.NextItemSlot);
  io.Fixed(s.MapName, 8);
  io.Fixed(s.EventFileName, 8);
  io(s.TilesetIndex), io(s.DefaultTileId), io(s.EncountersOn), io(s.MapAnimValue);
  io(s.prefs.PixelSkip), io(s.prefs.VSync), io(s.prefs.KeyBufferClearing), io(s.prefs.AudioEnabled),
      io(s.prefs.ControlSetting);
  io(s.SoundCardFound);
  io.Text(s.StartMapName, 255);
  io.Text(s.generator, 1 << 16);
  io(s.clock);
  io(s.kit.foundVideo), io(s.kit.nextHandle);
  io(s.kit.allocCalls), io(s.kit.putCalls), io(s.kit.freeCalls);
}

// An extended-memory block never exceeds what a 16-bit size in kilobytes
// asks for.
constexpr size_t kMaxBlockBytes = size_t{32767} * 1024;

void WriteBlocks(const Kit::State& kit, StateWriter& w) {
  w.U16(static_cast<uint16_t>(kit.blocks.size()));
  for (const auto& [handle, bytes] : kit.blocks) {
    w.I16(handle);
    w.Text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
}

void ReadBlocks(StateReader& r, Kit::State& kit) {
  const uint16_t count = r.U16();
  for (uint16_t i = 0; i < count; ++i) {
    const int16_t handle = r.I16();
    std::string bytes = r.Text(kMaxBlockBytes);
    if (handle <= 0 || bytes.size() % 1024 != 0 || kit.blocks.contains(handle))
      Damaged("an extended-memory block does not hold together");
    kit.blocks[handle] = std::vector<uint8_t>(bytes.begin(), bytes.end());
  }
}

std::string GeneratorText(const std::mt19937& rng) {
  std::ostringstream out;
  out << rng;
  return out.str();
}

std::mt19937 GeneratorFromText(const std::string& text) {
  std::istringstream in(text);
  std::mt19937 rng;
  in >> rng;
  if (in.fail()) Damaged("the random generator does not read back");
  return rng;
}

GameState Take(Game& g) {
  GameState s;
  static_cast<GameData&>(s) = g;
  s.generator = GeneratorText(g.rng);
  s.clock = g.m.ClockSeconds();
  s.kit = g.kit.Saved();
  return s;
}

// clock: the game's clock now, read before the machine's unpaid drawing
// is put back (reading the clock pays for drawing).
void PutBack(Game& g, GameState s, std::mt19937 rng, float clock) {
  // The timers go on with the time each had still to run.
  const float shift = clock - s.clock;
  for (auto& t : s.TimerSlot)
    if (shift != 0) t.DueTime += shift;
  static_cast<GameData&>(g) = std::move(static_cast<GameData&>(s));
  g.rng = rng;
  g.kit.Restore(std::move(s.kit));
}

}  // namespace

std::string StateFolderName(const Game& g) { return g.m.Folder().Identity(); }

SavedState SaveState(Game& g) {
  GameState s = Take(g);
  StateWriter w;
  WriteMachineState(SaveMachineState(g.m), w);
  Out out{w};
  Fields(out, s);
  WriteBlocks(s.kit, w);
  StateLabel label{StateFolderName(g), TrimRight(g.MapName)};
  return {SealState(label, w.Bytes()), label};
}

StateLabel RestoreState(Game& g, std::string_view file) {
  OpenedState opened = OpenState(file);
  CheckStateFolder(opened.label, StateFolderName(g));
  StateReader r(opened.rest);
  MachineState machine = ReadMachineState(r);
  GameState s;
  In in{r};
  Fields(in, s);
  ReadBlocks(r, s.kit);
  r.ExpectEnd();
  std::mt19937 rng = GeneratorFromText(s.generator);
  const float clock = g.m.ClockSeconds();
  RestoreMachineState(g.m, machine);
  PutBack(g, std::move(s), rng, clock);
  return opened.label;
}

}  // namespace vr
