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
#include "platform/safe_file.h"
#include "test_folder.h"

namespace vr {
namespace {

// The unscaled picture is 320 x 240 when the aspect is corrected and 320 x 200 when it is not, and
// the smaller of the two whole quotients wins. For 1920 x 1016 the width would allow 6, but the
// height allows 1016 / 240 = 4 with the correction and 1016 / 200 = 5 without.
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

// The picture takes the largest 4:3 or 8:5 rectangle inside the window, with halves dropped when
// it is centred. At 1366 x 768 with 4:3 the width is 768 * 4 / 3 = 1024 and the left bar (1366 -
// 1024) / 2 = 171. At 1000 x 1000 with 8:5 the height is 625 and the top bar 375 / 2 = 187.
TEST(WindowView, PictureFillsTheWindowAtItsShapeAndIsCentred) {
  struct Case {
    int w, h;
    bool aspect;
    PixelRect rect;
  } cases[] = {
      // A window made at a whole scale is filled exactly.
      {320, 240, true, {0, 0, 320, 240}},
      {640, 480, true, {0, 0, 640, 480}},
      {960, 720, true, {0, 0, 960, 720}},
      {640, 400, false, {0, 0, 640, 400}},
      {1600, 1000, false, {0, 0, 1600, 1000}},
      // Fullscreen fills the screen's height.
      {1920, 1080, true, {240, 0, 1440, 1080}},
      {1920, 1080, false, {96, 0, 1728, 1080}},
      {1920, 1200, false, {0, 0, 1920, 1200}},
      {1366, 768, true, {171, 0, 1024, 768}},
      {3840, 2160, true, {480, 0, 2880, 2160}},
      {2560, 1080, true, {560, 0, 1440, 1080}},  // ultra-wide
      // A resized window letterboxes: bars on the sides when it is too wide
      // for the picture's shape, above and below when it is too tall.
      {1000, 1000, true, {0, 125, 1000, 750}},
      {1000, 1000, false, {0, 187, 1000, 625}},
      {1001, 600, true, {100, 0, 800, 600}},
      {641, 481, true, {0, 0, 641, 480}},        // odd sizes round down
      {300, 300, true, {0, 37, 300, 225}},       // below scale 1 keeps the shape
      {400, 100, false, {120, 0, 160, 100}},
      {1, 1, true, {0, 0, 1, 1}},                // never an empty picture
      {0, 0, false, {0, 0, 1, 1}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PictureRect(c.w, c.h, c.aspect), c.rect) << c.w << "x" << c.h << (c.aspect ? " 4:3" : " square");
  }
}

// A DAC level runs from 0 to 63 and must reach the full 0 to 255, so a plain shift by two is not
// enough: 63 would end at 252. Repeating the top two bits at the bottom gives the expected values,
// for example 42 -> 168 + 2 = 170 (AA). The result is opaque, with red above green above blue.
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

  // Palette levels are already eight bits wide and pass through unscaled, so 128 stays 80 hex.
  // Indices past the end of a short palette must come out as opaque black rather than transparent.
  ColourTable small = ColourTableFromPalette({{1, 2, 3}, {255, 128, 0}});
  EXPECT_EQ(small[0], 0xFF010203u);
  EXPECT_EQ(small[1], 0xFFFF8000u);
  EXPECT_EQ(small[2], 0xFF000000u);
}

TEST(WindowView, ConvertWritesEachRowAtItsPitchAndNothingBeyond) {
  ColourTable table{};
  // Each index gets its own grey, so a pixel looked up under the wrong index cannot match by
  // chance.
  for (size_t i = 0; i < table.size(); ++i) table[i] = 0xFF000000u | static_cast<uint32_t>(i * 0x010101u);
  // The pitch counts bytes, not pixels: 8 pixels of 4 bytes make 32, while the picture is only 7
  // pixels wide. A converter that took the width for the pitch would put row 1 one pixel too
  // early.
  const int w = 7, h = 3, pitch = 8 * 4;  // one spare pixel a row
  std::vector<uint8_t> src;
  for (int i = 0; i < w * h; ++i) src.push_back(static_cast<uint8_t>(i * 10));
  // The filler has to differ from every table colour. It does, since the table's colours all have
  // FF in the top byte.
  std::vector<uint32_t> dst(8 * 3, 0xDEADBEEFu);
  ConvertIndexed(src.data(), w, h, table, dst.data(), pitch);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) EXPECT_EQ(dst[static_cast<size_t>(y * 8 + x)], table[src[static_cast<size_t>(y * w + x)]]);
    // The eighth pixel of the row belongs to the padding and must still hold the filler.
    EXPECT_EQ(dst[static_cast<size_t>(y * 8 + 7)], 0xDEADBEEFu);
  }
}

// Every key of the table with the BIOS character and scan code it gives,
// written out rather than looked up, so that a wrong code anywhere shows.
TEST(KeyTable, EveryHostKeyGivesItsBiosCode) {
  // The fourth flag is Num Lock; the first three are Shift, Ctrl and Alt, in the order the
  // function key test uses them.
  const KeyModifiers none{}, numLock{false, false, false, true};
  struct Case {
    HostKey key;
    KeyModifiers mods;
    int ch, scan;  // ch -1: no key
  } cases[] = {
      {HostKey::Enter, none, 13, 28},      {HostKey::KeypadEnter, none, 13, 28},
      {HostKey::Escape, none, 27, 1},      {HostKey::Backspace, none, 8, 14},
      {HostKey::Tab, none, 9, 15},         {HostKey::Up, none, 0, 72},
      {HostKey::Down, numLock, 0, 80},     {HostKey::Left, none, 0, 75},
      {HostKey::Right, none, 0, 77},       {HostKey::Home, none, 0, 71},
      {HostKey::End, none, 0, 79},         {HostKey::PageUp, none, 0, 73},
      {HostKey::PageDown, none, 0, 81},    {HostKey::Insert, none, 0, 82},
      {HostKey::Delete, none, 0, 83},
      // The keypad moves while Num Lock is off...
      {HostKey::Keypad7, none, 0, 71},     {HostKey::Keypad8, none, 0, 72},
      {HostKey::Keypad9, none, 0, 73},     {HostKey::Keypad4, none, 0, 75},
      {HostKey::Keypad6, none, 0, 77},     {HostKey::Keypad1, none, 0, 79},
      {HostKey::Keypad2, none, 0, 80},     {HostKey::Keypad3, none, 0, 81},
      {HostKey::Keypad0, none, 0, 82},     {HostKey::KeypadPeriod, none, 0, 83},
      {HostKey::Keypad5, none, -1, 0},
      // ...and types digits, which arrive as text, while it is on.
      {HostKey::Keypad0, numLock, -1, 0},  {HostKey::Keypad1, numLock, -1, 0},
      {HostKey::Keypad2, numLock, -1, 0},  {HostKey::Keypad3, numLock, -1, 0},
      {HostKey::Keypad4, numLock, -1, 0},  {HostKey::Keypad5, numLock, -1, 0},
      {HostKey::Keypad6, numLock, -1, 0},  {HostKey::Keypad7, numLock, -1, 0},
      {HostKey::Keypad8, numLock, -1, 0},  {HostKey::Keypad9, numLock, -1, 0},
      {HostKey::KeypadPeriod, numLock, -1, 0},
  };
  for (const auto& c : cases) {
    auto key = KeyFromHostKey(c.key, c.mods);
    const int id = static_cast<int>(c.key);
    // A negative character marks a key that must give nothing at all, which is different from a
    // key whose character is 0, such as an arrow.
    if (c.ch < 0) {
      EXPECT_FALSE(key) << "host key " << id;
    } else {
      // ASSERT rather than EXPECT, because the next check dereferences the optional.
      ASSERT_TRUE(key) << "host key " << id;
      EXPECT_EQ(*key, (BiosKey{static_cast<uint8_t>(c.ch), static_cast<uint8_t>(c.scan)})) << "host key " << id;
    }
  }
}

// Within a range the codes follow one another, so a case needs only the codes of F1 and F11. With
// Shift, F3 gives 84 + 2 = 86 and F12 gives 135 + 1 = 136.
TEST(KeyTable, FunctionKeysGiveTheirScanCodesWithEachModifier) {
  // F1..F10 and F11, F12 lie in separate ranges of the scan codes.
  struct Case {
    KeyModifiers mods;
    int f1, f11;
  } cases[] = {
      {{}, 59, 133},
      {{true, false, false, false}, 84, 135},
      {{false, true, false, false}, 94, 137},
      {{false, false, true, false}, 104, 139},
      {{true, false, true, false}, 104, 139},  // Alt wins over Shift
  };
  for (const auto& c : cases) {
    for (int n = 1; n <= 12; ++n) {
      // This relies on HostKey listing F1 to F12 consecutively; an enumerator put between them
      // breaks the arithmetic.
      auto key = KeyFromHostKey(static_cast<HostKey>(static_cast<int>(HostKey::F1) + n - 1), c.mods);
      ASSERT_TRUE(key) << "F" << n;
      int scan = n <= 10 ? c.f1 + n - 1 : c.f11 + n - 11;
      EXPECT_EQ(*key, (BiosKey{0, static_cast<uint8_t>(scan)})) << "F" << n;
    }
  }
}

// Two steps are covered: SDL keycode to HostKey, then keycode with SDL's modifier bits to a BIOS
// key. The second part compares with ParseKeyName, so the window and the script's key names must
// agree on the same codes.
TEST(WindowKeys, SdlKeycodesReachTheKeyTable) {
  struct Case {
    SDL_Keycode sym;
    std::optional<HostKey> key;
  } cases[] = {
      {SDLK_RETURN, HostKey::Enter},      {SDLK_KP_ENTER, HostKey::KeypadEnter}, {SDLK_ESCAPE, HostKey::Escape},
      {SDLK_BACKSPACE, HostKey::Backspace}, {SDLK_TAB, HostKey::Tab},         {SDLK_UP, HostKey::Up},
      {SDLK_DOWN, HostKey::Down},         {SDLK_LEFT, HostKey::Left},           {SDLK_RIGHT, HostKey::Right},
      {SDLK_HOME, HostKey::Home},         {SDLK_END, HostKey::End},             {SDLK_PAGEUP, HostKey::PageUp},
      {SDLK_PAGEDOWN, HostKey::PageDown}, {SDLK_INSERT, HostKey::Insert},       {SDLK_DELETE, HostKey::Delete},
      {SDLK_F1, HostKey::F1},             {SDLK_F9, HostKey::F9},               {SDLK_F12, HostKey::F12},
      {SDLK_KP_0, HostKey::Keypad0},      {SDLK_KP_1, HostKey::Keypad1},        {SDLK_KP_2, HostKey::Keypad2},
      {SDLK_KP_3, HostKey::Keypad3},      {SDLK_KP_4, HostKey::Keypad4},        {SDLK_KP_5, HostKey::Keypad5},
      {SDLK_KP_6, HostKey::Keypad6},      {SDLK_KP_7, HostKey::Keypad7},        {SDLK_KP_8, HostKey::Keypad8},
      {SDLK_KP_9, HostKey::Keypad9},      {SDLK_KP_PERIOD, HostKey::KeypadPeriod},
      // Characters come from text input.
      {SDLK_a, std::nullopt},             {SDLK_SPACE, std::nullopt},           {SDLK_LSHIFT, std::nullopt},
  };
  // An expected nullopt means the keycode has no HostKey, so a letter is not entered twice, once
  // from the key press and once from the text.
  for (const auto& c : cases) EXPECT_EQ(HostKeyFromSdl(c.sym), c.key) << SDL_GetKeyName(c.sym);
  // The modifiers as the table reads them.
  EXPECT_EQ(KeyFromKeyDown(SDLK_F10, KMOD_RCTRL), *ParseKeyName("Ctrl+F10"));
  // Alt and Shift are held together here, and the result must be the plain Alt key.
  EXPECT_EQ(KeyFromKeyDown(SDLK_F9, KMOD_LALT | KMOD_LSHIFT), *ParseKeyName("Alt+F9"));
  EXPECT_EQ(KeyFromKeyDown(SDLK_F1, KMOD_LSHIFT), *ParseKeyName("Shift+F1"));
  // The same keycode is a cursor key without Num Lock and nothing with it, because the digit then
  // comes as text.
  EXPECT_EQ(KeyFromKeyDown(SDLK_KP_8, KMOD_NONE), *ParseKeyName("Up"));
  EXPECT_EQ(KeyFromKeyDown(SDLK_KP_8, KMOD_NUM), std::nullopt);
}

// Either Enter key with either Alt may toggle, so the cases pair the main Enter with left Alt and
// the keypad Enter with right Alt. Neither Enter alone nor Alt with another key is enough.
TEST(WindowKeys, AltEnterTogglesFullscreenAndIsNoKey) {
  EXPECT_TRUE(IsFullscreenToggle(SDLK_RETURN, KMOD_LALT));
  EXPECT_TRUE(IsFullscreenToggle(SDLK_KP_ENTER, KMOD_RALT));
  EXPECT_FALSE(IsFullscreenToggle(SDLK_RETURN, KMOD_NONE));
  EXPECT_FALSE(IsFullscreenToggle(SDLK_F1, KMOD_LALT));
}

// Typed characters carry scan code 0, as text input does not say which key made them. The
// exception to spell out is the space, which must equal the key named "Space".
TEST(WindowKeys, TextInputKeepsPrintableAscii) {
  EXPECT_EQ(KeysFromText("a"), (std::vector<BiosKey>{{'a', 0}}));
  EXPECT_EQ(KeysFromText("Q?"), (std::vector<BiosKey>{{'Q', 0}, {'?', 0}}));
  EXPECT_EQ(KeysFromText(" "), (std::vector<BiosKey>{*ParseKeyName("Space")}));
  EXPECT_EQ(KeysFromText("\xC3\xA9"), std::vector<BiosKey>{});  // e acute
  // The euro sign is three bytes in UTF-8. All three must be dropped without losing the letters on
  // either side.
  EXPECT_EQ(KeysFromText("x\xE2\x82\xACy"), (std::vector<BiosKey>{{'x', 0}, {'y', 0}}));
  EXPECT_EQ(KeysFromText(""), std::vector<BiosKey>{});
}

// Binary mode keeps the line endings as they were written. A file that cannot be opened gives an
// empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Keys go through KeyRecorder into a file and back through ParseScript, and must return with the
// same codes and times. The sample mixes named keys, a modified key and plain characters.
TEST(WindowKeys, RecordingReplaysAsTheSameScript) {
  test::TestFolder dir;
  auto path = dir.Path() / "rec.txt";
  const std::vector<BiosKey> played = {*ParseKeyName("Enter"), {'a', 0}, {'#', 0}, *ParseKeyName("Space"),
                                       *ParseKeyName("Alt+F9"), *ParseKeyName("Up")};
  {
    // The recorder lives in its own block so that it is destroyed before the file is read for the
    // second time.
    KeyRecorder rec(path.string());
    int64_t ms = 100;
    // The time is advanced before it is passed on, so the keys fall at 117, 134 and so on up to
    // 202.
    for (BiosKey k : played) rec.Key(ms += 17, k);
    // Written as it goes: a crash now would keep every key.
    auto lines = ParseScript(ReadFile(path));
    EXPECT_EQ(lines.size(), played.size());
    rec.Quit(900);
  }
  auto lines = ParseScript(ReadFile(path));
  // The extra line is the Quit. A wrong count must stop the test here, since the loop below
  // indexes lines by the played keys.
  ASSERT_EQ(lines.size(), played.size() + 1);
  for (size_t i = 0; i < played.size(); ++i) {
    EXPECT_EQ(lines[i].action, ScriptLine::Action::Key);
    EXPECT_EQ(lines[i].key, played[i]) << i;
    EXPECT_EQ(lines[i].timeMs, 117 + 17 * static_cast<int64_t>(i));
  }
  EXPECT_EQ(lines.back().action, ScriptLine::Action::Quit);
  EXPECT_EQ(lines.back().timeMs, 900);

  // An output that cannot be created has to fail in the constructor, before any key is played.
  EXPECT_THROW(KeyRecorder((dir.Path() / "missing" / "rec.txt").string()), SafeWriteError);
}

}  // namespace
}  // namespace vr
