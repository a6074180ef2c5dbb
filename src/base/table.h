// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Fixed tables numbered from a first index, as the game's tables are.
// An index outside the table raises run-time error 9 (subscript out of
// range) instead of reaching memory outside it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "machine/errors.h"

namespace vr {

template <typename T, int First, int Last>
class Table {
 public:
  static constexpr int kFirst = First;
  static constexpr int kLast = Last;
  static constexpr size_t kSize = static_cast<size_t>(Last - First + 1);

  T& operator()(int i) { return items_[Slot(i)]; }
  const T& operator()(int i) const { return items_[Slot(i)]; }
  void Fill(const T& value) { items_.fill(value); }
  auto begin() { return items_.begin(); }
  auto end() { return items_.end(); }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  bool operator==(const Table&) const = default;

 private:
  static size_t Slot(int i) {
    if (i < First || i > Last) throw RuntimeError(err::SubscriptOutOfRange);
    return static_cast<size_t>(i - First);
  }
  std::array<T, kSize> items_{};
};

}  // namespace vr
