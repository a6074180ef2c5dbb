// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <vector>

#include "hostkit/colour_convert.h"
#include "hostkit/deadline_sleep.h"
#include "hostkit/display_layout.h"
#include "hostkit/host_actions.h"
#include "hostkit/key_recorder.h"
#include "hostkit/overlay_blend.h"
#include "hostkit/picture_scaler.h"
#include "hostkit/player_menu.h"
#include "hostkit/play_controls.h"
#include "hostkit/screenshot_file.h"
#include "hostkit/session_log.h"
#include "hostkit/time_of_day.h"
#include "hostkit/window_config.h"
#include "hosts/sdl/desktop_speech.h"
#include "hosts/sdl/fullscreen.h"
#include "hosts/sdl/gamepad.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/window_place.h"
#include "machine/errors.h"
#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/text_font.h"

namespace vr {

namespace {

// Events are looked at no more often than this while the game polls.
constexpr int64_t kPumpMicros = 1000;
// How long the first start says how to open the menu.
constexpr int64_t kFirstStartHintMicros = 6000000;

bool IsDirection(const BiosKey& key) {
  for (HostKey k : {HostKey::Up, HostKey::Down, HostKey::Left, HostKey::Right})
    if (key == *KeyFromHostKey(k, {})) return true;
  return false;
}
// How long the visual bell flashes the picture's edge.
constexpr int64_t kFlashMicros = 250000;

[[noreturn]] void SdlFailure(const char* what) { throw std::runtime_error(std::string(what) + ": " + SDL_GetError()); }

// The colour table in the window surface's own layout of its four bytes.
ColourTable InSurfaceLayout(const ColourTable& argb, const SDL_PixelFormat* format) {
  if (format->format == SDL_PIXELFORMAT_ARGB8888 || format->format == SDL_PIXELFORMAT_RGB888) return argb;
  ColourTable out;
  for (size_t i = 0; i < argb.size(); ++i)
    out[i] = SDL_MapRGB(format, static_cast<Uint8>(argb[i] >> 16), static_cast<Uint8>(argb[i] >> 8),
                        static_cast<Uint8>(argb[i]));
  return out;
}

// The overlay's inks in the window surface's own layout.
OverlayColours OverlayColoursFor(const SDL_PixelFormat* format) {
  OverlayColours colours = OverlayColoursIn(PixelOrder::Argb);
  colours.shadeKeeps = format->Amask;
  if (format->format == SDL_PIXELFORMAT_ARGB8888 || format->format == SDL_PIXELFORMAT_RGB888) return colours;
  for (uint32_t& c : colours.ink)
    c = SDL_MapRGB(format, static_cast<Uint8>(c >> 16), static_cast<Uint8>(c >> 8), static_cast<Uint8>(c));
  return colours;
}

}  // namespace

struct SdlHost::Impl {
  explicit Impl(SdlHost& owner, WindowOptions given)
      : host(owner),
        options(std::move(given)),
        controls({options.statesFolder, options.fastForward, options.focusPause}),
        menu(options, controls,
             {.fullscreen = [this] { return fullscreen->IsOn(); },
              .toggleFullscreen = [this] { ToggleFullscreen(); },
              .scale = [this] { return ShownScale(); },
              .displayChanged = [this] { DisplayChanged(); },
              .padChanged =
                  [this] {
                    if (gamepads) gamepads->SetMapping(options.gamepad);
                  },
              .quit = [] { throw ProgramEnd{0}; },
              .store =
                  [this](std::string_view section, const std::vector<SettingLine>& lines) {
                    return SaveSettingLines(options.settingsFile, section, lines, std::cerr);
                  }}) {}

  SdlHost& host;
  WindowOptions options;
  PlayControls controls;
  PlayerMenu menu;
  std::string title = "Veltorune";
  std::string titleNote;  // SetTitleNote's, after what the controls say
  std::optional<KeyRecorder> recorder;

  bool sdlStarted = false;
  SDL_Window* window = nullptr;
  // Used when the window's pixels are not four bytes: the picture is drawn
  // here and converted by SDL.
  SDL_Surface* staging = nullptr;
  PictureScaler scaler;
  DeadlineSleeper sleeper;

  int64_t startMicros = 0;
  int32_t startTimeOfDay = 0;
  int64_t lastPump = -1000000;

  // The window lost its picture (a window event): the next present clears
  // the window and hands all of it over.
  bool windowDirty = true;
  // A bound letter's key-down was taken: the text it types is not.
  std::optional<char> boundLetter;
  // Held keys, smooth: the direction key held down and the key it types.
  struct HeldDirection {
    HostKey key;
    BiosKey bios;
  };
  std::optional<HeldDirection> heldDirection;
  IndexedImage textPicture;
  std::ofstream presentLog;

  std::optional<Fullscreen> fullscreen;
  std::optional<Gamepads> gamepads;
  std::vector<BiosKey> padKeys;

  std::optional<DesktopSpeech> speech;
  bool audioTried = false;
  SDL_AudioDeviceID audio = 0;
  // The visual bell's flash of the picture's edge lasts until then (0: none).
  int64_t flashUntil = 0;

  std::function<void()> poll;

  ~Impl();
  void Open();
  int64_t Now() const { return MonotonicMicros() - startMicros; }
  void Pump(Machine& m);
  void Handle(Machine& m, const SDL_Event& e);
  void Deliver(Machine& m, BiosKey key);
  void DeliverPadKeys(Machine& m);
  void KeyDown(Machine& m, const SDL_KeyboardEvent& e);
  void RunHostAction(Machine& m, HostAction action, HostKey key);
  void GiveHeldDirection(Machine& m);
  void ShowTitle();
  void HoldWhilePaused(Machine& m);
  void WindowLostPicture();
  bool OverlayChanged() { return menu.OverlayChanged(Now()); }
  void TakeOverlay();
  void ToggleFullscreen();
  int ShownScale();
  void DisplayChanged();
  void LayOverlay(void* pixels, int pitch, const PixelRect& r, RowBand band, const SDL_PixelFormat* format);
  Drawn Present(const Machine& m, const std::vector<bool>* rows);
  RowBand Draw(SDL_Surface* surface, const Machine& m, const PixelRect& r, const std::vector<bool>* rows);
  void Clear(SDL_Surface* surface);
  void IdleWait(Machine& m, int64_t until);
  void Bell();
  void Flash();
  void EndFlashWhenDue();
  void DrawFlash(SDL_Surface* surface, const PixelRect& r);
};

SdlHost::Impl::~Impl() {
  if (recorder) recorder->Quit(host.GameClockSeen());
  if (audio) SDL_CloseAudioDevice(audio);
  if (staging) SDL_FreeSurface(staging);
  if (window) SDL_DestroyWindow(window);
  gamepads.reset();
  if (sdlStarted) SDL_Quit();
}

void SdlHost::Impl::Open() {
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // The picture is scaled on the CPU and handed to the display as it is. On
  // X11, SDL would otherwise pass the window's pixels through OpenGL, which
  // without a graphics card is emulated on the CPU at several milliseconds
  // a frame. The environment variable SDL_FRAMEBUFFER_ACCELERATION still
  // overrides this.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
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
  menu.SetOverlaySize(kBaseWidth, BaseHeight(options.aspect));
  // Made fullscreen before it shows, so that it never flashes up small.
  fullscreen.emplace(window);
  if (options.fullscreen) fullscreen->Set(true);
  SDL_ShowWindow(window);
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) SdlFailure("cannot draw in the window");
  Clear(surface);
  SDL_UpdateWindowSurface(window);
  SDL_StartTextInput();
  gamepads.emplace(options.gamepad);
}

void SdlHost::Impl::Pump(Machine& m) {
  lastPump = Now();
  EndFlashWhenDue();
  if (gamepads) gamepads->Update(lastPump);
  SDL_Event e;
  while (SDL_PollEvent(&e)) Handle(m, e);
  if (gamepads) gamepads->Repeat(lastPump, padKeys);
  DeliverPadKeys(m);
  if (poll) poll();
  controls.Poll(m);
  ShowTitle();
  if (OverlayChanged()) host.ForgetShown();
  if (controls.Paused()) HoldWhilePaused(m);
}

void SdlHost::Impl::ShowTitle() {
  std::string now = controls.Title(Now());
  if (!titleNote.empty()) now += " - " + titleNote;
  if (now == title) return;
  title = std::move(now);
  SDL_SetWindowTitle(window, title.c_str());
  if (presentLog.is_open()) presentLog << "title " << Now() << " " << title << "\n" << std::flush;
}

// The game is held here while paused: its clock stands still and it draws
// nothing; the window still answers its events and shows the last picture,
// and the poll hook still looks (a watch keeps reading its changes, so
// that none is lost however long the pause).
void SdlHost::Impl::HoldWhilePaused(Machine& m) {
  while (controls.Paused()) {
    // What changed (the menu opened, a key moved its cursor) shows before
    // the next wait.
    ShowTitle();
    if (windowDirty || OverlayChanged()) {
      const int64_t start = Now();
      Present(m, nullptr);
      // The host loop logs its own presents; these are the held game's.
      if (presentLog.is_open()) presentLog << "held-present " << start << " " << Now() - start << "\n" << std::flush;
    }
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, 250)) Handle(m, e);
    if (poll) poll();
  }
  lastPump = Now();
}

void SdlHost::Impl::Handle(Machine& m, const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT: throw ProgramEnd{0};
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{0};
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED || e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
        controls.FocusChanged(m, e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
        heldDirection.reset();  // its key-up goes elsewhere
        break;
      }
      if (e.window.event == SDL_WINDOWEVENT_MOVED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        fullscreen->Track();
      WindowLostPicture();
      break;
    case SDL_KEYDOWN: KeyDown(m, e.key); break;
    case SDL_KEYUP:
      if (std::optional<HostKey> key = HostKeyFromSdl(e.key.keysym.sym)) {
        controls.Release(m, *key);
        if (heldDirection && heldDirection->key == *key) heldDirection.reset();
      }
      break;
    case SDL_TEXTINPUT:
      if (boundLetter && e.text.text[0] && !e.text.text[1] && (e.text.text[0] | 0x20) == *boundLetter) {
        boundLetter.reset();
        break;
      }
      for (BiosKey key : KeysFromText(e.text.text)) Deliver(m, key);
      break;
    default:
      if (gamepads && gamepads->Handle(e, Now(), padKeys)) DeliverPadKeys(m);
      break;
  }
}

// A key the player bound ([keys]) or a host key does its action or types
// its keys; any other goes to the game through the key table.
void SdlHost::Impl::KeyDown(Machine& m, const SDL_KeyboardEvent& e) {
  const std::optional<HostKey> key = HostKeyFromSdl(e.keysym.sym);
  boundLetter.reset();
  if (!key) return;
  const KeyModifiers mods = ModifiersFromSdl(e.keysym.mod);
  const std::optional<KeyBinding> binding = options.keys.Find(*key, mods);
  if (IsLetterKey(*key) && (binding || menu.IsOpen()))
    boundLetter = static_cast<char>('a' + (static_cast<int>(*key) - static_cast<int>(HostKey::A)));
  if (presentLog.is_open() && (menu.IsOpen() || (binding && binding->action == HostAction::Menu)))
    presentLog << "menukey " << Now() << "\n" << std::flush;
  if (menu.IsOpen()) {
    // The menu takes every key but its own, fullscreen and the screenshot.
    const bool own = binding && binding->action &&
                     (*binding->action == HostAction::Menu || *binding->action == HostAction::Fullscreen ||
                      *binding->action == HostAction::Screenshot);
    if (own && !menu.Menu().AwaitsKey()) {
      if (!e.repeat) RunHostAction(m, *binding->action, *key);
    } else {
      menu.KeyDown(m, {*key, mods.shift, mods.ctrl, mods.alt});
    }
    return;
  }
  std::vector<BiosKey> typed;
  if (binding) {
    if (binding->action && !e.repeat) RunHostAction(m, *binding->action, *key);
    if (!binding->action) typed = binding->keys;
  } else if (std::optional<BiosKey> bios = KeyFromHostKey(*key, mods)) {
    typed = {*bios};
  }
  if (options.heldKeys == HeldKeys::Smooth && typed.size() == 1 && IsDirection(typed[0])) {
    if (e.repeat) return;  // the host repeats it itself, when the game is ready for it
    heldDirection = HeldDirection{*key, typed[0]};
  }
  for (BiosKey k : typed) Deliver(m, k);
}

// Held keys, smooth: the held direction again as the game's loop at rest
// next looks at an empty keyboard, so that the next step follows at once.
void SdlHost::Impl::GiveHeldDirection(Machine& m) {
  if (options.heldKeys != HeldKeys::Smooth || !heldDirection || !m.PollingAtRest() || m.Keyboard().Size() > 0 ||
      controls.Paused())
    return;
  Deliver(m, heldDirection->bios);
}

// The window's settings file as it is now, for a bug report ("" for none).
std::string SettingsText(const std::filesystem::path& path) {
  if (path.empty()) return {};
  try {
    const std::vector<uint8_t> bytes = ReadRegularFile(path.string(), size_t{1} << 20);
    return {bytes.begin(), bytes.end()};
  } catch (const std::exception&) {
    return {};
  }
}

// The window's own host actions (host_actions.h); PlayControls does the
// play controls.
void SdlHost::Impl::RunHostAction(Machine& m, HostAction action, HostKey key) {
  const std::optional<HostOwnAction> own = controls.Press(m, action, key);
  if (!own) return;
  switch (*own) {
    case HostOwnAction::Fullscreen: ToggleFullscreen(); break;
    case HostOwnAction::Menu: menu.Toggle(m); break;
    case HostOwnAction::Screenshot:
      controls.Messages().Tell(TakeScreenshot(m, options.screenshotFolder, options.aspect, std::cerr,
                                              options.screenshotFiltered ? options.colourFilter : ColourFilter::None),
                               Now());
      break;
    case HostOwnAction::Report: {
      const SessionLog::About about{ProgramDescription(), BuildDescription(), SettingsText(options.settingsFile)};
      controls.Messages().Tell(TakeBugReport(host.SessionReport(m, about), options.screenshotFolder, std::cerr), Now());
      break;
    }
  }
}

// The gamepad's keys: the menu's while it is open; its F10 (the Guide
// button's, by default) opens it.
void SdlHost::Impl::DeliverPadKeys(Machine& m) {
  const BiosKey menuKey = *KeyFromHostKey(HostKey::F10, {});
  for (BiosKey key : padKeys) {
    if (menu.IsOpen()) menu.PadKey(m, key);
    else if (key == menuKey) menu.Open(m);
    else Deliver(m, key);
  }
  padKeys.clear();
}

void SdlHost::Impl::ToggleFullscreen() {
  fullscreen->Toggle();
  WindowLostPicture();
}

// The whole scale the picture has in the window now.
int SdlHost::Impl::ShownScale() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  return FittingScale(w, h, options.aspect);
}

// The menu changed the scale, the shape or the scaling: the window takes
// the new size (no larger than its desktop) unless it fills the screen.
void SdlHost::Impl::DisplayChanged() {
  const int baseH = BaseHeight(options.aspect);
  menu.SetOverlaySize(kBaseWidth, baseH);
  SDL_SetWindowMinimumSize(window, kBaseWidth, baseH);
  if (!fullscreen->IsOn() && options.scale > 0) {
    SDL_Rect usable{};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &usable);
    options.scale = std::min(options.scale, FittingScale(usable.w, usable.h, options.aspect));
    SDL_SetWindowSize(window, kBaseWidth * options.scale, baseH * options.scale);
  }
  WindowLostPicture();
}

void SdlHost::Impl::Deliver(Machine& m, BiosKey key) {
  // A key pressed while the game is paused is not kept for when it goes on.
  if (controls.Paused()) return;
  host.Deliver(m, key);
}

void SdlHost::Impl::WindowLostPicture() {
  windowDirty = true;
  host.ForgetShown();
}

void SdlHost::Impl::Clear(SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

RowBand SdlHost::Impl::Draw(SDL_Surface* surface, const Machine& m, const PixelRect& r, const std::vector<bool>* rows) {
  const bool graphics = m.Mode() == Machine::DisplayMode::Graphics;
  if (!graphics) textPicture = RenderTextScreen(m.Text());
  const ColourTable argb = graphics
                               ? ColourTableFromDac(m.Dac(), PixelOrder::Argb, options.colourFilter)
                               : ColourTableFromPalette(textPicture.palette, PixelOrder::Argb, options.colourFilter);
  const uint8_t* pixels = graphics ? m.Frame().data() : textPicture.pixels.data();
  const int width = graphics ? Machine::kWidth : textPicture.width;
  const int height = graphics ? Machine::kHeight : textPicture.height;

  if (surface->format->BytesPerPixel != 4) {
    if (!staging || staging->w != r.w || staging->h != r.h) {
      if (staging) SDL_FreeSurface(staging);
      staging = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!staging) return {};
    }
    RowBand band = scaler.Draw(pixels, width, height, argb, staging->pixels, staging->pitch, r.w, r.h, options.scaling);
    LayOverlay(staging->pixels, staging->pitch, r, band, staging->format);
    SDL_Rect dest{r.x, r.y, r.w, r.h};
    SDL_BlitSurface(staging, nullptr, surface, &dest);
    return band;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
  auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(r.y) * surface->pitch +
                 static_cast<ptrdiff_t>(r.x) * 4;
  RowBand band = scaler.Draw(pixels, width, height, InSurfaceLayout(argb, surface->format), origin, surface->pitch, r.w,
                             r.h, options.scaling, rows);
  LayOverlay(origin, surface->pitch, r, band, surface->format);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return band;
}

// A frame on a window that shows the previous one draws only its changed
// rows; after a window event the whole window is cleared and handed over.
HostLoop::Drawn SdlHost::Impl::Present(const Machine& m, const std::vector<bool>* rows) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return Drawn::Nothing;
  PixelRect r = PictureRect(surface->w, surface->h, options.aspect);
  r.w = std::min(r.w, surface->w - r.x);
  r.h = std::min(r.h, surface->h - r.y);
  if (r.w <= 0 || r.h <= 0) return Drawn::Nothing;

  const bool wholeWindow = windowDirty;
  if (wholeWindow) {
    Clear(surface);
    rows = nullptr;
  }
  const bool overlayChanged = OverlayChanged();
  // Under lines that stay, the changed rows are drawn as one band, which
  // the lines are then laid over once.
  std::vector<bool> bandRows;
  if (overlayChanged) rows = nullptr;
  else if (rows && !menu.ShownOverlay().Empty()) {
    bandRows = *rows;
    const auto first = std::find(bandRows.begin(), bandRows.end(), true);
    const auto last = std::find(bandRows.rbegin(), bandRows.rend(), true).base();
    if (first < last) std::fill(first, last, true);
    rows = &bandRows;
  }
  if (overlayChanged) TakeOverlay();
  RowBand band = Draw(surface, m, r, rows);
  if (flashUntil) DrawFlash(surface, r);
  windowDirty = false;
  SDL_Rect rect{r.x, r.y + band.first, r.w, band.last - band.first};
  if (wholeWindow) SDL_UpdateWindowSurface(window);
  else if (!band.Empty()) SDL_UpdateWindowSurfaceRects(window, &rect, 1);
  else return Drawn::Same;
  return Drawn::Shown;
}

// Takes what goes over the picture now, once it changed.
void SdlHost::Impl::TakeOverlay() {
  menu.TakeOverlay(Now());
  if (!presentLog.is_open()) return;
  if (menu.IsOpen()) {
    presentLog << "overlay " << Now() << " menu " << menu.Menu().PageIndex() << " " << menu.Menu().RowIndex() << "\n"
               << std::flush;
    return;
  }
  presentLog << "overlay " << Now();
  for (const std::string& line : controls.Messages().Lines(Now())) presentLog << " | " << line;
  presentLog << "\n" << std::flush;
}

// Lays the lines over the band of the picture just drawn into pixels
// (rows pitch bytes apart, in the format's layout).
void SdlHost::Impl::LayOverlay(void* pixels, int pitch, const PixelRect& r, RowBand band,
                               const SDL_PixelFormat* format) {
  if (menu.ShownOverlay().Empty() || band.Empty()) return;
  BlendOverlay(menu.ShownOverlay(), OverlayColoursFor(format), pixels, pitch, r.w, r.h, band);
}

// An empty poll after a run of them: wait for a window event, the loop's
// wake-up or the gamepads' next look, whichever comes first.
void SdlHost::Impl::IdleWait(Machine& m, int64_t until) {
  const int64_t now = Now();
  if (gamepads) until = std::min(until, gamepads->NextUpdate());
  // A line over the picture that ends is taken off at once.
  until = std::min(until, controls.Messages().NextChange(now));
  if (flashUntil) until = std::min(until, flashUntil);
  const int64_t micros = until - now;
  if (micros <= 0) return;
  SDL_Event e;
  // The wait looks at the window's events itself, before and as it waits.
  const bool got = SDL_WaitEventTimeout(&e, static_cast<int>((micros + 999) / 1000));
  lastPump = Now();
  EndFlashWhenDue();
  if (got) {
    Handle(m, e);
    Pump(m);
  } else if ((gamepads && lastPump >= gamepads->NextUpdate()) || OverlayChanged()) {
    Pump(m);  // the gamepads' turn (their events come only from Pump), or a line's end
  } else if (poll) {
    poll();
  }
}

// The flash is drawn over the picture by every present while it lasts; the
// whole window is drawn anew when it starts and when it ends, so that the
// loop presents even a picture that has not changed.
void SdlHost::Impl::Flash() {
  flashUntil = Now() + kFlashMicros;
  WindowLostPicture();
}

void SdlHost::Impl::EndFlashWhenDue() {
  if (!flashUntil || Now() < flashUntil) return;
  flashUntil = 0;
  WindowLostPicture();
}

void SdlHost::Impl::DrawFlash(SDL_Surface* surface, const PixelRect& r) {
  const int band = std::max(4, std::min(r.w, r.h) / 40);
  const SDL_Rect edges[] = {{r.x, r.y, r.w, band},
                            {r.x, r.y + r.h - band, r.w, band},
                            {r.x, r.y, band, r.h},
                            {r.x + r.w - band, r.y, band, r.h}};
  SDL_FillRects(surface, edges, 4, SDL_MapRGB(surface->format, 255, 255, 255));
}

void SdlHost::Impl::Bell() {
  if (options.visualBell) Flash();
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

SdlHost::SdlHost(WindowOptions options, ScriptPlayer script)
    : HostLoop(std::move(script), kWindowLoopTiming), impl_(std::make_unique<Impl>(*this, std::move(options))) {
  Impl& h = *impl_;
  h.startMicros = MonotonicMicros();
  h.Open();
  // The recording is made only once there is a window to record: a window
  // that fails to open leaves the file as it was.
  if (!h.options.recordPath.empty()) h.recorder.emplace(h.options.recordPath);
  // The program starts now that its window is there.
  h.startMicros = MonotonicMicros();
  if (const char* log = std::getenv("VELTORUNE_PRESENT_LOG"); log && *log) {
    h.presentLog.open(log);
    h.presentLog << "start " << h.startMicros << "\n";
    SetPresentLog(&h.presentLog);
  }
  h.startTimeOfDay = h.options.startTimeOfDay ? *h.options.startTimeOfDay : LocalTimeOfDay();
  if (h.options.firstStart) h.controls.Messages().Tell("F10: menu", h.Now(), kFirstStartHintMicros);
}

SdlHost::~SdlHost() = default;

int64_t SdlHost::Now() { return impl_->Now(); }

int32_t SdlHost::StartTimeOfDay() { return impl_->startTimeOfDay; }

void SdlHost::Pump(Machine& m, int64_t now) {
  if (now - impl_->lastPump >= kPumpMicros) impl_->Pump(m);
  impl_->GiveHeldDirection(m);
}

void SdlHost::IdleWait(Machine& m, int64_t t) { impl_->IdleWait(m, t); }

void SdlHost::Doze(int64_t t) { impl_->sleeper.Doze(impl_->startMicros + t); }

void SdlHost::SleepUntil(int64_t t) { impl_->sleeper.SleepUntil(impl_->startMicros + t); }

HostLoop::Drawn SdlHost::Draw(const Machine& m, const std::vector<bool>* rows) { return impl_->Present(m, rows); }

void SdlHost::Bell() { impl_->Bell(); }

void SdlHost::KeyTyped(Machine& m, int64_t gameMicros, BiosKey key) {
  HostLoop::KeyTyped(m, gameMicros, key);
  if (impl_->recorder) impl_->recorder->Key(gameMicros, key);
}

// The speaker starts with the first words after speech is switched on (in
// the settings or the menu) and stops when it is switched off.
void SdlHost::Speak(const Utterance& words) {
  Impl& h = *impl_;
  if (h.options.speech && !h.speech) h.speech.emplace(std::cerr);
  if (!h.options.speech && h.speech) h.speech.reset();
  if (h.speech) h.speech->Say(words);
}

void SdlHost::SetPoll(std::function<void()> poll) { impl_->poll = std::move(poll); }

void SdlHost::SetTitleNote(const std::string& note) {
  if (!note.empty() && note != impl_->titleNote) impl_->controls.Messages().Tell(note, impl_->Now());
  impl_->titleNote = note;
  impl_->ShowTitle();
}

void SdlHost::Tell(const std::string& text) { impl_->controls.Messages().Tell(text, impl_->Now()); }

HostMessages& SdlHost::Messages() { return impl_->controls.Messages(); }

void SdlHost::AddMenuPage(MenuPage page) { impl_->menu.Menu().Pages().push_back(std::move(page)); }

RememberedWindow SdlHost::Remembered() const {
  const Impl& h = *impl_;
  return {h.fullscreen->IsOn(), h.fullscreen->WindowedPlace()};
}

SdlHost::Figures SdlHost::Measured() const {
  const DeadlineSleeper::Figures& s = impl_->sleeper.Measured();
  return {.presents = Presents(),
          .waits = s.waits,
          .spunMicros = s.spunMicros,
          .maxSpinMicros = s.maxSpinMicros,
          .lateWaits = s.lateWaits,
          .lateMicros = s.lateMicros};
}

}  // namespace vr
