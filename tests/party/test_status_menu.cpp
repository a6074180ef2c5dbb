// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "base/game.h"
#include "machine/script.h"
#include "party/party.h"
#include "party/status_menu.h"
#include "test_folder.h"
#include "text/font.h"
#include "video/palette.h"
#include "video/picture.h"

namespace vr {
namespace {

using test::TestFolder;
using Frame = std::array<uint8_t, Machine::kFrameBytes>;

// Runs the status menu under a scripted keyboard and judges it by the pixels, palettes and party
// records it leaves. The fixture's files are written first, since building a MenuGame already
// loads the font and fills the party. A script that ends in quit stops the menu through
// ProgramEnd, and the test then looks at what the host recorded; a key that leaves the menu gives
// a result instead. Expected sheets are drawn in a separate headless game with the same font and
// compared only in the sheet's area.
struct MenuGame {
  MenuGame(const TestFolder& folder, const std::string& script)
      : host(ScriptPlayer(ParseScript(script))), machine(host, GameFolder(folder.Path())), game(machine) {
    LoadFont(game);
    InitParty(game);
  }
  // Members are built in this order: the machine needs the host, and the game needs the machine.
  test::PollRecordingHost host;
  Machine machine;
  Game game;
};

// The menu's result, or nothing when the script ended the run first.
std::optional<int16_t> RunStatusMenu(MenuGame& mg) {
  try {
    return StatusMenu(mg.game);
  } catch (const ProgramEnd&) {
    return std::nullopt;
  }
}

// A font whose 226 glyphs all differ: glyph k has ink where bit (c + r) % 8
// of k is set, so a wrong character shows as wrong pixels.
std::string FontText() {
  // Glyph lines run column by column, 81 characters each. Glyph 30 has bits 1 to 4 set, so c = 1,
  // r = 1 (bit 2) gives ink and c = 1, r = 7 (bit 0) gives a dot. The sums 2 to 18 reach all eight
  // bits, which is what makes the glyphs differ.
  std::string text;
  for (int k = 30; k <= 255; ++k) {
    std::string line;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) line += ((k >> ((c + r) % 8)) & 1) ? '\x1f' : '.';
    text += line + "\r\n";
  }
  return text;
}

// Must differ from the text colours 240, 249, 250, 251 and 255, or the background would pass for
// ink.
constexpr uint8_t kPictureColour = 3;

// Red repeats every 64 entries, but green then differs: entries 1 and 65 get (1, 0) and (1, 16).
// All levels stay within 0..63.
PaletteTable StatusPalette() {
  PaletteTable pal{};
  for (size_t i = 0; i < pal.size(); ++i)
    pal[i] = {static_cast<int16_t>(i % 64), static_cast<int16_t>((i / 4) % 64), 20};
  pal[251] = {5, 6, 7};
  pal[250] = {8, 9, 10};
  return pal;
}

class StatusMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder.Write("Fonts\\Veltor.FNT", FontText());
    folder.Write("Palettes/Status.PAL", EncodePalette(StatusPalette()));
    GpxImage image;
    image.data.assign(64000, kPictureColour);
    folder.Write("Images\\Status.GPX", EncodeGpx(image));
  }
  TestFolder folder;
};

// A frame holding the picture and the given sheet lines drawn as the sheet
// draws them: a copy in 240 at (78, y), then one in the line's colour at
// (79, y - 1).
Frame ExpectedSheet(const TestFolder& folder, const std::vector<SheetLine>& lines) {
  test::HeadlessGame scratch(folder.Path());
  LoadFont(scratch.game);
  scratch.machine.Frame().fill(kPictureColour);
  // The coloured copy goes on second so that it covers the one in 240 where they overlap.
  for (const SheetLine& line : lines) {
    int16_t x = 78;
    DrawText(scratch.game, line.text, x, line.y, 240, 9, 8);
    x = 79;
    DrawText(scratch.game, line.text, x, static_cast<int16_t>(line.y - 1), line.colour, 9, 8);
  }
  return scratch.machine.Frame();
}

// The frames agree in the sheet's area, right of the menu column.
void ExpectSameSheetArea(const Frame& actual, const Frame& expected) {
  // Only the first five differing pixels are reported, so a shifted sheet doesn't flood the
  // output. Columns below 70 are left out because the expected frame has no menu labels.
  int differing = 0;
  for (int y = 30; y < 170; ++y)
    for (int x = 70; x < 320; ++x) {
      size_t i = static_cast<size_t>(x + 320 * y);
      if (actual[i] != expected[i] && ++differing <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int(actual[i]) << " not " << int(expected[i]);
    }
}

// Labels stand 20 rows apart: entry 3 is searched in rows 57 to 68. One pixel of the colour is
// enough.
bool LabelInColour(const Frame& frame, int entry, uint8_t colour) {
  int top = 17 + 20 * (entry - 1);
  for (int y = top; y < top + 12; ++y)
    for (int x = 16; x < 62; ++x)
      if (frame[static_cast<size_t>(x + 320 * y)] == colour) return true;
  return false;
}

// The menu entry whose label stands in the selected colour, the others in
// the idle one; 0 when that is not so for exactly one entry.
int SelectedEntry(const Frame& frame) {
  int selected = 0;
  for (int entry = 1; entry <= 7; ++entry) {
    bool lit = LabelInColour(frame, entry, 251), idle = LabelInColour(frame, entry, 240);
    // Equal flags mean the label shows neither colour or both, so no entry can be named.
    if (lit == idle) return 0;
    if (lit) {
      if (selected) return 0;
      selected = entry;
    }
  }
  return selected;
}

const std::vector<SheetLine> kNewGameSheet = {
    {"Character: Caulyn", 43, 250}, {"HP: 15/15", 63, 255},     {"MP: 20/20", 83, 255},
    {"Level: 1", 103, 255},         {"Exp: 46 pts.", 123, 255}, {"Level Up in: 23 pts.", 143, 255},
};

TEST_F(StatusMenuTest, TheSheetOfTheNewGameLead) {
  MenuGame mg(folder, "4000 quit\n");
  EXPECT_EQ(CharacterSheetLines(mg.game.PartyMember(1)), kNewGameSheet);
  ASSERT_FALSE(RunStatusMenu(mg));
  ExpectSameSheetArea(mg.host.frame, ExpectedSheet(folder, kNewGameSheet));
  EXPECT_EQ(SelectedEntry(mg.host.frame), 1);
}

TEST_F(StatusMenuTest, TheHitPointLineShowsLowAndSlainMembers) {
  // The low colour 249 starts at exactly half of the maximum: 10 of 20 has it, 11 doesn't. At zero
  // or below the line shows 0 and drops its HP label.
  struct Case {
    int32_t hp;
    SheetLine line;
  } cases[] = {
      {11, {"HP: 11/20", 63, 255}},   {10, {"HP: 10/20", 63, 249}},    {1, {"HP: 1/20", 63, 249}},
      {0, {"0/20 (Slain)", 63, 249}}, {-5, {"0/20 (Slain)", 63, 249}},
  };
  MenuGame mg(folder, "");
  for (const Case& c : cases) {
    // A copy, so the game's record stays as InitParty left it.
    PartyMemberRecord m = mg.game.PartyMember(2);
    m.HP = c.hp;
    EXPECT_EQ(CharacterSheetLines(m)[1], c.line) << c.hp;
  }
  // Drawn on the picture as the sheet draws it.
  mg.game.PartyMember(1).HP = 0;
  // No menu runs here, so the test lays down the picture's colour itself.
  mg.machine.Frame().fill(kPictureColour);
  DrawCharacterSheet(mg.game, 1);
  std::vector<SheetLine> slain = kNewGameSheet;
  slain[1] = {"0/15 (Slain)", 63, 249};
  ExpectSameSheetArea(mg.machine.Frame(), ExpectedSheet(folder, slain));
}

TEST_F(StatusMenuTest, NegativeAndLargeValuesAreWrittenInPlainDecimal) {
  PartyMemberRecord m;
  m.Name = "Ab     ";
  m.HP = 2147483647;
  m.MaxHP = 2147483647;
  m.MP = -3;
  m.MaxMP = 20;
  m.Level = -32768;
  m.Exp = -46;
  m.NextExp = 69;
  auto lines = CharacterSheetLines(m);
  EXPECT_EQ(lines[0].text, "Character: Ab");
  EXPECT_EQ(lines[1].text, "HP: 2147483647/2147483647");
  EXPECT_EQ(lines[2].text, "MP: -3/20");
  EXPECT_EQ(lines[3].text, "Level: -32768");
  EXPECT_EQ(lines[4].text, "Exp: -46 pts.");
  // NextExp less Exp, so a negative Exp widens the gap: 69 - (-46) = 115.
  EXPECT_EQ(lines[5].text, "Level Up in: 115 pts.");
}

TEST_F(StatusMenuTest, ThePulseStartsAtTheTopAndSwingsIn128Passes) {
  MenuGame mg(folder, "5000 quit\n");
  ASSERT_FALSE(RunStatusMenu(mg));
  const auto& dacs = mg.host.dacs;
  // The first pass polls under the faded-in "Status" palette.
  DacTable status{};
  PaletteTable pal = StatusPalette();
  for (size_t i = 0; i < 256; ++i)
    status[i] = {static_cast<uint8_t>(pal[i][0]), static_cast<uint8_t>(pal[i][1]), static_cast<uint8_t>(pal[i][2])};
  // Entries 250 and 251 take part in the match, so this finds the palette before the pulse has
  // touched them.
  auto first = std::find(dacs.begin(), dacs.end(), status);
  ASSERT_NE(first, dacs.end());
  // The loop below reads up to first + 129.
  ASSERT_GT(dacs.end() - first, 130);
  const DacTable& afterFirstPass = *(first + 1);
  EXPECT_EQ(afterFirstPass[251], (Rgb{63, 62, 0}));
  EXPECT_EQ(afterFirstPass[250], (Rgb{0, 63, 1}));
  for (size_t i = 0; i < 250; ++i) EXPECT_EQ(afterFirstPass[i], status[i]) << i;

  // 63 passes down to 0, one that stays at 0, 63 up and one that stays at 63 make 128; the final
  // 62 shows the next swing starting.
  std::vector<int> expected;
  for (int l = 62; l >= 0; --l) expected.push_back(l);
  expected.push_back(0);  // the pass that turns round
  for (int l = 1; l <= 63; ++l) expected.push_back(l);
  expected.push_back(63);
  expected.push_back(62);
  for (size_t pass = 0; pass < expected.size(); ++pass) {
    const DacTable& dac = *(first + 1 + static_cast<std::ptrdiff_t>(pass));
    ASSERT_EQ(dac[251], (Rgb{63, static_cast<uint8_t>(expected[pass]), 0})) << "pass " << pass + 1;
    ASSERT_EQ(dac[250], (Rgb{0, 63, static_cast<uint8_t>(63 - expected[pass])})) << "pass " << pass + 1;
  }
}

TEST_F(StatusMenuTest, EscapeFadesOutAndGoesBackToTheMap) {
  MenuGame mg(folder, "3000 key Esc\n+200 key a\n8000 quit\n");
  // InitParty sets 15, so a reset on this way out would show.
  mg.game.PartyMember(1).HP = 3;
  EXPECT_EQ(RunStatusMenu(mg), kStatusBackToMap);
  EXPECT_EQ(mg.game.PartyMember(1).HP, 3);
  for (const Rgb& e : mg.machine.Dac()) EXPECT_EQ(e, (Rgb{0, 0, 0}));
  EXPECT_TRUE(std::all_of(mg.machine.Frame().begin(), mg.machine.Frame().end(), [](uint8_t p) { return p == 0; }));
  EXPECT_EQ(mg.machine.Keyboard().Size(), 0u);
}

TEST_F(StatusMenuTest, EnterOnExitFadesOutResetsThePartyAndLeavesTheGame) {
  // Both keys move up, and from entry 1 that wraps to entry 7.
  for (const char* up : {"Up", "Alt+F1"}) {
    MenuGame mg(folder, std::string("3000 key ") + up + "\n+100 key Enter\n8000 quit\n");
    mg.game.PartyMember(1).HP = 3;
    mg.game.NextItemSlot = 9;
    EXPECT_EQ(RunStatusMenu(mg), kStatusExitGame) << up;
    EXPECT_EQ(mg.game.PartyMember(1).HP, 15);
    EXPECT_EQ(mg.game.NextItemSlot, 1);
    for (const Rgb& e : mg.machine.Dac()) EXPECT_EQ(e, (Rgb{0, 0, 0}));
    EXPECT_TRUE(std::all_of(mg.machine.Frame().begin(), mg.machine.Frame().end(), [](uint8_t p) { return p == 0; }));
  }
}

TEST_F(StatusMenuTest, UpAndDownWrapAndTypedAheadKeysEachMove) {
  struct Case {
    const char* keys;
    int selected;
  } cases[] = {
      {"3000 key Up\n", 7},
      {"3000 key Up\n+100 key Down\n", 1},
      {"3000 key Down\n+0 key Down\n+0 key Alt+F9\n", 4},  // no flush: each queued key moves
      {"3000 key Up\n+0 key Up\n", 6},
  };
  for (const Case& c : cases) {
    MenuGame mg(folder, std::string(c.keys) + "5000 quit\n");
    ASSERT_FALSE(RunStatusMenu(mg)) << c.keys;
    EXPECT_EQ(SelectedEntry(mg.host.frame), c.selected) << c.keys;
  }
}

TEST_F(StatusMenuTest, EnterOnTheOtherEntriesDoesNothing) {
  std::string script = "3000 key Enter\n";
  // A Down and an Enter for each of entries 2 to 6; the last Enter falls at 4000, well before the
  // quit.
  for (int entry = 2; entry <= 6; ++entry) script += "+100 key Down\n+100 key Enter\n";
  MenuGame mg(folder, script + "6000 quit\n");
  mg.game.PartyMember(1).HP = 3;
  ASSERT_FALSE(RunStatusMenu(mg));
  EXPECT_EQ(SelectedEntry(mg.host.frame), 6);
  EXPECT_EQ(mg.game.PartyMember(1).HP, 3);
  // "Save" saves nothing: the folder holds only the fixture's files.
  size_t files = 0;
  for (const auto& e : std::filesystem::recursive_directory_iterator(folder.Path())) files += e.is_regular_file();
  // The font, the palette and the picture from SetUp.
  EXPECT_EQ(files, 3u);
}

}  // namespace
}  // namespace vr
