// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// import-picture and export-picture.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>

#include "machine/png_image.h"
#include "tool_fixture.h"

namespace vr::test {
namespace {

// Builds a picture whose 256 palette colours all differ: blue is i / 4 and red is i % 64, which
// together fix i. Matching by colour therefore has just one right index for each pixel, and a
// round trip can be compared index by index.
IndexedImage GamePicture(int width, int height) {
  IndexedImage img;
  img.width = width;
  img.height = height;
  img.pixels.resize(static_cast<size_t>(width) * height);
  // 320 pixels at 13 a step advance the index by 4160, which is 64 modulo 256, so rows would
  // repeat every four lines. Adding the row number i / 320 shifts each row by one more, so a row
  // put in the wrong place shows up.
  for (size_t i = 0; i < img.pixels.size(); ++i) img.pixels[i] = static_cast<uint8_t>((i * 13 + i / 320) % 256);
  for (int i = 0; i < 256; ++i) {
    auto v = static_cast<uint8_t>(i % 64);
    // Levels stay within 0..63 before widening. Red and green always add up to 63, so no entry is
    // black or any other grey; the tests with an all-black palette and with a grey PNG rely on
    // that.
    img.palette.push_back(WidenDac({v, static_cast<uint8_t>(63 - v), static_cast<uint8_t>(i / 4)}));
  }
  return img;
}

// An RGB PNG of the picture's colours, as an editor saves it in true colour.
void WriteTrueColourPng(const std::string& path, const IndexedImage& img) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  // A fatal assertion needs a function returning void and leaves only this helper. The calling
  // test goes on, and then fails at its own checks.
  ASSERT_NE(fp, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, fp);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.width), static_cast<png_uint_32>(img.height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<png_byte> row;
  for (int y = 0; y < img.height; ++y) {
    // The buffer is reused, so it must be emptied for each line; each pixel then appends its three
    // colour bytes.
    row.clear();
    for (int x = 0; x < img.width; ++x)
      for (uint8_t v : img.palette[img.pixels[static_cast<size_t>(y * img.width + x)]]) row.push_back(v);
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(fp);
}

// An RGB PNG of one grey.
void WriteRgbPng(const std::string& path, int width, int height) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  ASSERT_NE(fp, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, fp);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Three bytes a pixel, all 90, which is 5A in hex: the colour #5A5A5A that the refusal message
  // must name.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3, 90);
  for (int y = 0; y < height; ++y) png_write_row(png, row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(fp);
}

// The palette of GamePicture as a game palette file.
PaletteTable TableOf(const IndexedImage& img) {
  // Shifting right by two undoes the widening: 130 >> 2 is 32 again. Entries the picture's palette
  // does not reach stay zero, which is black. The picture may have at most 256 palette entries, or
  // the loop would run past the table.
  PaletteTable t{};
  for (size_t i = 0; i < img.palette.size(); ++i)
    for (size_t c = 0; c < 3; ++c) t[i][c] = static_cast<int16_t>(img.palette[i][c] >> 2);
  return t;
}

TEST(ToolPicture, GpxSurvivesPngAndBackByteForByte) {
  TestFolder f;
  const std::vector<uint8_t> gpx = SampleGpx(3);
  const std::string pal = EncodePalette(SamplePalette(5));
  f.Write("Title.GPX", gpx);
  // The palette file shares the picture's name and sits under game/Palettes, because the import
  // below gets no palette argument and finds it from the name Title.
  f.Write("game/Palettes/Title.PAL", pal);
  ToolRun r = RunTool({"export-picture", P(f, "Title.GPX"), P(f, "game/Palettes/Title.PAL"), P(f, "Title.png")});
  ASSERT_EQ(r.code, 0) << r.err;
  IndexedImage png = ReadPng(P(f, "Title.png"));
  EXPECT_EQ(png.width, 320);
  EXPECT_EQ(png.height, 200);
  r = RunTool({"import-picture", P(f, "Title.png"), P(f, "game")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::string back = f.Read("game/Images/Title.GPX");
  EXPECT_EQ(std::vector<uint8_t>(back.begin(), back.end()), gpx);
  EXPECT_EQ(f.Read("game/Palettes/Title.PAL"), pal) << "import-picture writes no palette";
}

TEST(ToolPicture, PngSurvivesGpxAndBack) {
  TestFolder f;
  IndexedImage img = GamePicture(320, 200);
  WritePng(P(f, "Menu.png"), img);
  f.Write("game/Palettes/Menu.PAL", EncodePalette(TableOf(img)));
  ASSERT_EQ(RunTool({"import-picture", P(f, "Menu.png"), P(f, "game")}).code, 0);
  ASSERT_EQ(
      RunTool({"export-picture", P(f, "game/Images/Menu.GPX"), P(f, "game/Palettes/Menu.PAL"), P(f, "out.png")}).code,
      0);
  IndexedImage out = ReadPng(P(f, "out.png"));
  EXPECT_EQ(out.pixels, img.pixels);
  EXPECT_EQ(out.palette, img.palette);
  // Stronger than the two checks above: the exported PNG has the very bytes WritePng produced for
  // the same picture.
  EXPECT_EQ(f.Read("out.png"), f.Read("Menu.png"));
}

TEST(ToolPicture, ImportWritesTheFrameImageHeader) {
  TestFolder f;
  IndexedImage img = GamePicture(320, 200);
  WritePng(P(f, "Status.png"), img);
  f.Write("game/Palettes/Status.PAL", EncodePalette(TableOf(img)));
  ASSERT_EQ(RunTool({"import-picture", P(f, "Status.png"), P(f, "game")}).code, 0);
  std::string gpx = f.Read("game/Images/Status.GPX");
  // Seven header bytes, then one byte for each of the 320 * 200 pixels.
  ASSERT_EQ(gpx.size(), 7u + 64000u);
  // The length 7 is given because the header holds zero bytes, at which a string built from the
  // bare literal would end. The last two bytes, low byte first, are FA00 in hex, or 64000, the
  // number of data bytes.
  EXPECT_EQ(gpx.substr(0, 7), std::string("\xFD\x00\xA0\x00\x00\x00\xFA", 7));
}

// A sheet as an editor saves it after reordering or reducing its palette:
// the same colours at other indices.
TEST(ToolPicture, ColoursAreMatchedByValueSoAReorderedOrReducedPaletteImportsTheSame) {
  TestFolder f;
  IndexedImage game = GamePicture(320, 200);
  f.Write("game/Palettes/Game.PAL", EncodePalette(TableOf(game)));
  // Pixels of 40 distinct colours, among them entry 0 (see-through in sheets).
  for (size_t i = 0; i < game.pixels.size(); ++i) game.pixels[i] = static_cast<uint8_t>((i / 7) % 40 * 5);
  WritePng(P(f, "Tiles3.png"), game);
  ASSERT_EQ(RunTool({"import-picture", P(f, "Tiles3.png"), P(f, "game")}).code, 0);
  const std::string expected = f.Read("game/Images/Tiles3.GPX");

  IndexedImage reduced;  // only the 40 colours used, in reverse order
  reduced.width = 320;
  reduced.height = 200;
  // New index n holds the game's colour (39 - n) * 5. The pixels follow the same rule: game index
  // 10 becomes 39 - 10 / 5 = 37, and entry 37 is the game's colour 10.
  for (int k = 39; k >= 0; --k) reduced.palette.push_back(game.palette[static_cast<size_t>(k * 5)]);
  for (uint8_t p : game.pixels) reduced.pixels.push_back(static_cast<uint8_t>(39 - p / 5));
  // The edited sheet must still be called Tiles3.png, since the file name decides both the palette
  // and the GPX written, so it goes into a folder of its own.
  std::filesystem::create_directories(f.Path() / "edited");
  WritePng(P(f, "edited/Tiles3.png"), reduced);
  ToolRun r = RunTool({"import-picture", "--force", P(f, "edited/Tiles3.png"), P(f, "game")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(f.Read("game/Images/Tiles3.GPX"), expected);
}

TEST(ToolPicture, APictureSavedInTrueColourImportsByItsColours) {
  TestFolder f;
  IndexedImage img = GamePicture(320, 200);
  f.Write("game/Palettes/Game.PAL", EncodePalette(TableOf(img)));
  WritePng(P(f, "Tiles4.png"), img);
  ASSERT_EQ(RunTool({"import-picture", P(f, "Tiles4.png"), P(f, "game")}).code, 0);
  const std::string expected = f.Read("game/Images/Tiles4.GPX");
  std::filesystem::create_directories(f.Path() / "rgb");
  // The true-colour file holds no indices at all, so equal GPX bytes below mean that each index
  // was found again from its colour.
  WriteTrueColourPng(P(f, "rgb/Tiles4.png"), img);
  ToolRun r = RunTool({"import-picture", "--force", P(f, "rgb/Tiles4.png"), P(f, "game")});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(f.Read("game/Images/Tiles4.GPX"), expected);
  // The font's pixels are its indices: a true-colour sheet is refused there.
  r = RunTool({"import-font", P(f, "rgb/Tiles4.png"), P(f, "x.FNT")});
  EXPECT_NE(r.err.find("is not an indexed-colour PNG"), std::string::npos) << r.err;
}

TEST(ToolPicture, AColourThePaletteDoesNotHoldIsRefusedNamingThePixel) {
  TestFolder f;
  IndexedImage img = GamePicture(320, 200);
  f.Write("game/Palettes/Game.PAL", EncodePalette(TableOf(img)));
  // Changed only after Game.PAL was written, so the file lacks this colour: its entries with red 0
  // have green 63.
  img.palette[200] = {0, 0, 255};  // no entry of the game palette has it
  img.pixels.assign(img.pixels.size(), 3);
  // The one pixel that cannot be matched, at row 2, column 17. All others use entry 3, which is in
  // Game.PAL, so the message can name no other place.
  img.pixels[2 * 320 + 17] = 200;
  WritePng(P(f, "Player1.png"), img);
  ToolRun r = RunTool({"import-picture", P(f, "Player1.png"), P(f, "game")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("Player1.png:pixel (17, 2): colour #0000FF (0, 0, 255) is not in the palette Game "
                       "(Palettes/Game.PAL); the nearest there is entry "),
            std::string::npos)
      << r.err;
  // Not even the Images folder may be left behind by a refused import.
  EXPECT_FALSE(f.Exists("game/Images"));
}

TEST(ToolPicture, ThePaletteComesFromThePictureNameOrFromTheOption) {
  TestFolder f;
  IndexedImage img = GamePicture(320, 200);
  // Only the Menu palette holds the picture's colours.
  f.Write("game/Palettes/Menu.PAL", EncodePalette(TableOf(img)));
  // An all-black Game palette matches no colour of the picture, so using it by mistake cannot pass
  // unnoticed.
  f.Write("game/Palettes/Game.PAL", EncodePalette(PaletteTable{}));
  WritePng(P(f, "Backdrop.png"), img);
  ToolRun r = RunTool({"import-picture", P(f, "Backdrop.png"), P(f, "game")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("the game shows no picture called Backdrop, so its palette is not known; give --palette NAME"),
            std::string::npos)
      << r.err;
  // The option takes the palette's bare name, without folder or extension.
  EXPECT_EQ(RunTool({"import-picture", "--palette", "Menu", P(f, "Backdrop.png"), P(f, "game")}).code, 0);
  EXPECT_TRUE(f.Exists("game/Images/Backdrop.GPX"));
  // Tiles and sprites are shown with Game.
  WritePng(P(f, "Tiles1.png"), img);
  // The Menu palette would have matched, so a refusal that names Game shows which one the name
  // Tiles1 selects.
  r = RunTool({"import-picture", P(f, "Tiles1.png"), P(f, "game")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("is not in the palette Game"), std::string::npos) << r.err;
}

TEST(ToolPicture, ImportPaletteTakesThePaletteAPngCarries) {
  TestFolder f;
  IndexedImage img = GamePicture(320, 200);
  // The pixels must be cut down along with the palette, or they would point past its four entries.
  img.palette.resize(4);
  for (auto& p : img.pixels) p %= 4;
  WritePng(P(f, "in.png"), img);
  ASSERT_EQ(RunTool({"import-palette", P(f, "in.png"), P(f, "p.PAL")}).code, 0);
  EXPECT_EQ(f.Read("p.PAL"), EncodePalette(TableOf(img))) << "entries beyond the PNG's four are black";
}

TEST(ToolPicture, RefusedPngsWriteNothing) {
  // The text in what also selects the set-up in the loop below. A new case whose text matches none
  // of the comparisons there runs with a good picture and a good game folder.
  struct Case {
    const char* what;
    std::string expected;
  } cases[] = {
      {"size", "the image is 320x199 pixels; a picture must be 320x200"},
      {"rgb", "Title.png:pixel (0, 0): colour #5A5A5A (90, 90, 90) is not in the palette Title"},
      {"broken", "Title.png"},
      {"no game folder", "nowhere: no such game folder"},
  };
  for (const Case& c : cases) {
    TestFolder f;
    // The picture's size does not matter here: GamePicture fills all 256 palette entries even for
    // a single pixel.
    f.Write("game/Palettes/Title.PAL", EncodePalette(TableOf(GamePicture(1, 1))));
    // A good picture is written first and replaced where the case asks for it, so the missing game
    // folder is the only thing wrong in the last case.
    WritePng(P(f, "Title.png"), GamePicture(320, 200));
    if (std::string(c.what) == "size") WritePng(P(f, "Title.png"), GamePicture(320, 199));
    if (std::string(c.what) == "rgb") WriteRgbPng(P(f, "Title.png"), 320, 200);
    // The file starts with the eight-byte PNG signature but has no valid chunk after it, so
    // looking at the signature alone would not catch it.
    if (std::string(c.what) == "broken") f.Write("Title.png", std::string("\x89PNG\r\n\x1a\nrubbish"));
    std::string game = std::string(c.what) == "no game folder" ? P(f, "nowhere") : P(f, "game");
    ToolRun r = RunTool({"import-picture", P(f, "Title.png"), game});
    EXPECT_EQ(r.code, 1) << c.what;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << c.what << ": " << r.err;
    EXPECT_FALSE(f.Exists("game/Images"));
    // A mistyped game folder must not be created on the way to the error.
    EXPECT_FALSE(f.Exists("nowhere"));
  }
}

TEST(ToolPicture, ShortGpxIsRefusedWithItsLength) {
  TestFolder f;
  std::vector<uint8_t> gpx = SampleGpx();
  // The header takes 7 of the 1000 bytes, which leaves the 993 data bytes named in the message.
  gpx.resize(1000);
  f.Write("p.GPX", gpx);
  f.Write("p.PAL", EncodePalette(SamplePalette()));
  ToolRun r = RunTool({"export-picture", P(f, "p.GPX"), P(f, "p.PAL"), P(f, "p.png")});
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.err.find("p.GPX:byte 1000: the file is shorter than its header says: it ends after 993 data bytes"),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(f.Exists("p.png"));
}

TEST(ToolPicture, PartialPictureIsExportedWithAWarning) {
  TestFolder f;
  GpxImage half;
  // Half a screen: 32000 bytes fill rows 0 to 99. Here EncodeGpx writes a header that agrees with
  // the shorter data, so this is a warning and not the refusal of the test above.
  half.data.assign(32000, 9);
  f.Write("p.GPX", EncodeGpx(half));
  f.Write("p.PAL", EncodePalette(SamplePalette()));
  ToolRun r = RunTool({"export-picture", P(f, "p.GPX"), P(f, "p.PAL"), P(f, "p.png")});
  EXPECT_EQ(r.code, 0);
  EXPECT_NE(r.err.find("warning: the picture holds 32000 data bytes, not 64000"), std::string::npos) << r.err;
  IndexedImage png = ReadPng(P(f, "p.png"));
  // The last byte present and the first one missing: row 100 onwards is filled with index 0.
  EXPECT_EQ(png.pixels[31999], 9);
  EXPECT_EQ(png.pixels[32000], 0);
}

}  // namespace
}  // namespace vr::test
