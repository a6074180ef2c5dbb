// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/field_reader.h"
#include "test_folder.h"
#include "video/palette.h"
#include "video/screen.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

// Drives palette loading, fading, tinting and clearing in a headless game, then compares the
// machine's DAC and the host clock with exact expected values. Palettes go into a temporary folder
// as text files, the operation under test reads them by name, and the outcome is read back from
// the DAC. Where the steps between matter, a script passed to the game takes snapshots during the
// delays, and these are compared by index. The clock starts at zero in a new game, so its reading
// after one operation is the time that operation took.
constexpr int64_t kUnit = 12000;  // one delay unit in microseconds

PaletteTable Uniform(int16_t r, int16_t g, int16_t b) {
  PaletteTable t{};
  for (auto& e : t) e = {r, g, b};
  return t;
}

// Gives 256 different entries, so an entry that is missed, shifted or swapped shows up in a
// comparison. Red and blue sum to 63 in each one, and all levels fit the DAC's six bits: entry 200
// is {8, 50, 55}.
PaletteTable Ramp() {
  PaletteTable t{};
  for (size_t i = 0; i < 256; ++i)
    t[i] = {static_cast<int16_t>(i % 64), static_cast<int16_t>((i / 4) % 64), static_cast<int16_t>(63 - i % 64)};
  return t;
}

void FillDac(Machine& m, const PaletteTable& t) {
  for (size_t i = 0; i < 256; ++i) m.WriteDac(static_cast<uint8_t>(i), t[i][0], t[i][1], t[i][2]);
}

// Copies the DAC into the type the tests build their expectations in, so that a whole palette is
// compared in one check.
PaletteTable DacTableOf(const Machine& m) {
  PaletteTable t{};
  for (size_t i = 0; i < 256; ++i)
    for (size_t c = 0; c < 3; ++c) t[i][c] = m.Dac()[i][c];
  return t;
}

// Snapshots of the DAC taken by script lines in the middle of each delay
// unit, so snapshot k shows the palette after step k + 1.
struct DacRecorder {
  std::vector<DacTable> shots;
  static std::string Script(const TestFolder& folder, int count) {
    std::string path = (folder.Path() / "shot.json").string();
    std::string text = "6 state " + path + "\n";
    for (int i = 1; i < count; ++i) text += "+12 state " + path + "\n";
    return text;
  }
  // The hook keeps pointers to this recorder and to the machine, so both must stay in place while
  // the script runs. Attach it before the operation under test, because the script lines fire as
  // that operation's delays advance the clock.
  void Attach(Machine& m) {
    m.stateDump = [this, &m] {
      shots.push_back(m.Dac());
      return std::string("{}");
    };
  }
};

struct PaletteTest : ::testing::Test {
  TestFolder folder;
  void WritePal(const std::string& name, const std::string& text) { folder.Write("Palettes/" + name + ".PAL", text); }
};

TEST_F(PaletteTest, EncodedPaletteIsOneEntryALine) {
  PaletteTable t = Ramp();
  std::string text = EncodePalette(t);
  // Entry 0 of the ramp is {0, 0, 63}; the ninth character already belongs to entry 1.
  EXPECT_EQ(text.substr(0, 9), "0,0,63\r\n1");
  size_t lines = 0;
  for (size_t p = 0; (p = text.find("\r\n", p)) != std::string::npos; p += 2) ++lines;
  EXPECT_EQ(lines, 256u);
  FieldReader reader(std::vector<uint8_t>(text.begin(), text.end()));
  EXPECT_EQ(ReadPaletteFields(reader), t);
}

TEST_F(PaletteTest, LoadPalSetsEveryEntryAtOnce) {
  // Several fields a line, blanks and commas mixed, and a level of 64 that
  // keeps only its low six bits; fields after the 768th are never read.
  std::string text = "64 1,2\r\n";
  // The first line gives three fields and these 255 lines three each, 768 in all, so the text
  // added below starts at field 769.
  for (int i = 1; i < 256; ++i) text += std::to_string(i % 64) + ",5,6\r\n";
  text += "not,a,number,70000\r\n";
  WritePal("Game", text);
  HeadlessGame hg(folder.Path());
  LoadPal(hg.game, "Game");
  EXPECT_EQ(hg.machine.ReadDac(0), (Rgb{0, 1, 2}));
  EXPECT_EQ(hg.machine.ReadDac(1), (Rgb{1, 5, 6}));
  EXPECT_EQ(hg.machine.ReadDac(255), (Rgb{63, 5, 6}));
  // Loading sets the entries without waiting, so the clock has not moved.
  EXPECT_EQ(hg.host.Now(), 0);
}

TEST_F(PaletteTest, BadFilesChangeNoEntry) {
  std::string shortText = EncodePalette(Uniform(9, 9, 9));
  // Each line is nine-comma-nine-comma-nine plus a line end, seven characters, so cutting five
  // leaves "9," and the file holds 766 numbers where 768 are needed.
  shortText.resize(shortText.size() - 5);  // the last entry loses green and blue
  WritePal("Short", shortText);
  HeadlessGame hg(folder.Path());
  FillDac(hg.machine, Ramp());
  struct Case {
    const char* name;
    int16_t code;
  } cases[] = {{"Short", err::InputPastEnd}, {"Missing", err::FileNotFound}};
  for (const auto& c : cases) {
    // Both ways of using a palette file must read it to the end before they touch the DAC or wait.
    // Otherwise the 255 good entries of the short file would show in the comparison with the ramp.
    for (auto op : {0, 1}) {
      try {
        if (op == 0) LoadPal(hg.game, c.name);
        if (op == 1) FadeToPal(hg.game, c.name, 1);
        ADD_FAILURE() << c.name << " loaded";
      } catch (const RuntimeError& e) {
        EXPECT_EQ(e.code(), c.code) << c.name;
      }
      EXPECT_EQ(DacTableOf(hg.machine), Ramp()) << c.name;
      EXPECT_EQ(hg.host.Now(), 0) << c.name;
    }
  }
}

TEST_F(PaletteTest, FadeToPalStepsEachLevelTowardsItsTarget) {
  PaletteTable target = Uniform(10, 5, 20);
  target[3] = {64, 0, 0};  // shown as 0 once set exactly
  WritePal("Game", EncodePalette(target));
  // One unit a step and 64 steps, so snapshot k belongs to step k + 1.
  HeadlessGame hg(folder.Path(), DacRecorder::Script(folder, 64));
  DacRecorder rec;
  rec.Attach(hg.machine);
  FillDac(hg.machine, Uniform(40, 0, 20));

  FadeToPal(hg.game, "Game", 1);

  ASSERT_EQ(rec.shots.size(), 64u);
  // A brighter level drops to its target in the first step; a darker one
  // climbs by one a step.
  EXPECT_EQ(rec.shots[0][1], (Rgb{10, 1, 20}));
  EXPECT_EQ(rec.shots[1][1], (Rgb{10, 2, 20}));
  EXPECT_EQ(rec.shots[4][1], (Rgb{10, 5, 20}));
  EXPECT_EQ(rec.shots[63][1], (Rgb{10, 5, 20}));
  EXPECT_EQ(rec.shots[0][3], (Rgb{41, 0, 0}));
  // Red of entry 3 starts at 40 and snapshot k shows 41 + k, so snapshot 22 holds 63, the highest
  // level six bits can carry.
  EXPECT_EQ(rec.shots[22][3], (Rgb{63, 0, 0}));
  EXPECT_EQ(rec.shots[23][3], (Rgb{0, 0, 0}));  // 64 written: low six bits
  // The fade runs its full 64 steps even though entry 1 reached its target in the fifth.
  EXPECT_EQ(hg.host.Now(), 64 * kUnit);
  target[3] = {0, 0, 0};
  EXPECT_EQ(DacTableOf(hg.machine), target);
}

TEST_F(PaletteTest, FadeToPalFromBlackTakesSixtyFourSteps) {
  WritePal("Title", EncodePalette(Uniform(63, 32, 1)));
  // A step lasts two units here, so 64 snapshots cover the first half of the fade.
  HeadlessGame hg(folder.Path(), DacRecorder::Script(folder, 64));
  DacRecorder rec;
  rec.Attach(hg.machine);
  FadeToPal(hg.game, "Title", 2);
  ASSERT_EQ(rec.shots.size(), 64u);  // two units a step: two snapshots of each of the first 32 steps
  EXPECT_EQ(rec.shots[0][200], (Rgb{1, 1, 1}));
  EXPECT_EQ(rec.shots[1][200], (Rgb{1, 1, 1}));
  // Snapshot 63 falls in the second unit of step 32: red is still climbing, green has just arrived
  // at 32 and blue has stayed at 1 since the first step.
  EXPECT_EQ(rec.shots[63][200], (Rgb{32, 32, 1}));
  EXPECT_EQ(hg.host.Now(), 128 * kUnit);
  EXPECT_EQ(hg.machine.ReadDac(200), (Rgb{63, 32, 1}));
}

TEST_F(PaletteTest, FadeOutTakesAllItsStepsThenClearsAndFlushes) {
  HeadlessGame hg(folder.Path());
  hg.machine.Frame().fill(5);
  // Keys waiting before the fade must be gone after it.
  for (int i = 0; i < 10; ++i) hg.machine.Keyboard().Push(BiosKey{'a', 30});
  FadeOut(hg.game, 0, 255, 63, 1);  // already black
  // 64 units; the keyboard flush's empty polls take a moment more.
  EXPECT_GE(hg.host.Now(), 64 * kUnit);
  EXPECT_LT(hg.host.Now(), 65 * kUnit);
  EXPECT_EQ(DacTableOf(hg.machine), Uniform(0, 0, 0));
  for (uint8_t p : hg.machine.Frame()) ASSERT_EQ(p, 0);
  EXPECT_EQ(hg.machine.Keyboard().Size(), 0u);
}

TEST_F(PaletteTest, FadeOutLowersOnlyItsRange) {
  HeadlessGame hg(folder.Path(), DacRecorder::Script(folder, 3));
  DacRecorder rec;
  rec.Attach(hg.machine);
  FillDac(hg.machine, Uniform(10, 1, 63));
  // The fourth argument is the last step counted from zero: 2 makes three steps, as 63 makes 64
  // above. Red goes from 10 to 7 and blue from 63 to 60, while green stops at 0 after one step.
  FadeOut(hg.game, 5, 6, 2, 1);
  ASSERT_EQ(rec.shots.size(), 3u);
  EXPECT_EQ(rec.shots[0][5], (Rgb{9, 0, 62}));
  EXPECT_EQ(hg.machine.ReadDac(5), (Rgb{7, 0, 60}));
  EXPECT_EQ(hg.machine.ReadDac(6), (Rgb{7, 0, 60}));
  // Entries 4 and 7 border the range on both sides; they keep their levels, and 5 and 6 change, so
  // both ends of the range are included.
  EXPECT_EQ(hg.machine.ReadDac(4), (Rgb{10, 1, 63}));
  EXPECT_EQ(hg.machine.ReadDac(7), (Rgb{10, 1, 63}));
  EXPECT_GE(hg.host.Now(), 3 * kUnit);
  EXPECT_LT(hg.host.Now(), 4 * kUnit);

  FillDac(hg.machine, Ramp());
  // With a delay of 0 the 64 steps still run, enough to bring the highest level, 63, down to 0.
  FadeOut(hg.game, 0, 255, 63, 0);
  EXPECT_EQ(DacTableOf(hg.machine), Uniform(0, 0, 0));
}

TEST_F(PaletteTest, BlueWashLeavesEntryZeroAndTheOtherChannels) {
  // No Palettes folder: a reload would fail, so none takes place.
  HeadlessGame hg(folder.Path(), DacRecorder::Script(folder, 32));
  DacRecorder rec;
  rec.Attach(hg.machine);
  FillDac(hg.machine, Ramp());
  TintPal(hg.game, 3, "Null", 1, 255, 1);
  EXPECT_EQ(hg.host.Now(), 32 * kUnit);
  PaletteTable want = Ramp();
  // The wash adds two a step for 32 steps, which would take a blue of 0 to 64; the cap holds it at
  // 63, so all these entries end alike.
  for (size_t i = 1; i < 256; ++i) want[i][2] = 63;
  EXPECT_EQ(DacTableOf(hg.machine), want);
  ASSERT_EQ(rec.shots.size(), 32u);
  EXPECT_EQ(rec.shots[0][64][2], 63);  // was 63 already: capped
  EXPECT_EQ(rec.shots[0][63][2], 2);   // was 0
  // Snapshot 15 follows step 16, and 16 times 2 is 32.
  EXPECT_EQ(rec.shots[15][63][2], 32);
}

TEST_F(PaletteTest, TintChannelsAndReload) {
  struct Case {
    int16_t channel;
    Rgb after;
  } cases[] = {{1, {63, 20, 30}}, {2, {10, 63, 30}}, {3, {10, 20, 63}},
               {0, {10, 20, 30}}, {4, {10, 20, 30}}, {-1, {10, 20, 30}}};
  for (const auto& c : cases) {
    // A new game for each case starts the clock at zero again and leaves no tint from the case
    // before.
    HeadlessGame hg(folder.Path());
    FillDac(hg.machine, Uniform(10, 20, 30));
    TintPal(hg.game, c.channel, "Null", 0, 255, 1);
    EXPECT_EQ(hg.machine.ReadDac(0), c.after) << c.channel;
    EXPECT_EQ(hg.machine.ReadDac(255), c.after) << c.channel;
    // Channels other than 1, 2 and 3 change no level but take the same 32 units.
    EXPECT_EQ(hg.host.Now(), 32 * kUnit) << c.channel;
  }
  // Any other name, "null" included, is loaded after the wash.
  WritePal("null", EncodePalette(Uniform(1, 2, 3)));
  HeadlessGame hg(folder.Path());
  // The name that skips the reload is compared with case, so "null" is looked up as a palette
  // file.
  TintPal(hg.game, 1, "null", 0, 255, 0);
  EXPECT_EQ(DacTableOf(hg.machine), Uniform(1, 2, 3));
}

TEST_F(PaletteTest, SetPalAllSetsEveryEntry) {
  HeadlessGame hg(folder.Path());
  FillDac(hg.machine, Ramp());
  SetPalAll(hg.game, 0);
  EXPECT_EQ(DacTableOf(hg.machine), Uniform(0, 0, 0));
  SetPalAll(hg.game, 33);
  EXPECT_EQ(DacTableOf(hg.machine), Uniform(33, 33, 33));
}

TEST(PalettePathTest, NameIsUsedUnchanged) {
  EXPECT_EQ(PalettePath("Game"), "Palettes/Game.PAL");
  // Blanks around the name stay in the path, whereas MapPath trims them from a map name.
  EXPECT_EQ(PalettePath(" x "), "Palettes/ x .PAL");
}

}  // namespace
}  // namespace vr
