// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the host draws over the picture: the overlay's pictures of lines
// (against small golden images), where it goes and how it is laid over the
// picture, and the lines' times.
#include <gtest/gtest.h>

#include "golden_picture.h"
#include "hostkit/host_messages.h"
#include "hostkit/overlay_blend.h"

namespace vr {
namespace {

OverlayPicture Lines(const std::vector<std::string>& lines) {
  OverlayPicture overlay(320, 200);
  DrawMessageLines(overlay, lines);
  return overlay;
}

TEST(OverlayPicture, MessageLinesMatchTheirGoldenPictures) {
  test::ExpectGoldenPicture(Lines({"Saved quick (Town1)"}).AsImage(), "overlay/one-line.png");
  test::ExpectGoldenPicture(
      Lines({"Paused", "Loaded slot1 (Field1)", "Screenshot veltorune-2027-01-03-101500.png"}).AsImage(),
      "overlay/status-and-lines.png");
}

TEST(OverlayPicture, ALineTooLongGoesOnAtTheNextRowAtABlank) {
  EXPECT_EQ(WrapLine("Not saved: a state can be saved only during play", 20),
            (std::vector<std::string>{"Not saved: a state", "can be saved only", "during play"}));
  // Exactly the width stays one line; one more breaks; a word longer than
  // the width is cut.
  EXPECT_EQ(WrapLine(std::string(20, 'a'), 20).size(), 1u);
  EXPECT_EQ(WrapLine(std::string(21, 'a'), 20), (std::vector<std::string>{std::string(20, 'a'), "a"}));
  EXPECT_EQ(WrapLine("", 20), (std::vector<std::string>{""}));
  // On the picture: a line of 38 characters (the width less a cell each
  // side) takes one row, 39 two.
  EXPECT_EQ(Lines({std::string(38, 'x')}).UsedRows(), (std::pair{0, 16}));
  EXPECT_EQ(Lines({std::string(39, 'x')}).UsedRows(), (std::pair{0, 32}));
}

TEST(OverlayPicture, TextOutsideTheFontAndPastTheEdgeIsSafe) {
  OverlayPicture a(320, 200), b(320, 200);
  a.Write(0, 0, "\x01\xff", OverlayInk::Text);
  b.Write(0, 0, "??", OverlayInk::Text);
  EXPECT_EQ(a, b);
  OverlayPicture edge(320, 200);
  edge.Write(39, 11, "xyz", OverlayInk::Text);  // the last cell, and two past it
  edge.Write(0, 12, "x", OverlayInk::Text);     // the row past the last
  edge.Write(-1, -1, "x", OverlayInk::Text);
  OverlayPicture last(320, 200);
  last.Write(39, 11, "x", OverlayInk::Text);
  EXPECT_EQ(edge, last);
  EXPECT_FALSE(last.Empty());
}

TEST(OverlayBlend, TheOverlayIsEnlargedByTheLargestWholeNumberThatFitsAndCentred) {
  struct Case {
    int w, h;
    OverlayPlace place;
  };
  const Case cases[] = {
      {320, 240, {0, 0, 1}},     {639, 479, {159, 119, 1}}, {640, 480, {0, 0, 2}},
      {1440, 1080, {80, 60, 4}}, {1280, 1024, {0, 32, 4}},  {200, 100, {-60, -70, 1}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlaceOverlay(320, 240, c.w, c.h), c.place) << c.w << "x" << c.h;
}

// A 3x enlargement of a tiny overlay over a grey picture: text pixels take
// their ink, shaded ones are halved (alpha kept), clear ones left; only the
// rows given are touched.
TEST(OverlayBlend, EachInkOverThePictureEnlargedAndOnlyInTheRowsGiven) {
  OverlayPicture overlay(2, 2);
  overlay.Fill(1, 0, 1, 1, OverlayInk::Shade);
  overlay.Fill(0, 1, 1, 1, OverlayInk::Text);
  const OverlayColours colours = OverlayColoursIn(PixelOrder::Argb);
  constexpr uint32_t kGrey = 0xFF808080u;
  std::vector<uint32_t> pixels(6 * 6, kGrey);
  BlendOverlay(overlay, colours, pixels.data(), 6 * 4, 6, 6, {0, 5});
  auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * 6 + x)]; };
  EXPECT_EQ(at(0, 0), kGrey);
  EXPECT_EQ(at(2, 2), kGrey);
  EXPECT_EQ(at(3, 0), 0xFF404040u);
  EXPECT_EQ(at(5, 2), 0xFF404040u);
  EXPECT_EQ(at(0, 3), colours.ink[static_cast<size_t>(OverlayInk::Text)]);
  EXPECT_EQ(at(2, 4), colours.ink[static_cast<size_t>(OverlayInk::Text)]);
  EXPECT_EQ(at(0, 5), kGrey);  // past the band
  EXPECT_EQ(at(3, 3), kGrey);
}

TEST(OverlayBlend, TheRowsTheOverlayCoversInTheTarget) {
  // A line in the top row of a 320x240 overlay over a 640x480 area: target
  // rows 0..31; nothing for an empty overlay; all for the menu's shade.
  OverlayPicture overlay(320, 240);
  EXPECT_TRUE(OverlayRows(overlay, 640, 480).Empty());
  DrawMessageLines(overlay, {"x"});
  EXPECT_EQ(OverlayRows(overlay, 640, 480), (RowBand{0, 32}));
  EXPECT_EQ(OverlayRows(overlay, 700, 500), (RowBand{10, 42}));
  overlay.ShadeAround();
  EXPECT_EQ(OverlayRows(overlay, 700, 500), (RowBand{0, 500}));
}

TEST(HostMessages, ALineShowsForTwoSecondsAndTheStatusAsLongAsItHolds) {
  HostMessages messages;
  std::vector<std::string> heard;
  messages.Listen([&](const std::string& s) { heard.push_back(s); });
  messages.Tell("Saved quick (Town1)", 1000);
  EXPECT_EQ(messages.Lines(1000 + HostMessages::kShowMicros - 1), (std::vector<std::string>{"Saved quick (Town1)"}));
  EXPECT_TRUE(messages.Lines(1000 + HostMessages::kShowMicros).empty());
  EXPECT_EQ(messages.NextChange(1000), 1000 + HostMessages::kShowMicros);
  EXPECT_EQ(messages.NextChange(1000 + HostMessages::kShowMicros), INT64_MAX);

  messages.SetStatus("Paused");
  messages.SetStatus("Paused");  // heard once
  messages.Tell("a", 5000000);
  EXPECT_EQ(messages.Lines(9000000), (std::vector<std::string>{"Paused"}));
  messages.SetStatus("");
  EXPECT_TRUE(messages.Lines(9000000).empty());
  EXPECT_EQ(heard, (std::vector<std::string>{"Saved quick (Town1)", "Paused", "a"}));
}

TEST(HostMessages, TheNewestLinesShowAndTheSameWordsAgainAreShownAnew) {
  HostMessages messages;
  for (const char* text : {"one", "two", "three", "four"}) messages.Tell(text, 0);
  EXPECT_EQ(messages.Lines(0), (std::vector<std::string>{"two", "three", "four"}));
  messages.Tell("two", 1500000);
  EXPECT_EQ(messages.Lines(1500000), (std::vector<std::string>{"three", "four", "two"}));
  EXPECT_EQ(messages.Lines(2000000), (std::vector<std::string>{"two"}));
}

}  // namespace
}  // namespace vr
