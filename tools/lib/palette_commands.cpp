// import-palette and export-palette: GIMP palettes <-> game palette files.
#include <filesystem>

#include "commands.h"
#include "gimp_palette.h"
#include "host_files.h"
#include "palette_convert.h"

namespace vr::tool {

void ImportPalette(const Console&, const std::string& gpl, const std::string& pal) {
  GimpPalette palette = ParseGimpPalette(gpl, ReadHostFile(gpl));
  OutputSet out;
  out.ReadFrom(gpl);
  out.Add(pal, PalText(PaletteFromColours(palette.colours)));
  out.Commit();
}

void ExportPalette(const Console& c, const std::string& pal, const std::string& gpl) {
  GimpPalette palette;
  palette.name = std::filesystem::path(gpl).stem().string();
  palette.colours = ColoursFromPalette(ReadPalFile(pal), pal, c.err);
  OutputSet out;
  out.ReadFrom(pal);
  out.Add(gpl, WriteGimpPalette(palette));
  out.Commit();
}

}  // namespace vr::tool
