// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Tables that cover their enums (machine/enum_table.h): the count of an
// enum's values, and the checks that the name tables use at compile time,
// here on small tables with each way of forgetting a row. The build's own
// refusal, with its message, is the CTest enum_tables_refuse_a_missing_row.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string_view>

#include "machine/enum_table.h"

namespace vr {
namespace {

enum class Colour : uint8_t { Red, Green, Blue };
enum class One { Only };
enum class Gap { A, B, C = 5 };
enum class Many : uint8_t { V0, V1, V2, V3, V4, V5, V6, V7, V8, V9, V10, V11, V12, V13, V14, V15, V16, V17 };

static_assert(kEnumCount<Colour> == 3);
static_assert(kEnumCount<One> == 1);
static_assert(kEnumCount<Many> == 18);
static_assert(kEnumCount<Gap> == 0, "an enum with a gap has no count");

struct Row {
  Colour colour;
  std::string_view name;
};
using Table = std::array<Row, 3>;
constexpr Table kWhole{{{Colour::Red, "red"}, {Colour::Green, "green"}, {Colour::Blue, "blue"}}};

TEST(EnumTable, RowsFollowTheirEnum) {
  constexpr Row kRed{Colour::Red, "red"}, kGreen{Colour::Green, "green"}, kBlue{Colour::Blue, "blue"};
  struct Case {
    const char* what;
    bool follows;
  } cases[] = {
      {"whole", RowsFollowEnum<Colour>(kWhole, &Row::colour)},
      {"the last row missing", RowsFollowEnum<Colour>(std::array{kRed, kGreen}, &Row::colour)},
      {"the first row missing", RowsFollowEnum<Colour>(std::array{kGreen, kBlue}, &Row::colour)},
      // An std::array of the enum's size with a row left out: the last row
      // is value-initialized, the first value with no name.
      {"a row left out of a sized array", RowsFollowEnum<Colour>(Table{{kRed, kGreen}}, &Row::colour)},
      {"two rows swapped", RowsFollowEnum<Colour>(std::array{kRed, kBlue, kGreen}, &Row::colour)},
      {"a row twice", RowsFollowEnum<Colour>(std::array{kRed, kGreen, kGreen}, &Row::colour)},
      {"a row too many", RowsFollowEnum<Colour>(std::array{kRed, kGreen, kBlue, kBlue}, &Row::colour)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.follows, std::string_view(c.what) == "whole") << c.what;
  EXPECT_TRUE(RowsFollowEnum<One>(std::array{One::Only}, [](One v) { return v; }));
}

TEST(EnumTable, NamesIndexedByTheEnumNameEveryValue) {
  using Names = std::array<std::string_view, kEnumCount<Colour>>;
  EXPECT_TRUE(NamesEveryValue<Colour>(Names{"red", "green", "blue"}));
  EXPECT_FALSE(NamesEveryValue<Colour>(Names{"red", "green"})) << "the last name left out";
  EXPECT_FALSE(NamesEveryValue<Colour>(std::array<std::string_view, 2>{"red", "green"}));
  EXPECT_FALSE(NamesEveryValue<Colour>(std::array<std::string_view, 4>{"red", "green", "blue", "ultraviolet"}));
}

TEST(EnumTable, TablesTogetherCoverTheirEnumOnce) {
  using Pair = std::pair<std::string_view, Colour>;
  constexpr auto kValue = &Pair::second;
  constexpr std::array<Pair, 2> kWarm{{{"red", Colour::Red}, {"green", Colour::Green}}};
  constexpr std::array<Pair, 1> kCold{{{"blue", Colour::Blue}}};
  constexpr std::array<Pair, 1> kColdAgain{{{"navy", Colour::Blue}}};
  constexpr std::array<Pair, 1> kBeyond{{{"ultraviolet", static_cast<Colour>(3)}}};
  EXPECT_TRUE(RowsCoverEnumOnce<Colour>(kValue, kWarm, kCold));
  EXPECT_TRUE(RowsCoverEnumOnce<Colour>(kValue, kCold, kWarm));
  EXPECT_FALSE(RowsCoverEnumOnce<Colour>(kValue, kWarm)) << "blue in no table";
  EXPECT_FALSE(RowsCoverEnumOnce<Colour>(kValue, kWarm, kCold, kColdAgain)) << "blue in two";
  EXPECT_FALSE(RowsCoverEnumOnce<Colour>(kValue, kWarm, kCold, kBeyond)) << "a value the enum lacks";

  constexpr auto kWarmOnly = [](Colour c) { return c != Colour::Blue; };
  EXPECT_TRUE(RowsCoverValuesOnce<Colour>(kWarmOnly, kValue, kWarm));
  EXPECT_FALSE(RowsCoverValuesOnce<Colour>(kWarmOnly, kValue, kWarm, kCold)) << "blue is not wanted";
  EXPECT_FALSE(RowsCoverValuesOnce<Colour>(kWarmOnly, kValue, kCold)) << "red and green in no table";
}

}  // namespace
}  // namespace vr
