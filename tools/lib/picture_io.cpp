// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "picture_io.h"

#include "game_files.h"
#include "host_files.h"
#include "tool_error.h"

namespace vr::tool {

// Reads and encodes PNG and GPX data for the commands, turning the codecs' exceptions into
// ToolErrors. Decoding and checking are separate steps: ReadIndexedPng returns an image of
// whatever size it finds, and a caller that needs fixed dimensions calls RequireSize afterwards.
IndexedImage ReadIndexedPng(const std::string& path, ColourTypes accepted) {
  std::vector<uint8_t> bytes = ReadHostFile(path);
  try {
    return DecodePng(bytes, path, accepted);
  } catch (const PngError& e) {
    throw ToolError(e.what());
  }
}

void RequireSize(const std::string& path, const IndexedImage& image, int width, int height, const char* what) {
  if (image.width != width || image.height != height)
    throw ToolError(path + ": the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    " pixels; " + what + " must be " + std::to_string(width) + "x" + std::to_string(height));
  if (image.palette.size() > 256)
    throw ToolError(path + ": the palette holds " + std::to_string(image.palette.size()) +
                    " colours; a game palette holds at most 256");
}

std::vector<uint8_t> EncodeIndexedPng(const IndexedImage& image, const std::string& path) {
  try {
    return EncodePng(image, path);
  } catch (const PngError& e) {
    throw ToolError(e.what());
  }
}

GpxImage ReadGpxFile(const std::string& path) {
  std::vector<uint8_t> bytes = ReadHostFile(path);
  try {
    return ParseGpx(bytes);
  } catch (const RuntimeError& e) {
    // Only a short picture gets the detailed message below; other codes are passed on with their
    // general description.
    if (e.code() != err::ShortPicture) throw ToolError(path + ": " + DescribeRuntimeError(e));
    // A file of 5 bytes "has only 5 of the 7 header bytes"; one of 1007 "ends after 1000 data
    // bytes". Testing for a short header first also keeps the unsigned subtraction from wrapping.
    std::string have = bytes.size() < kGpxHeaderBytes
                           ? "it has only " + std::to_string(bytes.size()) + " of the 7 header bytes"
                           : "it ends after " + std::to_string(bytes.size() - kGpxHeaderBytes) + " data bytes";
    throw ToolError(At(path, "byte " + std::to_string(bytes.size()),
                       "the file is shorter than its header says: " + have + " (run-time error 54)"));
  }
}

}  // namespace vr::tool
