// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host menu as a real-time host runs it: its pages over the host's
// options and play controls, the keys it takes while open (and the one it
// waits for to bind), and the overlay a host draws, the menu while it is
// open and the lines on the picture otherwise. The game is held while it
// is open (PlayControls::SetMenuOpen), so it sees no key and its clock
// stands still.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "hostkit/host_menu.h"
#include "hostkit/menu_pages.h"
#include "hostkit/play_controls.h"
#include "hostkit/window_options.h"

namespace vr {

class Machine;

class PlayerMenu {
 public:
  // What only the host can do.
  struct HostSide {
    std::function<bool()> fullscreen;
    std::function<void()> toggleFullscreen;
    std::function<int()> scale;
    std::function<void()> displayChanged;  // scale, aspect or scaling
    std::function<void()> padChanged;      // the gamepad's buttons (none: the host has no gamepads)
    std::function<void()> quit;            // throws ProgramEnd, as closing the window does
    // Writes lines of a section into the host's settings file; false when
    // they could not be (the host has said why).
    std::function<bool(std::string_view section, const std::vector<SettingLine>&)> store;
  };

  PlayerMenu(WindowOptions& options, PlayControls& controls, HostSide side);
  PlayerMenu(const PlayerMenu&) = delete;
  PlayerMenu& operator=(const PlayerMenu&) = delete;

  HostMenu& Menu() { return menu_; }
  bool IsOpen() const { return menu_.IsOpen(); }
  void Open(Machine& m);
  void Close(Machine& m);
  void Toggle(Machine& m) { IsOpen() ? Close(m) : Open(m); }

  // A key-down while the menu is open.
  void KeyDown(Machine& m, const KeyChord& chord);
  // A key of the gamepad's while it is open: its arrows, Enter and Esc.
  void PadKey(Machine& m, const BiosKey& key);

  // What goes over the picture now, in an overlay of the size given.
  OverlayPicture Overlay(int64_t now, int width, int height) const;

  // What the host's display shows over its picture: whether that is no
  // longer what goes there (cheap while only lines are shown: a host asks
  // at every look at its input), and taking what goes there now.
  bool OverlayChanged(int64_t now) const;
  const OverlayPicture& TakeOverlay(int64_t now);
  const OverlayPicture& ShownOverlay() const { return shownOverlay_; }
  // The overlay's size: the picture's base size (320 x 240 at 4:3).
  void SetOverlaySize(int width, int height);

 private:
  void Press(Machine& m, MenuKey key);
  // Hands what the cursor is on to the host to be read aloud.
  void SpeakCursor(Machine& m);
  MenuServices Services();

  WindowOptions& options_;
  PlayControls& controls_;
  HostSide side_;
  HostMenu menu_;
  Machine* machine_ = nullptr;  // the machine of the key being handled
  int overlayWidth_ = 320, overlayHeight_ = 200;
  std::vector<std::string> shownLines_;
  OverlayPicture shownOverlay_;
};

}  // namespace vr
