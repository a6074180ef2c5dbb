// import-picture and export-picture: 320x200 indexed PNGs <-> a GPX picture
// and its palette file.
#include "commands.h"
#include "game_files.h"
#include "host_files.h"
#include "palette_convert.h"
#include "picture_io.h"
#include "video/picture.h"

namespace vr::tool {

void ImportPicture(const Console&, const std::string& png, const std::string& gpx, const std::string& pal) {
  IndexedImage image = ReadIndexedPng(png);
  RequireSize(png, image, kScreenWidth, kScreenHeight, "a picture");
  GpxImage picture;  // the frame's memory image: kind 0xFD, segment 0xA000, offset 0
  picture.data = image.pixels;
  OutputSet out;
  out.ReadFrom(png);
  out.Add(gpx, EncodeGpx(picture));
  out.Add(pal, PalText(PaletteFromColours(image.palette)));
  out.Commit();
}

void ExportPicture(const Console& c, const std::string& gpx, const std::string& pal, const std::string& png) {
  GpxImage picture = ReadGpxFile(gpx);
  PaletteTable table = ReadPalFile(pal);
  const size_t frame = static_cast<size_t>(kScreenWidth) * kScreenHeight;
  if (picture.data.size() != frame)
    c.err << At(gpx, "byte 5",
                "warning: the picture holds " + std::to_string(picture.data.size()) + " data bytes, not " +
                    std::to_string(frame) + "; " +
                    (picture.data.size() < frame ? "the rest of the frame is written as colour 0"
                                                 : "the bytes past the frame are left out"))
          << "\n";
  IndexedImage image;
  image.width = kScreenWidth;
  image.height = kScreenHeight;
  image.pixels = picture.data;
  image.pixels.resize(frame, 0);
  image.palette = ColoursFromPalette(table, pal, c.err);
  OutputSet out;
  out.ReadFrom(gpx);
  out.ReadFrom(pal);
  out.Add(png, EncodeIndexedPng(image, png));
  out.Commit();
}

}  // namespace vr::tool
