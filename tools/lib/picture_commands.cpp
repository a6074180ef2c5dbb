// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-picture and export-picture: 320x200 indexed PNGs <-> a GPX picture
// and the palette it is shown with.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <optional>

#include "base/game.h"
#include "commands.h"
#include "game_files.h"
#include "host_files.h"
#include "machine/game_folder.h"
#include "palette_convert.h"
#include "picture_io.h"
#include "replace_guard.h"
#include "video/picture.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

// Converts a full-screen PNG to a GPX picture in the game folder and back. On import the file name
// gives the picture's name and, unless the caller names one, its palette; MatchColours then turns
// each pixel's index into an entry of that palette by comparing 6-bit levels, and NearestEntry
// serves only its error message. On export the GPX bytes are used as indices unchanged and the
// palette is widened to 8 bits. Both commands convert everything before Commit, so a conversion
// error ends them first.
bool IsPlainName(const std::string& name) {
  if (name.empty()) return false;
  for (char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') return false;
  return true;
}

// At least one digit must follow the prefix: "Tiles12" matches "Tiles", while "Tiles" and
// "Tiles1a" do not.
bool IsNumbered(const std::string& name, const char* prefix) {
  const std::string p = prefix;
  if (name.size() <= p.size() || !SameIgnoringCase(name.substr(0, p.size()), p)) return false;
  for (size_t i = p.size(); i < name.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(name[i]))) return false;
  return true;
}

// The palette the game shows the picture with, by the picture's name.
std::optional<std::string> PaletteOfPicture(const std::string& name) {
  for (const char* own : {"Title", "Menu", "Status"})
    if (SameIgnoringCase(name, own)) return std::string(own);
  if (IsNumbered(name, "Tiles") || IsNumbered(name, "Player")) return std::string("Game");
  return std::nullopt;
}

std::string Hex(const Rgb8& c) {
  // Seven characters and the terminating null fill the buffer exactly.
  char s[8];
  std::snprintf(s, sizeof s, "#%02X%02X%02X", c[0], c[1], c[2]);
  return s;
}

std::string Describe(const Rgb8& c) {
  return Hex(c) + " (" + std::to_string(c[0]) + ", " + std::to_string(c[1]) + ", " + std::to_string(c[2]) + ")";
}

// The game levels an 8-bit colour stands for, as import-palette takes them.
std::array<int, 3> Levels(const Rgb8& c) { return {c[0] >> 2, c[1] >> 2, c[2] >> 2}; }

// The comparison is made on levels, so several 8-bit colours fit one entry: red values 128 to 131
// all become level 32.
bool Holds(const PaletteTable& table, size_t entry, const Rgb8& colour) {
  std::array<int, 3> want = Levels(colour);
  for (int ch = 0; ch < 3; ++ch)
    if ((table[entry][ch] & 63) != want[static_cast<size_t>(ch)]) return false;
  return true;
}

size_t NearestEntry(const PaletteTable& table, const Rgb8& colour) {
  std::array<int, 3> want = Levels(colour);
  size_t best = 0;
  // This exceeds the largest possible distance, 3 * 63 * 63 = 11907, so entry 0 always replaces
  // it.
  int bestDistance = 1 << 30;
  for (size_t e = 0; e < table.size(); ++e) {
    int d = 0;
    for (int ch = 0; ch < 3; ++ch) {
      int diff = (table[e][ch] & 63) - want[static_cast<size_t>(ch)];
      d += diff * diff;
    }
    // The strict comparison keeps the lowest entry on a tie. As an example, wanted levels (10, 20,
    // 30) lie 4 + 0 + 1 = 5 away from (12, 20, 29).
    if (d < bestDistance) bestDistance = d, best = e;
  }
  return best;
}

// Each PNG palette index used by a pixel becomes the game entry holding the
// same colour: the same index when it does and the PNG's indices mean
// something (an unchanged palette maps onto itself), else the lowest entry
// that does. A colour held by none is a ToolError naming the first pixel
// that uses it.
std::vector<uint8_t> MatchColours(const std::string& png, const IndexedImage& image, const PaletteTable& table,
                                  const std::string& paletteShown, bool keepOwnIndex) {
  // Results are kept by PNG index, so an index is matched once, at its first pixel. Palette
  // colours that no pixel uses are not looked for and cannot cause an error.
  std::array<std::optional<uint8_t>, 256> entryOf{};
  std::array<bool, 256> done{};
  std::vector<uint8_t> out(image.pixels.size());
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const uint8_t p = image.pixels[i];
    if (!done[p]) {
      done[p] = true;
      const Rgb8& colour = image.palette[p];
      // This matters when the table holds a colour twice: index 9 stays 9 even if entry 3 has the
      // same levels.
      if (keepOwnIndex && Holds(table, p, colour)) entryOf[p] = p;
      for (size_t e = 0; !entryOf[p] && e < table.size(); ++e)
        if (Holds(table, e, colour)) entryOf[p] = static_cast<uint8_t>(e);
      // Pixel 650 is named (10, 2), which relies on RequireSize having fixed the width at 320
      // beforehand.
      if (!entryOf[p]) {
        size_t near = NearestEntry(table, colour);
        throw ToolError(At(
            png, "pixel (" + std::to_string(i % kScreenWidth) + ", " + std::to_string(i / kScreenWidth) + ")",
            "colour " + Describe(colour) + " is not in the palette " + paletteShown + "; the nearest there is entry " +
                std::to_string(near) + ", " +
                Describe(WidenDac({static_cast<uint8_t>(table[near][0] & 63), static_cast<uint8_t>(table[near][1] & 63),
                                   static_cast<uint8_t>(table[near][2] & 63)}))));
      }
    }
    out[i] = *entryOf[p];
  }
  return out;
}

}  // namespace

void ImportPicture(const Console& c, const std::string& png, const std::string& gameDir, const std::string& palette) {
  RequireGameFolder(gameDir);
  // An editor may have saved the picture in true colour: only its colours
  // count here.
  IndexedImage image = ReadIndexedPng(png, ColourTypes::Any);
  RequireSize(png, image, kScreenWidth, kScreenHeight, "a picture");
  const std::string name = fs::path(png).stem().string();
  // The name becomes the GPX file's name below, so it is checked before any path is built from it.
  if (!IsPlainName(name))
    throw ToolError(png + ": the picture's name \"" + name +
                    "\" comes from the file name and may hold only letters, digits, \"_\" and \"-\"");
  std::string paletteName = palette;
  // A palette named by the caller wins; the picture's name decides only when none was given.
  if (paletteName.empty()) {
    std::optional<std::string> role = PaletteOfPicture(name);
    if (!role)
      throw ToolError(png + ": the game shows no picture called " + name +
                      ", so its palette is not known; give --palette NAME (Title, Menu, Game, Status, ...)");
    paletteName = *role;
  }
  // The name may have come from the caller unchecked, and it goes into the palette's path.
  if (!IsPlainName(paletteName)) throw ToolError("--palette " + paletteName + ": not a palette name");

  GameFolder folder(gameDir);
  const std::string palPath = PalettePath(paletteName);
  const std::string palShown = ShownPath(palPath);
  PaletteTable table =
      ReadFields(palShown, ReadGameFile(folder, palPath), [](FieldReader& r) { return ReadPaletteFields(r); });

  GpxImage picture;  // the frame's memory image: kind 0xFD, segment 0xA000, offset 0
  picture.data = MatchColours(png, image, table, paletteName + " (" + palShown + ")", !image.coloursOnly);
  fs::path images = FindIgnoringCase(gameDir, "Images");
  fs::path target = FindIgnoringCase(images, name + ".GPX");
  std::vector<uint8_t> bytes = EncodeGpx(picture);
  // This must precede both the creation of the folder and the move of bytes into the output set,
  // after which there would be nothing left to compare.
  RefuseToReplaceDiffering(c, target, bytes);
  std::error_code ec;
  // With an error_code the call does not throw, and an Images folder that is already there is no
  // error.
  fs::create_directory(images, ec);
  OutputSet out;
  out.ReadFrom(png);
  out.Add(target, std::move(bytes));
  out.Commit();
}

void ExportPicture(const Console& c, const std::string& gpx, const std::string& pal, const std::string& png) {
  GpxImage picture = ReadGpxFile(gpx);
  PaletteTable table = ReadPalFile(pal);
  const size_t frame = static_cast<size_t>(kScreenWidth) * kScreenHeight;
  // A wrong length is only a warning because the resize below makes the data fit the 64000 pixels:
  // 63990 bytes gain ten zeros, 64010 lose their last ten.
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
  AddOutput(c, out, png, EncodeIndexedPng(image, png));
  out.Commit();
}

}  // namespace vr::tool
