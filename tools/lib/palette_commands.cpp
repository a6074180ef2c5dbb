// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-palette and export-palette: GIMP palettes (or the palette of an
// indexed PNG) <-> game palette files.
#include <filesystem>

#include "commands.h"
#include "gimp_palette.h"
#include "host_files.h"
#include "palette_convert.h"
#include "picture_io.h"
#include "replace_guard.h"

namespace vr::tool {

namespace {

std::vector<Rgb8> ColoursOf(const std::string& in) {
  // The extension alone picks the reader, in either case of letters; anything but .png is parsed
  // as a GIMP palette.
  if (SameIgnoringCase(std::filesystem::path(in).extension().string(), ".png")) return ReadIndexedPng(in).palette;
  return ParseGimpPalette(in, ReadHostFile(in)).colours;
}

}  // namespace

void ImportPalette(const Console& c, const std::string& in, const std::string& pal) {
  OutputSet out;
  // Registering the input before Commit keeps the output from overwriting the file it was made
  // from.
  out.ReadFrom(in);
  AddOutput(c, out, pal, PalText(PaletteFromColours(ColoursOf(in))));
  out.Commit();
}

void ExportPalette(const Console& c, const std::string& pal, const std::string& gpl) {
  GimpPalette palette;
  palette.name = std::filesystem::path(gpl).stem().string();
  // Levels out of range do not stop the export: they are reported to c.err and written as the game
  // shows them.
  palette.colours = ColoursFromPalette(ReadPalFile(pal), pal, c.err);
  OutputSet out;
  out.ReadFrom(pal);
  AddOutput(c, out, gpl, WriteGimpPalette(palette));
  out.Commit();
}

}  // namespace vr::tool
