// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-icon: the program's icon, cut from the demo's own title picture,
// and the screenshots software centres show, enlarged from the 320 x 200 ones.
//
//   veltorune-icon TITLE.png SIZE OUT.png
//   veltorune-icon --whole PICTURE.png FACTOR OUT.png
//
// The first takes the square of the picture around the castle and enlarges
// it by whole pixels (each source pixel becomes a SIZE/64 block); the
// second enlarges the whole picture FACTOR times. Both keep the picture's
// crisp pixels and its palette.
#include <cstdlib>
#include <iostream>
#include <string>

#include "machine/png_image.h"

namespace {

constexpr int kCropSide = 64;
constexpr int kCropLeft = 32;
constexpr int kCropTop = 56;

struct Crop {
  int left, top, width, height;
};

vr::IndexedImage Enlarged(const vr::IndexedImage& picture, const Crop& crop, int factor) {
  vr::IndexedImage out;
  out.width = crop.width * factor;
  out.height = crop.height * factor;
  out.palette = picture.palette;
  out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  for (int y = 0; y < out.height; ++y)
    for (int x = 0; x < out.width; ++x)
      out.pixels[static_cast<size_t>(y * out.width + x)] =
          picture.pixels[static_cast<size_t>((crop.top + y / factor) * picture.width + crop.left + x / factor)];
  return out;
}

int EnlargeWhole(const char* in, const char* factorText, const char* out) {
  const int factor = std::atoi(factorText);
  if (factor < 1 || factor > 16) {
    std::cerr << "veltorune-icon: FACTOR must be from 1 to 16\n";
    return 2;
  }
  try {
    const vr::IndexedImage picture = vr::ReadPng(in);
    vr::WritePng(out, Enlarged(picture, {0, 0, picture.width, picture.height}, factor));
  } catch (const vr::PngError& e) {
    std::cerr << "veltorune-icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--whole") return EnlargeWhole(argv[2], argv[3], argv[4]);
  if (argc != 4) {
    std::cerr
        << "usage: veltorune-icon TITLE.png SIZE OUT.png\n       veltorune-icon --whole PICTURE.png FACTOR OUT.png\n";
    return 2;
  }
  const int size = std::atoi(argv[2]);
  if (size < kCropSide || size % kCropSide != 0) {
    std::cerr << "veltorune-icon: SIZE must be a multiple of " << kCropSide << "\n";
    return 2;
  }
  try {
    vr::IndexedImage picture = vr::ReadPng(argv[1]);
    if (picture.width < kCropLeft + kCropSide || picture.height < kCropTop + kCropSide) {
      std::cerr << "veltorune-icon: " << argv[1] << " is too small for the icon\n";
      return 1;
    }
    vr::WritePng(argv[3], Enlarged(picture, {kCropLeft, kCropTop, kCropSide, kCropSide}, size / kCropSide));
  } catch (const vr::PngError& e) {
    std::cerr << "veltorune-icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
