// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host menu: each page's picture against a small golden image, moving
// through pages and rows, questions, binding keys by pressing them (refused
// when taken, letters too, a reset), and what each change writes into the
// settings file.
#include <gtest/gtest.h>

#include "golden_picture.h"
#include "hostkit/menu_pages.h"
#include "hostkit/state_slots.h"

namespace vr {
namespace {

struct Menu : ::testing::Test {
  WindowOptions options;
  HostMenu menu;
  std::vector<std::string> done;  // what the services were asked, in order
  bool fullscreen = false;

  Menu() {
    options.scale = 3;
    options.screenshotFolder = "/home/player/Pictures/veltorune";
    MenuServices s;
    s.run = [this](HostAction a) { done.push_back("run " + std::string(HostActionNameOf(a))); };
    s.continueGame = [this] { done.push_back("continue"); };
    s.slot = [](int slot) { return slot == 1 ? std::string("Town1 12-25 08:30") : std::string("empty"); };
    s.quit = [this] { done.push_back("quit"); };
    s.fullscreen = [this] { return fullscreen; };
    s.scale = [this] { return options.scale; };
    s.displayChanged = [this] { done.push_back("display"); };
    s.playChanged = [this] { done.push_back("play"); };
    s.padChanged = [this] { done.push_back("pad"); };
    s.store = [this](std::string_view section, const std::vector<SettingLine>& lines) {
      for (const SettingLine& l : lines)
        done.push_back("[" + std::string(section) + "] " + l.name + " = " + l.value.value_or("(removed)"));
    };
    s.tell = [this](const std::string& text) { done.push_back("tell " + text); };
    menu.Pages() = HostMenuPages(options, menu, s);
    menu.Open();
  }

  OverlayPicture Picture() const {
    OverlayPicture overlay(320, 240);
    menu.Draw(overlay);
    return overlay;
  }
  void Press(std::initializer_list<MenuKey> keys) {
    for (MenuKey k : keys) menu.Press(k);
  }
  // The cursor on the named row of the page shown.
  void GoTo(const std::string& name) {
    const auto& rows = menu.Pages()[static_cast<size_t>(menu.PageIndex())].rows;
    for (size_t i = 0; i <= rows.size() && (!menu.CurrentRow() || menu.CurrentRow()->name != name); ++i)
      menu.Press(MenuKey::Down);
    ASSERT_TRUE(menu.CurrentRow() && menu.CurrentRow()->name == name) << name;
  }
  std::string Value() const { return menu.CurrentRow()->value(); }
};

TEST_F(Menu, EachPageMatchesItsGoldenPicture) {
  test::ExpectGoldenPicture(Picture().AsImage(), "menu/play.png");
  Press({MenuKey::Right, MenuKey::Down});
  test::ExpectGoldenPicture(Picture().AsImage(), "menu/display.png");
  Press({MenuKey::Up, MenuKey::Right, MenuKey::Down, MenuKey::Enter});
  test::ExpectGoldenPicture(Picture().AsImage(), "menu/keys-binding.png");
  menu.TakeKey({HostKey::Escape});
  Press({MenuKey::End});  // the last row, scrolled to
  test::ExpectGoldenPicture(Picture().AsImage(), "menu/keys-end.png");
}

TEST_F(Menu, RowsAndPagesGoRoundAndTheMenuOpensWhereItWasLeft) {
  EXPECT_EQ(menu.PageIndex(), 0);
  EXPECT_EQ(menu.RowIndex(), 0);
  const int playRows = static_cast<int>(menu.Pages()[0].rows.size());
  Press({MenuKey::Up});  // from the page's own row to the last
  EXPECT_EQ(menu.RowIndex(), playRows);
  Press({MenuKey::Down});  // and round again
  EXPECT_EQ(menu.RowIndex(), 0);
  Press({MenuKey::Left});  // the first page's left is the last page
  EXPECT_EQ(menu.PageIndex(), static_cast<int>(menu.Pages().size()) - 1);
  Press({MenuKey::Right});
  EXPECT_EQ(menu.PageIndex(), 0);
  Press({MenuKey::Down, MenuKey::Down, MenuKey::Back});
  EXPECT_FALSE(menu.IsOpen());
  menu.Open();
  EXPECT_EQ(menu.RowIndex(), 2);
  EXPECT_EQ(menu.CurrentRow()->name, "Save");
}

TEST_F(Menu, QuitAsksOnceAndOnlyEnterSaysYes) {
  GoTo("Quit");
  Press({MenuKey::Enter, MenuKey::Back});
  EXPECT_TRUE(done.empty());
  EXPECT_TRUE(menu.IsOpen());  // the answer no, not a close
  Press({MenuKey::Enter, MenuKey::Down});
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(menu.CurrentRow()->name, "Quit");  // a no moves nothing
  Press({MenuKey::Enter, MenuKey::Enter});
  EXPECT_EQ(done, (std::vector<std::string>{"quit"}));
}

TEST_F(Menu, PlayRowsCloseTheMenuAndActWithTheSlotChosen) {
  GoTo("Load");
  EXPECT_EQ(Value(), "quick: empty");
  Press({MenuKey::Right});
  EXPECT_EQ(Value(), "slot 1: Town1 12-25 08:30");
  Press({MenuKey::Left, MenuKey::Left});  // round to the last slot
  EXPECT_EQ(Value(), "slot 4: empty");
  Press({MenuKey::Enter});
  EXPECT_FALSE(menu.IsOpen());
  menu.Open();
  Press({MenuKey::Up, MenuKey::Enter});  // Save, quick slot
  menu.Open();
  Press({MenuKey::Home, MenuKey::Down, MenuKey::Enter});
  EXPECT_EQ(done, (std::vector<std::string>{"run load4", "run quicksave", "continue"}));
}

// A value changes at once, is told to the host and written; it stops at
// its ends.
TEST_F(Menu, ChangesApplyAtOnceAndAreWrittenWithinTheirBounds) {
  GoTo("Fast-forward");
  options.fastForward = 15;
  Press({MenuKey::Right, MenuKey::Right});
  EXPECT_EQ(Value(), "x16");
  options.fastForward = 3;
  Press({MenuKey::Left, MenuKey::Left});
  EXPECT_EQ(Value(), "x2");
  GoTo("Held keys");
  Press({MenuKey::Enter});
  EXPECT_EQ(options.heldKeys, HeldKeys::Smooth);
  EXPECT_EQ(done, (std::vector<std::string>{"play", "[window] fastforward = 16", "play", "[window] fastforward = 16",
                                            "play", "[window] fastforward = 2", "play", "[window] fastforward = 2",
                                            "[window] heldkeys = smooth"}));
  done.clear();
  Press({MenuKey::Home, MenuKey::Right});
  GoTo("Scale");
  Press({MenuKey::Right});
  GoTo("Fullscreen");
  Press({MenuKey::Right});
  GoTo("Scaling");
  Press({MenuKey::Left});
  EXPECT_EQ(options.scale, 4);
  EXPECT_EQ(options.scaling, ScalingMode::Linear);
  EXPECT_EQ(done, (std::vector<std::string>{"display", "[window] scale = 4", "run fullscreen",
                                            "[window] fullscreen = true", "display", "[window] scaling = linear"}));
}

// The accessibility rows, from the last colour filter round to the first,
// and the words a player who cannot see the menu hears of the cursor.
TEST_F(Menu, TheAccessibilityRowsApplyAtOnceAndTheCursorIsSaidInWords) {
  Press({MenuKey::Right});
  EXPECT_EQ(menu.CursorWords(), "Display page");
  GoTo("Colours");
  EXPECT_EQ(menu.CursorWords(), "Colours: none");
  Press({MenuKey::Left});
  EXPECT_EQ(options.colourFilter, ColourFilter::Contrast);
  EXPECT_EQ(menu.CursorWords(), "Colours: contrast");
  Press({MenuKey::Right, MenuKey::Right});
  EXPECT_EQ(options.colourFilter, ColourFilter::Protanopia);
  GoTo("Visual bell");
  Press({MenuKey::Enter});
  EXPECT_TRUE(options.visualBell);
  GoTo("Read aloud");
  Press({MenuKey::Right});
  EXPECT_TRUE(options.speech);
  EXPECT_EQ(menu.CursorWords(), "Read aloud: on");
  EXPECT_EQ(done, (std::vector<std::string>{"[window] colourfilter = contrast", "[window] colourfilter = none",
                                            "[window] colourfilter = protanopia", "[window] visualbell = true",
                                            "[window] speech = true"}));
  Press({MenuKey::Home, MenuKey::Left});
  GoTo("Quit");
  Press({MenuKey::Enter});
  EXPECT_EQ(menu.CursorWords(), "Quit Veltorune? Enter: yes, Esc: no");
}

TEST_F(Menu, AKeyPressedForAnActionTakesItFromItsOldKey) {
  Press({MenuKey::Left});  // the keys page
  GoTo("quicksave");
  EXPECT_EQ(Value(), "F5");
  Press({MenuKey::Enter});
  EXPECT_TRUE(menu.AwaitsKey());
  menu.TakeKey({HostKey::S, false, true, false});
  EXPECT_FALSE(menu.AwaitsKey());
  EXPECT_EQ(Value(), "Ctrl+S");
  EXPECT_EQ(done, (std::vector<std::string>{"[keys] F5 = none", "[keys] Ctrl+S = quicksave"}));
  // F5 now free, bound again: the player's Ctrl+S line goes.
  done.clear();
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::F5});
  EXPECT_EQ(Value(), "F5");
  EXPECT_EQ(done, (std::vector<std::string>{"[keys] Ctrl+S = (removed)", "[keys] F5 = quicksave"}));
  EXPECT_EQ(options.keys.Find(HostKey::S, {false, true, false, false}), std::nullopt);
}

TEST_F(Menu, AKeyInUseIsRefusedAndSaysWhy) {
  Press({MenuKey::Left});
  struct Case {
    const char* row;
    KeyChord chord;
    std::string why;
  };
  const Case cases[] = {
      {"quickload", {HostKey::F6}, "F6 already does pause"},
      {"quickload", {HostKey::F10}, "F10 belongs to the menu"},
      {"Walk up", {HostKey::Down}, "Down is the game's own Down"},
      {"Walk up", {HostKey::A}, "A is the game's own a"},
      {"Walk up", {HostKey::F9}, "F9 is the game's own F9"},
      {"pause", {HostKey::Enter, false, false, true}, "Alt+Enter already does fullscreen"},
  };
  for (const Case& c : cases) {
    GoTo(c.row);
    const std::string before = Value();
    Press({MenuKey::Enter});
    menu.TakeKey(c.chord);
    EXPECT_EQ(Value(), before) << c.why;
    OverlayPicture shown(320, 240), expected(320, 240);
    menu.Draw(shown);
    menu.Note(c.why);
    menu.Draw(expected);
    EXPECT_EQ(shown, expected) << c.why;
  }
  EXPECT_TRUE(done.empty());
}

TEST_F(Menu, ALetterWalksOnceBoundAndTheResetPutsEveryKeyBack) {
  Press({MenuKey::Left});
  GoTo("Walk up");
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::W});
  EXPECT_EQ(Value(), "Up W");
  const std::optional<KeyBinding> w = options.keys.Find(HostKey::W, {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->keys, *ParseKeyList("Up"));
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::Escape});  // given up: nothing changes
  GoTo("Reset keys");
  Press({MenuKey::Enter, MenuKey::Enter});
  EXPECT_TRUE(options.keys.All().empty());
  ASSERT_EQ(done.size(), 4u + kPadButtonCount);  // the binding, the reset: pad, keys, every button, the word
  EXPECT_EQ(done[0], "[keys] W = Up");
  EXPECT_EQ(done[1], "pad");
  EXPECT_EQ(done[2], "[keys] W = (removed)");
  EXPECT_EQ(done[3], "[gamepad] a = (removed)");
  EXPECT_EQ(done.back(), "tell Keys reset");
}

// WASD: the game's own A is refused until Party speaks is on a key of its
// own, and then walks, while the new key speaks.
TEST_F(Menu, AGameKeyIsFreedOnceAnotherKeyTypesIt) {
  Press({MenuKey::Left});
  GoTo("Walk left");
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::A});
  EXPECT_EQ(Value(), "Left");
  GoTo("Party speaks");
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::E});
  EXPECT_EQ(Value(), "a E");
  Press({MenuKey::Up, MenuKey::Up, MenuKey::Up, MenuKey::Up, MenuKey::Up});
  ASSERT_EQ(menu.CurrentRow()->name, "Walk left");
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::A});
  EXPECT_EQ(Value(), "Left A");
  const std::optional<KeyBinding> a = options.keys.Find(HostKey::A, {}), e = options.keys.Find(HostKey::E, {});
  ASSERT_TRUE(a && e);
  EXPECT_EQ(a->keys, *ParseKeyList("Left"));
  EXPECT_EQ(e->keys, *ParseKeyList("a"));
  EXPECT_EQ(done, (std::vector<std::string>{"[keys] E = a", "[keys] A = Left"}));
}

// A gamepad button types the key pressed for it (a letter too), at once
// and in [gamepad]; the reset puts the buttons back too.
TEST_F(Menu, AGamepadButtonTypesTheKeyPressedForIt) {
  Press({MenuKey::Left});
  GoTo("Pad y");
  EXPECT_EQ(Value(), "none");
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::F5});
  EXPECT_EQ(Value(), "F5");
  GoTo("Pad rightshoulder");  // the last button
  Press({MenuKey::Enter});
  menu.TakeKey({HostKey::W});
  EXPECT_EQ(Value(), "w");
  EXPECT_EQ(options.gamepad.For(PadButton::RightShoulder), *ParseKeyList("w"));
  EXPECT_EQ(done, (std::vector<std::string>{"pad", "[gamepad] y = F5", "pad", "[gamepad] rightshoulder = w"}));
  GoTo("Reset keys");
  Press({MenuKey::Enter, MenuKey::Enter});
  EXPECT_EQ(options.gamepad.For(PadButton::Y), std::vector<BiosKey>{});
  EXPECT_EQ(options.gamepad.For(PadButton::A), *ParseKeyList("Space Enter"));
}

}  // namespace
}  // namespace vr
