// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// FNV-1a, 64 bits: a quick checksum of bytes, for naming and comparing
// pictures and paths (never for anything that must resist tampering).
#pragma once

#include <cstddef>
#include <cstdint>

namespace vr {

inline constexpr uint64_t kFnvBasis = 1469598103934665603ULL;

// Folds the bytes into h; chained calls checksum their concatenation.
inline uint64_t Fnv1a(const void* data, size_t size, uint64_t h = kFnvBasis) {
  const auto* bytes = static_cast<const uint8_t*>(data);
  for (size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ULL;
  return h;
}

}  // namespace vr
