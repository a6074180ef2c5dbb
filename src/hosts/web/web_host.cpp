// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>
#include <ctime>

#include "hostkit/colour_convert.h"
#include "hostkit/display_layout.h"
#include "hostkit/overlay_blend.h"
#include "machine/errors.h"
#include "hostkit/screenshot_file.h"
#include "hostkit/speech_queue.h"
#include "hostkit/session_log.h"
#include "hostkit/time_of_day.h"
#include "hosts/web/web_page.h"
#include "machine/machine.h"
#include "machine/pacing.h"
#include "machine/text_font.h"

namespace vr {

namespace {

// The gamepads are looked at no more often than this while the game polls.
constexpr int64_t kPadLookMicros = 1000;
// A browser timer cannot be trusted to the millisecond; the last stretch
// before a deadline is passed in zero-delay yields to the browser instead,
// which come back within a few microseconds but cost processor time.
constexpr int64_t kMinSpinMicros = 500;
constexpr int64_t kMaxSpinMicros = 3000;
// A timer shorter than this is not worth setting: a yield instead.
constexpr int64_t kShortestTimerMicros = 1000;
// The timing worker's wake-ups come at most this early, so that a busy
// moment of the machine does not turn into a millisecond of yields after
// every wait; its estimate of its message's lateness moves in these steps.
constexpr int64_t kMaxEarlyWakeMicros = 300;
constexpr double kLatenessStepMicros = 10;

}  // namespace

WebHost::WebHost(ScriptPlayer script, std::optional<int32_t> startTimeOfDay, std::filesystem::path statesFolder)
    : HostLoop(std::move(script), page::WaitsBlock() ? kWorkerLoopTiming : kBrowserLoopTiming),
      startTimeOfDay_(startTimeOfDay ? *startTimeOfDay : LocalTimeOfDay()),
      startMs_(emscripten_get_now()),
      controls_({std::move(statesFolder), 4, true}),
      menu_(options_, controls_,
            {.fullscreen = [this] { return fullscreenAsked_; },
             .toggleFullscreen =
                 [this] {
                   fullscreenAsked_ = !fullscreenAsked_;
                   page::ToggleFullscreen();
                 },
             .scale = [] { return 1; },
             .displayChanged = [this] { ForgetShown(); },
             .quit = [] { throw ProgramEnd{0}; },
             // The page keeps no settings file yet: a change lasts until the page is left.
             .store = [](std::string_view, const std::vector<SettingLine>&) { return true; }}),
      maxEarlyWake_(page::WaitsBlock() ? 0.0 : static_cast<double>(kMaxEarlyWakeMicros)) {
  messageLateness_ = std::min(messageLateness_, maxEarlyWake_);
  page::AttachKeyboard(*this);
  KeepPageRows(menu_.Menu().Pages());
}

// The page's menu has the rows the page can act on: the canvas is laid out
// by the page (no scale, always 4:3), screenshots are downloads, and keys
// are bound in the window only.
void WebHost::KeepPageRows(std::vector<MenuPage>& pages) {
  std::erase_if(pages, [](const MenuPage& p) { return p.name == "Keys"; });
  for (MenuPage& p : pages)
    std::erase_if(p.rows, [](const MenuRow& r) {
      return r.name == "Scale" || r.name == "4:3 shape" || r.name == "Screenshots" || r.name == "Held keys";
    });
}

WebHost::~WebHost() { page::DetachKeyboard(); }

int64_t WebHost::Now() { return static_cast<int64_t>((emscripten_get_now() - startMs_) * 1000.0); }

void WebHost::Pump(Machine& m, int64_t now) {
  page::TakePageKeys(*this);
  if (now - lastPadLook_ >= kPadLookMicros) {
    lastPadLook_ = now;
    for (BiosKey key : gamepads_.Look(page::Gamepads(), now)) pending_.push_back(key);
  }
  // A key pressed while the game is paused is not kept for when it goes on.
  TakeKeys(m);
  FollowThePage(m);
  // The game is held here while paused: its clock stands still; the lines
  // over the picture still come and go.
  while (controls_.Paused()) {
    page::Nap(100);
    page::TakePageKeys(*this);
    TakeKeys(m);
    FollowThePage(m);
    if (menu_.OverlayChanged(Now())) Draw(m, nullptr);
  }
}

// The keys typed since the last look: the menu's while it is open; none
// while the game is paused (they are not kept for when it goes on).
void WebHost::TakeKeys(Machine& m) {
  std::vector<BiosKey> keys;
  keys.swap(pending_);
  for (BiosKey key : keys) {
    if (menu_.IsOpen()) menu_.PadKey(m, key);
    else if (!controls_.Paused()) Deliver(m, key);
  }
}

// The page's keys, its tab shown or hidden, and what the page says of the
// save states and the pause.
void WebHost::FollowThePage(Machine& m) {
  std::vector<std::pair<HostAction, HostKey>> actions;
  actions.swap(actions_);
  for (auto [action, key] : actions) RunHostAction(m, action, key);
  for (HostKey key : releases_) controls_.Release(m, key);
  releases_.clear();
  if (const bool hidden = page::TabHidden(); hidden != hidden_) {
    hidden_ = hidden;
    controls_.FocusChanged(m, !hidden);
  }
  if (page::TakeHandedState()) controls_.LoadHanded(m, page::kHandedStatePath);
  if (controls_.Poll(m)) page::StoreFiles();
  if (std::string status = controls_.Title(Now()); status != status_) {
    status_ = std::move(status);
    page::Status(status_);
  }
  if (page::TakeStageChange() || menu_.OverlayChanged(Now())) ForgetShown();
  FollowTheColourFilter();
}

// A filter chosen on the page's bar is the one shown, as one chosen in the
// menu is; either recolours the whole picture at the next present.
void WebHost::FollowTheColourFilter() {
  const int choice = page::ColourFilterChoice();
  if (choice == pageFilter_) return;
  pageFilter_ = choice;
  const auto index = static_cast<size_t>(choice);
  options_.colourFilter = index < kColourFilterNames.size() ? kColourFilterNames[index].filter : ColourFilter::None;
  ForgetShown();
}

// The page's own host actions (host_actions.h); PlayControls does the play
// controls. The key's event has passed, but the page may still act on it as
// the player's gesture (a browser allows fullscreen for some seconds after
// one).
void WebHost::RunHostAction(Machine& m, HostAction action, HostKey key) {
  const std::optional<HostOwnAction> own = controls_.Press(m, action, key);
  if (!own) return;
  switch (*own) {
    case HostOwnAction::Fullscreen:
      fullscreenAsked_ = !fullscreenAsked_;
      page::ToggleFullscreen();
      break;
    case HostOwnAction::Menu: menu_.Toggle(m); break;
    case HostOwnAction::Screenshot: {
      IndexedImage picture = CaptureScreen(m);
      // The 4:3 display's pixel shape, as the page shows the picture.
      picture.pixelsPerUnitX = 6;
      picture.pixelsPerUnitY = 5;
      const std::time_t when = std::time(nullptr);
      std::tm local{};
      localtime_r(&when, &local);
      const std::string name = ScreenshotName(local, 1);
      page::Screenshot(name, picture);
      controls_.Messages().Tell("Screenshot " + name, Now());
      break;
    }
    case HostOwnAction::Report: {
      const std::time_t when = std::time(nullptr);
      std::tm local{};
      localtime_r(&when, &local);
      const std::string name = ScreenshotName(local, 1, ".report");
      page::OfferFile(name, WriteBugReport(SessionReport(m, {ProgramDescription(), BuildDescription(), {}})));
      controls_.Messages().Tell("Bug report " + name, Now());
      break;
    }
  }
}

// Only the rows that look different are converted and looked at by the
// page; the rest of the buffer still holds the shown picture.
HostLoop::Drawn WebHost::Draw(const Machine& m, const std::vector<bool>* rows) {
  IndexedImage text;
  const uint8_t* indices = m.Frame().data();
  int width = Machine::kWidth, height = Machine::kHeight;
  ColourTable colours;
  if (m.Mode() == Machine::DisplayMode::Graphics) {
    colours = ColourTableFromDac(m.Dac(), PixelOrder::RgbaBytes, options_.colourFilter);
  } else {
    text = RenderTextScreen(m.Text());
    indices = text.pixels.data();
    width = text.width;
    height = text.height;
    colours = ColourTableFromPalette(text.palette, PixelOrder::RgbaBytes, options_.colourFilter);
  }
  const size_t size = static_cast<size_t>(width) * static_cast<size_t>(height);
  int top = 0, bottom = height;
  if (rows && rows->size() == static_cast<size_t>(height) && pixels_.size() == size) {
    const auto first = std::find(rows->begin(), rows->end(), true);
    if (first == rows->end()) return Drawn::Same;
    top = static_cast<int>(first - rows->begin());
    bottom = static_cast<int>(rows->rend() - std::find(rows->rbegin(), rows->rend(), true));
  }
  // Under the lines over the picture, their rows are converted anew with
  // the changed ones and the lines laid over them once.
  if (menu_.OverlayChanged(Now())) {
    top = 0;
    bottom = height;
  }
  const OverlayPicture& overlay = menu_.TakeOverlay(Now());
  const RowBand under = OverlayRows(overlay, width, height);
  if (!under.Empty()) {
    top = std::min(top, under.first);
    bottom = std::max(bottom, under.last);
  }
  pixels_.resize(size);
  const size_t skipped = static_cast<size_t>(top) * static_cast<size_t>(width);
  ConvertIndexed(indices + skipped, width, bottom - top, colours, pixels_.data() + skipped, width * 4);
  BlendOverlay(overlay, OverlayColoursIn(PixelOrder::RgbaBytes), pixels_.data(), width * 4, width, height,
               {top, bottom});
  page::StageSize stage = page::CurrentStageSize();
  page::Show(pixels_.data(), width, height, top, bottom, WholeScaleRect(stage.width, stage.height, true));
  return Drawn::Shown;
}

int64_t WebHost::SpinMargin() const {
  return std::clamp(static_cast<int64_t>(wakeLateness_ * 1.5) + 300, kMinSpinMicros, kMaxSpinMicros);
}

void WebHost::Sleep(int64_t micros) {
  int64_t wake = Now() + micros;
  page::Sleep(static_cast<double>(micros) / 1000.0);
  double lateness = static_cast<double>(std::max<int64_t>(Now() - wake, 0));
  wakeLateness_ = std::max(lateness, wakeLateness_ * 0.99);
}

// Such a poll naps until the loop's wake-up, which a key or a click cuts
// short, so a key still shows at once. A gamepad sends no events: once one
// is there the nap ends by the next refresh, to look at it.
void WebHost::IdleWait(Machine&, int64_t t) {
  const int64_t now = Now();
  if (page::PadsSeen()) t = std::min(t, pacing::NextRefreshStart(now + kShortestTimerMicros));
  if (t > now) page::Nap(static_cast<double>(t - now) / 1000.0);
  else page::Yield();
}

// The timing worker wakes the game that much before t that nine in ten of
// its wake-ups reach the game by t (its message takes a while to arrive,
// more on a busy machine); the rest of the wait is yields. A wait that
// blocks the game's own thread ends on time and needs none.
bool WebHost::SleptPrecisely(int64_t t) {
  if (!page::HasPreciseClock()) return false;
  const int64_t wake = t - static_cast<int64_t>(messageLateness_);
  if (wake <= Now()) return true;
  page::SleepPrecisely(startMs_ + static_cast<double>(wake) / 1000.0);
  const bool late = Now() - wake > static_cast<int64_t>(messageLateness_);
  messageLateness_ = std::clamp(messageLateness_ + (late ? 9.0 : -1.0) * kLatenessStepMicros, 0.0, maxEarlyWake_);
  return true;
}

// A present waits for t: the timing worker, or a timer, which may fire a
// little late.
void WebHost::Doze(int64_t t) {
  if (SleptPrecisely(t)) return;
  if (const int64_t micros = t - Now(); micros >= kShortestTimerMicros) Sleep(micros);
  while (Now() < t) page::Yield();
}

// The timing worker to t; without it a timer to the last stretch, then
// yields until t.
void WebHost::SleepUntil(int64_t t) {
  if (SleptPrecisely(t)) {
    while (Now() < t) page::Yield();
    return;
  }
  if (const int64_t micros = t - SpinMargin() - Now(); micros >= kShortestTimerMicros) Sleep(micros);
  while (Now() < t) page::Yield();
}

void WebHost::Bell() { page::Bell(options_.visualBell); }

void WebHost::Speak(const Utterance& words) {
  page::Speak(SpeechKindNameOf(words.kind), SpeakableText(words.text), options_.speech);
}

}  // namespace vr
