// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Full-screen pictures: GPX memory images copied into the frame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vr {

struct Game;

inline constexpr size_t kGpxHeaderBytes = 7;

// The data bytes that a GPX file holds, as the loader would copy them.
struct GpxImage {
  uint8_t kind = 0xFD;
  uint16_t segment = 0xA000;
  uint16_t offset = 0;
  std::vector<uint8_t> data;  // the length field's count of bytes
};

// Parses a GPX file; raises 54 when it is shorter than its header says.
// With partial set, the bytes present are returned instead of raising.
GpxImage ParseGpx(const std::vector<uint8_t>& file, bool partial = false);
std::vector<uint8_t> EncodeGpx(const GpxImage& image);

void LoadGpx(Game& g, const std::string& path);
void ShowPic(Game& g, const std::string& image, const std::string& palette);

}  // namespace vr
