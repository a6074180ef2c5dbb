#include "hosts/web/web_host.h"

#include <emscripten.h>

#include <algorithm>

#include "hosts/web/web_page.h"
#include "hostkit/colour_convert.h"
#include "hostkit/display_layout.h"
#include "machine/machine.h"
#include "machine/pacing.h"
#include "machine/text_font.h"
#include "hostkit/time_of_day.h"

namespace vr {

namespace {

// The gamepads are looked at no more often than this while the game polls.
constexpr int64_t kPadLookMicros = 1000;
// A browser timer cannot be trusted to the millisecond; the last stretch
// before a deadline is passed in zero-delay yields to the browser instead,
// which come back within a few microseconds but cost processor time.
constexpr int64_t kMinSpinMicros = 500;
constexpr int64_t kMaxSpinMicros = 3000;

}  // namespace

WebHost::WebHost(ScriptPlayer script, std::optional<int32_t> startTimeOfDay)
    : script_(std::move(script)),
      startTimeOfDay_(startTimeOfDay ? *startTimeOfDay : LocalTimeOfDay()),
      startMs_(emscripten_get_now()) {
  page::AttachKeyboard(*this);
}

WebHost::~WebHost() { page::DetachKeyboard(); }

int64_t WebHost::Now() { return static_cast<int64_t>((emscripten_get_now() - startMs_) * 1000.0); }

void WebHost::Pump(Machine& m) {
  int64_t now = Now();
  if (now - lastPadLook_ >= kPadLookMicros) {
    lastPadLook_ = now;
    for (BiosKey key : gamepads_.Look(page::Gamepads(), now)) pending_.push_back(key);
  }
  // A full buffer loses the key, as the BIOS does.
  for (BiosKey key : pending_) m.Keyboard().Push(key);
  if (!pending_.empty()) emptyPolls_ = 0;
  pending_.clear();
  if (page::TakeStageChange()) shown_.Forget();
}

bool WebHost::PresentDue(int64_t now) const { return pacing::RefreshIndex(now) > presentedPeriod_; }

void WebHost::Present(Machine& m) {
  int64_t start = Now();
  presentedPeriod_ = pacing::RefreshIndex(start);
  if (!shown_.Take(m)) return;

  IndexedImage text;
  const uint8_t* indices = m.Frame().data();
  int width = Machine::kWidth, height = Machine::kHeight;
  ColourTable colours;
  if (m.Mode() == Machine::DisplayMode::Graphics) {
    colours = ColourTableFromDac(m.Dac(), PixelOrder::RgbaBytes);
  } else {
    text = RenderTextScreen(m.Text());
    indices = text.pixels.data();
    width = text.width;
    height = text.height;
    colours = ColourTableFromPalette(text.palette, PixelOrder::RgbaBytes);
  }
  pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  ConvertIndexed(indices, width, height, colours, pixels_.data(), width * 4);
  page::StageSize stage = page::CurrentStageSize();
  page::Show(pixels_.data(), width, height, WholeScaleRect(stage.width, stage.height, true));

  double cost = static_cast<double>(Now() - start);
  presentCost_ = std::max(cost, presentCost_ * 0.98);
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

void WebHost::Service(Machine& m) {
  int64_t now = Now();
  Pump(m);
  script_.RunDue(m, now / 1000);
  if (m.Keyboard().Size() > 0) emptyPolls_ = 0;
  if (PresentDue(now)) Present(m);
}

void WebHost::IdlePoll(Machine& m) {
  if (++emptyPolls_ <= pacing::kBusyPolls) return;
  // Such a poll naps until the next refresh, which a key or a click cuts
  // short, so a waiting screen wakes 70 times a second and a key still
  // shows at once. A scripted key is typed at its own time.
  int64_t now = Now();
  // A browser timer fires on whole milliseconds: one that came a little
  // before the refresh naps to the one after, not again for a moment.
  int64_t wake = pacing::NextRefreshStart(now);
  if (wake - now < 1000) wake = pacing::NextRefreshStart(wake);
  if (!script_.Finished()) wake = std::min(wake, script_.NextTimeMs() * 1000);
  if (wake > now) page::Nap(static_cast<double>(wake - now) / 1000.0);
  else page::Yield();
  Service(m);
}

void WebHost::WaitUntil(Machine& m, int64_t t) {
  emptyPolls_ = 0;
  for (;;) {
    int64_t now = Now();
    Pump(m);
    script_.RunDue(m, now / 1000);
    if (now >= t) return;
    // A refresh that falls due during the wait is shown during it, as long
    // as showing it cannot make the wait end late.
    if (PresentDue(now) && static_cast<double>(t - now) > presentCost_ * 1.5 + 500) {
      Present(m);
      continue;
    }
    int64_t wake = std::min(t - SpinMargin(), pacing::NextRefreshStart(now));
    if (!script_.Finished()) wake = std::min(wake, script_.NextTimeMs() * 1000);
    if (wake - now >= 1000) Sleep(wake - now);
    else page::Yield();
  }
}

void WebHost::Bell() { page::Bell(); }

}  // namespace vr
