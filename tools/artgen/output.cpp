/*
 * Saves generated text and pictures to disk, creating the parent folder first, and scales canvases
 * up for viewing. Failure to open a file in WriteFile is reported by an exception.
 */
#include "output.h"

#include <fstream>
#include <stdexcept>

#include "machine/png_image.h"

namespace artgen {

void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  if (!f) throw std::runtime_error("cannot write " + path.string());
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) throw std::runtime_error("cannot write " + path.string());
}

void WritePicture(const std::filesystem::path& path, const Canvas& c, const Palette& p) {
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  vr::IndexedImage img;
  img.width = c.W();
  img.height = c.H();
  img.pixels = c.Pixels();
  img.palette.resize(256);
  // Palette channels run from 0 to 63, while the PNG takes 0 to 255, so each one is widened here.
  for (size_t i = 0; i < 256; ++i) img.palette[i] = {Widen(p.c[i][0]), Widen(p.c[i][1]), Widen(p.c[i][2])};
  vr::WritePng(path.string(), img);
}

Canvas Enlarge(const Canvas& c, int factor) {
  Canvas out(c.W() * factor, c.H() * factor);
  // Integer division repeats each source pixel: with factor 4, output columns 0..3 all read column
  // 0.
  for (int y = 0; y < out.H(); ++y)
    for (int x = 0; x < out.W(); ++x) out.Set(x, y, c.Get(x / factor, y / factor));
  return out;
}

}  // namespace artgen
