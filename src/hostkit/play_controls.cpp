// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/play_controls.h"

#include <chrono>
#include <cstdio>
#include <iostream>

#include "hostkit/state_slots.h"
#include "machine/machine.h"
#include "machine/terminal_text.h"

namespace vr {

namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWritesBeside = false;  // no threads: written at the next look
#else
constexpr bool kWritesBeside = true;
#endif

}  // namespace

// The host's own actions return at once and change nothing here. The others fall out of the switch
// to ApplySpeed, which works out the speed afresh from the flags.
std::optional<HostOwnAction> PlayControls::Press(Machine& m, HostAction action, HostKey key) {
  switch (action) {
    case HostAction::Fullscreen: return HostOwnAction::Fullscreen;
    case HostAction::Screenshot: return HostOwnAction::Screenshot;
    case HostAction::Menu: return HostOwnAction::Menu;
    case HostAction::Report: return HostOwnAction::Report;
    case HostAction::SaveQuick:
    case HostAction::Save1:
    case HostAction::Save2:
    case HostAction::Save3:
    case HostAction::Save4: Save(m, *SaveSlotOf(action)); break;
    case HostAction::LoadQuick:
    case HostAction::Load1:
    case HostAction::Load2:
    case HostAction::Load3:
    case HostAction::Load4: Load(m, *LoadSlotOf(action)); break;
    // Only the latest key is remembered: if a second key also holds fast-forward, letting go of
    // the first no longer ends it.
    case HostAction::FastForward: fastForwardHeld_ = key; break;
    case HostAction::FastForwardToggle: fastForwardOn_ = !fastForwardOn_; break;
    case HostAction::Pause:
      // A key pressed while the focus pause holds is a wish to go on.
      pausedByKey_ = !(pausedByKey_ || pausedByFocus_);
      // Cleared only after the line above has read it. During a focus pause that line gives false,
      // and with this flag gone too the game goes on.
      pausedByFocus_ = false;
      break;
    case HostAction::RepeatWords:
      // Told to the host again, not logged again: the last words stay the same.
      for (const Utterance& words : m.Spoken().LastWords()) m.host().Speak(words);
      break;
  }
  ApplySpeed(m);
  return std::nullopt;
}

void PlayControls::Save(Machine& m, int slot) {
  if (settings_.statesFolder.empty()) return Note(m, "No folder for save states (no home folder)");
  // Handed to SaveToSlot to write the file in its place. The job it starts holds copies of all it
  // needs and never touches this object, so it can run on another thread while the game changes
  // the settings.
  auto write = [this, folder = settings_.statesFolder](int into, const std::string& map, std::string bytes) {
    const auto policy = kWritesBeside ? std::launch::async : std::launch::deferred;
    // A shared_future, because both writes_ and the next job hold on to it.
    std::shared_future<Written> before = writes_.empty() ? std::shared_future<Written>() : writes_.back();
    // utcNow is called here, on the caller's thread, so the state is stamped with the time it was
    // queued, however long the writes before it take.
    writes_.push_back(
        std::async(policy, [before, folder, into, map, utc = settings_.utcNow(), bytes = std::move(bytes)] {
          if (before.valid()) before.wait();
          const auto start = std::chrono::steady_clock::now();
          Written w{folder, {}, 0};
          // A failure is carried back as text, so that Poll can tell the player on the game's own
          // thread.
          try {
            w.path = folder / StatesDir::Open(folder, true).Write(into, utc, map, bytes);
          } catch (const std::exception& e) {
            w.problem = e.what();
          }
          w.micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
          return w;
        }).share());
  };
  SaveToSlot(
      m, settings_.statesFolder, slot, std::cerr, [this, &m](const std::string& s) { Note(m, s); }, settings_.utcNow,
      write);
}

void PlayControls::Load(Machine& m, int slot) {
  if (settings_.statesFolder.empty()) return Note(m, "No folder for save states (no home folder)");
  FinishWrites(m);
  LoadFromSlot(m, settings_.statesFolder, slot, std::cerr, [this, &m](const std::string& s) { Note(m, s); });
}

void PlayControls::Continue(Machine& m) {
  if (settings_.statesFolder.empty()) return Note(m, "No folder for save states (no home folder)");
  // Must come before NewestSlot, which could otherwise miss a save whose file is not there yet.
  // The wait inside Load then finds nothing pending.
  FinishWrites(m);
  if (std::optional<int> slot = NewestSlot(settings_.statesFolder)) return Load(m, *slot);
  Note(m, "No state to continue from");
}

void PlayControls::SetFastForward(Machine& m, int factor) {
  settings_.fastForward = factor;
  ApplySpeed(m);
}

void PlayControls::SetFocusPause(Machine& m, bool on) {
  settings_.focusPause = on;
  // Turning the setting off lifts a focus pause that holds now; a pause by key stays.
  if (!on) pausedByFocus_ = false;
  ApplySpeed(m);
}

void PlayControls::LoadHanded(Machine& m, const std::filesystem::path& handed) {
  if (settings_.statesFolder.empty()) return Note(m, "No folder for save states (no home folder)");
  FinishWrites(m);
  LoadHandedState(
      m, handed, settings_.statesFolder, std::cerr, [this, &m](const std::string& s) { Note(m, s); },
      [this] { handedKept_ = true; }, settings_.utcNow);
}

// A save still being written is the newest state: a load waits for it.
void PlayControls::FinishWrites(Machine& m) {
  // Where writes are deferred, wait itself runs them, here and now. Poll then reports them and
  // empties the list.
  for (auto& w : writes_) w.wait();
  Poll(m);
}

PlayControls::~PlayControls() {
  // Deferred writes run here too; dropped without a wait, they would never reach the disk.
  for (auto& w : writes_) w.wait();
}

void PlayControls::SetMenuOpen(Machine& m, bool open) {
  menuOpen_ = open;
  ApplySpeed(m);
}

bool PlayControls::Poll(Machine& m) {
  for (const std::string& text : unsaid_) m.Speak(SpeechKind::Host, text);
  unsaid_.clear();
  // A handed state is reported once: the flag is taken over and reset.
  bool written = handedKept_;
  handedKept_ = false;
  for (size_t i = 0; i < writes_.size();) {
    std::shared_future<Written>& f = writes_[i];
    // A deferred write never reports ready, so without threads the test is skipped and get below
    // does the writing.
    if (kWritesBeside && f.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      ++i;
      continue;
    }
    // Copied, because the result lives in the future's shared state, which the erase may free. The
    // erase moves the next write to index i, so i only advances past a write that is still
    // running.
    const Written w = f.get();
    writes_.erase(writes_.begin() + static_cast<std::ptrdiff_t>(i));
    const std::string name = EscapeForTerminal(w.path.string());
    if (!w.problem.empty()) {
      std::cerr << "veltorune: no state saved: " << EscapeForTerminal(w.problem) << "\n";
      Note(m, "Not saved: " + w.problem);
      // A failed write does not make Poll return true.
      continue;
    }
    char millis[32];
    std::snprintf(millis, sizeof millis, "%.1f ms", w.micros / 1000.0);
    std::cerr << "veltorune: state written to " << name << " (" << millis << ", beside the game)\n";
    written = true;
  }
  return written;
}

void PlayControls::Release(Machine& m, HostKey key) {
  // An empty fastForwardHeld_ also differs from key, so letting go of some other key ends here.
  // Fast-forward that was toggled on is not affected.
  if (fastForwardHeld_ != key) return;
  fastForwardHeld_.reset();
  ApplySpeed(m);
}

void PlayControls::FocusChanged(Machine& m, bool focused) {
  if (!settings_.focusPause) return;
  // Regaining the focus clears only this flag: a pause by key or an open menu still holds the
  // game.
  pausedByFocus_ = !focused;
  // What was held when the focus went is let go: its key-up goes elsewhere.
  if (!focused) fastForwardHeld_.reset();
  ApplySpeed(m);
}

void PlayControls::ApplySpeed(Machine& m) {
  // A pause wins over fast-forward, held or toggled, whose flags are kept: when the pause ends,
  // the game goes back to the fast speed.
  const int speed = Paused()                               ? pacing::GameClock::kPaused
                    : (fastForwardHeld_ || fastForwardOn_) ? settings_.fastForward
                                                           : 1;
  if (m.GameSpeed() != speed) m.SetGameSpeed(speed);
  // Tests the two pause flags rather than Paused(), so a menu opened over a running game does not
  // put "Paused" on the picture.
  messages_.SetStatus(pausedByKey_ || pausedByFocus_         ? (pausedByKey_ ? "Paused" : "Paused (out of focus)")
                      : (fastForwardHeld_ || fastForwardOn_) ? "Fast-forward x" + std::to_string(settings_.fastForward)
                                                             : "");
}

void PlayControls::Note(Machine& m, const std::string& text) {
  note_ = text;
  // A note made at 10000000 stays in the title until 13000000. A newer one replaces it and starts
  // the time again.
  noteUntil_ = m.host().Now() + kNoteMicros;
  messages_.Tell(text, m.host().Now());
}

// Names one state at most, the menu before a pause before fast-forward, and then adds the note, as
// in "Veltorune - paused - No state to continue from".
std::string PlayControls::Title(int64_t now) const {
  std::string title = "Veltorune";
  if (menuOpen_) title += " - menu";
  else if (Paused()) title += pausedByKey_ ? " - paused" : " - paused (out of focus)";
  else if (fastForwardHeld_ || fastForwardOn_) title += " - fast-forward x" + std::to_string(settings_.fastForward);
  if (now < noteUntil_) title += " - " + note_;
  return title;
}

}  // namespace vr
