// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Indexed PNG and GPX files as the commands read and write them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/png_image.h"
#include "video/picture.h"

namespace vr::tool {

inline constexpr int kScreenWidth = 320;
inline constexpr int kScreenHeight = 200;

// ToolErrors name the file for a PNG that is missing, broken or not indexed.
IndexedImage ReadIndexedPng(const std::string& path, ColourTypes accepted = ColourTypes::IndexedOnly);
void RequireSize(const std::string& path, const IndexedImage& image, int width, int height, const char* what);
// The PNG's bytes, for an OutputSet; a ToolError names path.
std::vector<uint8_t> EncodeIndexedPng(const IndexedImage& image, const std::string& path);

// A GPX file read with the game's parser; a short file is a ToolError that
// gives the file's length.
GpxImage ReadGpxFile(const std::string& path);

}  // namespace vr::tool
