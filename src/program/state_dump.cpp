#include "program/state_dump.h"

#include "base/game.h"
#include "machine/host.h"
#include "world/map_fields.h"

namespace vr {

namespace {

using Json = nlohmann::ordered_json;

// The game's texts are 8-bit; each byte is shown as its Latin-1 code point.
std::string Latin1ToUtf8(const std::string& bytes) {
  std::string out;
  for (unsigned char c : bytes) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

template <typename Table, typename Fn>
Json JsonArray(const Table& table, Fn value) {
  Json a = Json::array();
  for (const auto& item : table) a.push_back(value(item));
  return a;
}

}  // namespace

nlohmann::ordered_json GameStateJson(const Game& g) {
  Json j;
  j["Mode"] = g.m.Mode() == Machine::DisplayMode::Text ? "text" : "graphics";
  j["PartyPos"] = JsonArray(g.PartyPos, [](const PartyPosRecord& p) {
    return Json{{"X", p.X}, {"Y", p.Y}, {"Facing", p.Facing}, {"WalkFrame", p.WalkFrame}, {"StepCycle", p.StepCycle}};
  });
  j["MapName"] = Latin1ToUtf8(g.MapName);
  for (const MapHeadField& field : kMapHeadFields) {
    const std::string key(field.stateName);
    if (field.stateNumber) j[key] = g.*field.stateNumber;
    if (field.stateText) j[key] = Latin1ToUtf8(g.*field.stateText);
  }
  j["TileFlags"] = JsonArray(g.TileFlags, [](int16_t f) { return f; });
  j["Warp"] = JsonArray(g.Warp, [](const WarpRecord& w) {
    return Json{{"X1", w.X1},
                {"Y1", w.Y1},
                {"X2", w.X2},
                {"Y2", w.Y2},
                {"DestX", w.DestX},
                {"DestY", w.DestY},
                {"DestMap", Latin1ToUtf8(w.DestMap)}};
  });
  j["ItemSlot"] = JsonArray(g.ItemSlot, [](const ItemSlotRecord& s) {
    return Json{{"ItemNo", s.ItemNo}, {"Uses", s.Uses}, {"DupKey", s.DupKey}};
  });
  j["NextItemSlot"] = g.NextItemSlot;
  j["PartyMember"] = JsonArray(g.PartyMember, [](const PartyMemberRecord& p) {
    return Json{{"Name", Latin1ToUtf8(p.Name)},
                {"HP", p.HP},
                {"MaxHP", p.MaxHP},
                {"MP", p.MP},
                {"MaxMP", p.MaxMP},
                {"Exp", p.Exp},
                {"Level", p.Level},
                {"NextExp", p.NextExp},
                {"StatA", p.StatA},
                {"StatB", p.StatB}};
  });
  const Prefs& pr = g.prefs;
  j["Prefs"] = Json{{"PixelSkip", pr.PixelSkip},
                    {"VSync", pr.VSync},
                    {"KeyBufferClearing", pr.KeyBufferClearing},
                    {"AudioEnabled", pr.AudioEnabled},
                    {"ControlSetting", pr.ControlSetting}};
  j["XmsHandles"] = JsonArray(g.XmsHandles, [](int16_t h) { return h; });
  Json dac = Json::array();
  for (int i = 0; i < 256; ++i) {
    Rgb c = g.m.ReadDac(static_cast<uint8_t>(i));
    dac.push_back(Json{c[0], c[1], c[2]});
  }
  j["Dac"] = std::move(dac);
  return j;
}

// One member a line, so that a difference between two captures shows as
// the lines of the members that differ.
std::string DumpState(const Game& g) {
  const Json j = GameStateJson(g);
  std::string out = "{\n";
  bool first = true;
  for (const auto& [key, value] : j.items()) {
    if (!first) out += ",\n";
    first = false;
    out += Json(key).dump() + ":" + value.dump(-1, ' ', true);
  }
  return out + "\n}\n";
}

std::string StateShape() {
  // Nothing runs on this machine; it only holds a blank game.
  struct NoHost final : Host {
    int64_t Now() override { return 0; }
    int32_t StartTimeOfDay() override { return 0; }
    void Service(Machine&) override {}
    void IdlePoll(Machine&) override {}
    void WaitUntil(Machine&, int64_t) override {}
    void Bell() override {}
  } host;
  Machine m(host, GameFolder(""));
  Game g(m);
  return DumpState(g);
}

}  // namespace vr
