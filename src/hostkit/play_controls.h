// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What the player's own host keys do to the game, the same in every host:
// save states into slots and back, fast-forward (held or toggled), pause
// (by key, or while the window or the tab is out of sight), the last words
// read aloud again; and what the window's title or the page says about it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <future>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/host_actions.h"
#include "hostkit/host_messages.h"
#include "hostkit/state_slots.h"

namespace vr {

class Machine;

class PlayControls {
 public:
  struct Settings {
    std::filesystem::path statesFolder;  // empty: states cannot be kept
    int fastForward = 4;                 // the game's speed while fast-forward is on
    bool focusPause = true;              // pause while out of focus
    UtcClock utcNow = SystemUtc;         // the time the states' names tell
  };
  // How long a line about a save or a load stays in the title.
  static constexpr int64_t kNoteMicros = 3000000;

  explicit PlayControls(Settings settings) : settings_(std::move(settings)) {
    messages_.Listen([this](const std::string& text) { unsaid_.push_back(text); });
  }
  // Waits for the save-state files still being written.
  ~PlayControls();
  PlayControls(const PlayControls&) = delete;
  PlayControls& operator=(const PlayControls&) = delete;

  // A key-down of a host action; key is the key that pressed it (a held
  // fast-forward ends when it is let go). A play control is done here; the
  // host's own action is given back for the host to do.
  [[nodiscard]] std::optional<HostOwnAction> Press(Machine& m, HostAction action, HostKey key);
  void Release(Machine& m, HostKey key);
  // The window gained or lost the focus; the page's tab was shown or hidden.
  void FocusChanged(Machine& m, bool focused);
  // A state file handed in from outside the states folder (the page's
  // "Load state"): loaded at the next safe point, then kept as the newest
  // quick save; refused, it is not kept.
  void LoadHanded(Machine& m, const std::filesystem::path& handed);
  // Tells of the save-state files written since it last looked; true when
  // one was (or a handed state was kept). The messages on the picture told
  // since go to the machine to be read aloud (Machine::Speak).
  bool Poll(Machine& m);

  // The menu's play controls: a slot saved or loaded, the newest state of
  // any slot loaded, and the settings changed while the game runs.
  void Save(Machine& m, int slot);
  void Load(Machine& m, int slot);
  void Continue(Machine& m);
  const Settings& Current() const { return settings_; }
  void SetFastForward(Machine& m, int factor);
  void SetFocusPause(Machine& m, bool on);

  // The host's menu is open: the game is held as while paused.
  void SetMenuOpen(Machine& m, bool open);

  bool Paused() const { return pausedByKey_ || pausedByFocus_ || menuOpen_; }
  // "Veltorune", with what holds now: paused, fast-forward, or for a few
  // seconds what a save or a load did. now: the host's time.
  std::string Title(int64_t now) const;
  // The lines shown over the picture: what the title says, as the player
  // reads it on the picture. Anything else the host tells the player goes
  // here too.
  HostMessages& Messages() { return messages_; }
  const HostMessages& Messages() const { return messages_; }

 private:
  void FinishWrites(Machine& m);
  void ApplySpeed(Machine& m);
  void Note(Machine& m, const std::string& text);

  // A save's file is written beside the game (where the system has
  // threads), so that the game waits only for the state to be taken; each
  // write waits for the one before, so that they are numbered in the order
  // of the saves.
  struct Written {
    std::filesystem::path path;
    std::string problem;
    double micros = 0;
  };
  std::vector<std::shared_future<Written>> writes_;
  bool handedKept_ = false;

  Settings settings_;
  std::optional<HostKey> fastForwardHeld_;
  bool fastForwardOn_ = false;
  bool pausedByKey_ = false, pausedByFocus_ = false, menuOpen_ = false;
  HostMessages messages_;
  // The messages on the picture not yet handed over to be read aloud: Poll
  // hands them over, for it has the machine.
  std::vector<std::string> unsaid_;
  std::string note_;
  int64_t noteUntil_ = 0;
};

}  // namespace vr
