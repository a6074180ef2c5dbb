// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "state_spots.h"

#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "base/game.h"
#include "machine/machine_state.h"
#include "program/game_state.h"

namespace vr::fuzz {

namespace {

// Writes the state as the save does and notes where each value went.
class SpotRecorder : public StateFieldWriter {
 public:
  // The writer passed in is the one the base writes to, so the offsets noted here count in its
  // bytes.
  explicit SpotRecorder(StateWriter& w) : StateFieldWriter(w) {}

  template <typename Fn>
  void Part(std::string_view key, int shownAt, Fn&& fn) {
    // Spots begun while fn runs take this place; the reset keeps it off values written after the
    // part.
    shownAt_ = shownAt;
    StateWalk::Part(key, shownAt, fn);
    shownAt_ = kNotShown;
  }
  template <typename T>
  void Number(std::string_view key, const T& value, Whole bound) {
    // The spot is begun before the base writes, to catch the offset, and ended after it, to get
    // the size. The reference stays good because no other spot is added in between.
    StateSpot& s = Begin(key, StateSpot::Kind::Number);
    s.isSigned = std::is_signed_v<T>;
    s.whole = bound;
    s.value = std::to_string(value);
    StateFieldWriter::Number(key, value, bound);
    End(s);
  }
  void Real(std::string_view key, const float& value, vr::Real bound) {
    StateSpot& s = Begin(key, StateSpot::Kind::Real);
    s.real = bound;
    StateFieldWriter::Real(key, value, bound);
    End(s);
  }
  void Fixed(std::string_view key, const std::string& text, size_t width, Chars chars) {
    Name(key, text, chars);
    StateFieldWriter::Fixed(key, text, width, chars);
    // Name returns no reference, but its spot is still the last one.
    End(spots_.back());
  }
  template <typename Bytes>
  void Text(std::string_view key, const Bytes& bytes, Texts bound) {
    Name(key, std::string(bytes.begin(), bytes.end()), bound.chars);
    StateFieldWriter::Text(key, bytes, bound);
    End(spots_.back());
  }
  template <size_t N>
  void Raw(std::string_view key, const std::array<uint8_t, N>& bytes) {
    StateSpot& s = Begin(key, StateSpot::Kind::Other);
    StateFieldWriter::Raw(key, bytes);
    End(s);
  }
  template <typename E, size_t N>
  void Choice(std::string_view key, const E& value, const std::array<std::string_view, N>& names) {
    StateSpot& s = Begin(key, StateSpot::Kind::Other);
    // The value indexes names, so it must be below N.
    s.value = names[static_cast<size_t>(value)];
    StateFieldWriter::Choice(key, value, names);
    End(s);
  }
  void Generator(std::string_view key, const std::mt19937& rng) {
    StateSpot& s = Begin(key, StateSpot::Kind::Other);
    StateFieldWriter::Generator(key, rng);
    End(s);
  }
  template <typename L, typename N, typename Fn>
  void List(std::string_view key, const L& list, Count<N> count, Fn&& fn) {
    Enter(key);
    // An empty key records the length under the list's own path, in the width of N.
    Number({}, static_cast<N>(list.size()), {0, static_cast<int64_t>(count.max)});
    // This must come before the entries, which add spots of their own and would make back() one of
    // them.
    spots_.back().kind = StateSpot::Kind::Count;
    Entries(list, fn);
    Leave();
  }

  std::vector<StateSpot> Take() { return std::move(spots_); }

 private:
  StateSpot& Begin(std::string_view key, StateSpot::Kind kind) {
    StateSpot& s = spots_.emplace_back();
    s.path = Path(key);
    s.kind = kind;
    s.offset = w_.Bytes().size();
    s.shownAt = shownAt_;
    return s;
  }
  void Name(std::string_view key, std::string text, Chars chars) {
    StateSpot& s = Begin(key, StateSpot::Kind::Name);
    // With the length at 100, a 5-byte text gets offset 104; the writer then stands at 109, so End
    // finds size 5.
    s.offset += 4;  // the length
    s.chars = chars;
    s.value = std::move(text);
  }
  void End(StateSpot& s) const { s.size = w_.Bytes().size() - s.offset; }

  std::vector<StateSpot> spots_;
  int shownAt_ = kNotShown;
};

}  // namespace

std::vector<StateSpot> StateSpots(Game& g, std::string* bodyOut) {
  const GameState game = TakeGameState(g, g.m.ClockSeconds());
  const MachineState machine = SaveMachineState(g.m);
  StateWriter w;
  SpotRecorder recorder(w);
  // The machine goes before the game, and both into one writer, so the offsets run on across the
  // two.
  DescribeMachineState(machine, recorder);
  DescribeGameState(game, recorder);
  if (bodyOut) *bodyOut = w.Bytes();
  return recorder.Take();
}

const StateSpot& SpotAt(const std::vector<StateSpot>& spots, std::string_view path) {
  // The result refers into spots, so the vector must outlive it; the first match wins.
  for (const StateSpot& s : spots)
    if (s.path == path) return s;
  throw std::out_of_range("no value of the state is at " + std::string(path));
}

void PutNumber(std::string& body, const StateSpot& spot, int64_t value) {
  const auto bits = static_cast<uint64_t>(value);
  // Bytes go lowest first: 300 in a 2-byte spot becomes 2C 01. Higher bits are dropped without an
  // error, and the spot may be at most 8 bytes wide. The offset isn't checked, so the body must be
  // the one the spot was taken from.
  for (size_t i = 0; i < spot.size; ++i) body[spot.offset + i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
}

void PutReal(std::string& body, const StateSpot& spot, float value) {
  uint32_t bits = 0;
  // Copies the bit pattern instead of converting the number: 1.0f is stored as 3F800000, lowest
  // byte first.
  std::memcpy(&bits, &value, sizeof bits);
  PutNumber(body, spot, bits);
}

void PutText(std::string& body, const StateSpot& spot, std::string_view text) {
  // An equal size keeps the stored length true and the offsets of all later spots valid.
  if (text.size() != spot.size) throw std::invalid_argument("a text of another size than the spot's");
  body.replace(spot.offset, spot.size, text);
}

}  // namespace vr::fuzz
