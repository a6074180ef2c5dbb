// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Tables that cover their enums. A name table (the host actions by the names
// the settings file gives them, the capture kinds by their script words, the
// host keys by name) has one row for every value of its enum; checked at
// compile time, so that a value added to the enum and forgotten in its table
// stops the build with the table's own message:
//
//   static_assert(RowsFollowEnum<HostAction>(kHostActionNames, &HostActionName::action),
//                 "kHostActionNames needs one row for every HostAction, in the enum's order");
//
// kEnumCount<E> counts an enum's values without a sentinel to keep up to
// date: it asks the compiler which of 0, 1, 2, ... are enumerators.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <string_view>
#include <utility>

namespace vr {

namespace enum_detail {

// GCC and Clang spell a template's value argument in __PRETTY_FUNCTION__ by
// its enumerator's name when it has one ("V = vr::HostAction::Pause") and
// as a cast when it has none ("V = (vr::HostAction)15").
template <auto V>
constexpr bool IsEnumerator() {
  constexpr std::string_view kSignature = __PRETTY_FUNCTION__;
  constexpr size_t kAt = kSignature.find("V = ");
  static_assert(kAt != std::string_view::npos, "this compiler spells template arguments in an unknown way");
  return kSignature[kAt + 4] != '(';
}

// Values past this are not looked at: every table of ours is far shorter.
inline constexpr size_t kMostValues = 128;

template <typename Enum, size_t... I>
constexpr size_t CountEnumerators(std::index_sequence<I...>) {
  constexpr bool kNamed[] = {IsEnumerator<static_cast<Enum>(I)>()...};
  size_t count = 0;
  while (count < sizeof...(I) && kNamed[count]) ++count;
  for (size_t i = count; i < sizeof...(I); ++i)
    if (kNamed[i]) return 0;  // a gap: the values do not run 0, 1, 2, ...
  return count;
}

}  // namespace enum_detail

// The number of values of an enum whose values run 0, 1, 2, ... (every enum
// with a table here).
template <typename Enum>
inline constexpr size_t kEnumCount =
    enum_detail::CountEnumerators<Enum>(std::make_index_sequence<enum_detail::kMostValues>{});

// Whether row i of rows is about value i of Enum, for every value and no
// more: `field` gives a row's value (a member pointer, or a function).
template <typename Enum, typename Rows, typename Field>
constexpr bool RowsFollowEnum(const Rows& rows, Field field) {
  static_assert(kEnumCount<Enum> > 0, "the enum's values must run 0, 1, 2, ... without a gap");
  size_t i = 0;
  for (const auto& row : rows) {
    if (i == kEnumCount<Enum> || std::invoke(field, row) != static_cast<Enum>(i)) return false;
    ++i;
  }
  return i == kEnumCount<Enum>;
}

// Whether a table of names indexed by the enum's values names every value:
// an std::array sized by kEnumCount<Enum> with a name left out leaves the
// last one empty.
template <typename Enum, size_t N>
constexpr bool NamesEveryValue(const std::array<std::string_view, N>& names) {
  if (N != kEnumCount<Enum>) return false;
  for (std::string_view name : names)
    if (name.empty()) return false;
  return true;
}

// Whether every value of Enum that `wanted` takes is the value of exactly
// one row of the tables together, in any order (values that several tables
// share out), and no other value is in any row.
template <typename Enum, typename Wanted, typename Field, typename... Tables>
constexpr bool RowsCoverValuesOnce(Wanted wanted, Field field, const Tables&... tables) {
  static_assert(kEnumCount<Enum> > 0, "the enum's values must run 0, 1, 2, ... without a gap");
  size_t seen[kEnumCount<Enum>] = {};
  bool inRange = true;
  auto count = [&](const auto& table) {
    for (const auto& row : table) {
      const size_t value = static_cast<size_t>(std::invoke(field, row));
      if (value >= kEnumCount<Enum>) inRange = false;
      else ++seen[value];
    }
  };
  (count(tables), ...);
  for (size_t i = 0; i < kEnumCount<Enum>; ++i)
    if (seen[i] != (wanted(static_cast<Enum>(i)) ? 1u : 0u)) return false;
  return inRange;
}

// The same for every value of Enum.
template <typename Enum, typename Field, typename... Tables>
constexpr bool RowsCoverEnumOnce(Field field, const Tables&... tables) {
  return RowsCoverValuesOnce<Enum>([](Enum) { return true; }, field, tables...);
}

}  // namespace vr
