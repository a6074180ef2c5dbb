// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "state_fill.h"

#include <set>
#include <string>

#include "machine/machine_state.h"
#include "program/game_state.h"

namespace vr::test {

namespace {

// The state's description calls one of these methods for each value, with its bounds; the method
// overwrites the value according to the fill. The key is used only where a list is entered. Values
// come from one running count, so the same fill always gives the same state.
class StateFiller : public StateWalk {
 public:
  explicit StateFiller(StateFill fill) : fill_(fill) {}

  template <typename T>
  void Number(std::string_view, T& value, Whole bound) {
    // Both bounds belong to the range, hence the + 1: for 1..3 the span is 3, and a draw of 7932
    // gives 1 + 7932 % 3 = 1.
    const auto span = static_cast<uint64_t>(bound.hi - bound.lo) + 1;
    value = static_cast<T>(fill_ == StateFill::Lowest    ? bound.lo
                           : fill_ == StateFill::Highest ? bound.hi
                                                         : bound.lo + static_cast<int64_t>(Next() % span));
  }
  void Real(std::string_view, float& value, vr::Real bound) {
    // From 0 to 0.999 of the range; a draw of 7932 gives 0.932.
    const float share = static_cast<float>(Next() % 1000) / 1000.0f;
    value = fill_ == StateFill::Lowest    ? bound.lo
            : fill_ == StateFill::Highest ? bound.hi
                                          : bound.lo + (bound.hi - bound.lo) * share;
  }
  void Fixed(std::string_view, std::string& text, size_t width, Chars chars) {
    text = Name(chars, width);
    // Name gives at most width characters, so this only ever pads with blanks.
    text.resize(width, ' ');
  }
  template <typename Bytes>
  void Text(std::string_view, Bytes& bytes, Texts bound) {
    if (bound.chars != Chars::Any) {
      const std::string name = Name(bound.chars, 8);
      // For an empty name the search gives npos, and npos + 1 wraps to 0, which leaves the bytes
      // empty.
      bytes.assign(name.begin(), name.find_last_not_of(' ') + 1 + name.begin());
      return;
    }
    // One unit of a single repeated byte, the low byte of the draw, for the highest fill too: 7932
    // gives 0xFC.
    bytes.assign(fill_ == StateFill::Lowest ? 0 : bound.unit, static_cast<uint8_t>(Next()));
  }
  template <size_t N>
  void Raw(std::string_view, std::array<uint8_t, N>& bytes) {
    for (uint8_t& b : bytes)
      b = fill_ == StateFill::Lowest ? 0 : fill_ == StateFill::Highest ? 0xFF : static_cast<uint8_t>(Next());
  }
  template <typename E, size_t N>
  void Choice(std::string_view, E& value, const std::array<std::string_view, N>&) {
    // Takes the choices to be numbered from 0 in the order of their names, so N - 1 is the last.
    value = static_cast<E>(fill_ == StateFill::Lowest ? 0 : fill_ == StateFill::Highest ? N - 1 : Next() % N);
  }
  // A generator has no lowest or highest, so it gets a drawn seed under each fill.
  void Generator(std::string_view, std::mt19937& rng) { rng.seed(static_cast<uint32_t>(Next())); }
  template <typename L, typename N, typename Fn>
  void List(std::string_view key, L& list, Count<N> count, Fn&& fn) {
    // Sized before the walk, because Entries fills the entries that are there. A distinct fill
    // makes two, or fewer if the list allows no more.
    list.resize(fill_ == StateFill::Lowest    ? 0
                : fill_ == StateFill::Highest ? count.max
                                              : std::min<size_t>(2, count.max));
    Enter(key);
    Entries(list, fn);
    Leave();
  }

 private:
  // Gives 7932, 15851, 23770 and so on. The draws differ from each other, but the remainders taken
  // from them may repeat in a narrow range.
  uint64_t Next() { return 7919 * ++count_ + 13; }

  // The shortest and the longest names a game holds, or one of its own.
  std::string Name(Chars chars, size_t width) {
    if (fill_ == StateFill::Highest) return std::string(width, chars == Chars::Any ? '\xFF' : '~');
    // Names that may not be blank get the one character "!" instead of nothing.
    if (fill_ == StateFill::Lowest) return chars == Chars::FileNameOrBlank ? "" : chars == Chars::Any ? "" : "!";
    // The first draw gives "N7932", cut to "N79" at a width of 3.
    return ("N" + std::to_string(Next())).substr(0, width);
  }

  StateFill fill_;
  uint64_t count_ = 0;
};

// A block for each handle of the store.
void GiveHandlesBlocks(GameState& s) {
  // A set, because a lowest or highest fill can give all three the same handle, which must then
  // have one block only.
  std::set<int16_t> handles;
  for (int i = 1; i <= 3; ++i) handles.insert(s.data.XmsHandles(i));
  // Drops the blocks made by the fill, whose handles need not be those of the store.
  s.kit.blocks.clear();
  // As large as the largest the store asks for.
  for (int16_t h : handles) s.kit.blocks.push_back({h, std::vector<uint8_t>(166 * 1024, static_cast<uint8_t>(h))});
}

}  // namespace

void FillEveryValue(Game& g, StateFill fill) {
  MachineState machine;
  GameState game;
  // One filler for both descriptions, so the count runs on and the game's draws do not repeat the
  // machine's.
  StateFiller filler(fill);
  DescribeMachineState(machine, filler);
  DescribeGameState(game, filler);
  // Must come after the game's description, which sets the handles read here.
  GiveHandlesBlocks(game);
  RestoreMachineState(g.m, machine);
  // Copied out first, so that the call below does not read from a state being moved.
  const float clock = game.clock;
  PutBackGameState(g, std::move(game), clock);
}

}  // namespace vr::test
