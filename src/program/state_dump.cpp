// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/state_dump.h"

#include <map>
#include <stdexcept>

#include "base/game.h"
#include "machine/host.h"
#include "machine/machine_state.h"
#include "program/game_state.h"

namespace vr {

namespace {

using Json = nlohmann::ordered_json;

// The game's texts are 8-bit; each byte is shown as its Latin-1 code point.
template <typename Bytes>
std::string Latin1ToUtf8(const Bytes& bytes) {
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

// Visits the descriptions of a state and keeps the parts they show, at
// their places: tables as arrays, records as objects under their keys.
class StateDumper : public StateWalk {
 public:
  template <typename Fn>
  void Part(std::string_view key, int shownAt, Fn&& fn) {
    if (shownAt == kNotShown) return;
    Json value;
    part_ = &value;
    Enter(key);
    fn();
    Leave();
    part_ = nullptr;
    if (!parts_.try_emplace(shownAt, std::string(key), std::move(value)).second)
      throw std::logic_error("two parts of the state are shown at place " + std::to_string(shownAt));
  }
  template <typename T>
  void Number(std::string_view key, const T& value, Whole) {
    Set(key, value);
  }
  void Real(std::string_view key, const float& value, vr::Real) { Set(key, value); }
  void Fixed(std::string_view key, const std::string& text, size_t, Chars) { Set(key, Latin1ToUtf8(text)); }
  template <typename Bytes>
  void Text(std::string_view key, const Bytes& bytes, Texts) {
    Set(key, Latin1ToUtf8(bytes));
  }
  template <size_t N>
  void Raw(std::string_view key, const std::array<uint8_t, N>& bytes) {
    Set(key, bytes);
  }
  template <typename E, size_t N>
  void Choice(std::string_view key, const E& value, const std::array<std::string_view, N>& names) {
    Set(key, names[static_cast<size_t>(value)]);
  }
  void Generator(std::string_view key, const std::mt19937& rng) { Set(key, GeneratorText(rng)); }
  template <typename L, typename N, typename Fn>
  void List(std::string_view key, const L& list, Count<N>, Fn&& fn) {
    if (part_ == nullptr) return;
    Enter(key);
    Set({}, Json::array());
    Entries(list, fn);
    Leave();
  }

  Json Take() {
    Json j;
    for (auto& [place, part] : parts_) j[part.first] = std::move(part.second);
    return j;
  }

 private:
  // A value at its place in the part, entries counted from 0.
  template <typename T>
  void Set(std::string_view key, const T& value) {
    if (part_ == nullptr) return;
    std::string pointer;
    for (size_t i = 1; i < Segments().size(); ++i) {
      const Segment& s = Segments()[i];
      pointer += "/" + (s.key.empty() ? std::to_string(s.number - s.first) : std::string(s.key));
    }
    if (!key.empty()) pointer += "/" + std::string(key);
    (*part_)[Json::json_pointer(pointer)] = value;
  }

  Json* part_ = nullptr;
  std::map<int, std::pair<std::string, Json>> parts_;
};

}  // namespace

nlohmann::ordered_json GameStateJson(const Game& g) {
  StateDumper dumper;
  const MachineState machine = SaveMachineState(g.m);
  DescribeMachineState(machine, dumper);
  DescribeGameData(static_cast<const GameData&>(g), dumper);
  return dumper.Take();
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
