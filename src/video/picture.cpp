// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// GPX pictures: a seven-byte header (kind, segment, offset, length) and the
// frame bytes. The segment and offset say where the image was saved from;
// loading always puts it at the start of the frame.
#include "video/picture.h"

#include <algorithm>

#include "base/game.h"
#include "machine/errors.h"
#include "video/palette.h"
#include "video/screen.h"

namespace vr {

namespace {

uint16_t Word(const std::vector<uint8_t>& file, size_t at) {
  return static_cast<uint16_t>(file[at] | (file[at + 1] << 8));
}

void PutWord(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v & 0xFF));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

}  // namespace

GpxImage ParseGpx(const std::vector<uint8_t>& file, bool partial) {
  GpxImage image;
  if (file.size() < kGpxHeaderBytes) {
    if (!partial) throw RuntimeError(err::ShortPicture, "picture file shorter than its header");
    return image;
  }
  image.kind = file[0];
  image.segment = Word(file, 1);
  image.offset = Word(file, 3);
  const size_t length = Word(file, 5);
  const size_t present = std::min(length, file.size() - kGpxHeaderBytes);
  if (present < length && !partial)
    throw RuntimeError(err::ShortPicture, "picture file holds " + std::to_string(present) + " of " +
                                              std::to_string(length) + " data bytes");
  const auto begin = file.begin() + static_cast<std::ptrdiff_t>(kGpxHeaderBytes);
  image.data.assign(begin, begin + static_cast<std::ptrdiff_t>(present));
  return image;
}

std::vector<uint8_t> EncodeGpx(const GpxImage& image) {
  if (image.data.size() > 0xFFFF) throw RuntimeError(err::Overflow, "a picture holds at most 65535 data bytes");
  std::vector<uint8_t> out;
  out.reserve(kGpxHeaderBytes + image.data.size());
  out.push_back(image.kind);
  PutWord(out, image.segment);
  PutWord(out, image.offset);
  PutWord(out, static_cast<uint16_t>(image.data.size()));
  out.insert(out.end(), image.data.begin(), image.data.end());
  return out;
}

void LoadGpx(Game& g, const std::string& path) {
  auto& frame = g.m.Frame();
  // Bytes past the frame's end have no place to go and are not read; the
  // file's size tells whether they are there.
  const GameFolder::Head head = g.m.Folder().ReadHead(path, kGpxHeaderBytes + frame.size());
  const GpxImage image = ParseGpx(head.bytes, true);
  // The bytes that are there reach the frame before a short file is
  // reported, as a byte-by-byte copy would leave them.
  std::copy_n(image.data.begin(), image.data.size(), frame.begin());
  g.m.ChargeFramePixels(static_cast<int64_t>(image.data.size()));
  const bool complete = head.bytes.size() >= kGpxHeaderBytes &&
                        head.fileSize >= kGpxHeaderBytes + Word(head.bytes, 5) &&
                        image.data.size() == std::min<size_t>(Word(head.bytes, 5), frame.size());
  if (!complete) throw RuntimeError(err::ShortPicture, path);
}

void ShowPic(Game& g, const std::string& image, const std::string& palette) {
  ClearScreen(g);
  SetPalAll(g, 0);
  LoadGpx(g, "Images\\" + image + ".GPX");
  FadeToPal(g, palette, 1);
}

}  // namespace vr
