// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "test_folder.h"
#include "video/palette.h"
#include "video/picture.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

// Checks the picture format and the two ways a picture reaches the screen. Byte patterns are
// encoded as picture files, then either parsed straight back or written to a temporary folder and
// loaded into a headless game's frame. The frame is filled with a marker value beforehand, so the
// tests can tell which pixels were written and which were left alone. ShowPic is also checked for
// its palette fade, through the DAC and the host clock.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed = 1) {
  std::vector<uint8_t> v(n);
  // The value keeps the low eight bits, and the row term makes rows differ: pixel 320 is 1 + 2240
  // + 1 = 2242, stored as 194. A shorter pattern with the same seed is the start of a longer one,
  // which the tests for cut files rely on.
  for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(seed + i * 7 + i / 320);
  return v;
}

std::vector<uint8_t> Gpx(const std::vector<uint8_t>& data, uint8_t kind = 0xFD, uint16_t segment = 0xA000,
                         uint16_t offset = 0) {
  GpxImage image;
  image.kind = kind;
  image.segment = segment;
  image.offset = offset;
  image.data = data;
  return EncodeGpx(image);
}

using test::ErrorOf;

struct PictureTest : ::testing::Test {
  TestFolder folder;
};

TEST_F(PictureTest, EncodedHeaderAndRoundTrip) {
  auto file = Gpx({1, 2, 3}, 0xFD, 0xA000, 0x1234);
  // The header is seven bytes: the kind, then segment, offset and data length, each with its low
  // byte first. The data follows at once.
  EXPECT_EQ(file, (std::vector<uint8_t>{0xFD, 0x00, 0xA0, 0x34, 0x12, 3, 0, 1, 2, 3}));
  GpxImage back = ParseGpx(file);
  EXPECT_EQ(back.kind, 0xFD);
  EXPECT_EQ(back.segment, 0xA000);
  EXPECT_EQ(back.offset, 0x1234);
  EXPECT_EQ(back.data, (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(ParseGpx(Gpx(Pattern(64000))).data, Pattern(64000));

  GpxImage tooLong;
  // The length field has 16 bits, so 65535 bytes is the most a file can describe and one more is
  // refused.
  tooLong.data.resize(65536);
  EXPECT_EQ(ErrorOf([&] { EncodeGpx(tooLong); }), err::Overflow);
}

TEST_F(PictureTest, ParseGpxRefusesShortFilesUnlessAskedForWhatIsThere) {
  auto file = Gpx(Pattern(10));
  // Six data bytes are left while the header still promises ten. With the second argument true the
  // parser returns those six instead of raising the error.
  file.resize(file.size() - 4);
  EXPECT_EQ(ErrorOf([&] { ParseGpx(file); }), err::ShortPicture);
  EXPECT_EQ(ParseGpx(file, true).data, Pattern(6));
  // Three bytes do not even complete the header, so the lenient parse gives an image with no data.
  std::vector<uint8_t> stub = {0xFD, 0, 0xA0};
  EXPECT_EQ(ErrorOf([&] { ParseGpx(stub); }), err::ShortPicture);
  EXPECT_TRUE(ParseGpx(stub, true).data.empty());
}

TEST_F(PictureTest, LoadGpxCopiesToTheStartOfTheFrameWhateverTheHeaderSays) {
  struct Case {
    uint8_t kind;
    uint16_t segment, offset;
  } cases[] = {{0xFD, 0xA000, 0}, {0x00, 0xB800, 0x1000}, {0xFE, 0, 0xFFFF}};
  for (const auto& c : cases) {
    auto file = Gpx(Pattern(1000), c.kind, c.segment, c.offset);
    // Trailing bytes after the data are ignored.
    file.insert(file.end(), {9, 9, 9, 9});
    folder.Write("Images\\Pic.GPX", file);
    // Each case gets a new game and overwrites the picture file, so a frame never holds bytes from
    // the case before.
    HeadlessGame hg(folder.Path());
    hg.machine.Frame().fill(77);
    LoadGpx(hg.game, "Images\\Pic.GPX");
    auto& frame = hg.machine.Frame();
    EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + 1000, Pattern(1000).begin())) << int(c.kind);
    // The frame is not cleared first.
    EXPECT_EQ(frame[1000], 77);
    EXPECT_EQ(frame[63999], 77);
  }
}

TEST_F(PictureTest, BytesBeyondTheFrameAreDropped) {
  // The longest picture the format allows is 1535 bytes larger than the 64000-pixel frame.
  folder.Write("Images\\Big.GPX", Gpx(Pattern(65535)));
  HeadlessGame hg(folder.Path());
  LoadGpx(hg.game, "Images\\Big.GPX");
  auto& frame = hg.machine.Frame();
  EXPECT_TRUE(std::equal(frame.begin(), frame.end(), Pattern(64000).begin()));
}

TEST_F(PictureTest, AShortFileIsErrorFiftyFourAfterItsBytesReachedTheFrame) {
  auto file = Gpx(Pattern(64000));
  // The header still announces 64000 bytes but 500 are present. They are copied before the error
  // is raised, so a caller that catches it finds a partly drawn frame.
  file.resize(7 + 500);
  folder.Write("Images\\Cut.GPX", file);
  folder.Write("Images\\Stub.GPX", std::vector<uint8_t>{0xFD, 0, 0xA0, 0, 0});
  HeadlessGame hg(folder.Path());
  hg.machine.Frame().fill(77);
  EXPECT_EQ(ErrorOf([&] { LoadGpx(hg.game, "Images\\Cut.GPX"); }), err::ShortPicture);
  auto& frame = hg.machine.Frame();
  EXPECT_TRUE(std::equal(frame.begin(), frame.begin() + 500, Pattern(500).begin()));
  EXPECT_EQ(frame[500], 77);

  hg.machine.Frame().fill(77);
  EXPECT_EQ(ErrorOf([&] { LoadGpx(hg.game, "Images\\Stub.GPX"); }), err::ShortPicture);
  // With the header incomplete, no pixel is written before the error.
  EXPECT_EQ(frame[0], 77);
  EXPECT_EQ(ErrorOf([&] { LoadGpx(hg.game, "Images\\None.GPX"); }), err::FileNotFound);
}

TEST_F(PictureTest, ShowPicClearsBlacksOutAndFadesInTheNamedPalette) {
  // A half-screen picture under a palette of another name.
  folder.Write("Images\\Title.GPX", Gpx(std::vector<uint8_t>(32000, 5)));
  PaletteTable pal{};
  for (auto& e : pal) e = {3, 4, 5};
  pal[5] = {63, 0, 0};
  folder.Write("Palettes/Menu.PAL", EncodePalette(pal));
  HeadlessGame hg(folder.Path());
  hg.machine.Frame().fill(9);
  // A white DAC makes the blackout matter: without it the fade would start from 63 and not from 0.
  for (int i = 0; i < 256; ++i) hg.machine.WriteDac(static_cast<uint8_t>(i), 63, 63, 63);

  ShowPic(hg.game, "Title", "Menu");

  auto& frame = hg.machine.Frame();
  EXPECT_EQ(frame[0], 5);
  EXPECT_EQ(frame[31999], 5);
  // The picture ends at pixel 31999, the last of row 99; the 9s below it must have been cleared to
  // 0.
  EXPECT_EQ(frame[32000], 0);
  EXPECT_EQ(frame[63999], 0);
  EXPECT_EQ(hg.machine.ReadDac(5), (Rgb{63, 0, 0}));
  EXPECT_EQ(hg.machine.ReadDac(0), (Rgb{3, 4, 5}));
  // The clear and the half picture (96,000 pixels at the adapter's speed),
  // then 64 fade steps of one unit each, from black (a fade from white
  // would have dropped to the target in one step but taken as long).
  EXPECT_EQ(hg.host.Now(), 96000 / pacing::kPixelsPerMicro + 64 * 12000);
}

TEST_F(PictureTest, ShowPicFadesUpFromBlack) {
  folder.Write("Images\\Title.GPX", Gpx(std::vector<uint8_t>(64000, 1)));
  PaletteTable pal{};
  for (auto& e : pal) e = {40, 40, 40};
  folder.Write("Palettes/Title.PAL", EncodePalette(pal));
  std::string path = (folder.Path() / "s.json").string();
  // The one snapshot comes at 6 ms. It shows the first fade step as long as clearing and drawing
  // take less than that, since the step then lasts 12 ms.
  HeadlessGame hg(folder.Path(), "6 state " + path + "\n");
  // Levels of 99 cannot come from the DAC, so they remain visible if the snapshot is never taken.
  Rgb first{99, 99, 99};
  hg.machine.stateDump = [&] {
    first = hg.machine.ReadDac(1);
    return std::string("{}");
  };
  for (int i = 0; i < 256; ++i) hg.machine.WriteDac(static_cast<uint8_t>(i), 63, 63, 63);
  ShowPic(hg.game, "Title", "Title");
  // From black the first step gives 1. From white the levels would already have dropped to the
  // target of 40.
  EXPECT_EQ(first, (Rgb{1, 1, 1}));
}

}  // namespace
}  // namespace vr
