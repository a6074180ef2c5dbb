// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window settings file: reading it (with a warning for each line it
// cannot use) and rewriting the remembered lines at exit.
#include <gtest/gtest.h>

#include "hostkit/config_file.h"

namespace vr {
namespace {

// Joins the warnings as "line: message" lines, so that one comparison checks their number, order,
// line numbers and wording. An empty string means there were none.
std::string Warnings(const std::vector<SettingsWarning>& warnings) {
  std::string s;
  for (const auto& w : warnings) s += std::to_string(w.line) + ": " + w.message + "\n";
  return s;
}

TEST(WindowSettings, ReadsEverySetting) {
  std::vector<SettingsWarning> warnings;
  // The text mixes what the reader has to accept: a byte order mark, LF and CR LF line ends,
  // capitals in section and setting names, a colon in place of the equals sign, and a comment
  // after a value. The name x stands in two sections and means a position in one and a button in
  // the other.
  WindowSettings s = ParseWindowSettings(
      "\xEF\xBB\xBF; a comment\n"
      "# another\n"
      "[Window]\r\n"
      "Scale = 3\r\n"
      "fullscreen=yes\n"
      "aspect = off   ; square pixels\n"
      "scaling = Linear\n"
      "x = -1200\n"
      "y: 40\n"
      "width = 1000\n"
      "height = 750\n"
      "\n"
      "[gamepad]\n"
      "a = Enter\n"
      "y = F9 Esc\n"
      "x = Space\ta\n"
      "b =\n"
      "[screenshots]\n"
      "folder = ~/shots\n",
      warnings);
  EXPECT_EQ(Warnings(warnings), "");
  EXPECT_EQ(s.scale, 3);
  EXPECT_EQ(s.fullscreen, true);
  EXPECT_EQ(s.aspect, false);
  EXPECT_EQ(s.scaling, ScalingMode::Linear);
  EXPECT_EQ(s.x, -1200);
  EXPECT_EQ(s.y, 40);
  EXPECT_EQ(s.width, 1000);
  EXPECT_EQ(s.height, 750);
  EXPECT_EQ(KeyListText(s.gamepad.For(PadButton::A)), "Enter");
  EXPECT_EQ(KeyListText(s.gamepad.For(PadButton::Y)), "F9 Esc");
  EXPECT_EQ(KeyListText(s.gamepad.For(PadButton::X)), "Space a");  // a tab separates too
  EXPECT_EQ(KeyListText(s.gamepad.For(PadButton::B)), "");         // switched off
  EXPECT_EQ(KeyListText(s.gamepad.For(PadButton::Back)), "F9");    // left at its default
  EXPECT_EQ(s.screenshotFolder, "~/shots");
}

TEST(WindowSettings, TheAccessibilitySettingsAndTheirMistakes) {
  std::vector<SettingsWarning> warnings;
  WindowSettings s = ParseWindowSettings(
      "[window]\n"
      "colourfilter = Deuteranopia   ; as named in the guide\n"
      "colourfilter = redgreen\n"
      "visualbell = yes\n"
      "speech = maybe\n"
      "speech = on\n"
      "[screenshots]\n"
      "filtered = true\n"
      "filtered = 2\n",
      warnings);
  EXPECT_EQ(Warnings(warnings),
            "3: colourfilter takes none, protanopia, deuteranopia, tritanopia or contrast, not \"redgreen\"\n"
            "5: speech takes true or false, not \"maybe\"\n"
            "9: filtered takes true or false, not \"2\"\n");
  EXPECT_EQ(s.colourFilter, ColourFilter::Deuteranopia);
  EXPECT_EQ(s.visualBell, true);
  EXPECT_EQ(s.speech, true);
  EXPECT_EQ(s.screenshotFiltered, true);

  // The word none is a filter name like the others and is accepted as a value. The bell, which
  // this text does not mention, does not carry over from the settings read above.
  const WindowSettings none = ParseWindowSettings("[window]\ncolourfilter = none\n", warnings);
  EXPECT_EQ(none.colourFilter, ColourFilter::None);
  EXPECT_FALSE(none.visualBell);
}

// A setting as long as a line inih reads, one byte longer, and comments
// longer still.
const std::string kLongestSetting = "fastforward =" + std::string(184, ' ') + "4";
// The name and equals sign take 13 bytes, so 184 spaces and the digit make 198, and one more space
// makes 199.
const std::string kSettingTooLong = "fastforward =" + std::string(185, ' ') + "4";
// 199 bytes, as long as the setting that is refused, yet a comment of that length draws no
// warning.
const std::string kLongComment = "; " + std::string(197, 'c');
// The same holds for a comment that starts with # after an indent, at 304 bytes.
const std::string kLongHashComment = "  # " + std::string(300, 'c');

TEST(WindowSettings, EachBadLineIsNamedAndTheRestStillCounts) {
  struct Case {
    // A view with its own length can hold a NUL byte; the case that has one gives its 15 bytes
    // explicitly, as a plain literal would end at the NUL.
    std::string_view line;  // the third line of a file
    const char* warning;    // empty: none
  } cases[] = {
      {"scale = 0", "scale takes a whole number from 1 to 16, not \"0\""},
      {"scale = 17", "scale takes a whole number from 1 to 16, not \"17\""},
      {"scale = 3x", "scale takes a whole number from 1 to 16, not \"3x\""},
      {"scale =", "scale takes a whole number from 1 to 16, not \"\""},
      {"fullscreen = maybe", "fullscreen takes true or false, not \"maybe\""},
      {"scaling = smooth", "scaling takes sharp, nearest or linear, not \"smooth\""},
      {"width = 0", "width takes a whole number from 1 to 100000, not \"0\""},
      {"x = 99999999999", "x takes a whole number from -100000 to 100000, not \"99999999999\""},
      {"colour = red", "[window] has no setting \"colour\""},
      {"scale 3", "not a setting (NAME = VALUE) nor a [section]"},
      {"[window", "a [section line without its closing ]; the lines after it stay in the section before"},
      {"[window] scale = 3", "text after the section's ] is not read"},
      {"[window] ; a comment", ""},
      {"[ Window ]", ""},
      {std::string_view("scale = 3\0 junk", 15), "the line holds a NUL byte, and what follows it is not read"},
      {"scale = 3\rscale = 4",
       "the line holds a CR that ends no line (lines end with LF or CR LF), and what follows it is not read"},
      {"[window]\rscale = 3\r",
       "the line holds a CR that ends no line (lines end with LF or CR LF), and what follows it is not read"},
      {"  indented = 1", "[window] has no setting \"indented\""},  // not a continuation
      {"aspect = \x1b[2J", "aspect takes true or false, not \"\\x1B[2J\""},
      {"; fine", ""},
      // inih reads a line of up to 198 bytes before its line end; a longer
      // one can only be a comment.
      {kLongestSetting, ""},
      {kSettingTooLong, "the line is too long to be a setting"},
      {kLongComment, ""},
      {kLongHashComment, ""},
  };
  for (const auto& c : cases) {
    std::vector<SettingsWarning> warnings;
    // The tested line stands between two good ones, which must both be read whatever is wrong with
    // it. The added LF also turns a CR at the end of a case into a proper CR LF, so in
    // "[window]\rscale = 3\r" the inner CR is the one at fault.
    std::string text = std::string("[window]\naspect = false\n") + std::string(c.line) + "\nfullscreen = true\n";
    WindowSettings s = ParseWindowSettings(text, warnings);
    // The first character tells whether a warning is expected: an empty text starts with its
    // terminator, and then no warning at all may come.
    EXPECT_EQ(Warnings(warnings), *c.warning ? std::string("3: ") + c.warning + "\n" : "") << c.line;
    EXPECT_EQ(s.aspect, false) << c.line;
    EXPECT_EQ(s.fullscreen, true) << c.line;
  }
}

// Each number is taken up to and including its bounds, and refused one
// past them, with the warning naming the range.
TEST(WindowSettings, NumbersAreTakenAtTheirBoundsAndRefusedOnePast) {
  using Field = std::optional<int> WindowSettings::*;
  // The pointer to member lets one loop check whichever setting a line names.
  struct Case {
    const char* line;
    Field field;
    std::optional<int> taken;  // empty: refused
  } cases[] = {
      {"scale = 1", &WindowSettings::scale, 1},
      {"scale = 0", &WindowSettings::scale, {}},
      {"scale = 16", &WindowSettings::scale, 16},
      {"scale = 17", &WindowSettings::scale, {}},
      {"x = -100000", &WindowSettings::x, -100000},
      {"x = -100001", &WindowSettings::x, {}},
      {"x = 100000", &WindowSettings::x, 100000},
      {"x = 100001", &WindowSettings::x, {}},
      {"y = -100000", &WindowSettings::y, -100000},
      {"y = 100001", &WindowSettings::y, {}},
      {"width = 1", &WindowSettings::width, 1},
      {"width = 0", &WindowSettings::width, {}},
      {"width = 100000", &WindowSettings::width, 100000},
      {"width = 100001", &WindowSettings::width, {}},
      {"height = 1", &WindowSettings::height, 1},
      {"height = 0", &WindowSettings::height, {}},
      {"height = 100000", &WindowSettings::height, 100000},
      {"height = 100001", &WindowSettings::height, {}},
  };
  for (const auto& c : cases) {
    std::vector<SettingsWarning> warnings;
    WindowSettings s = ParseWindowSettings(std::string("[window]\n") + c.line + "\n", warnings);
    // The settings are fresh for each case, so a refused number must leave its field empty, not at
    // the nearest bound.
    EXPECT_EQ(s.*c.field, c.taken) << c.line;
    if (c.taken) {
      EXPECT_EQ(Warnings(warnings), "") << c.line;
    } else {
      // The range differs from setting to setting, so just the common start of the message is
      // looked for.
      EXPECT_NE(Warnings(warnings).find("takes a whole number from"), std::string::npos) << c.line;
    }
  }
}

TEST(WindowSettings, WarningsOutsideTheWindowSection) {
  std::vector<SettingsWarning> warnings;
  WindowSettings s = ParseWindowSettings(
      "scale = 2\n"
      "[gamepad]\n"
      "dpup = Enter\n"
      "a = Enter Jump\n"
      "x = Esc\n"
      "[sound]\n"
      "volume = 3\n"
      "[screenshots]\n"
      "place = /tmp\n"
      "folder = Pictures\n" +
          std::string(300, 'z') + " = 1\n" + "[window]\nscale = 4",
      warnings);
  EXPECT_EQ(Warnings(warnings),
            "1: \"scale\" is outside any section; put it under [window], [keys], [gamepad] or [screenshots]\n"
            "3: a gamepad has no button \"dpup\" (the D-pad and the left stick always walk)\n"
            "4: a takes key names such as Enter, Esc, Space, F9 or a, not \"Enter Jump\"\n"
            "7: unknown section [sound]\n"
            "9: [screenshots] has no setting \"place\"\n"
            "10: the screenshot folder must be an absolute path or start with ~/, not \"Pictures\"\n"
            "11: the line is too long to be a setting\n");
  EXPECT_EQ(s.screenshotFolder, "");
  // One unknown key name refuses the whole list: the button keeps its default of Space Enter and
  // does not take the Enter that was readable.
  EXPECT_EQ(KeyListText(s.gamepad.For(PadButton::A)), "Space Enter");
  // A mistake in one button's line does not stop the next line of the section from being read.
  EXPECT_EQ(KeyListText(s.gamepad.For(PadButton::X)), "Esc");
  EXPECT_EQ(s.scale, 4);  // the last line, without a line end, still counts
}

// A tilde counts as the home folder when it stands alone or before a slash, so "~x/s" is refused.
// A slash at the end does not make a path absolute.
TEST(WindowSettings, TheScreenshotFolderIsAbsoluteOrInTheHomeFolder) {
  struct Case {
    const char* value;
    bool taken;
  } cases[] = {
      {"/srv/shots", true}, {"/", true},        {"~", true},     {"~/shots", true},
      {"Pictures", false},  {"./shots", false}, {"~x/s", false}, {"s/", false},
  };
  for (const Case& c : cases) {
    std::vector<SettingsWarning> warnings;
    WindowSettings s = ParseWindowSettings(std::string("[screenshots]\nfolder = ") + c.value + "\n", warnings);
    // The folder is kept as it was written, with the tilde still in it; a refused one leaves the
    // setting empty.
    EXPECT_EQ(s.screenshotFolder, c.taken ? c.value : "") << c.value;
    EXPECT_EQ(warnings.empty(), c.taken) << c.value << ": " << Warnings(warnings);
  }
}

TEST(WindowSettings, KeysOfOnesOwnAndTheirMistakes) {
  std::vector<SettingsWarning> warnings;
  WindowSettings s = ParseWindowSettings(
      "[keys]\n"
      "F9 = QuickSave\n"
      "shift+ctrl+up = a Enter\n"
      "F5 = none\n"
      "F9 = load1\n"
      "F9 = quicksave\n"
      "Nope = pause\n"
      "F3 = jump!!\n"
      "Keypad5 = Space\n"
      "Alt+KeypadPeriod = pause\n"
      "w = Up\n"
      "[window]\n"
      "fastforward = 16\n"
      "fastforward = 17\n"
      "fastforward = 1\n"
      "focuspause = false\n",
      warnings);
  EXPECT_EQ(
      Warnings(warnings),
      "5: F9 already does quicksave (line 2); it cannot also do load1: this line is left out\n"
      "7: \"nope\" is not a host key (F1..F12, Esc, Tab, Enter, Up, Keypad5, A..Z... after Shift+, Ctrl+ or Alt+)\n"
      "8: F3 takes a host action (quicksave, load1, fastforward, pause...) or key names such as Enter, Esc, "
      "Space, F9 or a, not \"jump!!\"\n"
      "14: fastforward takes a whole number from 2 to 16, not \"17\"\n"
      "15: fastforward takes a whole number from 2 to 16, not \"1\"\n");
  EXPECT_EQ(s.fastForward, 16);
  EXPECT_EQ(s.focusPause, false);
  ASSERT_EQ(s.keys.size(), 7u);
  EXPECT_EQ(s.keys[6], (KeyBinding{{HostKey::W}, {}, {*ParseKeyName("Up")}}));  // a letter walks
  // A binding holds a chord, then either a host action or a list of game keys; the action's name
  // is read without regard to capitals.
  EXPECT_EQ(s.keys[0], (KeyBinding{{HostKey::F9}, HostAction::SaveQuick, {}}));
  // The flags after the key are Shift, Ctrl and Alt in that order, however the chord was written.
  EXPECT_EQ(s.keys[1], (KeyBinding{{HostKey::Up, true, true, false}, {}, {{'a', 0}, *ParseKeyName("Enter")}}));
  // A chord bound to none has neither an action nor keys, but it still needs its entry: that is
  // what covers the host's own binding.
  EXPECT_EQ(s.keys[2], (KeyBinding{{HostKey::F5}, {}, {}}));
  EXPECT_EQ(s.keys[5], (KeyBinding{{HostKey::KeypadPeriod, false, false, true}, HostAction::Pause, {}}));

  // The bindings begin with the host's own, and those of the file are laid over them in order. F8
  // and F1 below are found although the file never names them.
  KeyBindings b;
  for (const KeyBinding& k : s.keys) b.Bind(k);
  EXPECT_EQ(b.Find(HostKey::F9, {})->action, HostAction::SaveQuick);
  EXPECT_EQ(b.Find(HostKey::F5, {})->action, std::nullopt);  // freed: it does nothing
  EXPECT_TRUE(b.Find(HostKey::F5, {})->keys.empty());
  EXPECT_EQ(b.Find(HostKey::F8, {})->action, HostAction::LoadQuick);                      // still the host's own
  EXPECT_EQ(b.Find(HostKey::F1, {true, false, false, true})->action, HostAction::Save1);  // Num Lock does not count
  EXPECT_EQ(b.Find(HostKey::F1, {})->action, HostAction::Load1);
  // No binding at all gives an empty result, unlike F5 above, which is found and does nothing. The
  // caller can so tell a chord left to the game from one switched off.
  EXPECT_EQ(b.Find(HostKey::F1, {false, true, false, false}), std::nullopt);  // Ctrl+F1 is the game's
  EXPECT_EQ(b.Find(HostKey::Up, {true, false, false, false}), std::nullopt);  // Shift+Up is not Shift+Ctrl+Up
}

TEST(WindowSettings, EveryHostKeyNameReadsBack) {
  // The loop runs through the enum's values from 0 to Z, so it relies on their having no gaps and
  // on Z being the last; a key put after Z would go unchecked.
  for (int k = 0; k <= static_cast<int>(HostKey::Z); ++k)
    for (int mods = 0; mods < 8; ++mods) {
      // Each bit of mods is one modifier: 5 is 1 + 4, so Shift and Alt without Ctrl.
      KeyChord chord{static_cast<HostKey>(k), (mods & 1) != 0, (mods & 2) != 0, (mods & 4) != 0};
      EXPECT_EQ(ParseKeyChord(KeyChordName(chord)), chord) << KeyChordName(chord);
    }
  // A modifier needs a key after it, and the same modifier may not be given twice.
  EXPECT_EQ(ParseKeyChord("Shift+"), std::nullopt);
  EXPECT_EQ(ParseKeyChord("Shift+Shift+F1"), std::nullopt);
  EXPECT_EQ(ParseKeyChord("F13"), std::nullopt);
}

TEST(WindowSettings, RememberingRewritesOnlyItsLines) {
  using namespace std::literals;
  // Fullscreen first, then the window's x, y, width and height, which is also the order in which
  // missing lines are added.
  const RememberedWindow w{true, {100, -20, 960, 720}};
  // A line that exists is rewritten where it stands, in the writer's own spelling and without its
  // trailing comment; missing ones go at the end of the section, before the blank line that closes
  // it. In the first case x stays under scale and loses "; old", and the other four follow it.
  // Without a [window] section one is made at the end of the text, after a line end if the last
  // line had none. Rewritten lines keep their CR LF.
  struct Case {
    std::string_view before;
    std::string_view after;
  } cases[] = {
      {"; mine\n[window]\nscale = 3\nx = 5 ; old\n\n[gamepad]\na = Enter\n",
       "; mine\n[window]\nscale = 3\nx = 100\nfullscreen = true\ny = -20\nwidth = 960\nheight = 720\n\n[gamepad]\na = "
       "Enter\n"},
      {"[gamepad]\na = Enter",
       "[gamepad]\na = Enter\n\n[window]\nfullscreen = true\nx = 100\ny = -20\nwidth = 960\nheight = 720\n"},
      {"[WINDOW]\r\nFullscreen = false\r\nwidth=1\r\nheight=2\r\nx=3\r\ny=4\r\nbad line\r\n",
       "[WINDOW]\r\nfullscreen = true\r\nwidth = 960\r\nheight = 720\r\nx = 100\r\ny = -20\r\nbad line\r\n"},
      {"[window]\n; x = 1\n", "[window]\n; x = 1\nfullscreen = true\nx = 100\ny = -20\nwidth = 960\nheight = 720\n"},
      // The reader's rule for section lines: "[window" is none, so the
      // gamepad's x stays the gamepad's; "[ Window ]" is [window].
      {"[gamepad]\n[window\nx = Enter\n",
       "[gamepad]\n[window\nx = Enter\n\n[window]\nfullscreen = true\nx = 100\ny = -20\nwidth = 960\nheight = 720\n"},
      // A section line cut short by a NUL is none, for the rewrite too.
      {"[window]\n[gamepad\0]\nx = 1\n"sv,
       "[window]\n[gamepad\0]\nx = 100\nfullscreen = true\ny = -20\nwidth = 960\nheight = 720\n"sv},
      {"[ Window ] ; mine\nx = 1\n",
       "[ Window ] ; mine\nx = 100\nfullscreen = true\ny = -20\nwidth = 960\nheight = 720\n"},
  };
  // The views carry their own lengths, so the case with a NUL is compared to its end and not just
  // up to that byte.
  for (const auto& c : cases) EXPECT_EQ(RememberWindow(c.before, w), c.after) << c.before;
}

// The menu's changes: a line rewritten where it is (a chord however it
// is spelt), one removed, one added at the end of its section, a section
// made; comments and lines of other sections as they were.
TEST(WindowSettings, TheMenusChangesRewriteOnlyTheirLines) {
  const std::string before =
      "; mine\r\n"
      "[window]\r\n"
      "scale = 2 ; small\r\n"
      "odd line\r\n"
      "[keys]\n"
      "shift+f1 = load1\n"
      "F5 = none\n"
      "; Ctrl+S = quicksave\n"
      "\n"
      "[gamepad]\n"
      "a = Space\n";
  // The rewritten scale line loses its comment but keeps its CR LF. The added line goes after the
  // odd one, which stays, and ends in LF in this file of mixed line ends.
  EXPECT_EQ(SetSettings(before, "window", {{"scale", "4"}, {"heldkeys", "smooth"}}),
            "; mine\r\n[window]\r\nscale = 4\r\nodd line\r\nheldkeys = smooth\n[keys]\nshift+f1 = load1\nF5 = none\n"
            "; Ctrl+S = quicksave\n\n[gamepad]\na = Space\n");
  // The chords are compared by meaning, so Shift+F1 replaces the line spelt shift+f1. An empty
  // value removes the line of F5. The commented Ctrl+S is no setting: it stays, and a real line is
  // added below it, before the blank line.
  EXPECT_EQ(SetSettings(before, "keys", {{"Shift+F1", "save1"}, {"F5", std::nullopt}, {"Ctrl+S", "quicksave"}}),
            "; mine\r\n[window]\r\nscale = 2 ; small\r\nodd line\r\n[keys]\nShift+F1 = save1\n"
            "; Ctrl+S = quicksave\nCtrl+S = quicksave\n\n[gamepad]\na = Space\n");
  // A section made for the change is set off by a blank line.
  EXPECT_EQ(SetSettings("[gamepad]\na = Space\n", "keys", {{"W", "Up"}}), "[gamepad]\na = Space\n\n[keys]\nW = Up\n");
  // Nothing to change leaves the text as it is.
  EXPECT_EQ(SetSettings(before, "keys", {{"F5", "none"}}), before);
}

TEST(WindowSettings, ANewFileListsTheSettingsAndReadsBackWhatItRemembers) {
  // An empty text stands for a file that does not exist yet; what comes back also lists settings
  // with their defaults.
  const std::string text = RememberWindow("", {false, {1, 2, 640, 480}});
  // The listed defaults are commented out, so they inform the player and set nothing.
  EXPECT_NE(text.find("; a = Space Enter\n"), std::string::npos) << text;
  EXPECT_NE(text.find("; scaling = sharp\n"), std::string::npos) << text;
  std::vector<SettingsWarning> warnings;
  WindowSettings s = ParseWindowSettings(text, warnings);
  EXPECT_EQ(Warnings(warnings), "");
  EXPECT_EQ(s.fullscreen, false);
  EXPECT_EQ(s.x, 1);
  EXPECT_EQ(s.height, 480);
  // The scale stays unset, which shows that the listed lines are not read as choices.
  EXPECT_FALSE(s.scale);
  EXPECT_EQ(RememberWindow(text, {false, {1, 2, 640, 480}}), text);  // nothing changed, nothing to write
}

}  // namespace
}  // namespace vr
