// Gamepads: the mapping from buttons to BIOS keys, the repeat of a held
// direction on virtual time, and a virtual SDL controller typing into the
// window host's keyboard buffer.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>

#include "hosts/sdl/sdl_host.h"
#include "platform/gamepad_input.h"
#include "platform/gamepad_mapping.h"
#include "platform/machine.h"
#include "test_folder.h"

namespace vr {
namespace {

std::string Names(const std::vector<BiosKey>& keys) { return KeyListText(keys); }

TEST(GamepadMapping, DefaultsConfirmBackStatusDebugAndSpeak) {
  const GamepadMapping m = DefaultGamepadMapping();
  EXPECT_EQ(Names(m.For(PadButton::A)), "Space Enter");
  EXPECT_EQ(Names(m.For(PadButton::B)), "Esc");
  EXPECT_EQ(Names(m.For(PadButton::Start)), "Esc");
  EXPECT_EQ(Names(m.For(PadButton::X)), "a");
  EXPECT_EQ(Names(m.For(PadButton::Back)), "F9");
  EXPECT_EQ(Names(m.For(PadButton::Y)), "");
}

TEST(GamepadMapping, KeyListsAndButtonNames) {
  struct Case {
    const char* text;
    const char* parsed;  // nullptr: refused
  } cases[] = {
      {"Enter", "Enter"},         {"  Space \t Enter ", "Space Enter"}, {"", ""},
      {"a A", "a A"},             {"Shift+F1 Alt+F12", "Shift+F1 Alt+F12"},
      {"esc", "Esc"},             {"Enter Nope", nullptr},           {"F13", nullptr},
  };
  for (const auto& c : cases) {
    auto keys = ParseKeyList(c.text);
    EXPECT_EQ(keys ? Names(*keys) : "(refused)", c.parsed ? c.parsed : "(refused)") << c.text;
  }
  for (size_t i = 0; i < kPadButtonCount; ++i) {
    auto b = static_cast<PadButton>(i);
    EXPECT_EQ(ParsePadButton(PadButtonName(b)), b);
  }
  EXPECT_FALSE(ParsePadButton("dpup"));  // the D-pad always walks
  EXPECT_FALSE(ParsePadButton("A"));
}

constexpr int64_t kDelay = GamepadInput::kRepeatDelayMicros;
constexpr int64_t kInterval = GamepadInput::kRepeatIntervalMicros;

TEST(GamepadInput, ButtonsTypeTheirKeysOncePerPress) {
  const GamepadMapping m = DefaultGamepadMapping();
  GamepadInput pad(m);
  EXPECT_EQ(Names(pad.Button(PadButton::A, true)), "Space Enter");
  EXPECT_EQ(Names(pad.Repeat(10 * kDelay)), "");  // buttons do not repeat
  EXPECT_EQ(Names(pad.Button(PadButton::A, false)), "");
  EXPECT_EQ(Names(pad.Button(PadButton::Back, true)), "F9");
}

TEST(GamepadInput, AHeldDirectionRepeatsLikeAKeyboard) {
  const GamepadMapping m = DefaultGamepadMapping();
  GamepadInput pad(m);
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, true, 0)), "Right");
  EXPECT_EQ(Names(pad.Repeat(kDelay - 1)), "");
  EXPECT_EQ(Names(pad.Repeat(kDelay)), "Right");
  EXPECT_EQ(Names(pad.Repeat(kDelay + 1)), "");
  EXPECT_EQ(Names(pad.Repeat(kDelay + kInterval)), "Right");
  // A host that looks late gets one key, not a burst.
  EXPECT_EQ(Names(pad.Repeat(kDelay + 20 * kInterval)), "Right");
  EXPECT_EQ(Names(pad.Repeat(kDelay + 20 * kInterval + 1)), "");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, false, 2 * kDelay)), "");
  EXPECT_EQ(Names(pad.Repeat(4 * kDelay)), "");
}

TEST(GamepadInput, TheLatestDirectionWinsAndReleasingItFallsBack) {
  const GamepadMapping m = DefaultGamepadMapping();
  GamepadInput pad(m);
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Up, true, 0)), "Up");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Left, true, 100)), "Left");
  EXPECT_EQ(Names(pad.Repeat(100 + kDelay)), "Left");  // the delay starts anew
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Left, false, 200 + kDelay)), "Up");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Up, false, 300 + kDelay)), "");
  // The D-pad goes before the stick; the stick takes over when it is let go.
  EXPECT_EQ(Names(pad.Stick(0, 30000, 0)), "Down");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, true, 10)), "Right");
  EXPECT_EQ(Names(pad.Stick(0, 31000, 20)), "");
  EXPECT_EQ(Names(pad.Dpad(PadDirection::Right, false, 30)), "Down");
}

TEST(GamepadInput, TheStickPushesPastHalfWayAndLetsGoBelowThreeEighths) {
  const GamepadMapping m = DefaultGamepadMapping();
  struct Step {
    int x, y;
    const char* keys;
  } steps[] = {
      {16000, 0, ""},           // not yet half way
      {16384, 0, "Right"},
      {14000, 0, ""},           // still held: no chatter
      {12000, 0, ""},           // let go
      {-20000, 5000, "Left"},   // the larger axis decides
      {-20000, -25000, "Up"},
      {3000, 32767, "Down"},
      {0, -32768, "Up"},
      {0, 0, ""},
  };
  GamepadInput pad(m);
  int64_t now = 0;
  for (const auto& s : steps) {
    EXPECT_EQ(Names(pad.Stick(s.x, s.y, now)), s.keys) << s.x << "," << s.y;
    now += 1000;
  }
  EXPECT_EQ(Names(pad.Repeat(now + kDelay)), "");  // centred: nothing repeats
}

// A window host on SDL's dummy video driver with a virtual controller: its
// presses end up in the BIOS keyboard buffer as the keys they map to.
class VirtualController : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver's window never gets the focus that SDL otherwise
    // waits for before it passes controller events on.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
    // The dummy driver's window never has the focus that SDL otherwise
    // wants before it passes on controller events.
    WindowOptions options;
    options.scale = 1;
    try {
      host_ = std::make_unique<SdlHost>(options, ScriptPlayer());
    } catch (const std::exception& e) {
      GTEST_SKIP() << "no SDL window: " << e.what();
    }
    machine_ = std::make_unique<Machine>(*host_, GameFolder(folder_.Path()));
  }

  int Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    return SDL_JoystickAttachVirtualEx(&desc);
  }

  // Lets the host see the events, and returns what the buffer then holds.
  std::string Typed() {
    SDL_Delay(5);  // the host looks at a plugged-in controller every 4 ms
    host_->Service(*machine_);
    std::vector<BiosKey> keys;
    while (auto k = machine_->Keyboard().Pop()) keys.push_back(*k);
    return Names(keys);
  }

  test::TestFolder folder_;
  std::unique_ptr<SdlHost> host_;
  std::unique_ptr<Machine> machine_;
};

TEST_F(VirtualController, PressesBecomeKeysAndUnpluggingStopsThem) {
  int device = Attach();
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  EXPECT_EQ(Typed(), "");  // the host opens the controller as it appears

  struct Case {
    SDL_GameControllerButton button;
    const char* keys;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, "Space Enter"}, {SDL_CONTROLLER_BUTTON_B, "Esc"},
      {SDL_CONTROLLER_BUTTON_START, "Esc"},     {SDL_CONTROLLER_BUTTON_X, "a"},
      {SDL_CONTROLLER_BUTTON_BACK, "F9"},       {SDL_CONTROLLER_BUTTON_Y, ""},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"}, {SDL_CONTROLLER_BUTTON_DPAD_UP, "Up"},
  };
  for (const auto& c : cases) {
    SDL_JoystickSetVirtualButton(stick, c.button, SDL_PRESSED);
    EXPECT_EQ(Typed(), c.keys) << SDL_GameControllerGetStringForButton(c.button);
    SDL_JoystickSetVirtualButton(stick, c.button, SDL_RELEASED);
    EXPECT_EQ(Typed(), "");
  }
  SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 30000);
  EXPECT_EQ(Typed(), "Right");

  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
  EXPECT_EQ(Typed(), "");
  // Plugged in again, it works again.
  device = Attach();
  stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  EXPECT_EQ(Typed(), "");
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, SDL_PRESSED);
  EXPECT_EQ(Typed(), "Esc");
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
}

// While the game waits for a key, the host sleeps between refreshes; a
// plugged-in controller still gets looked at, and its press ends the wait.
TEST_F(VirtualController, APressIsSeenWhileTheGameWaitsForAKey) {
  int device = Attach();
  ASSERT_GE(device, 0) << SDL_GetError();
  SDL_Joystick* stick = SDL_JoystickOpen(device);
  ASSERT_NE(stick, nullptr) << SDL_GetError();
  EXPECT_EQ(Typed(), "");
  SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_BACK, SDL_PRESSED);
  // Empty polls as a key wait makes them; each sleeps a few ms at most.
  for (int i = 0; i < 100 && machine_->Keyboard().Size() == 0; ++i) host_->IdlePoll(*machine_);
  auto key = machine_->Keyboard().Pop();
  EXPECT_EQ(key ? KeyName(*key) : "(none)", "F9");
  SDL_JoystickClose(stick);
  SDL_JoystickDetachVirtual(device);
}

}  // namespace
}  // namespace vr
