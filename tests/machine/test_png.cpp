// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/png_image.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;

// A PNG of any kind libpng can write, for the reader to face. `rows` holds
// the packed rows as the PNG stores them.
struct RawPng {
  uint32_t width = 0;
  uint32_t height = 0;
  int bitDepth = 8;
  int colourType = PNG_COLOR_TYPE_PALETTE;
  int interlace = PNG_INTERLACE_NONE;
  // Left empty, no palette chunk is written. libpng refuses to write a palette picture that way,
  // so only the other colour types can leave it out.
  std::vector<png_color> palette;
  // Each row needs width times bits per pixel, rounded up to whole bytes. libpng goes by the
  // header and cannot see a vector's length, so a shorter row would be read past its end.
  std::vector<std::vector<png_byte>> rows;
  // Stop after the header and palette, leaving the image data to the caller.
  bool headerOnly = false;
};

// A libpng error leaves by longjmp, which runs no destructors. Only plain pointers live here for
// that reason; the vectors behind them belong to the caller.
bool WriteRawFile(FILE* f, const RawPng* raw, png_bytepp rows) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // info is also null when png is, so this one test covers both.
  if (!info) return false;
  // Returns 0 when first called; a later libpng error comes back here with another value. It has
  // to stand before the calls that can fail, and png and info must not be reassigned after it.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, raw->width, raw->height, raw->bitDepth, raw->colourType, raw->interlace,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!raw->palette.empty()) png_set_PLTE(png, info, raw->palette.data(), static_cast<int>(raw->palette.size()));
  png_write_info(png, info);
  // A header-only file has neither image data nor an end chunk. png_write_end must be skipped as
  // well, since libpng reports an error when no image data was written.
  if (!raw->headerOnly) {
    // Runs the interlace passes itself, so the rows are given whole and in order for Adam7 too.
    png_write_image(png, rows);
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return true;
}

// Takes its own copy because libpng wants pointers to writable rows. A failed ASSERT leaves only
// this helper: the calling test is marked failed but carries on.
void WriteRaw(const fs::path& path, RawPng raw) {
  std::vector<png_bytep> rows;
  for (auto& r : raw.rows) rows.push_back(r.data());
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_TRUE(f);
  bool ok = WriteRawFile(f, &raw, rows.data());
  // Closed before the result is checked, so a failure leaves no open file and a reader finds all
  // the bytes.
  std::fclose(f);
  ASSERT_TRUE(ok);
}

std::vector<uint8_t> ReadBytes(const fs::path& p) {
  std::FILE* f = std::fopen(p.c_str(), "rb");
  std::vector<uint8_t> bytes;
  if (!f) return bytes;
  // An int, so that the byte 0xFF stays distinct from EOF.
  int c;
  while ((c = std::fgetc(f)) != EOF) bytes.push_back(static_cast<uint8_t>(c));
  std::fclose(f);
  return bytes;
}

void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
  std::FILE* f = std::fopen(p.c_str(), "wb");
  ASSERT_TRUE(f);
  // For no bytes, opening the file has already made it empty; the cut at 0 below relies on this.
  if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// Gives "no error" when the read succeeds, so a test can tell a refusal from an accepted file. An
// exception of another type passes through and fails the test.
std::string ErrorOf(const std::string& path) {
  try {
    ReadPng(path);
  } catch (const PngError& e) {
    return e.what();
  }
  return "no error";
}

// Takes 1 to 256 colours; the remainder keeps each pixel inside the palette. With 16 colours,
// pixel (5, 2) is (15 + 22) % 16 = 5. The products in the palette wrap at 256, but the first
// channel still keeps the entries distinct.
IndexedImage SampleImage(int width, int height, int colours) {
  IndexedImage img;
  img.width = width;
  img.height = height;
  for (int i = 0; i < colours; ++i)
    img.palette.push_back({static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i * 7)});
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) img.pixels.push_back(static_cast<uint8_t>((x * 3 + y * 11) % colours));
  return img;
}

std::vector<png_color> Palette(int n) {
  std::vector<png_color> p;
  for (int i = 0; i < n; ++i)
    p.push_back({static_cast<png_byte>(i * 10), static_cast<png_byte>(i * 20), static_cast<png_byte>(255 - i)});
  return p;
}

TEST(Png, WriteThenReadGivesTheSamePicture) {
  test::TestFolder dir;
  for (int colours : {1, 16, 256}) {
    std::string path = (dir.Path() / ("round" + std::to_string(colours) + ".png")).string();
    IndexedImage img = SampleImage(321, 7, colours);
    WritePng(path, img);
    IndexedImage back = ReadPng(path);
    EXPECT_EQ(back.width, img.width);
    EXPECT_EQ(back.height, img.height);
    EXPECT_EQ(back.pixels, img.pixels) << colours;
    // The palette must come back at its own length too, without being filled up to 256 entries.
    EXPECT_EQ(back.palette, img.palette) << colours;
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }
}

TEST(Png, WriteReplacesAnExistingFile) {
  test::TestFolder dir;
  dir.Write("old.png", "not a picture");
  std::string path = (dir.Path() / "old.png").string();
  WritePng(path, SampleImage(4, 4, 3));
  EXPECT_EQ(ReadPng(path).pixels, SampleImage(4, 4, 3).pixels);
}

TEST(Png, ReadsEveryPaletteBitDepthOneIndexAPixel) {
  test::TestFolder dir;
  // Width 7 leaves a partly used last byte at every depth below 8.
  for (int depth : {1, 2, 4, 8}) {
    for (int interlace : {PNG_INTERLACE_NONE, PNG_INTERLACE_ADAM7}) {
      const uint32_t w = 7, h = 5;
      const int colours = 1 << depth;
      RawPng raw;
      raw.width = w;
      raw.height = h;
      raw.bitDepth = depth;
      raw.interlace = interlace;
      raw.palette = Palette(colours < 256 ? colours : 256);
      std::vector<uint8_t> expected;
      for (uint32_t y = 0; y < h; ++y) {
        // Rounds the row up to whole bytes: 7 pixels take (7 + 7) / 8 = 1 byte at depth 1, (14 +
        // 7) / 8 = 2 at depth 2 and 7 at depth 8.
        std::vector<png_byte> row((w * static_cast<uint32_t>(depth) + 7) / 8, 0);
        for (uint32_t x = 0; x < w; ++x) {
          auto v = static_cast<uint8_t>((x + 2 * y) % static_cast<uint32_t>(colours));
          expected.push_back(v);
          uint32_t bit = x * static_cast<uint32_t>(depth);
          // PNG puts the leftmost pixel in a byte's highest bits. At depth 2, pixel 5 starts at
          // bit 10: byte 1, shifted left by 8 - 2 - 2 = 4. The OR keeps the neighbours already
          // stored there.
          row[bit / 8] = static_cast<png_byte>(row[bit / 8] | (v << (8 - depth - static_cast<int>(bit % 8))));
        }
        raw.rows.push_back(row);
      }
      fs::path p = dir.Path() / ("d" + std::to_string(depth) + "i" + std::to_string(interlace) + ".png");
      WriteRaw(p, raw);
      IndexedImage img = ReadPng(p.string());
      EXPECT_EQ(img.width, 7);
      EXPECT_EQ(img.height, 5);
      EXPECT_EQ(img.pixels, expected) << "depth " << depth << " interlace " << interlace;
      // Also guards the index below; entry 1 exists at every depth, as even depth 1 has two
      // colours.
      ASSERT_EQ(img.palette.size(), raw.palette.size());
      EXPECT_EQ(img.palette[1], (Rgb8{10, 20, 254}));
    }
  }
}

TEST(Png, RefusesPicturesWithoutAPalette) {
  test::TestFolder dir;
  struct Case {
    const char* name;
    int colourType;
    int channels;
  } cases[] = {
      {"grey", PNG_COLOR_TYPE_GRAY, 1},
      {"rgb", PNG_COLOR_TYPE_RGB, 3},
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 4},
  };
  for (const auto& c : cases) {
    RawPng raw;
    raw.width = 3;
    raw.height = 2;
    raw.colourType = c.colourType;
    // The depth stays at 8 bits, so a row is 3 pixels of one byte per channel, 12 bytes for rgba.
    raw.rows.assign(2, std::vector<png_byte>(static_cast<size_t>(3 * c.channels), 0x80));
    fs::path p = dir.Path() / (std::string(c.name) + ".png");
    WriteRaw(p, raw);
    EXPECT_EQ(ErrorOf(p.string()), p.string() + " is not an indexed-colour PNG") << c.name;
  }
}

// Where only the colours count (the picture importer), a grey or
// true-colour PNG reads as its distinct colours, in the order they appear.
TEST(Png, TrueColourReadsAsItsColoursWhereOnlyColoursCount) {
  test::TestFolder dir;
  struct Case {
    const char* name;
    int colourType, bitDepth;
    // 16-bit samples take two bytes, high byte first: grey16 holds 0x80FF, 0x1000 and 0x8001. The
    // first and last both read as 0x80, so they share palette entry 0.
    std::vector<png_byte> row;  // one row of 3 pixels, used for both rows
    std::vector<Rgb8> palette;
    // Empty when the read must succeed, otherwise the message after the path. An unexpected
    // success fails the check on it, and an unexpected error fails the comparison in the catch.
    std::string error;
  } cases[] = {
      {"grey", PNG_COLOR_TYPE_GRAY, 8, {0x80, 0x10, 0x80}, {{0x80, 0x80, 0x80}, {0x10, 0x10, 0x10}}, ""},
      {"grey16",
       PNG_COLOR_TYPE_GRAY,
       16,
       {0x80, 0xFF, 0x10, 0x00, 0x80, 0x01},
       {{0x80, 0x80, 0x80}, {0x10, 0x10, 0x10}},
       ""},
      {"rgb", PNG_COLOR_TYPE_RGB, 8, {1, 2, 3, 4, 5, 6, 1, 2, 3}, {{1, 2, 3}, {4, 5, 6}}, ""},
      {"rgba", PNG_COLOR_TYPE_RGB_ALPHA, 8, {1, 2, 3, 255, 4, 5, 6, 255, 1, 2, 3, 255}, {{1, 2, 3}, {4, 5, 6}}, ""},
      {"see-through",
       PNG_COLOR_TYPE_RGB_ALPHA,
       8,
       {1, 2, 3, 255, 4, 5, 6, 0, 1, 2, 3, 255},
       {},
       "the picture has pixels that are not fully opaque (pixel (1, 0))"},
  };
  for (const auto& c : cases) {
    RawPng raw;
    raw.width = 3;
    raw.height = 2;
    raw.colourType = c.colourType;
    raw.bitDepth = c.bitDepth;
    raw.rows.assign(2, c.row);
    fs::path p = dir.Path() / (std::string(c.name) + ".png");
    WriteRaw(p, raw);
    try {
      IndexedImage img = ReadPng(p.string(), ColourTypes::Any);
      EXPECT_TRUE(c.error.empty()) << c.name;
      EXPECT_TRUE(img.coloursOnly);
      EXPECT_EQ(img.palette, c.palette) << c.name;
      EXPECT_EQ(img.pixels, (std::vector<uint8_t>{0, 1, 0, 0, 1, 0})) << c.name;
    } catch (const PngError& e) {
      EXPECT_EQ(e.what(), p.string() + ": " + c.error) << c.name;
    }
  }
  // More colours than a palette holds.
  RawPng raw;
  raw.width = 257;
  raw.height = 1;
  raw.colourType = PNG_COLOR_TYPE_RGB;
  raw.rows.assign(1, {});
  // Spreads x over two channels, so that 256 becomes (0, 1, 0) and not a repeat of (0, 0, 0).
  // Pixel 256 therefore brings the 257th colour, the first without a place.
  for (int x = 0; x < 257; ++x)
    for (png_byte v : {static_cast<png_byte>(x & 0xFF), static_cast<png_byte>(x >> 8), png_byte{0}})
      raw.rows[0].push_back(v);
  fs::path p = dir.Path() / "many.png";
  WriteRaw(p, raw);
  EXPECT_THROW(
      {
        try {
          ReadPng(p.string(), ColourTypes::Any);
        } catch (const PngError& e) {
          EXPECT_EQ(e.what(), p.string() + ": the picture has more than 256 colours (pixel (256, 0))");
          // Thrown again so that EXPECT_THROW sees it; the inner catch is there only to check the
          // text.
          throw;
        }
      },
      PngError);
}

TEST(Png, RefusesMissingDamagedAndTruncatedFiles) {
  test::TestFolder dir;
  fs::path good = dir.Path() / "good.png";
  WritePng(good.string(), SampleImage(64, 64, 200));
  std::vector<uint8_t> bytes = ReadBytes(good);
  // Keeps the fixed cuts and the offset from the end used below inside the file.
  ASSERT_GT(bytes.size(), 100u);

  std::string missing = (dir.Path() / "none.png").string();
  EXPECT_NE(ErrorOf(missing).find(missing), std::string::npos);
  EXPECT_NE(ErrorOf(missing).find("file not found"), std::string::npos);

  dir.Write("text.png", "hello, this is not a picture at all");
  EXPECT_NE(ErrorOf((dir.Path() / "text.png").string()).find("not a PNG"), std::string::npos);

  // Cut inside the signature, the header, the palette, the image data and
  // just before the end.
  for (size_t keep : {size_t{0}, size_t{4}, size_t{20}, size_t{40}, bytes.size() / 2, bytes.size() - 13}) {
    // The signature ends at byte 8 and the header chunk at 33, so 4, 20 and 40 fall in different
    // parts. The end chunk is 12 bytes long, so dropping 13 also takes the last byte of the chunk
    // before it.
    fs::path p = dir.Path() / ("cut" + std::to_string(keep) + ".png");
    WriteBytes(p, std::vector<uint8_t>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(keep)));
    EXPECT_NE(ErrorOf(p.string()), "no error") << "kept " << keep;
  }

  // A flipped bit in the image data fails its checksum.
  std::vector<uint8_t> flipped = bytes;
  // Past the 12-byte end chunk and the 4-byte checksum before it, this lands 14 bytes ahead of
  // that checksum.
  flipped[bytes.size() - 30] ^= 0x10;
  fs::path p = dir.Path() / "flipped.png";
  WriteBytes(p, flipped);
  EXPECT_NE(ErrorOf(p.string()), "no error");
}

TEST(Png, RefusesHugeDimensionsBeforeReadingTheImage) {
  test::TestFolder dir;
  RawPng raw;
  raw.width = 20000;
  raw.height = 20000;
  raw.palette = Palette(4);
  raw.headerOnly = true;
  fs::path p = dir.Path() / "huge.png";
  WriteRaw(p, raw);
  std::vector<uint8_t> bytes = ReadBytes(p);
  // An image-data chunk header so that the reader gets past the header.
  for (char b : {'\0', '\0', '\0', '\x10', 'I', 'D', 'A', 'T'}) bytes.push_back(static_cast<uint8_t>(b));
  // The chunk header announces 16 bytes, and these 20 zeros stand for them and a 4-byte checksum.
  // They are no valid image data, so the "too large" answer has to come before any decoding.
  bytes.resize(bytes.size() + 20, 0);
  WriteBytes(p, bytes);
  EXPECT_NE(ErrorOf(p.string()).find("too large"), std::string::npos) << ErrorOf(p.string());
}

TEST(Png, RefusesPixelsOutsideThePalette) {
  test::TestFolder dir;
  RawPng raw;
  raw.width = 2;
  raw.height = 1;
  raw.palette = Palette(3);
  // A palette of 3 allows indexes 0 to 2: pixel 1 is good and 9 is not.
  raw.rows = {{1, 9}};
  fs::path p = dir.Path() / "outside.png";
  WriteRaw(p, raw);
  EXPECT_NE(ErrorOf(p.string()).find("palette has 3"), std::string::npos) << ErrorOf(p.string());
}

TEST(Png, WriteRefusesBadPicturesAndLeavesNoFile) {
  test::TestFolder dir;
  std::string path = (dir.Path() / "bad.png").string();
  IndexedImage shortPixels = SampleImage(4, 4, 4);
  shortPixels.pixels.pop_back();
  IndexedImage noPalette = SampleImage(4, 4, 4);
  noPalette.palette.clear();
  IndexedImage outside = SampleImage(4, 4, 4);
  // One past the last index, as 4 colours are numbered 0 to 3.
  outside.pixels[5] = 4;
  IndexedImage empty;
  for (const IndexedImage* img : {&shortPixels, &noPalette, &outside, &empty}) {
    // All four share one path, so a file left by any of them would show at once in the checks
    // below.
    EXPECT_THROW(WritePng(path, *img), PngError);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + ".tmp"));
  }

  std::string unwritable = (dir.Path() / "no-such-folder" / "x.png").string();
  try {
    WritePng(unwritable, SampleImage(2, 2, 2));
    // Without this line a write that succeeded would pass unnoticed, since the check on the
    // message runs only in the catch.
    ADD_FAILURE() << "wrote into a missing folder";
  } catch (const PngError& e) {
    EXPECT_NE(std::string(e.what()).find(unwritable), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace vr
