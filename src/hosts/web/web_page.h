// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The page around the game, as the web host sees it: the canvas, the
// keyboard, the gamepads, the bell, sleeping, and the test hook. Everything
// here is a thin call into the page's JavaScript (web_page.js).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/display_layout.h"
#include "hosts/web/dom_gamepads.h"
#include "machine/keys.h"

namespace vr {

class WebHost;
struct IndexedImage;

namespace page {

// Key-downs on the canvas go to the host's queue; the keys the game uses
// are kept from the browser (F-keys, Esc, arrows, Space, Tab, Backspace).
// Where the game runs in a worker, the page keeps them itself and queues
// the events for TakePageKeys.
void AttachKeyboard(WebHost& host);
void DetachKeyboard();
// The key events the page queued since the last call, into the host's queue.
void TakePageKeys(WebHost& host);

// The browser's gamepads as they are now.
std::array<DomPad, kDomPads> Gamepads();
// Whether a gamepad has shown itself (the browser tells only once one is
// used); until then Gamepads() finds none.
bool PadsSeen();

// The canvas in device pixels; its size follows the page's layout.
struct StageSize {
  int width = 0, height = 0;
};
StageSize CurrentStageSize();
// True once after the canvas changed size or lost its picture.
bool TakeStageChange();
// Draws width x height pixels (R, G, B, A bytes) into the rectangle; only
// rows top to bottom (exclusive) may differ from the last picture.
void Show(const uint32_t* pixels, int width, int height, int top, int bottom, const PixelRect& where);

// Gives the browser its event loop for the time given (a timer), or until
// it has handled what is waiting (Yield: no timer, no clamping).
void Sleep(double millis);
void Yield();
// As Sleep, but a key or a click on the page ends it early.
void Nap(double millis);
// Whether the page can wait to the microsecond (it is cross-origin
// isolated, and its timing worker has started); asking starts the worker.
bool HasPreciseClock();
// Gives the browser its event loop until emscripten_get_now() reads at
// least untilMillis, ending within some tens of microseconds after it as
// the system allows. Only with HasPreciseClock().
void SleepPrecisely(double untilMillis);
// Whether the game's waits block its own thread (the game runs in a
// worker): they then end on time, where the page's timing worker's wake-up
// comes some tenths of a millisecond late.
bool WaitsBlock();

// The bell, once the player has touched the page (browsers allow sound
// only after a gesture); flash: the picture's edge flashes too, whatever the
// page's bar says.
void Bell(bool flash);

// The words the screen shows, for the page's live region and, if the player
// wants it (on the page's bar, or aloud: in the menu), the browser's speech
// (kind: a SpeechKind's name).
void Speak(std::string_view kind, const std::string& text, bool aloud);
// The colour filter the player chose on the page, as its number in
// kColourFilterNames (hostkit/colour_filter.h).
int ColourFilterChoice();

// The host actions' side in the page: fullscreen on or off, and the
// screenshot key's picture, handed to the page's onScreenshot hook (which
// offers it as a download) under its file name.
void ToggleFullscreen();
// Whether the page's tab is hidden (the game pauses meanwhile).
bool TabHidden();
// What the save-state keys did and whether the game is paused, for the page.
void Status(const std::string& text);
// Hands the files written under the storage folder to the browser's storage.
void StoreFiles();
// The page's "Load state" puts the player's file here, outside the storage
// folder (web/page.js, web/game-worker.js), and tells the game.
inline constexpr const char* kHandedStatePath = "/handed.vrstate";
// True once after the page handed in a state file.
bool TakeHandedState();
void Screenshot(const std::string& name, const IndexedImage& image);
// A file for the player (a bug report), handed to the page's onOfferFile
// hook, which offers it as a download under its name.
void OfferFile(const std::string& name, const std::string& bytes);

// The test hook: a capture of the script, and the end of the program.
void CaptureImage(const std::string& name, const IndexedImage& image);
void CaptureText(const std::string& kind, const std::string& name, const std::string& text);
void ProgramEnded(int exitCode);

}  // namespace page
}  // namespace vr
