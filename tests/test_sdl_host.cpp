// The window host's parts that need no display: the picture's place in the
// window, colour conversion, key translation and the recording.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/script.h"
#include "hosts/sdl/sdl_keys.h"
#include "platform/colour_convert.h"
#include "platform/display_layout.h"
#include "platform/key_recorder.h"
#include "test_folder.h"

namespace vr {
namespace {

TEST(WindowView, FittingScaleIsTheLargestWholeScaleThatFits) {
  struct Case {
    int w, h;
    bool aspect;
    int scale;
  } cases[] = {
      {1920, 1080 - 64, true, 4},  // 1280 x 960
      {1920, 1080 - 64, false, 5}, // 1600 x 1000
      {1280, 1024, true, 4},
      {640, 480, true, 2},
      {639, 480, true, 1},
      {200, 100, true, 1},  // never below 1
      {3840, 2160, true, 9},
  };
  for (const auto& c : cases) EXPECT_EQ(FittingScale(c.w, c.h, c.aspect), c.scale) << c.w << "x" << c.h;
}

TEST(WindowView, PictureIsAWholeMultipleCentredInTheWindow) {
  struct Case {
    int w, h;
    bool aspect;
    PixelRect rect;
  } cases[] = {
      {640, 480, true, {0, 0, 640, 480}},
      {640, 400, false, {0, 0, 640, 400}},
      {1920, 1080, true, {320, 60, 1280, 960}},
      {1920, 1080, false, {160, 40, 1600, 1000}},
      {1000, 1000, true, {20, 140, 960, 720}},  // limited by the width
      {300, 300, true, {0, 37, 300, 225}},      // smaller than scale 1: keeps the 4:3 shape
      {400, 100, false, {120, 0, 160, 100}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureRect(c.w, c.h, c.aspect), c.rect) << c.w << "x" << c.h << (c.aspect ? " 4:3" : "");
  }
}

TEST(WindowView, ColourTableWidensTheDacLevels) {
  DacTable dac{};
  dac[0] = {0, 0, 0};
  dac[1] = {63, 63, 63};
  dac[2] = {32, 1, 16};
  dac[255] = {63, 0, 42};
  ColourTable table = ColourTableFromDac(dac);
  EXPECT_EQ(table[0], 0xFF000000u);
  EXPECT_EQ(table[1], 0xFFFFFFFFu);
  EXPECT_EQ(table[2], 0xFF820441u);  // 32 -> 130, 1 -> 4, 16 -> 65
  EXPECT_EQ(table[255], 0xFFFF00AAu);

  ColourTable small = ColourTableFromPalette({{1, 2, 3}, {255, 128, 0}});
  EXPECT_EQ(small[0], 0xFF010203u);
  EXPECT_EQ(small[1], 0xFFFF8000u);
  EXPECT_EQ(small[2], 0xFF000000u);
}

TEST(WindowView, ConvertWritesEachRowAtItsPitchAndNothingBeyond) {
  ColourTable table{};
  for (size_t i = 0; i < table.size(); ++i) table[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101u);
  const int w = 7, h = 3, pitch = 8 * 4;  // one spare pixel a row
  std::vector<uint8_t> src;
  for (int i = 0; i < w * h; ++i) src.push_back(static_cast<uint8_t>(i * 10));
  std::vector<uint32_t> dst(8 * 3, 0xDEADBEEFu);
  ConvertIndexed(src.data(), w, h, table, dst.data(), pitch);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) EXPECT_EQ(dst[static_cast<size_t>(y * 8 + x)], table[src[static_cast<size_t>(y * w + x)]]);
    EXPECT_EQ(dst[static_cast<size_t>(y * 8 + 7)], 0xDEADBEEFu);
  }
}

TEST(WindowKeys, KeyDownGivesTheKeysThatTypeNoText) {
  const uint16_t none = KMOD_NONE, num = KMOD_NUM;
  struct Case {
    SDL_Keycode sym;
    uint16_t mod;
    const char* name;  // nullptr: no key
  } cases[] = {
      {SDLK_RETURN, none, "Enter"},      {SDLK_KP_ENTER, none, "Enter"},  {SDLK_ESCAPE, none, "Esc"},
      {SDLK_BACKSPACE, none, "Backspace"}, {SDLK_TAB, none, "Tab"},      {SDLK_UP, none, "Up"},
      {SDLK_DOWN, num, "Down"},          {SDLK_LEFT, none, "Left"},       {SDLK_RIGHT, none, "Right"},
      {SDLK_HOME, none, "Home"},         {SDLK_END, none, "End"},         {SDLK_PAGEUP, none, "PgUp"},
      {SDLK_PAGEDOWN, none, "PgDn"},     {SDLK_INSERT, none, "Ins"},      {SDLK_DELETE, none, "Del"},
      {SDLK_F1, none, "F1"},             {SDLK_F9, none, "F9"},           {SDLK_F12, none, "F12"},
      {SDLK_F1, KMOD_LSHIFT, "Shift+F1"}, {SDLK_F10, KMOD_RCTRL, "Ctrl+F10"}, {SDLK_F11, KMOD_LALT, "Alt+F11"},
      {SDLK_F9, KMOD_LALT | KMOD_LSHIFT, "Alt+F9"},
      // The keypad moves while Num Lock is off and types digits (as text) when on.
      {SDLK_KP_8, none, "Up"},           {SDLK_KP_3, none, "PgDn"},       {SDLK_KP_PERIOD, none, "Del"},
      {SDLK_KP_8, num, nullptr},
      // Characters come from text input.
      {SDLK_a, none, nullptr},           {SDLK_SPACE, none, nullptr},     {SDLK_LSHIFT, KMOD_LSHIFT, nullptr},
  };
  for (const auto& c : cases) {
    auto key = KeyFromKeyDown(c.sym, c.mod);
    if (!c.name) {
      EXPECT_FALSE(key) << SDL_GetKeyName(c.sym);
    } else {
      ASSERT_TRUE(key) << c.name;
      EXPECT_EQ(*key, *ParseKeyName(c.name)) << c.name;
    }
  }
}

TEST(WindowKeys, AltEnterTogglesFullscreenAndIsNoKey) {
  EXPECT_TRUE(IsFullscreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullscreenToggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(IsFullscreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullscreenToggle(SDLK_F1, KMOD_LALT));
}

TEST(WindowKeys, TextInputKeepsPrintableAscii) {
  EXPECT_EQ(KeysFromText("a"), (std::vector<BiosKey>{{'a', 0}}));
  EXPECT_EQ(KeysFromText("Q?"), (std::vector<BiosKey>{{'Q', 0}, {'?', 0}}));
  EXPECT_EQ(KeysFromText(" "), (std::vector<BiosKey>{*ParseKeyName("Space")}));
  EXPECT_EQ(KeysFromText("\xC3\xA9"), std::vector<BiosKey>{});  // e acute
  EXPECT_EQ(KeysFromText("x\xE2\x82\xACy"), (std::vector<BiosKey>{{'x', 0}, {'y', 0}}));
  EXPECT_EQ(KeysFromText(""), std::vector<BiosKey>{});
}

std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(WindowKeys, RecordingReplaysAsTheSameScript) {
  test::TestFolder dir;
  auto path = dir.Path() / "rec.txt";
  const std::vector<BiosKey> played = {*ParseKeyName("Enter"), {'a', 0}, {'#', 0}, *ParseKeyName("Space"),
                                       *ParseKeyName("Alt+F9"), *ParseKeyName("Up")};
  {
    KeyRecorder rec(path.string());
    int64_t ms = 100;
    for (BiosKey k : played) rec.Key(ms += 17, k);
    // Written as it goes: a crash now would keep every key.
    auto lines = ParseScript(ReadFile(path));
    EXPECT_EQ(lines.size(), played.size());
    rec.Quit(900);
  }
  auto lines = ParseScript(ReadFile(path));
  ASSERT_EQ(lines.size(), played.size() + 1);
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(lines[i].action, ScriptLine::Action::Key);
    EXPECT_EQ(lines[i].key, played[i]) << i;
    EXPECT_EQ(lines[i].timeMs, 117 + 17 * static_cast<int64_t>(i));
  }
  EXPECT_EQ(lines.back().action, ScriptLine::Action::Quit);
  EXPECT_EQ(lines.back().timeMs, 900);

  EXPECT_THROW(KeyRecorder((dir.Path() / "missing" / "rec.txt").string()), std::runtime_error);
}

}  // namespace
}  // namespace vr
