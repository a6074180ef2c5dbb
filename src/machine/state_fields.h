// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The values of a save state, described once. Each part of a state (the
// machine's, machine/machine_state.h; the game's, program/game_state.h) is
// one function that names every value in the order of the file, with the
// values a game can hold beside it. Every pass over a state visits that
// description: the file's writer and reader here, the bounds check here,
// the state dump, the tests' fills. A value added to a description is
// written, read, bounded and, when shown, dumped alike.
//
// A description calls on its visitor v:
//   v.Part(key, shownAt, fn())        a value of the state's top level, at its
//                                     place in the state dump (kNotShown: none)
//   v.Table(first, last, fn(i))       a table's entries, numbered as the game
//                                     numbers them
//   v.List(key, list, Count<N>{max}, fn(entry&))
//                                     a list of at most max entries, its length
//                                     an N in the file
//   v.Number(key, value, Whole)       an integer; its type is its width in the file
//   v.Real(key, value, Real)          a single
//   v.Fixed(key, text, width, Chars)  a text of exactly width bytes, no length
//   v.Text(key, bytes, Texts)         a text or byte run behind its 32-bit length
//   v.Raw(key, bytes)                 bytes whose count the format fixes
//   v.Choice(key, value, names)       an enumeration in a byte, shown by name
//   v.Generator(key, rng)             the random generator, in its standard text
// An empty key names the value of the part or entry around it. A value's
// path joins the keys and entry numbers with "." as a script's expect line
// names it (PartyPos.1.X), and messages name it so.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "machine/state_bytes.h"

namespace vr {

// Integers a game can hold: lo to hi.
struct Whole {
  int64_t lo, hi;
};
template <typename T>
inline constexpr Whole kAny{std::numeric_limits<T>::min(), std::numeric_limits<T>::max()};

// Singles a game can hold: finite, lo to hi.
struct Real {
  float lo, hi;
};

// What the bytes of a text may be.
enum class Chars : uint8_t {
  Any,
  // A name that becomes a file name in the game folder: 1 to 8 characters a
  // DOS file name may hold (letters, digits, !#$%&'()-@^_`{}~ and bytes
  // from 128), then blanks to the field's width.
  FileName,
  // The same, or blanks only (an unused warp, a map without events).
  FileNameOrBlank,
};

struct Texts {
  size_t maxBytes;
  Chars chars = Chars::Any;
  // The length is a multiple of this (extended memory comes in kilobytes).
  size_t unit = 1;
};

template <typename N>
struct Count {
  size_t max;
};

inline constexpr int kNotShown = 0;

// The path of the value a visitor is at, kept without allocating.
class StateWalk {
 public:
  StateWalk() { path_.reserve(8); }

  template <typename Fn>
  void Part(std::string_view key, int /*shownAt*/, Fn&& fn) {
    Enter(key);
    fn();
    Leave();
  }
  template <typename Fn>
  void Table(int first, int last, Fn&& fn) {
    for (int i = first; i <= last; ++i) {
      Enter(i, first);
      fn(i);
      Leave();
    }
  }

  // The path of the value key names here ("PartyPos.1.X").
  std::string Path(std::string_view key = {}) const;

 protected:
  struct Segment {
    std::string_view key;  // empty for an entry
    int number = 0;        // the entry's number
    int first = 0;         // the table's first number
  };
  // Each entry of a list, numbered from 1.
  template <typename Items, typename Fn>
  void Entries(Items& list, Fn&& fn) {
    int number = 1;
    for (auto& entry : list) {
      Enter(number++, 1);
      fn(entry);
      Leave();
    }
  }
  void Enter(std::string_view key) { path_.push_back({key, 0, 0}); }
  void Enter(int number, int first) { path_.push_back({{}, number, first}); }
  void Leave() { path_.pop_back(); }
  const std::vector<Segment>& Segments() const { return path_; }

 private:
  std::vector<Segment> path_;
};

// The random generator's standard text form, and back (StateError when the
// text is none).
std::string GeneratorText(const std::mt19937& rng);
std::mt19937 GeneratorFromText(const std::string& text, const std::string& path);

// Writes a description's values into a state file's body.
class StateFieldWriter : public StateWalk {
 public:
  explicit StateFieldWriter(StateWriter& w) : w_(w) {}

  template <typename T>
  void Number(std::string_view, const T& value, Whole) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
    uint64_t bits = static_cast<uint64_t>(value);
    for (size_t i = 0; i < sizeof(T); ++i) w_.U8(static_cast<uint8_t>(bits >> (8 * i)));
  }
  void Real(std::string_view, const float& value, vr::Real) { w_.F32(value); }
  void Fixed(std::string_view, const std::string& text, size_t, Chars) { w_.Text(text); }
  template <typename Bytes>
  void Text(std::string_view, const Bytes& bytes, Texts) {
    w_.Text(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  template <size_t N>
  void Raw(std::string_view, const std::array<uint8_t, N>& bytes) {
    w_.Raw(bytes.data(), N);
  }
  template <typename E, size_t N>
  void Choice(std::string_view, const E& value, const std::array<std::string_view, N>&) {
    w_.U8(static_cast<uint8_t>(value));
  }
  void Generator(std::string_view, const std::mt19937& rng) { w_.Text(GeneratorText(rng)); }
  template <typename L, typename N, typename Fn>
  void List(std::string_view key, const L& list, Count<N>, Fn&& fn) {
    Enter(key);
    Number({}, static_cast<N>(list.size()), kAny<N>);
    Entries(list, fn);
    Leave();
  }

 protected:
  StateWriter& w_;
};

// Reads them back. What cannot be read is a StateError ("the state is
// damaged"); the values read are not yet bounded (StateBoundsCheck).
class StateFieldReader : public StateWalk {
 public:
  explicit StateFieldReader(StateReader& r) : r_(r) {}

  template <typename T>
  void Number(std::string_view, T& value, Whole) {
    static_assert(std::is_integral_v<T> && sizeof(T) <= 8);
    uint64_t bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i) bits |= uint64_t{r_.U8()} << (8 * i);
    value = static_cast<T>(bits);
  }
  void Real(std::string_view, float& value, vr::Real) { value = r_.F32(); }
  void Fixed(std::string_view key, std::string& text, size_t width, Chars);
  template <typename Bytes>
  void Text(std::string_view, Bytes& bytes, Texts bound) {
    std::string text = r_.Text(bound.maxBytes);
    bytes.assign(text.begin(), text.end());
  }
  template <size_t N>
  void Raw(std::string_view, std::array<uint8_t, N>& bytes) {
    r_.Raw(bytes.data(), N);
  }
  template <typename E, size_t N>
  void Choice(std::string_view, E& value, const std::array<std::string_view, N>&) {
    value = static_cast<E>(r_.U8());
  }
  void Generator(std::string_view key, std::mt19937& rng) { rng = GeneratorFromText(r_.Text(1 << 16), Path(key)); }
  template <typename L, typename N, typename Fn>
  void List(std::string_view key, L& list, Count<N> count, Fn&& fn) {
    Enter(key);
    N n{};
    Number({}, n, kAny<N>);
    if (n > count.max)
      Damaged(Path() + " holds " + std::to_string(n) + " entries where at most " + std::to_string(count.max) + " fit");
    list.resize(n);
    Entries(list, fn);
    Leave();
  }

 private:
  [[noreturn]] static void Damaged(const std::string& why);
  StateReader& r_;
};

// Refuses the first value outside what a game can hold, with a StateError
// naming the value by its path and saying what a game holds there.
class StateBoundsCheck : public StateWalk {
 public:
  template <typename T>
  void Number(std::string_view key, const T& value, Whole bound) {
    const auto v = static_cast<int64_t>(value);
    if (v < bound.lo || v > bound.hi) Refuse(key, std::to_string(v), bound);
  }
  void Real(std::string_view key, const float& value, vr::Real bound) {
    if (!std::isfinite(value) || value < bound.lo || value > bound.hi) Refuse(key, value, bound);
  }
  void Fixed(std::string_view key, const std::string& text, size_t, Chars chars) { Check(key, text, chars); }
  template <typename Bytes>
  void Text(std::string_view key, const Bytes& bytes, Texts bound) {
    if (bytes.size() % bound.unit != 0) RefuseLength(key, bytes.size(), bound.unit);
    if (bound.chars != Chars::Any)
      Check(key, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), bound.chars);
  }
  template <size_t N>
  void Raw(std::string_view, const std::array<uint8_t, N>&) {}
  template <typename E, size_t N>
  void Choice(std::string_view key, const E& value, const std::array<std::string_view, N>& names) {
    const auto index = static_cast<size_t>(value);
    if (index >= N) Refuse(key, std::to_string(index), Choices(names));
  }
  void Generator(std::string_view, const std::mt19937&) {}
  template <typename L, typename N, typename Fn>
  void List(std::string_view key, const L& list, Count<N> count, Fn&& fn) {
    Enter(key);
    Number({}, list.size(), {0, static_cast<int64_t>(count.max)});
    Entries(list, fn);
    Leave();
  }

  // For a value that must agree with others: a StateError naming it.
  [[noreturn]] void Refuse(std::string_view key, const std::string& value, const std::string& what) const;

 private:
  [[noreturn]] void Refuse(std::string_view key, const std::string& value, Whole bound) const;
  [[noreturn]] void Refuse(std::string_view key, float value, vr::Real bound) const;
  [[noreturn]] void RefuseLength(std::string_view key, size_t size, size_t unit) const;
  void Check(std::string_view key, std::string_view text, Chars chars) const;
  template <size_t N>
  static std::string Choices(const std::array<std::string_view, N>& names) {
    std::string text;
    for (size_t i = 0; i < N; ++i)
      text += (i == 0 ? "" : i + 1 == N ? " or " : ", ") + std::to_string(i) + " (" + std::string(names[i]) + ")";
    return text;
  }
};

}  // namespace vr
