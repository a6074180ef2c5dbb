#include "hosts/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "hostkit/host_actions.h"
#include "hostkit/key_table.h"
#include "hosts/web/dom_keys.h"
#include "hosts/web/web_host.h"
#include "machine/png_image.h"

// The page's side, in web_page.js.
extern "C" {
void veltorune_sleep(double millis);
void veltorune_yield();
void veltorune_nap(double millis);
int veltorune_precise_clock();
void veltorune_sleep_precisely(double until);
int veltorune_stage_width();
int veltorune_stage_height();
int veltorune_take_stage_change();
void veltorune_show(const uint32_t* pixels, int width, int height, int top, int bottom, int x, int y, int w, int h);
void veltorune_bell();
void veltorune_toggle_fullscreen();
void veltorune_screenshot(const char* name, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                          int colours, int unitX, int unitY);
void veltorune_gamepads(int32_t* out, int pads);
int veltorune_pads_seen();
void veltorune_capture_image(const char* name, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                             int colours);
void veltorune_capture_text(const char* kind, const char* name, const char* text);
void veltorune_program_ended(int exitCode);
int veltorune_tab_hidden();
void veltorune_status(const char* text);
void veltorune_store_files();
}

namespace vr::page {

namespace {

constexpr const char* kCanvas = "#screen";

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  auto& host = *static_cast<WebHost*>(user);
  std::optional<HostKey> key = HostKeyFromDom(e->key, e->code);
  KeyModifiers mods{.shift = e->shiftKey != 0, .ctrl = e->ctrlKey != 0, .alt = e->altKey != 0};
  if (std::optional<HostAction> action = key ? HostActionOf(*key, mods) : std::nullopt) {
    if (!e->repeat) host.QueueAction(*action, *key);
    return EM_TRUE;
  }
  std::vector<BiosKey> keys = KeysFromDomKeyDown(e->key, e->code, mods);
  for (BiosKey k : keys) host.QueueKey(k);
  // What the game takes is not the browser's as well (F5, Space scrolling,
  // Tab moving the focus...); shortcuts with Ctrl or the system key stay
  // the browser's.
  return !keys.empty() || (key && !mods.ctrl && !e->metaKey) ? EM_TRUE : EM_FALSE;
}

// A held host key (fast-forward) ends when it is let go.
EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
  if (std::optional<HostKey> key = HostKeyFromDom(e->key, e->code)) static_cast<WebHost*>(user)->QueueRelease(*key);
  return EM_FALSE;
}

}  // namespace

void AttachKeyboard(WebHost& host) {
  emscripten_set_keydown_callback(kCanvas, &host, EM_TRUE, OnKeyDown);
  emscripten_set_keyup_callback(kCanvas, &host, EM_TRUE, OnKeyUp);
}

void DetachKeyboard() {
  emscripten_set_keydown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

bool TabHidden() { return veltorune_tab_hidden() != 0; }

void Status(const std::string& text) { veltorune_status(text.c_str()); }

void StoreFiles() { veltorune_store_files(); }

std::array<DomPad, kDomPads> Gamepads() {
  std::array<int32_t, 4 * kDomPads> raw{};
  veltorune_gamepads(raw.data(), static_cast<int>(kDomPads));
  std::array<DomPad, kDomPads> pads;
  for (size_t i = 0; i < kDomPads; ++i)
    pads[i] = DomPad{raw[4 * i] != 0, static_cast<uint32_t>(raw[4 * i + 1]), raw[4 * i + 2], raw[4 * i + 3]};
  return pads;
}

bool PadsSeen() { return veltorune_pads_seen() != 0; }

StageSize CurrentStageSize() { return {veltorune_stage_width(), veltorune_stage_height()}; }

bool TakeStageChange() { return veltorune_take_stage_change() != 0; }

void Show(const uint32_t* pixels, int width, int height, int top, int bottom, const PixelRect& where) {
  veltorune_show(pixels, width, height, top, bottom, where.x, where.y, where.w, where.h);
}

void Sleep(double millis) { veltorune_sleep(millis); }

void Yield() { veltorune_yield(); }

void Nap(double millis) { veltorune_nap(millis); }

bool HasPreciseClock() { return veltorune_precise_clock() != 0; }

void SleepPrecisely(double untilMillis) { veltorune_sleep_precisely(untilMillis); }

void Bell() { veltorune_bell(); }

namespace {

std::vector<uint8_t> PaletteBytes(const IndexedImage& image) {
  std::vector<uint8_t> palette;
  for (const Rgb8& c : image.palette) palette.insert(palette.end(), c.begin(), c.end());
  return palette;
}

}  // namespace

void ToggleFullscreen() { veltorune_toggle_fullscreen(); }

void Screenshot(const std::string& name, const IndexedImage& image) {
  const std::vector<uint8_t> palette = PaletteBytes(image);
  veltorune_screenshot(name.c_str(), image.pixels.data(), image.width, image.height, palette.data(),
                       static_cast<int>(image.palette.size()), static_cast<int>(image.pixelsPerUnitX),
                       static_cast<int>(image.pixelsPerUnitY));
}

void CaptureImage(const std::string& name, const IndexedImage& image) {
  const std::vector<uint8_t> palette = PaletteBytes(image);
  veltorune_capture_image(name.c_str(), image.pixels.data(), image.width, image.height, palette.data(),
                          static_cast<int>(image.palette.size()));
}

void CaptureText(const std::string& kind, const std::string& name, const std::string& text) {
  veltorune_capture_text(kind.c_str(), name.c_str(), text.c_str());
}

void ProgramEnded(int exitCode) { veltorune_program_ended(exitCode); }

}  // namespace vr::page
