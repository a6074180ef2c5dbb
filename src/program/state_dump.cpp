#include "program/state_dump.h"

#include <sstream>

#include "base/game.h"

namespace vr {

namespace {

std::string JsonString(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20 || c >= 0x7F) {
      // Bytes of the game's 8-bit texts are written as their Latin-1 code points.
      static const char* hex = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out + "\"";
}

template <typename Range, typename Fn>
void JsonArray(std::ostream& o, const Range& range, Fn write) {
  o << "[";
  bool first = true;
  for (const auto& item : range) {
    if (!first) o << ",";
    first = false;
    write(item);
  }
  o << "]";
}

}  // namespace

std::string DumpState(const Game& g) {
  std::ostringstream o;
  o << "{\n";
  o << "\"Mode\":" << (g.m.Mode() == Machine::DisplayMode::Text ? "\"text\"" : "\"graphics\"") << ",\n";
  o << "\"PartyPos\":";
  JsonArray(o, g.PartyPos, [&](const PartyPosRecord& p) {
    o << "{\"X\":" << p.X << ",\"Y\":" << p.Y << ",\"Facing\":" << p.Facing << ",\"WalkFrame\":" << p.WalkFrame
      << ",\"StepCycle\":" << p.StepCycle << "}";
  });
  o << ",\n\"MapName\":" << JsonString(g.MapName) << ",\n";
  o << "\"EventFileName\":" << JsonString(g.EventFileName) << ",\n";
  o << "\"TilesetIndex\":" << g.TilesetIndex << ",\n";
  o << "\"DefaultTileId\":" << g.DefaultTileId << ",\n";
  o << "\"EncountersOn\":" << g.EncountersOn << ",\n";
  o << "\"MapAnimValue\":" << g.MapAnimValue << ",\n";
  o << "\"TileFlags\":";
  JsonArray(o, g.TileFlags, [&](int16_t f) { o << f; });
  o << ",\n\"Warp\":[\n";
  bool first = true;
  for (const WarpRecord& w : g.Warp) {
    if (!first) o << ",\n";
    first = false;
    o << "{\"X1\":" << w.X1 << ",\"Y1\":" << w.Y1 << ",\"X2\":" << w.X2 << ",\"Y2\":" << w.Y2
      << ",\"DestX\":" << w.DestX << ",\"DestY\":" << w.DestY << ",\"DestMap\":" << JsonString(w.DestMap)
      << "}";
  }
  o << "],\n\"ItemSlot\":";
  JsonArray(o, g.ItemSlot, [&](const ItemSlotRecord& s) {
    o << "{\"ItemNo\":" << s.ItemNo << ",\"Uses\":" << s.Uses << ",\"DupKey\":" << s.DupKey << "}";
  });
  o << ",\n\"NextItemSlot\":" << g.NextItemSlot << ",\n";
  o << "\"PartyMember\":[\n";
  first = true;
  for (const PartyMemberRecord& p : g.PartyMember) {
    if (!first) o << ",\n";
    first = false;
    o << "{\"Name\":" << JsonString(p.Name) << ",\"HP\":" << p.HP << ",\"MaxHP\":" << p.MaxHP
      << ",\"MP\":" << p.MP << ",\"MaxMP\":" << p.MaxMP << ",\"Exp\":" << p.Exp << ",\"Level\":" << p.Level
      << ",\"NextExp\":" << p.NextExp << ",\"StatA\":" << p.StatA << ",\"StatB\":" << p.StatB << "}";
  }
  const Prefs& pr = g.prefs;
  o << "],\n\"Prefs\":{\"PixelSkip\":" << pr.PixelSkip << ",\"VSync\":" << pr.VSync
    << ",\"KeyBufferClearing\":" << pr.KeyBufferClearing << ",\"AudioEnabled\":" << pr.AudioEnabled
    << ",\"ControlSetting\":" << pr.ControlSetting << "},\n";
  o << "\"XmsHandles\":";
  JsonArray(o, g.XmsHandles, [&](int16_t h) { o << h; });
  o << ",\n\"Dac\":[\n";
  for (int i = 0; i < 256; ++i) {
    Rgb c = g.m.ReadDac(static_cast<uint8_t>(i));
    o << "[" << int{c[0]} << "," << int{c[1]} << "," << int{c[2]} << "]" << (i < 255 ? "," : "")
      << (i % 16 == 15 ? "\n" : "");
  }
  o << "]\n}\n";
  return o.str();
}

}  // namespace vr
