#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "hostkit/deadline_sleep.h"
#include "hosts/sdl/fullscreen.h"
#include "hosts/sdl/gamepad.h"
#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/window_place.h"
#include "hostkit/colour_convert.h"
#include "hostkit/display_layout.h"
#include "machine/errors.h"
#include "hostkit/frame_changes.h"
#include "hostkit/key_recorder.h"
#include "machine/machine.h"
#include "machine/pacing.h"
#include "hostkit/picture_scaler.h"
#include "hostkit/screenshot_file.h"
#include "machine/text_font.h"
#include "hostkit/time_of_day.h"

namespace vr {

namespace {

// Events are looked at no more often than this while the game polls.
constexpr int64_t kPumpMicros = 1000;
// After pacing::kBusyPolls empty polls each further one waits for a window
// event or the next refresh, whichever comes first, so a key is seen as soon
// as it is pressed. What the game's own timers (the map's animation) draw
// meanwhile shows at the next refresh, as on the original display.
// A present needs this much room before the end of a wait beyond its own
// running cost, or it waits until the wait is over.
constexpr int64_t kPresentRoomMicros = 300;
// A wait looks at the window's events only with this much time left.
constexpr int64_t kPumpRoomMicros = 2000;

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

uint64_t PictureHash(std::string_view bytes, uint64_t seed) {
  return std::hash<std::string_view>{}(bytes) ^ (seed * 0x9E3779B97F4A7C15ull);
}

}  // namespace

struct SdlHost::Impl {
  WindowOptions options;
  ScriptPlayer script;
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
  int64_t shownPeriod = -1;    // the last refresh that presented a picture
  int64_t checkedPeriod = -1;  // the last refresh that found the picture unchanged
  double presentCost = 1000;  // microseconds, a cautious running estimate
  int emptyPolls = 0;

  // What the window shows now, so that an unchanged picture costs nothing.
  bool windowDirty = true;
  bool shownValid = false;
  Machine::DisplayMode shownMode = Machine::DisplayMode::Text;
  FrameChanges frameChanges;
  std::vector<bool> changedRows;
  TextScreen::Cells shownCells{};
  std::array<std::array<uint8_t, 3>, 16> shownTextPalette{};
  IndexedImage textPicture;

  SdlHost::Figures figures;
  std::ofstream presentLog;

  std::optional<Fullscreen> fullscreen;
  std::optional<Gamepads> gamepads;
  std::vector<BiosKey> padKeys;

  bool audioTried = false;
  SDL_AudioDeviceID audio = 0;

  ~Impl();
  void Open();
  int64_t Now() const { return MonotonicMicros() - startMicros; }
  void PumpIfDue(Machine& m, int64_t now);
  void Pump(Machine& m);
  void Handle(Machine& m, const SDL_Event& e);
  void Deliver(Machine& m, BiosKey key);
  void DeliverPadKeys(Machine& m);
  void ToggleFullscreen();
  void Keep(int64_t now, Machine& m);
  bool PictureChanged(const Machine& m) const;
  bool PresentPending(const Machine& m, int64_t now) const;
  void ShowIfDue(Machine& m, int64_t now, bool waiting);
  void Present(Machine& m, int64_t now);
  void Remember(const Machine& m);
  RowBand Draw(SDL_Surface* surface, const Machine& m, const PixelRect& r);
  void Clear(SDL_Surface* surface);
  void IdleWait(Machine& m);
  void Bell();
};

SdlHost::Impl::~Impl() {
  if (recorder) recorder->Quit(Now() / 1000);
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

void SdlHost::Impl::PumpIfDue(Machine& m, int64_t now) {
  if (now - lastPump >= kPumpMicros) Pump(m);
}

void SdlHost::Impl::Pump(Machine& m) {
  lastPump = Now();
  if (gamepads) gamepads->Update(lastPump);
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
  if (presentLog.is_open()) presentLog << "key " << Now() << "\n" << std::flush;
  emptyPolls = 0;
}

void SdlHost::Impl::ToggleFullscreen() {
  fullscreen->Toggle();
  windowDirty = true;
}

// What every host call does first: look at the window's events now and
// then, and run the script lines that are due.
void SdlHost::Impl::Keep(int64_t now, Machine& m) {
  PumpIfDue(m, now);
  script.RunDue(m, now / 1000);
}

bool SdlHost::Impl::PictureChanged(const Machine& m) const {
  if (!shownValid || windowDirty || m.Mode() != shownMode) return true;
  if (m.Mode() == Machine::DisplayMode::Graphics) return !frameChanges.Same(m.Frame(), m.Dac());
  return m.Text().Palette() != shownTextPalette || m.Text().AllCells() != shownCells;
}

// A changed picture that has to wait for the next refresh, because this
// one has shown a picture already.
bool SdlHost::Impl::PresentPending(const Machine& m, int64_t now) const {
  return pacing::RefreshIndex(now) <= shownPeriod && PictureChanged(m);
}

// At most one present a refresh, and none for an unchanged picture. The
// game draws before it waits (drawing takes the machine's time), so a wait
// always looks; a poll looks once a refresh, which keeps polling cheap.
void SdlHost::Impl::ShowIfDue(Machine& m, int64_t now, bool waiting) {
  const int64_t period = pacing::RefreshIndex(now);
  if (period <= shownPeriod || (!waiting && period == checkedPeriod)) return;
  if (PictureChanged(m)) Present(m, now);
  else checkedPeriod = period;
}

void SdlHost::Impl::Remember(const Machine& m) {
  shownMode = m.Mode();
  if (shownMode == Machine::DisplayMode::Graphics) {
    frameChanges.Shown(m.Frame(), m.Dac());
  } else {
    frameChanges.Forget();
    shownCells = m.Text().AllCells();
    shownTextPalette = m.Text().Palette();
  }
  shownValid = true;
}

void SdlHost::Impl::Clear(SDL_Surface* surface) {
  SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
}

RowBand SdlHost::Impl::Draw(SDL_Surface* surface, const Machine& m, const PixelRect& r) {
  const bool graphics = m.Mode() == Machine::DisplayMode::Graphics;
  if (!graphics && (!shownValid || shownMode == Machine::DisplayMode::Graphics || PictureChanged(m)))
    textPicture = RenderTextScreen(m.Text());
  const ColourTable argb = graphics ? ColourTableFromDac(m.Dac()) : ColourTableFromPalette(textPicture.palette);
  const uint8_t* pixels = graphics ? m.Frame().data() : textPicture.pixels.data();
  const int width = graphics ? Machine::kWidth : textPicture.width;
  const int height = graphics ? Machine::kHeight : textPicture.height;
  // A frame on a window that shows the previous one: only its changed rows.
  const std::vector<bool>* rows = nullptr;
  if (graphics && shownValid && shownMode == Machine::DisplayMode::Graphics && !windowDirty &&
      surface->format->BytesPerPixel == 4) {
    frameChanges.Find(m.Frame(), m.Dac(), changedRows);
    rows = &changedRows;
  }

  if (surface->format->BytesPerPixel != 4) {
    if (!staging || staging->w != r.w || staging->h != r.h) {
      if (staging) SDL_FreeSurface(staging);
      staging = SDL_CreateRGBSurfaceWithFormat(0, r.w, r.h, 32, SDL_PIXELFORMAT_ARGB8888);
      if (!staging) return {};
    }
    RowBand band =
        scaler.Draw(pixels, width, height, argb, staging->pixels, staging->pitch, r.w, r.h, options.scaling);
    SDL_Rect dest{r.x, r.y, r.w, r.h};
    SDL_BlitSurface(staging, nullptr, surface, &dest);
    return band;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return {};
  auto* origin = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(r.y) * surface->pitch +
                 static_cast<ptrdiff_t>(r.x) * 4;
  RowBand band = scaler.Draw(pixels, width, height, InSurfaceLayout(argb, surface->format), origin, surface->pitch,
                             r.w, r.h, options.scaling, rows);
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  return band;
}

void SdlHost::Impl::Present(Machine& m, int64_t now) {
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return;
  shownPeriod = pacing::RefreshIndex(now);
  PixelRect r = PictureRect(surface->w, surface->h, options.aspect);
  r.w = std::min(r.w, surface->w - r.x);
  r.h = std::min(r.h, surface->h - r.y);
  if (r.w <= 0 || r.h <= 0) return;

  const bool wholeWindow = windowDirty;
  if (wholeWindow) Clear(surface);
  RowBand band = Draw(surface, m, r);
  Remember(m);
  windowDirty = false;
  SDL_Rect rect{r.x, r.y + band.first, r.w, band.last - band.first};
  if (wholeWindow) SDL_UpdateWindowSurface(window);
  else if (!band.Empty()) SDL_UpdateWindowSurfaceRects(window, &rect, 1);
  else return;

  const int64_t end = Now();
  ++figures.presents;
  // A cautious estimate: jumps to a slow present, forgets it slowly.
  presentCost = std::max(static_cast<double>(end - now), presentCost * 0.98);
  if (presentLog.is_open()) {
    const bool graphics = m.Mode() == Machine::DisplayMode::Graphics;
    std::string_view bytes = graphics ? std::string_view(reinterpret_cast<const char*>(m.Frame().data()),
                                                         m.Frame().size())
                                      : std::string_view(reinterpret_cast<const char*>(textPicture.pixels.data()),
                                                         textPicture.pixels.size());
    std::string_view colours = graphics ? std::string_view(reinterpret_cast<const char*>(m.Dac().data()),
                                                           sizeof(DacTable))
                                        : std::string_view{};
    presentLog << "present " << now << " " << end - now << " " << std::hex
               << PictureHash(bytes, PictureHash(colours, graphics)) << std::dec << "\n"
               << std::flush;
  }
}

// An empty poll after a run of them: wait for a window event, the next
// refresh or the next script line, whichever comes first.
void SdlHost::Impl::IdleWait(Machine& m) {
  const int64_t now = Now();
  int64_t until = pacing::RefreshStart(pacing::RefreshIndex(now) + 1);
  if (!script.Finished()) until = std::min(until, script.NextTimeMs() * 1000);
  if (gamepads) until = std::min(until, gamepads->NextUpdate());
  const int64_t micros = until - now;
  if (micros <= 0) return;
  SDL_Event e;
  // The wait looks at the window's events itself, before and as it waits.
  const bool got = SDL_WaitEventTimeout(&e, static_cast<int>((micros + 999) / 1000));
  lastPump = Now();
  if (got) {
    Handle(m, e);
    Pump(m);
  } else if (gamepads && lastPump >= gamepads->NextUpdate()) {
    Pump(m);  // the gamepads' turn: their events come only from Pump
  }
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
  h.startMicros = MonotonicMicros();
  h.Open();
  // The recording is made only once there is a window to record: a window
  // that fails to open leaves the file as it was.
  if (!h.options.recordPath.empty()) h.recorder.emplace(h.options.recordPath);
  // The program starts now that its window is there.
  h.startMicros = MonotonicMicros();
  // A measuring aid: one line for every present (when, how long it took, a
  // checksum of the picture) and every key event.
  if (const char* log = std::getenv("VELTORUNE_PRESENT_LOG"); log && *log) {
    h.presentLog.open(log);
    h.presentLog << "start " << h.startMicros << "\n";
  }
  h.startTimeOfDay = h.options.startTimeOfDay ? *h.options.startTimeOfDay : LocalTimeOfDay();
}

SdlHost::~SdlHost() = default;

int64_t SdlHost::Now() { return impl_->Now(); }

int32_t SdlHost::StartTimeOfDay() { return impl_->startTimeOfDay; }

void SdlHost::Service(Machine& m) {
  Impl& h = *impl_;
  int64_t now = h.Now();
  h.Keep(now, m);
  if (m.Keyboard().Size() > 0) h.emptyPolls = 0;
  h.ShowIfDue(m, now, false);
}

void SdlHost::IdlePoll(Machine& m) {
  Impl& h = *impl_;
  if (++h.emptyPolls <= pacing::kBusyPolls) return;
  h.IdleWait(m);
  int64_t now = h.Now();
  h.Keep(now, m);
  h.ShowIfDue(m, now, false);
}

void SdlHost::WaitUntil(Machine& m, int64_t t) {
  Impl& h = *impl_;
  h.emptyPolls = 0;
  int64_t now = h.Now();
  // Window events are looked at only where the wait has room for it, never
  // after its end: the system may take a while to answer.
  auto keep = [&] {
    if (static_cast<double>(t - now) > kPumpRoomMicros) h.PumpIfDue(m, now);
    h.script.RunDue(m, now / 1000);
  };
  auto show = [&] {
    if (static_cast<double>(t - now) > h.presentCost + kPresentRoomMicros) h.ShowIfDue(m, now, true);
  };
  keep();
  // The game draws nothing while it waits, so what the wait has to show is
  // known now: this refresh's picture at once, if there is room for it, or
  // the next refresh's at that refresh.
  show();
  while (now < t) {
    if (h.PresentPending(m, now) && pacing::RefreshStart(h.shownPeriod + 1) < t - kPresentRoomMicros) {
      h.sleeper.Doze(h.startMicros + pacing::RefreshStart(h.shownPeriod + 1));
      now = h.Now();
      keep();
      show();
      continue;
    }
    h.sleeper.SleepUntil(h.startMicros + t);
    now = h.Now();
    h.script.RunDue(m, now / 1000);
  }
}

void SdlHost::Bell() { impl_->Bell(); }

RememberedWindow SdlHost::Remembered() const {
  const Impl& h = *impl_;
  return {h.fullscreen->IsOn(), h.fullscreen->WindowedPlace()};
}

const SdlHost::Figures& SdlHost::Measured() const {
  Impl& h = *impl_;
  const DeadlineSleeper::Figures& s = h.sleeper.Measured();
  h.figures.waits = s.waits;
  h.figures.spunMicros = s.spunMicros;
  h.figures.maxSpinMicros = s.maxSpinMicros;
  h.figures.lateWaits = s.lateWaits;
  h.figures.lateMicros = s.lateMicros;
  return h.figures;
}

}  // namespace vr
