// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The screenshot key's files: the PNG's bytes (size, palette in force, the
// pixel shape), the text screen in text mode, names that never replace a
// file, and the message when there is nowhere to write.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "hostkit/screenshot_file.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/png_image.h"
#include "test_folder.h"

namespace vr {
namespace {

// Binary mode keeps the PNG's line-end bytes as they are. A file that cannot be opened reads as an
// empty string, so the checks on its contents fail.
std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The data of the first chunk of the given type, or "" if there is none.
std::string Chunk(const std::string& png, const std::string& type) {
  // Chunks start after the 8-byte signature. Each has a 4-byte length, a 4-byte type, the data and
  // a 4-byte checksum, so the next is 12 + length further on: after an IHDR of 13 bytes at 8 comes
  // 33.
  for (size_t pos = 8; pos + 12 <= png.size();) {
    // Going through uint8_t keeps bytes of 0x80 and above from being sign-extended and spoiling
    // the big-endian length.
    auto b = [&](size_t i) { return static_cast<uint32_t>(static_cast<uint8_t>(png[i])); };
    uint32_t length = b(pos) << 24 | b(pos + 1) << 16 | b(pos + 2) << 8 | b(pos + 3);
    if (png.compare(pos + 4, 4, type) == 0) return png.substr(pos + 8, length);
    pos += 12 + length;
  }
  return "";
}

// A fixed local time, 21:45:01 on 23 December 2026; months count from 0. With tm_isdst at -1,
// mktime works out summer time itself, so the local time in the expected file names holds in any
// zone.
std::tm When() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 11;
  t.tm_mday = 23;
  t.tm_hour = 21;
  t.tm_min = 45;
  t.tm_sec = 1;
  t.tm_isdst = -1;
  return t;
}

class Screenshot : public ::testing::Test {
 protected:
  Screenshot() : machine_(host_, GameFolder(folder_.Path())) {}
  // The machine is built from the host and the folder, so both must be declared before it; they
  // are then also destroyed after it.
  test::TestFolder folder_;
  HeadlessHost host_;
  Machine machine_;
};

TEST_F(Screenshot, TheFrameWithThePaletteInForceAndThe4To3PixelShape) {
  machine_.SetMode(Machine::DisplayMode::Graphics);
  // The pattern repeats every 7 pixels and 320 is not a multiple of 7, so neighbouring rows differ
  // and a wrong row length would show in the comparison below.
  for (size_t i = 0; i < machine_.Frame().size(); ++i) machine_.Frame()[i] = static_cast<uint8_t>(i % 7);
  machine_.WriteDac(0, 0, 0, 0);
  machine_.WriteDac(1, 63, 32, 1);
  machine_.WriteDac(255, 10, 20, 30);
  std::tm when = When();
  auto path = SaveScreenshot(machine_, folder_.Path() / "shots", true, std::mktime(&when));
  EXPECT_EQ(path, folder_.Path() / "shots" / "veltorune-2026-12-23-214501.png");

  const std::string png = Bytes(path);
  ASSERT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The length is given because the bytes contain zeros, which would otherwise end the string
  // early.
  EXPECT_EQ(Chunk(png, "IHDR"), std::string("\0\0\x01\x40\0\0\0\xc8\x08\x03\0\0\0", 13));  // 320x200, 8-bit indexed
  // pHYs: 6 pixels a unit across, 5 down (a pixel 5 wide and 6 high), unit unknown.
  EXPECT_EQ(Chunk(png, "pHYs"), std::string("\0\0\0\x06\0\0\0\x05\0", 9));
  const std::string plte = Chunk(png, "PLTE");
  ASSERT_EQ(plte.size(), 768u);
  // The palette's range of 0 to 63 is stretched to the full 0 to 255; a plain shift by two bits
  // would stop at 252.
  EXPECT_EQ(plte.substr(0, 6), std::string("\0\0\0\xff\x82\x04", 6));  // 63 -> 255, 32 -> 130, 1 -> 4
  EXPECT_EQ(plte.substr(765), std::string("\x28\x51\x79", 3));         // 10, 20, 30 -> 40, 81, 121

  IndexedImage back = ReadPng(path.string());
  EXPECT_EQ(back.width, 320);
  EXPECT_EQ(back.height, 200);
  EXPECT_TRUE(std::equal(back.pixels.begin(), back.pixels.end(), machine_.Frame().begin()));
  EXPECT_EQ(back.pixelsPerUnitX, 6u);
  EXPECT_EQ(back.pixelsPerUnitY, 5u);
}

TEST_F(Screenshot, AColourFilterChangesThePaletteOnlyWhenGiven) {
  machine_.SetMode(Machine::DisplayMode::Graphics);
  machine_.WriteDac(0, 63, 0, 0);
  std::tm when = When();
  // Both shots have the same time and folder, so the second gets a numbered name; the returned
  // path is what leads to the right file.
  auto plain = ReadPng(SaveScreenshot(machine_, folder_.Path(), true, std::mktime(&when)).string());
  auto filtered =
      ReadPng(SaveScreenshot(machine_, folder_.Path(), true, std::mktime(&when), ColourFilter::Protanopia).string());
  EXPECT_EQ(plain.palette[0], (Rgb8{255, 0, 0}));
  // The filter works on the colour after it is widened to 8 bits, and touches the palette alone:
  // the pixel indexes stay equal.
  EXPECT_EQ(filtered.palette[0], FilterColour(ColourFilter::Protanopia, {255, 0, 0}));
  EXPECT_EQ(filtered.pixels, plain.pixels);
}

TEST_F(Screenshot, TextModeGivesTheTextScreenAndSquarePixelsWithoutAspect) {
  machine_.SetMode(Machine::DisplayMode::Text);
  machine_.Text().Print("Hello");
  std::tm when = When();
  auto path = SaveScreenshot(machine_, folder_.Path(), false, std::mktime(&when));
  const std::string png = Bytes(path);
  EXPECT_EQ(Chunk(png, "IHDR").substr(0, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));  // 640x400
  EXPECT_EQ(Chunk(png, "pHYs"), std::string("\0\0\0\x01\0\0\0\x01\0", 9));
}

TEST_F(Screenshot, NeverReplacesAFile) {
  std::tm when = When();
  const std::time_t t = std::mktime(&when);
  folder_.Write("veltorune-2026-12-23-214501.png", "someone else's");
  auto second = SaveScreenshot(machine_, folder_.Path(), true, t);
  // The first suffix is -2, and the second shot's own file then pushes the third to -3.
  auto third = SaveScreenshot(machine_, folder_.Path(), true, t);
  EXPECT_EQ(second.filename(), "veltorune-2026-12-23-214501-2.png");
  EXPECT_EQ(third.filename(), "veltorune-2026-12-23-214501-3.png");
  EXPECT_EQ(folder_.Read("veltorune-2026-12-23-214501.png"), "someone else's");
  // A link in the way is taken as taken, never followed.
  std::filesystem::create_symlink(folder_.Path() / "elsewhere.png",
                                  folder_.Path() / "veltorune-2026-12-23-214501-4.png");
  // The link points at nothing, so a check that follows links would call its name free and writing
  // would create the target. The number must move on to 5 instead.
  EXPECT_EQ(SaveScreenshot(machine_, folder_.Path(), true, t).filename(), "veltorune-2026-12-23-214501-5.png");
  EXPECT_FALSE(std::filesystem::exists(folder_.Path() / "elsewhere.png"));
}

TEST_F(Screenshot, TheKeySaysWhatItDid) {
  std::ostringstream log;
  TakeScreenshot(machine_, folder_.Path() / "a", true, log);
  // rfind from position 0 asks whether the log starts with this text. The rest of the name holds
  // the current time, so it is not compared.
  EXPECT_EQ(log.str().rfind("veltorune: screenshot saved as " + (folder_.Path() / "a").string() + "/veltorune-", 0), 0u)
      << log.str();
  log.str("");
  // A plain file stands where a parent folder is needed, so making the folder has to fail.
  folder_.Write("file", "x");
  TakeScreenshot(machine_, folder_.Path() / "file" / "sub", true, log);
  EXPECT_EQ(log.str().rfind("veltorune: no screenshot: cannot make the folder ", 0), 0u) << log.str();
}

}  // namespace
}  // namespace vr
