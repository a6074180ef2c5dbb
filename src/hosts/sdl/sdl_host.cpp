#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <iostream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "hosts/sdl/fullscreen.h"
#include "hosts/sdl/gamepad.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/window_place.h"
#include "platform/colour_convert.h"
#include "platform/display_layout.h"
#include "platform/errors.h"
#include "platform/key_recorder.h"
#include "platform/machine.h"
#include "platform/screenshot_file.h"
#include "platform/text_font.h"

namespace vr {

namespace {

// Events are looked at no more often than this while the game polls.
constexpr int64_t kPumpMicros = 1000;
// The last stretch of a wait is spun rather than slept, because a sleep
// may overshoot; the stretch follows the overshoots seen.
constexpr int64_t kMinSpinMicros = 300;
constexpr int64_t kMaxSpinMicros = 2000;
// Empty key polls in a row, with no wait in between, before each further
// poll sleeps a millisecond: short flushes stay fast, a screen waiting for a
// key does not burn a core.
constexpr int kBusyPolls = 50;
// How long such a poll sleeps: short enough that a key still shows within
// the same 70 Hz refresh, long enough that waiting costs next to nothing.
constexpr Uint32 kIdleSleepMillis = 4;

constexpr int kTextWidth = TextScreen::kCols * 8;
constexpr int kTextHeight = TextScreen::kRows * 16;

[[noreturn]] void SdlFailure(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

int32_t LocalTimeOfDay() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  return ((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 100 + static_cast<int32_t>(ms / 10);
}

int64_t RefreshPeriod(int64_t micros) {
  return static_cast<int64_t>(std::floor(static_cast<double>(micros) / Machine::kRefreshMicros));
}

int64_t RefreshStart(int64_t period) {
  return static_cast<int64_t>(std::ceil(static_cast<double>(period) * Machine::kRefreshMicros));
}

}  // namespace

struct SdlHost::Impl {
  WindowOptions options;
  ScriptPlayer script;
  std::optional<KeyRecorder> recorder;

  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* frameTexture = nullptr;
  SDL_Texture* textTexture = nullptr;

  uint64_t startCounter = 0;
  uint64_t counterFrequency = 1;
  int32_t startTimeOfDay = 0;

  int64_t lastPump = -1000000;
  int64_t presentedPeriod = -1;
  double presentCost = 2000;  // microseconds, a running estimate
  int emptyPolls = 0;
  double sleepOvershoot = 500;  // microseconds, a cautious running estimate

  // What the window shows now, to skip the work when nothing changed.
  bool windowDirty = true;
  bool frameValid = false;
  std::array<uint8_t, Machine::kFrameBytes> shownFrame{};
  DacTable shownDac{};
  bool textValid = false;
  std::array<TextCell, TextScreen::kCols * TextScreen::kRows> shownCells{};
  std::array<std::array<uint8_t, 3>, 16> shownTextPalette{};
  Machine::DisplayMode shownMode = Machine::DisplayMode::Text;

  std::optional<Fullscreen> fullscreen;
  std::optional<Gamepads> gamepads;
  std::vector<BiosKey> padKeys;

  bool audioTried = false;
  SDL_AudioDeviceID audio = 0;

  ~Impl();
  void Open();
  int64_t Now() const;
  void Pump(Machine& m);
  void Handle(Machine& m, const SDL_Event& e);
  void Deliver(Machine& m, BiosKey key);
  void DeliverPadKeys(Machine& m);
  void ToggleFullscreen();
  bool PresentDue(int64_t now) const { return RefreshPeriod(now) > presentedPeriod; }
  void Present(Machine& m);
  bool UpdateFrameTexture(const Machine& m);
  bool UpdateTextTexture(const Machine& m);
  void Upload(SDL_Texture* texture, const uint8_t* pixels, int width, int height, const ColourTable& table);
  void Bell();
  int64_t SpinMargin() const;
  void SleepUntil(int64_t wake);
};

SdlHost::Impl::~Impl() {
  if (recorder) recorder->Quit(Now() / 1000);
  if (audio) SDL_CloseAudioDevice(audio);
  if (textTexture) SDL_DestroyTexture(textTexture);
  if (frameTexture) SDL_DestroyTexture(frameTexture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  gamepads.reset();
  if (sdlStarted) SDL_Quit();
}

void SdlHost::Impl::Open() {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) SdlFailure("cannot start SDL");
  sdlStarted = true;
  // Without a display SDL falls back to drivers that show nothing; a game
  // running there unseen would only wait for keys that never come. They
  // stay available to whoever asks for one by name.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !SDL_getenv("SDL_VIDEODRIVER"))
    throw std::runtime_error("no display is available (is DISPLAY or WAYLAND_DISPLAY set?)");

  const SDL_Rect place = InitialWindowRect(options);
  window = SDL_CreateWindow("Veltorune", place.x, place.y, place.w, place.h,
                            SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN);
  if (!window) SdlFailure("cannot open the window");
  SDL_SetWindowMinimumSize(window, kBaseWidth, BaseHeight(options.aspect));

  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, 0);
  if (!renderer) SdlFailure("cannot draw in the window");
  frameTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Machine::kWidth,
                                   Machine::kHeight);
  textTexture =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, kTextWidth, kTextHeight);
  if (!frameTexture || !textTexture) SdlFailure("cannot create the screen textures");

  // Made fullscreen before it shows (and after the renderer, which may make SDL
  // create the window anew), so that it never flashes up small.
  fullscreen.emplace(window);
  if (options.fullscreen) fullscreen->Set(true);
  SDL_ShowWindow(window);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  SDL_StartTextInput();
  gamepads.emplace(options.gamepad);
}

int64_t SdlHost::Impl::Now() const {
  uint64_t ticks = SDL_GetPerformanceCounter() - startCounter;
  uint64_t whole = ticks / counterFrequency, part = ticks % counterFrequency;
  return static_cast<int64_t>(whole * 1000000 + part * 1000000 / counterFrequency);
}

void SdlHost::Impl::Pump(Machine& m) {
  lastPump = Now();
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(m, e);
  if (gamepads) gamepads->Repeat(lastPump, padKeys);
  DeliverPadKeys(m);
}

void SdlHost::Impl::Handle(Machine& m, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw ProgramEnd{0};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{0};
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        fullscreen->Track();
      windowDirty = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      frameValid = textValid = false;
      windowDirty = true;
      break;
    case SDL_KEYDOWN: {
      SDL_Keycode sym = e.key.keysym.sym;
      uint16_t mod = e.key.keysym.mod;
      if (IsScreenshotKey(sym)) {
        if (!e.key.repeat) TakeScreenshot(m, options.screenshotFolder, options.aspect, std::cerr);
      } else if (IsFullscreenToggle(sym, mod)) {
        if (!e.key.repeat) ToggleFullscreen();
      } else if (auto key = KeyFromKeyDown(sym, mod)) {
        Deliver(m, *key);
      }
      break;
    }
    case SDL_TEXTINPUT:
      for (BiosKey key : KeysFromText(e.text.text)) Deliver(m, key);
      break;
    default:
      if (gamepads && gamepads->Handle(e, Now(), padKeys)) DeliverPadKeys(m);
      break;
  }
}

void SdlHost::Impl::DeliverPadKeys(Machine& m) {
  for (BiosKey key : padKeys) Deliver(m, key);
  padKeys.clear();
}

void SdlHost::Impl::Deliver(Machine& m, BiosKey key) {
  // A full buffer loses the key, as the BIOS does; it was still pressed.
  m.Keyboard().Push(key);
  if (recorder) recorder->Key(Now() / 1000, key);
  emptyPolls = 0;
}

void SdlHost::Impl::ToggleFullscreen() {
  fullscreen->Toggle();
  windowDirty = true;
}

void SdlHost::Impl::Upload(SDL_Texture* texture, const uint8_t* pixels, int width, int height,
                           const ColourTable& table) {
  void* dst = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture, nullptr, &dst, &pitch) != 0) return;
  ConvertIndexed(pixels, width, height, table, dst, pitch);
  SDL_UnlockTexture(texture);
}

bool SdlHost::Impl::UpdateFrameTexture(const Machine& m) {
  if (frameValid && shownMode == Machine::DisplayMode::Graphics && m.Frame() == shownFrame && m.Dac() == shownDac)
    return false;
  Upload(frameTexture, m.Frame().data(), Machine::kWidth, Machine::kHeight, ColourTableFromDac(m.Dac()));
  shownFrame = m.Frame();
  shownDac = m.Dac();
  frameValid = true;
  return true;
}

bool SdlHost::Impl::UpdateTextTexture(const Machine& m) {
  const TextScreen& text = m.Text();
  bool same = textValid && shownMode == Machine::DisplayMode::Text && text.Palette() == shownTextPalette;
  for (int row = 0; row < TextScreen::kRows && same; ++row) {
    for (int col = 0; col < TextScreen::kCols; ++col) {
      const TextCell& a = text.Cell(col, row);
      const TextCell& b = shownCells[static_cast<size_t>(row * TextScreen::kCols + col)];
      if (a.ch != b.ch || a.attr != b.attr) {
        same = false;
        break;
      }
    }
  }
  if (same) return false;
  IndexedImage picture = RenderTextScreen(text);
  Upload(textTexture, picture.pixels.data(), picture.width, picture.height, ColourTableFromPalette(picture.palette));
  for (int row = 0; row < TextScreen::kRows; ++row)
    for (int col = 0; col < TextScreen::kCols; ++col)
      shownCells[static_cast<size_t>(row * TextScreen::kCols + col)] = text.Cell(col, row);
  shownTextPalette = text.Palette();
  textValid = true;
  return true;
}

void SdlHost::Impl::Present(Machine& m) {
  int64_t start = Now();
  presentedPeriod = RefreshPeriod(start);
  bool graphics = m.Mode() == Machine::DisplayMode::Graphics;
  bool changed = graphics ? UpdateFrameTexture(m) : UpdateTextTexture(m);
  shownMode = m.Mode();
  if (!changed && !windowDirty) return;

  int outW = 0, outH = 0;
  if (SDL_GetRendererOutputSize(renderer, &outW, &outH) != 0) SDL_GetWindowSize(window, &outW, &outH);
  PixelRect r = PictureRect(outW, outH, options.aspect);
  SDL_Rect dest{r.x, r.y, r.w, r.h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, graphics ? frameTexture : textTexture, nullptr, &dest);
  SDL_RenderPresent(renderer);
  windowDirty = false;

  double cost = static_cast<double>(Now() - start);
  // A cautious estimate: jumps to a slow present, forgets it slowly.
  presentCost = std::max(cost, presentCost * 0.98);
}

int64_t SdlHost::Impl::SpinMargin() const {
  return std::clamp(static_cast<int64_t>(sleepOvershoot * 2) + 200, kMinSpinMicros, kMaxSpinMicros);
}

void SdlHost::Impl::SleepUntil(int64_t wake) {
  int64_t before = Now();
  std::this_thread::sleep_for(std::chrono::microseconds(wake - before));
  double overshoot = static_cast<double>(std::max<int64_t>(Now() - wake, 0));
  sleepOvershoot = std::max(overshoot, sleepOvershoot * 0.99);
}

void SdlHost::Impl::Bell() {
  if (!audioTried) {
    audioTried = true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = 1024;
    audio = SDL_OpenAudioDevice(nullptr, 0, &want, nullptr, 0);
    if (audio) SDL_PauseAudioDevice(audio, 0);
  }
  if (!audio) return;
  // 150 ms of an 800 Hz square wave, soft enough not to startle.
  constexpr int kRate = 44100, kSamples = kRate * 150 / 1000, kHalfPeriod = kRate / 800 / 2;
  std::vector<int16_t> tone(kSamples);
  for (int i = 0; i < kSamples; ++i) tone[static_cast<size_t>(i)] = (i / kHalfPeriod) % 2 ? 4000 : -4000;
  SDL_QueueAudio(audio, tone.data(), static_cast<Uint32>(tone.size() * sizeof(int16_t)));
}

SdlHost::SdlHost(WindowOptions options, ScriptPlayer script) : impl_(std::make_unique<Impl>()) {
  Impl& h = *impl_;
  h.options = std::move(options);
  h.script = std::move(script);
  h.counterFrequency = std::max<uint64_t>(SDL_GetPerformanceFrequency(), 1);
  h.startCounter = SDL_GetPerformanceCounter();
  // The recording first: a file that cannot be written should not wait
  // until a window has flashed open.
  if (!h.options.recordPath.empty()) h.recorder.emplace(h.options.recordPath);
  h.Open();
  // The program starts now that its window is there.
  h.startCounter = SDL_GetPerformanceCounter();
  h.startTimeOfDay = h.options.startTimeOfDay ? *h.options.startTimeOfDay : LocalTimeOfDay();
}

SdlHost::~SdlHost() = default;

int64_t SdlHost::Now() { return impl_->Now(); }

int32_t SdlHost::StartTimeOfDay() { return impl_->startTimeOfDay; }

void SdlHost::Service(Machine& m) {
  Impl& h = *impl_;
  int64_t now = h.Now();
  if (now - h.lastPump >= kPumpMicros) h.Pump(m);
  h.script.RunDue(m, now / 1000);
  if (m.Keyboard().Size() > 0) h.emptyPolls = 0;
  if (h.PresentDue(now)) h.Present(m);
}

void SdlHost::IdlePoll(Machine& m) {
  Impl& h = *impl_;
  if (++h.emptyPolls <= kBusyPolls) return;
  SDL_Delay(kIdleSleepMillis);
  int64_t now = h.Now();
  if (now - h.lastPump >= kPumpMicros) h.Pump(m);
  h.script.RunDue(m, now / 1000);
  if (h.PresentDue(now)) h.Present(m);
}

void SdlHost::WaitUntil(Machine& m, int64_t t) {
  Impl& h = *impl_;
  h.emptyPolls = 0;
  for (;;) {
    int64_t now = h.Now();
    if (now - h.lastPump >= kPumpMicros) h.Pump(m);
    h.script.RunDue(m, now / 1000);
    if (now >= t) return;
    // A refresh that falls due during the wait is shown during it, as long
    // as showing it cannot make the wait end late; otherwise the next
    // service shows it, a moment after the wait.
    if (h.PresentDue(now) && static_cast<double>(t - now) > h.presentCost * 1.5 + 500) {
      h.Present(m);
      continue;
    }
    // Sleep to the next refresh, but never into the last stretch before t,
    // which is spun: a sleep can overshoot, and a yield can hand the core to
    // another thread for several milliseconds.
    int64_t spin = h.SpinMargin();
    int64_t wake = std::min(t - spin, RefreshStart(RefreshPeriod(now) + 1));
    if (wake - now >= 100) h.SleepUntil(wake);
  }
}

void SdlHost::Bell() { impl_->Bell(); }

RememberedWindow SdlHost::Remembered() const {
  const Impl& h = *impl_;
  return {h.fullscreen->IsOn(), h.fullscreen->WindowedPlace()};
}

}  // namespace vr
