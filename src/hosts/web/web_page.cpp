// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/web_page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "hosts/web/dom_key_down.h"
#include "hosts/web/dom_keys.h"
#include "hosts/web/web_host.h"
#include "machine/png_image.h"

// The page's side, in web_page.js.
extern "C" {
// Yes-or-no values cross to the page's JavaScript as int, 0 for no; the functions below turn them
// into bool and back. The names and parameter lists here must agree with the ones the script
// defines.
void veltorune_sleep(double millis);
void veltorune_yield();
void veltorune_nap(double millis);
int veltorune_precise_clock();
void veltorune_sleep_precisely(double until);
int veltorune_waits_block();
int veltorune_stage_width();
int veltorune_stage_height();
int veltorune_take_stage_change();
void veltorune_show(const uint32_t* pixels, int width, int height, int top, int bottom, int x, int y, int w, int h);
void veltorune_bell(int flash);
void veltorune_speak(const char* kind, const char* text, int aloud);
int veltorune_colour_filter();
void veltorune_toggle_fullscreen();
void veltorune_screenshot(const char* name, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                          int colours, int unitX, int unitY);
void veltorune_offer_file(const char* name, const char* bytes, int size);
void veltorune_gamepads(int32_t* out, int pads);
int veltorune_pads_seen();
void veltorune_capture_image(const char* name, const uint8_t* pixels, int width, int height, const uint8_t* palette,
                             int colours);
void veltorune_capture_text(const char* kind, const char* name, const char* text);
void veltorune_program_ended(int exitCode);
int veltorune_tab_hidden();
void veltorune_status(const char* text);
void veltorune_store_files();
int veltorune_take_handed_state();
int veltorune_keys_from_page(const char* keypadCodes, const char* keyNames, int characters);
int veltorune_next_page_key(char* key, char* code, int capacity, int* flags);
}

namespace vr::page {

namespace {

// A CSS selector, the way Emscripten's HTML5 calls name their target. AttachKeyboard and
// DetachKeyboard must use the same one, or the listeners would not be found again.
constexpr const char* kCanvas = "#screen";

// The flags of a key event, as the page writes them for the game in a
// worker (web/game-cells.js): which side of it, and the modifiers.
enum PageKeyFlag : int { kPageKeyUp = 1, kShift = 2, kCtrl = 4, kAlt = 8, kMeta = 16, kRepeat = 32 };

// Whether the game takes the key-down, which is then not the browser's too.
bool KeyDown(WebHost& host, const DomKeyEvent& e) {
  // One key-down may carry a host action, keys for the game, both or neither; whether the browser
  // is kept from it is a separate answer, returned at the end.
  const DomKeyDown down = ReadDomKeyDown(e);
  // An action is queued for the first press only, so that holding its key does not fire it again
  // with every auto-repeat. A repeat still reaches the return below and is kept from the browser
  // if taken. hostKey is read unchecked: whenever ReadDomKeyDown sets action it must set hostKey
  // too.
  if (down.action && !e.repeat) host.QueueAction(*down.action, *down.hostKey);
  for (BiosKey k : down.keys) host.QueueKey(k);
  return down.taken;
}

// A held host key (fast-forward) ends when it is let go.
void KeyUp(WebHost& host, const DomKeyEvent& e) {
  // The modifiers are not asked for, so a host key's release is queued even if Shift, Ctrl or Alt
  // changed while it was down. Keys that are no host key are dropped here.
  if (std::optional<HostKey> key = HostKeyFromDom(e.key, e.code)) host.QueueRelease(*key);
}

// Unpacks the flag bits: 36, which is kCtrl + kRepeat, gives a repeated key with Ctrl held.
// kPageKeyUp has no place in DomKeyEvent, so a caller that needs it must test the flags itself, as
// TakePageKeys does.
DomKeyEvent EventOf(const char* key, const char* code, int flags) {
  return {key,
          code,
          {.shift = (flags & kShift) != 0, .ctrl = (flags & kCtrl) != 0, .alt = (flags & kAlt) != 0},
          (flags & kMeta) != 0,
          (flags & kRepeat) != 0};
}

DomKeyEvent EventOf(const EmscriptenKeyboardEvent& e) {
  // Packs the browser's separate fields into the page's flag bits, so that both ways a key can
  // arrive are decoded by the one function above. kPageKeyUp is not set, since here the callback
  // itself tells a press from a release.
  const int flags = (e.shiftKey ? kShift : 0) | (e.ctrlKey ? kCtrl : 0) | (e.altKey ? kAlt : 0) |
                    (e.metaKey ? kMeta : 0) | (e.repeat ? kRepeat : 0);
  return EventOf(e.key, e.code, flags);
}

EM_BOOL OnKeyDown(int, const EmscriptenKeyboardEvent* e, void* user) {
  // EM_TRUE makes Emscripten prevent the browser's default action for the key; EM_FALSE lets it
  // through. user is the host given to AttachKeyboard, which must therefore live until
  // DetachKeyboard.
  return KeyDown(*static_cast<WebHost*>(user), EventOf(*e)) ? EM_TRUE : EM_FALSE;
}

EM_BOOL OnKeyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
  KeyUp(*static_cast<WebHost*>(user), EventOf(*e));
  // A release is left to the browser, whether or not the game used it.
  return EM_FALSE;
}

// Where the game runs in a worker there is no canvas to listen to.
bool keysFromPage = false;

}  // namespace

void AttachKeyboard(WebHost& host) {
  // The rule goes to the page in advance because a browser wants to know during the event whether
  // its default action is prevented, and a game in a worker sees the event only later.
  const PageKeyRule rule = ThePageKeyRule();
  // The strings from CombosText are temporaries that end with this statement, so the page's side
  // has to read them within the call. The answer is kept for DetachKeyboard.
  keysFromPage =
      veltorune_keys_from_page(CombosText(rule.codes).c_str(), CombosText(rule.names).c_str(), rule.characters) != 0;
  // From here on the keys come through TakePageKeys alone; with canvas listeners as well there
  // would be two sources for the same queue.
  if (keysFromPage) return;
  // EM_TRUE asks for the capture phase.
  emscripten_set_keydown_callback(kCanvas, &host, EM_TRUE, OnKeyDown);
  emscripten_set_keyup_callback(kCanvas, &host, EM_TRUE, OnKeyUp);
}

void DetachKeyboard() {
  // No canvas listeners were set in this case, so there are none to take off.
  if (keysFromPage) return;
  // A null callback removes the listener set earlier, after which the host may be destroyed.
  emscripten_set_keydown_callback(kCanvas, nullptr, EM_TRUE, nullptr);
  emscripten_set_keyup_callback(kCanvas, nullptr, EM_TRUE, nullptr);
}

void TakePageKeys(WebHost& host) {
  // KeyboardEvent.key and .code names are short; a longer one is no key of
  // the game's, and the page leaves it out.
  constexpr int kNameCapacity = 32;
  // The same two buffers serve every event and are overwritten by the next call, so each event is
  // handled fully within its round.
  char key[kNameCapacity], code[kNameCapacity];
  // Takes events in the order the page hands them out, until it answers 0 for none left. The page
  // writes flags anew for each one.
  for (int flags = 0; veltorune_next_page_key(key, code, kNameCapacity, &flags);) {
    const DomKeyEvent e = EventOf(key, code, flags);
    // The answer of KeyDown is dropped: the page has already decided, by the rule it got in
    // AttachKeyboard, what the browser may do with the key.
    if (flags & kPageKeyUp) KeyUp(host, e);
    else KeyDown(host, e);
  }
}

bool TabHidden() { return veltorune_tab_hidden() != 0; }

void Status(const std::string& text) { veltorune_status(text.c_str()); }

void StoreFiles() { veltorune_store_files(); }

bool TakeHandedState() { return veltorune_take_handed_state() != 0; }

std::array<DomPad, kDomPads> Gamepads() {
  // Four numbers for each pad, so pad 1 occupies raw[4] to raw[7]. The array starts zeroed, so a
  // pad the page does not write reads as false and zeros.
  std::array<int32_t, 4 * kDomPads> raw{};
  veltorune_gamepads(raw.data(), static_cast<int>(kDomPads));
  std::array<DomPad, kDomPads> pads;
  // The four numbers must come in the order of DomPad's fields. The second crosses as signed and
  // is cast back to unsigned, which keeps its bits.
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

bool WaitsBlock() { return veltorune_waits_block() != 0; }

void Bell(bool flash) { veltorune_bell(flash ? 1 : 0); }

void Speak(std::string_view kind, const std::string& text, bool aloud) {
  // A string_view need not end in a zero byte, which the page's side needs to find the end, so
  // kind is copied into a string first.
  veltorune_speak(std::string(kind).c_str(), text.c_str(), aloud ? 1 : 0);
}

int ColourFilterChoice() { return veltorune_colour_filter(); }

namespace {

// Lays the colours' bytes end to end in index order, since the page gets the palette as one plain
// byte array.
std::vector<uint8_t> PaletteBytes(const IndexedImage& image) {
  std::vector<uint8_t> palette;
  for (const Rgb8& c : image.palette) palette.insert(palette.end(), c.begin(), c.end());
  return palette;
}

}  // namespace

void ToggleFullscreen() { veltorune_toggle_fullscreen(); }

void Screenshot(const std::string& name, const IndexedImage& image) {
  const std::vector<uint8_t> palette = PaletteBytes(image);
  // The colour count passed is the number of palette entries, not of bytes. The local palette
  // lives until this function returns, so the page must be done with the pointer or have its own
  // copy by then.
  veltorune_screenshot(name.c_str(), image.pixels.data(), image.width, image.height, palette.data(),
                       static_cast<int>(image.palette.size()), static_cast<int>(image.pixelsPerUnitX),
                       static_cast<int>(image.pixelsPerUnitY));
}

void OfferFile(const std::string& name, const std::string& bytes) {
  // The size goes along because a file may hold zero bytes, at which a C string would end.
  veltorune_offer_file(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}

void CaptureImage(const std::string& name, const IndexedImage& image) {
  const std::vector<uint8_t> palette = PaletteBytes(image);
  veltorune_capture_image(name.c_str(), image.pixels.data(), image.width, image.height, palette.data(),
                          static_cast<int>(image.palette.size()));
}

void CaptureText(const std::string& kind, const std::string& name, const std::string& text) {
  // All three cross as C strings, so a capture's text reaches the page only up to its first zero
  // byte.
  veltorune_capture_text(kind.c_str(), name.c_str(), text.c_str());
}

void ProgramEnded(int exitCode) { veltorune_program_ended(exitCode); }

}  // namespace vr::page
