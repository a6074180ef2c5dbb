// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/present_cost.h"

#include <algorithm>
#include <functional>

namespace vr {

// Keeps the last kRemembered costs in a ring; Estimate partly sorts a copy, largest first, so that
// index 1 holds the second largest.
int64_t PresentCost::Estimate() const {
  std::array<int64_t, kRemembered> sorted = recent_;
  std::nth_element(sorted.begin(), sorted.begin() + 1, sorted.end(), std::greater<>());
  return sorted[1];
}

void PresentCost::Measured(int64_t micros) {
  recent_[next_] = micros;
  next_ = (next_ + 1) % kRemembered;
}

}  // namespace vr
