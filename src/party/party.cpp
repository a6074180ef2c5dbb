// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "party/party.h"

#include <cstdint>
#include <limits>

#include "base/game.h"
#include "machine/errors.h"
#include "party/items.h"

namespace vr {

namespace {

// The hit- and magic-point growth factor is the single-precision 0.3, which
// is 5033165 / 2^24 exactly. Applying it to the integer as that fraction
// gives the exact product, floored, for every 32-bit value; a double product
// would round before the floor once v is large.
constexpr int64_t kPointFactorNumerator = 5033165;
constexpr int kPointFactorShift = 24;
static_assert(static_cast<double>(0.3f) ==
              static_cast<double>(kPointFactorNumerator) / static_cast<double>(int64_t{1} << kPointFactorShift));

// Right shifts of negative values round toward minus infinity (C++20), which
// is the floor the growth rule asks for.
int64_t GrowBySinglePointThree(int64_t v) { return v + ((v * kPointFactorNumerator) >> kPointFactorShift); }
int64_t GrowByHalf(int64_t v) { return v + (v >> 1); }

int32_t ToInt32(int64_t v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
    throw RuntimeError(err::Overflow, "stat threshold beyond the 32-bit range");
  return static_cast<int32_t>(v);
}

}  // namespace

void InitParty(Game& g) {
  g.PartyPos(1).Facing = facing::Down;

  const char* names[] = {"Caulyn", "Alex", "Jesse"};
  for (int i = 1; i <= 3; ++i) g.PartyMember(i).Name = PadRight(names[i - 1], 7);

  ClearItems(g);

  const int32_t maxHP[] = {15, 20, 20};
  for (int i = 1; i <= 3; ++i) {
    g.PartyMember(i).MaxHP = maxHP[i - 1];
    g.PartyMember(i).HP = g.PartyMember(i).MaxHP;
  }
  for (int i = 1; i <= 3; ++i) {
    g.PartyMember(i).MaxMP = 20;
    g.PartyMember(i).MP = g.PartyMember(i).MaxMP;
  }

  const int32_t statA[] = {12, 11, 12};
  for (int i = 1; i <= 3; ++i) {
    g.PartyMember(i).StatA = statA[i - 1];
    g.PartyMember(i).StatB = 3;
  }

  for (int16_t i = 1; i <= 3; ++i) {
    g.PartyMember(i).Exp = 46;
    g.PartyMember(i).NextExp = NextThreshold(g, i, 3);
    g.PartyMember(i).Level = 1;
  }
}

int32_t NextThreshold(Game& g, int16_t member, int32_t kind) {
  switch (kind) {
    case 1: return ToInt32(GrowBySinglePointThree(g.PartyMember(member).MaxHP));
    case 2: return ToInt32(GrowBySinglePointThree(g.PartyMember(member).MaxMP));
    case 3: return ToInt32(GrowByHalf(g.PartyMember(member).Exp));
    default: return 0;
  }
}

}  // namespace vr
