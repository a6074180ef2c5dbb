// veltorune-icon: the program's icon, cut from the demo's own title picture.
//
//   veltorune-icon TITLE.png SIZE OUT.png
//
// Takes the square of the picture around the castle and enlarges it by
// whole pixels (each source pixel becomes a SIZE/64 block), so the icon
// keeps the picture's crisp pixels and its palette.
#include <cstdlib>
#include <iostream>
#include <string>

#include "machine/png_image.h"

namespace {

constexpr int kCropSide = 64;
constexpr int kCropLeft = 32;
constexpr int kCropTop = 56;

vr::IndexedImage Enlarged(const vr::IndexedImage& picture, int factor) {
  vr::IndexedImage icon;
  icon.width = icon.height = kCropSide * factor;
  icon.palette = picture.palette;
  icon.pixels.resize(static_cast<size_t>(icon.width) * static_cast<size_t>(icon.height));
  for (int y = 0; y < icon.height; ++y)
    for (int x = 0; x < icon.width; ++x)
      icon.pixels[static_cast<size_t>(y * icon.width + x)] =
          picture.pixels[static_cast<size_t>((kCropTop + y / factor) * picture.width + kCropLeft + x / factor)];
  return icon;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: veltorune-icon TITLE.png SIZE OUT.png\n";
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
    vr::WritePng(argv[3], Enlarged(picture, size / kCropSide));
  } catch (const vr::PngError& e) {
    std::cerr << "veltorune-icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
