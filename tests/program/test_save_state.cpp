// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Save states: a restore followed by the same script lines gives the same
// captures; a state is taken only with the party at rest; every state that
// cannot be taken in is refused with its reason and the game left as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <map>
#include <sstream>

#include "base/game.h"
#include "distinct_records.h"
#include "game_fixture.h"
#include "machine/machine_state.h"
#include "machine/state_file.h"
#include "program/save_state.h"
#include "state_fill.h"
#include "state_spots.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::HeadlessGame;
using test::TestFolder;

std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Past the title picture and the title menu, in play from 5000 ms.
constexpr const char* kIntoPlay = "1000 key Enter\n3000 key Enter\n";

struct SaveStateFixture : ::testing::Test {
  TestFolder folder;
  void SetUp() override { test::WriteFullGame(folder); }
  std::string In(const std::string& name) const { return (folder.Path() / name).string(); }

  // Runs a script to its quit; returns the exit code.
  int Run(const std::string& script) {
    HeadlessGame hg(folder.Path(), script);
    return test::RunHeadless(hg);
  }

  // The lines played after the save in one run and after the restore in
  // the other: a walk, a dialogue and a look at everything captures show.
  std::string After(const std::string& tag) const {
    return "7000 key Down\n7050 key Down\n7600 shot " + In(tag + "1.png") + "\n7601 state " + In(tag + "1.json") +
           "\n8000 key a\n8500 shot " + In(tag + "2.png") + "\n9000 key Enter\n9700 key Right\n9750 shot " +
           In(tag + "3.png") + "\n10400 state " + In(tag + "3.json") + "\n10500 quit\n";
  }
};

TEST_F(SaveStateFixture, ARestoreFollowedByTheSameLinesGivesTheSameCaptures) {
  ASSERT_EQ(Run(std::string(kIntoPlay) + "5000 key Right\n5400 key Right\n5990 state " + In("a0.json") +
                "\n6000 savestate " + In("s.vrstate") + "\n" + After("a")),
            0);
  // Elsewhere on the map, having spoken, when the state comes back.
  ASSERT_EQ(Run(std::string(kIntoPlay) + "5000 key Left\n5300 key Up\n5600 key a\n5800 key Enter\n5990 state " +
                In("b0.json") + "\n6000 loadstate " + In("s.vrstate") + "\n" + After("b")),
            0);
  EXPECT_NE(Slurp(In("a0.json")), Slurp(In("b0.json")));
  for (const char* name : {"1.png", "1.json", "2.png", "3.png", "3.json"})
    EXPECT_EQ(Slurp(In(std::string("a") + name)), Slurp(In(std::string("b") + name))) << name;
}

TEST_F(SaveStateFixture, AStateAskedForMidStepIsTakenWithThePartyAtRest) {
  // The step right begins at 5000 and scrolls for some 300 ms.
  ASSERT_EQ(Run(std::string(kIntoPlay) + "5000 key Right\n5010 savestate " + In("s.vrstate") + "\n6000 quit\n"), 0);
  HeadlessGame hg(folder.Path(), std::string(kIntoPlay) + "5500 loadstate " + In("s.vrstate") + "\n6000 quit\n");
  ASSERT_EQ(test::RunHeadless(hg), 0);
  HeadlessGame walked(folder.Path(), std::string(kIntoPlay) + "5000 key Right\n6000 quit\n");
  ASSERT_EQ(test::RunHeadless(walked), 0);
  EXPECT_EQ(hg.game.PartyPos, walked.game.PartyPos);
  EXPECT_EQ(hg.machine.Frame(), walked.machine.Frame());
}

// "New Game" is chosen at 3000 ms; the menu fades out (until some 3780 ms),
// then the "Game" palette fades in (until some 4580 ms) before the loop
// first looks at the keyboard.
TEST_F(SaveStateFixture, AStateAskedForDuringTheFadeInOfANewGameWaitsForTheLoop) {
  for (const char* at : {"3800", "4200", "4550"}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run(std::string(kIntoPlay) + at + " savestate " + In("s.vrstate") + "\n6000 quit\n"), 0) << at;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("a state can be"), std::string::npos) << at << ": " << err;
    HeadlessGame hg(folder.Path(), std::string(kIntoPlay) + "5500 loadstate " + In("s.vrstate") + "\n6000 quit\n");
    ASSERT_EQ(test::RunHeadless(hg), 0) << at;
    HeadlessGame atRest(folder.Path(), std::string(kIntoPlay) + "6000 quit\n");
    ASSERT_EQ(test::RunHeadless(atRest), 0);
    EXPECT_EQ(hg.machine.Frame(), atRest.machine.Frame()) << at;
    for (int i = 0; i < 256; ++i)
      ASSERT_EQ(hg.machine.ReadDac(static_cast<uint8_t>(i)), atRest.machine.ReadDac(static_cast<uint8_t>(i)))
          << at << ": colour " << i;
  }
}

TEST_F(SaveStateFixture, OnTheTitleAStateLineStopsTheRunAndWritesNothing) {
  for (const std::string& line : {"savestate " + In("s.vrstate"), "loadstate " + In("s.vrstate")}) {
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run("1500 " + line + "\n2000 quit\n"), 2) << line;
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("script line 1: " + line + ": a state can be"), std::string::npos) << err;
    EXPECT_NE(err.find("only during play"), std::string::npos) << err;
    EXPECT_FALSE(std::filesystem::exists(In("s.vrstate")));
  }
}

// Two games in play that differ in every part a state holds.
struct TwoGames : SaveStateFixture {
  std::unique_ptr<HeadlessGame> a, b;
  void SetUp() override {
    SaveStateFixture::SetUp();
    a = std::make_unique<HeadlessGame>(folder.Path(),
                                       std::string(kIntoPlay) + "5000 key Right\n5500 key a\n6000 quit\n");
    b = std::make_unique<HeadlessGame>(folder.Path(),
                                       std::string(kIntoPlay) + "5000 key Down\n5400 key Left\n6000 quit\n");
    ASSERT_EQ(test::RunHeadless(*a), 0);
    ASSERT_EQ(test::RunHeadless(*b), 0);
    a->game.rng.discard(3);
    a->machine.Keyboard().Push({'x', 0});
  }
};

TEST_F(TwoGames, AStatePutBackMakesTheSameGameAndSavesToTheSameBytes) {
  SavedState saved = SaveState(a->game);
  EXPECT_EQ(saved.label.map, "Town1");
  EXPECT_EQ(RestoreState(b->game, saved.bytes).map, "Town1");
  EXPECT_EQ(b->game.PartyPos, a->game.PartyPos);
  EXPECT_EQ(b->game.rng, a->game.rng);
  EXPECT_EQ(b->game.kit.Saved(), a->game.kit.Saved());
  EXPECT_EQ(b->machine.Frame(), a->machine.Frame());
  EXPECT_EQ(b->machine.Dac(), a->machine.Dac());
  EXPECT_EQ(b->machine.Keyboard().Waiting(), a->machine.Keyboard().Waiting());
  EXPECT_EQ(b->machine.Text().Saved(), a->machine.Text().Saved());
  EXPECT_EQ(SaveState(b->game).bytes, saved.bytes);
}

TEST_F(TwoGames, TheTimersGoOnWithTheTimeTheyHadLeft) {
  const float dueIn = a->game.TimerSlot(1).DueTime - a->machine.ClockSeconds();
  SavedState saved = SaveState(a->game);
  b->host.Advance(250 * 1000);
  RestoreState(b->game, saved.bytes);
  EXPECT_NEAR(b->game.TimerSlot(1).DueTime - b->machine.ClockSeconds(), dueIn, 1e-3);
}

// A state's body resealed with a valid checksum, for damage the checksum
// cannot see.
std::string Resealed(const std::string& file, const std::function<void(StateLabel&, std::string&)>& change) {
  OpenedState opened = OpenState(file);
  change(opened.label, opened.rest);
  return SealState(opened.label, opened.rest);
}

TEST_F(TwoGames, AStateThatCannotBeTakenInIsRefusedAndTheGameGoesOnUntouched) {
  const std::string good = SaveState(a->game).bytes;
  auto with = [&](size_t at, char c) {
    std::string s = good;
    s[at] = c;
    return s;
  };
  struct Case {
    const char* what;
    std::string file;
    const char* reason;
  } cases[] = {
      {"not a state", "VELTORUNE SETTINGS", "not a Veltorune save state"},
      {"empty", "", "not a Veltorune save state"},
      {"another version", with(16, '\x02'), "format version 2; this Veltorune reads version 1"},
      {"head only", good.substr(0, 24), "ends early"},
      {"cut short", good.substr(0, good.size() - 1), "where its head says"},
      {"one byte longer", good + "x", "where its head says"},
      {"first body byte changed", with(28, static_cast<char>(good[28] ^ 1)), "checksum does not match"},
      {"last byte changed", with(good.size() - 1, static_cast<char>(good.back() ^ 0x40)), "checksum"},
      {"another folder", Resealed(good, [](StateLabel& l, std::string&) { l.folder = "/elsewhere"; }),
       "saved from the game folder /elsewhere"},
      {"a byte left over", Resealed(good, [](StateLabel&, std::string& rest) { rest += '\0'; }), "left over"},
      {"a byte missing", Resealed(good, [](StateLabel&, std::string& rest) { rest.pop_back(); }), "ends early"},
      {"a DAC level of 64", Resealed(good, [](StateLabel&, std::string& rest) { rest[1 + Machine::kFrameBytes] = 64; }),
       "Dac.0.1 is 64"},
      {"a DAC level of 63 is one",
       Resealed(good, [](StateLabel&, std::string& rest) { rest[1 + Machine::kFrameBytes] = 63; }), nullptr},
      {"a display mode of 2", Resealed(good, [](StateLabel&, std::string& rest) { rest[0] = 2; }),
       "Mode is 2, where a game holds"},
  };
  for (const Case& c : cases) {
    const std::string before = SaveState(b->game).bytes;
    try {
      RestoreState(b->game, c.file);
      EXPECT_EQ(c.reason, nullptr) << c.what << ": taken in";
      RestoreState(b->game, before);
    } catch (const StateError& e) {
      ASSERT_NE(c.reason, nullptr) << c.what << ": " << e.what();
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.what << ": " << e.what();
      EXPECT_EQ(SaveState(b->game).bytes, before) << c.what;
    }
  }
}

// Every value the descriptions name goes into a state and comes back over
// values of the game's own (made without the descriptions), so that a value
// one of them leaves out, or the writer, the reader or the putting back
// drops, shows as a difference.
TEST_F(TwoGames, EveryValueGoesIntoAStateAndComesBack) {
  for (test::StateFill fill : {test::StateFill::Distinct, test::StateFill::Lowest, test::StateFill::Highest}) {
    const int kind = static_cast<int>(fill);
    test::FillEveryValue(a->game, fill);
    const SavedState saved = SaveState(a->game);
    // The clock the save read, which paid for the drawing left.
    const float savedAt = a->machine.ClockSeconds();
    const MachineState machine = SaveMachineState(a->machine);

    static_cast<GameData&>(b->game) = test::DistinctGameData();
    MachineState witness;
    auto& [mode, frame, dac, textCells, textPalette, textCol, textRow, textAttr, keys, unpaidDrawing] = witness;
    mode = Machine::DisplayMode::Graphics;
    frame.fill(0x5A);
    for (Rgb& c : dac) c = {1, 2, 3};
    textCells.fill({'w', 0x1E});
    for (auto& c : textPalette) c = {4, 5, 6};
    textCol = 7, textRow = 8, textAttr = 0x2B;
    keys = {{'k', 9}, {'j', 10}, {'i', 11}};
    unpaidDrawing = 12;
    RestoreMachineState(b->machine, witness);
    const float restoredAt = b->machine.ClockSeconds();
    RestoreState(b->game, saved.bytes);

    // The timers keep the time they had left.
    GameData expected = a->game;
    for (auto& t : expected.TimerSlot) t.DueTime += restoredAt - savedAt;
    EXPECT_TRUE(static_cast<const GameData&>(b->game) == expected) << kind;
    EXPECT_TRUE(SaveMachineState(b->machine) == machine) << kind;
    EXPECT_EQ(b->game.rng, a->game.rng) << kind;
    EXPECT_EQ(b->game.kit.Saved(), a->game.kit.Saved()) << kind;
  }
}

// The places of the values in the file, fixed by its format version: a
// change here is a change of the format (raise kStateFormatVersion).
TEST_F(TwoGames, TheValuesStandWhereTheFormatPutsThem) {
  std::string body;
  const std::vector<fuzz::StateSpot> spots = fuzz::StateSpots(a->game, &body);
  EXPECT_TRUE(body == OpenState(SaveState(a->game).bytes).rest);
  a->machine.Keyboard().Clear();
  const std::vector<fuzz::StateSpot> still = fuzz::StateSpots(a->game);
  const std::pair<const char*, size_t> places[] = {
      {"Mode", 0},
      {"Frame", 1},
      {"Dac.0.1", 64001},
      {"Dac.255.3", 64768},
      {"TextCells.1.Char", 64769},
      {"TextPalette.0.1", 68769},
      {"TextCursor.Column", 68817},
      {"KeysWaiting", 68820},
      {"UnpaidDrawing", 68821},
      {"PartyMember.1.Name", 68833},
      {"PartyMember.3.StatB", 68960},
      {"PartyPos.1.X", 68964},
      {"ItemSlot.1.ItemNo", 68994},
      {"MapGrid.1.1.1", 69354},
      {"MapGrid.2.60.75", 87352},
      {"Warp.1.X1", 87354},
      {"TileFlags.1", 87714},
      {"TimerSlot.1.Interval", 88002},
      {"FontGlyphs.30.1.1", 88026},
      {"FontGlyphs.255.9.9", 124636},
      {"XmsHandles.1", 124638},
      {"NextItemSlot", 124644},
      {"MapName", 124650},
      {"EventFileName", 124662},
      {"TilesetIndex", 124670},
      {"Prefs.PixelSkip", 124678},
      {"SoundCardFound", 124688},
      {"StartMapName", 124694},
  };
  for (const auto& [path, offset] : places) EXPECT_EQ(fuzz::SpotAt(still, path).offset, offset) << path;
  EXPECT_EQ(spots.size(), still.size() + 2) << "the key the fixture typed";
}

// The value a spot of the state is changed to, as the file holds it.
struct Change {
  std::string what;  // as the message shows it: "0", "nan", "\"../Data/\""
  std::function<void(std::string&, const fuzz::StateSpot&)> put;
};

Change Number(int64_t v) {
  return {std::to_string(v), [v](std::string& body, const fuzz::StateSpot& s) { fuzz::PutNumber(body, s, v); }};
}
Change Single(float v, std::string what) {
  return {std::move(what), [v](std::string& body, const fuzz::StateSpot& s) { fuzz::PutReal(body, s, v); }};
}
// A text of another length in place of the spot's, its length before it.
Change Resized(const std::string& text) {
  return {"\"" + text + "\"", [text](std::string& body, const fuzz::StateSpot& s) {
            std::string length;
            for (int i = 0; i < 4; ++i) length += static_cast<char>((text.size() >> (8 * i)) & 0xFF);
            body.replace(s.offset - 4, 4 + s.size, length + text);
          }};
}
Change Name(const std::string& text) {
  return {"\"" + text.substr(0, text.find_last_not_of(' ') + 1),
          [text](std::string& body, const fuzz::StateSpot& s) { fuzz::PutText(body, s, PadRight(text, s.size)); }};
}

struct ResealedStates : TwoGames {
  std::string body;
  std::vector<fuzz::StateSpot> spots;
  StateLabel label;
  void SetUp() override {
    TwoGames::SetUp();
    spots = fuzz::StateSpots(a->game, &body);
    label = OpenState(SaveState(a->game).bytes).label;
  }
  // The state of game a with one value changed, resealed; what the game
  // that takes it in says, or "" when it takes the state in.
  std::string Refusal(const fuzz::StateSpot& spot, const Change& change) {
    std::string changed = body;
    change.put(changed, spot);
    const std::string before = SaveState(b->game).bytes;
    try {
      RestoreState(b->game, SealState(label, changed));
    } catch (const StateError& e) {
      EXPECT_TRUE(SaveState(b->game).bytes == before) << spot.path << " is " << change.what << ": the game changed";
      return e.what();
    }
    RestoreState(b->game, before);
    return "";
  }
};

// The figures the last round found a game taking in (positions off the map,
// tiles outside the tileset, a path for an event file, timers that are no
// number), and the values at the edges of what a game holds, which it takes.
TEST_F(ResealedStates, EachValueNoGameHoldsIsRefusedByNameAndTheEdgesAreTaken) {
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* path;
    Change change;
    bool taken;
    const char* says = nullptr;  // what the refusal says, when not "PATH is VALUE"
  } cases[] = {
      {"PartyPos.1.X", Number(0), false},
      {"PartyPos.1.X", Number(1), true},
      {"PartyPos.1.X", Number(75), true},
      {"PartyPos.1.X", Number(76), false},
      {"PartyPos.1.Y", Number(0), false},
      {"PartyPos.1.Y", Number(60), true},
      {"PartyPos.1.Y", Number(61), false},
      {"PartyPos.1.Facing", Number(5), false},
      {"PartyPos.2.X", Number(0), true},
      {"MapGrid.1.1.1", Number(0), false},
      {"MapGrid.1.1.1", Number(1), true},
      {"MapGrid.1.30.40", Number(-1), false},
      {"MapGrid.1.60.75", Number(144), true},
      {"MapGrid.1.60.75", Number(145), false},
      {"MapGrid.1.60.75", Number(32767), false},
      {"MapGrid.2.1.1", Number(0), true},
      {"MapGrid.2.60.75", Number(145), false},
      {"DefaultTileId", Number(0), false},
      {"TileFlags.144", Number(10), false},
      {"EventFileName", Name("../Data/"), false},
      {"EventFileName", Name("NULL"), true},
      {"EventFileName", Name(""), true},
      {"EventFileName", Name("AZaz09"), true},  // each end of the letters and digits
      {"EventFileName", Name("Town["), false},
      {"MapName", Name(""), false},
      {"MapName", Name("Town 1"), false},
      {"Warp.15.DestMap", Name("C:Town1"), false},
      {"TimerSlot.1.Interval", Single(std::numeric_limits<float>::quiet_NaN(), "nan"), false},
      {"TimerSlot.1.Interval", Single(inf, "inf"), false},
      {"TimerSlot.3.DueTime", Single(-inf, "-inf"), false},
      {"TimerSlot.1.DueTime", Single(172800.0f, "172800"), true},
      {"Clock", Single(-0.01f, "-0.01"), false},
      {"Clock", Single(86399.99f, "86400"), true},
      {"Clock", Single(86400.0f, "86400"), false},
      {"NextItemSlot", Number(0), false},
      {"NextItemSlot", Number(60), true},
      {"NextItemSlot", Number(61), false},
      {"ItemSlot.60.ItemNo", Number(60), false},
      {"PartyMember.1.Exp", Number(-1), false},
      {"XmsHandles.3", Number(9), false},
      {"Kit.Blocks.1.Handle", Number(0), false},
      {"Mode", Number(2), false},
      {"TextCursor.Row", Number(25), false},
      // Each other bounded value once, just outside.
      {"PartyPos.1.Facing", Number(0), false},
      {"PartyPos.1.WalkFrame", Number(9), false},
      {"PartyPos.1.StepCycle", Number(3), false},
      {"PartyPos.3.X", Number(76), false},
      {"PartyPos.3.Y", Number(-1), false},
      {"PartyPos.3.Facing", Number(5), false},
      {"Warp.1.DestX", Number(76), false},
      {"Warp.1.DestX", Number(-2), false},
      {"Warp.15.DestY", Number(61), false},
      {"ItemSlot.1.DupKey", Number(60), false},
      {"ItemSlot.1.ItemNo", Number(-1), false},
      {"TileFlags.1", Number(-1), false},
      {"FontGlyphs.255.9.9", Number(226), false},
      {"FontGlyphs.30.1.1", Number(-31), false},
      {"XmsHandles.1", Number(0), false},
      // The sprite block is too small for the 144 tiles.
      {"XmsHandles.1", Number(2), false},
      {"PartyMember.3.NextExp", Number(-1), false},
      {"SoundCardFound", Number(1), false},
      {"TimerSlot.2.Interval", Single(-1.0f, "-1"), false},
      {"TimerSlot.2.Interval", Single(86401.0f, "86401"), false},
      {"TimerSlot.2.DueTime", Single(-86401.0f, "-86401"), false},
      {"Kit.FoundVideo", Number(-1), false},
      {"Kit.NextHandle", Number(0), false},
      {"Kit.AllocCalls", Number(-1), false},
      {"Kit.PutCalls", Number(-1), false},
      {"Kit.FreeCalls", Number(-1), false},
      {"Dac.255.3", Number(64), false},
      {"TextPalette.15.3", Number(64), false},
      {"TextCursor.Column", Number(80), false},
      {"UnpaidDrawing", Number(-1), false},
      {"StartMapName", Name("a/b.c"), false},
      {"StartMapName", Resized("ABCDEFGH"), true},
      {"StartMapName", Resized("ABCDEFGHI"), false},
      {"KeysWaiting", Number(16), false, "KeysWaiting holds 16 entries where at most 15 fit"},
  };
  for (const Case& c : cases) {
    const std::string refusal = Refusal(fuzz::SpotAt(spots, c.path), c.change);
    const std::string named = c.says ? c.says : std::string(c.path) + " is " + c.change.what;
    if (c.taken) {
      EXPECT_EQ(refusal, "") << named;
    } else {
      EXPECT_NE(refusal.find(named), std::string::npos) << named << ": " << refusal;
    }
  }
}

// Every bounded value of the descriptions, the first and the last of each
// table: one past each end refused by name, each end taken.
TEST_F(ResealedStates, EveryBoundIsKeptOnBothSides) {
  std::map<std::string, std::vector<const fuzz::StateSpot*>> kinds;
  for (const fuzz::StateSpot& s : spots) {
    std::string kind;
    for (char c : s.path) kind += std::isdigit(static_cast<unsigned char>(c)) ? '#' : c;
    kinds[kind + std::to_string(s.whole.lo) + std::to_string(s.real.lo)].push_back(&s);
  }
  int bounded = 0;
  for (const auto& [kind, all] : kinds)
    for (const fuzz::StateSpot* s : {all.front(), all.back()}) {
      std::vector<std::pair<Change, bool>> changes;
      if (s->kind == fuzz::StateSpot::Kind::Number) {
        const int bits = 8 * static_cast<int>(s->size);
        const int64_t typeLo = !s->isSigned ? 0
                               : bits == 64 ? std::numeric_limits<int64_t>::min()
                                            : -(int64_t{1} << (bits - 1));
        const int64_t typeHi =
            bits == 64 ? std::numeric_limits<int64_t>::max() : (int64_t{1} << (s->isSigned ? bits - 1 : bits)) - 1;
        if (s->whole.lo == typeLo && s->whole.hi == typeHi) continue;
        changes = {{Number(s->whole.lo), true}, {Number(s->whole.hi), true}};
        if (s->whole.lo > typeLo) changes.push_back({Number(s->whole.lo - 1), false});
        if (s->whole.hi < typeHi) changes.push_back({Number(s->whole.hi + 1), false});
      } else if (s->kind == fuzz::StateSpot::Kind::Real) {
        std::ostringstream lo, hi;
        lo << std::nextafter(s->real.lo, -1e9f);
        hi << std::nextafter(s->real.hi, 1e9f);
        changes = {{Single(s->real.lo, ""), true},
                   {Single(s->real.hi, ""), true},
                   {Single(std::nextafter(s->real.lo, -1e9f), lo.str()), false},
                   {Single(std::nextafter(s->real.hi, 1e9f), hi.str()), false},
                   {Single(std::numeric_limits<float>::quiet_NaN(), "nan"), false}};
      } else if (s->kind == fuzz::StateSpot::Kind::Name && s->chars != Chars::Any && s->size == 8) {
        changes = {{Name("!"), true},
                   {Name("~~~~~~~~"), true},
                   {Name("a.b"), false},
                   {Name(" a"), false},
                   {Name(""), s->chars == Chars::FileNameOrBlank}};
      }
      // A handle must also name a block, so another at its edge is refused
      // for that.
      const bool handle = s->path.starts_with("XmsHandles") || s->path.starts_with("Kit.Blocks");
      for (const auto& [change, taken] : changes) {
        if (taken && handle) continue;
        ++bounded;
        const std::string refusal = Refusal(*s, change);
        const std::string named = s->path + " is " + change.what;
        if (taken) {
          EXPECT_EQ(refusal, "") << named;
        } else {
          EXPECT_NE(refusal.find(named), std::string::npos) << named << ": " << refusal;
        }
      }
    }
  EXPECT_GT(bounded, 0);
}

TEST_F(TwoGames, AGameHoldingAValueNoStateTakesIsNotSaved) {
  a->game.PartyPos(1).X = 0;
  try {
    SaveState(a->game);
    ADD_FAILURE() << "saved";
  } catch (const StateError& e) {
    EXPECT_NE(std::string(e.what()).find("PartyPos.1.X is 0, where a game holds 1 to 75"), std::string::npos)
        << e.what();
  }
}

}  // namespace
}  // namespace vr
