// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The PC the game runs on: a VGA (frame, DAC, retrace, text mode), a BIOS
// keyboard buffer, the time of day, the game folder and the environment.
// Everything here is plain memory; a Host shows it and feeds it.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "machine/game_folder.h"
#include "machine/host.h"
#include "machine/keys.h"
#include "machine/pacing.h"
#include "machine/safe_point.h"
#include "machine/spoken_text.h"
#include "machine/state_file.h"
#include "machine/text_screen.h"

namespace vr {

using Rgb = std::array<uint8_t, 3>;
using DacTable = std::array<Rgb, 256>;

// The BIOS type-ahead buffer: 15 keys; a key typed into a full buffer is lost.
class KeyboardBuffer {
 public:
  static constexpr size_t kCapacity = 15;
  bool Push(BiosKey key);
  std::optional<BiosKey> Pop();
  size_t Size() const { return keys_.size(); }
  void Clear() { keys_.clear(); }
  // The keys waiting, oldest first, for save states.
  std::vector<BiosKey> Waiting() const { return {keys_.begin(), keys_.end()}; }

 private:
  std::deque<BiosKey> keys_;
};

class Machine {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kFrameBytes = kWidth * kHeight;
  static constexpr double kRefreshMicros = pacing::kRefreshMicros;
  static constexpr int64_t kRetraceMicros = pacing::kRetraceMicros;
  static constexpr int64_t kDelayUnitMicros = pacing::kDelayUnitMicros;

  enum class DisplayMode { Text, Graphics };

  Machine(Host& host, GameFolder folder);

  Host& host() { return host_; }
  const GameFolder& Folder() const { return folder_; }

  // --- VGA ---
  DisplayMode Mode() const { return mode_; }
  void SetMode(DisplayMode mode) { mode_ = mode; }
  // Whoever draws into the frame or reads it back for the game charges the
  // pixels it moved: the adapter takes time for them (pacing.h), which the
  // clock pays the next time the game looks at the clock, the keyboard or
  // the display.
  std::array<uint8_t, kFrameBytes>& Frame() { return frame_; }
  const std::array<uint8_t, kFrameBytes>& Frame() const { return frame_; }
  void ChargeFramePixels(int64_t pixels);
  // A level written to the DAC keeps only its low six bits.
  void WriteDac(uint8_t index, int red, int green, int blue);
  Rgb ReadDac(uint8_t index) const { return dac_[index]; }
  const DacTable& Dac() const { return dac_; }
  TextScreen& Text() { return text_; }
  const TextScreen& Text() const { return text_; }
  // The retrace bit of the input status register, read now.
  bool InRetrace();
  // Blocks until the retrace bit is set (at once if it is).
  void WaitForRetrace();

  // --- keyboard ---
  KeyboardBuffer& Keyboard() { return keyboard_; }
  const KeyboardBuffer& Keyboard() const { return keyboard_; }
  // One key from the buffer without waiting.
  std::optional<BiosKey> PollKey();
  // A key typed now, from the host's input or a script: into the buffer
  // (lost when it is full, as the BIOS does), and told to the host with
  // the game's time. Every key a player or a script types comes here, so
  // that the game's clock stamps it in one place.
  void TypeKey(BiosKey key);
  // The game's word, before its next key poll, that no timed work of its
  // own (a timer that draws) is due before Micros() reaches `micros`, so
  // that a real-time host's wait for that poll's key may rest until then
  // rather than waking every refresh. It holds for that one poll only.
  void NoteNextTimedWork(int64_t micros);
  // The noted time on the host's clock (Host::Now()), or -1 (none noted, or
  // the game's clock is paused and never gets there).
  int64_t NextTimedWork() const { return nextTimedWork_; }

  // --- time ---
  // The game's time, in microseconds: the host's time, run faster while
  // fast-forward is on and stopped while paused (pacing::GameClock). The
  // retrace, delay units and the time of day all follow it; a host that
  // never changes the speed (headless) has the game's time be its own.
  int64_t Micros();
  // Seconds since midnight, in hundredths, as the game's single-precision clock.
  float ClockSeconds();
  // One 12 ms pause, counted from the call: work between two units makes a
  // fade longer, never a unit shorter.
  void DelayUnit();
  void Bell() { host_.Bell(); }

  // --- words ---
  // Text a player reads, handed to the host as the screen shows it
  // (machine/spoken_text.h); the game's drawing and timing are untouched.
  void Speak(SpeechKind kind, std::string text);
  const SpokenLog& Spoken() const { return spoken_; }
  // How many times as fast as the host's time the game's runs from now on
  // (1: normal); pacing::GameClock::kPaused stops it, for a host that holds
  // the game in its Service while paused.
  void SetGameSpeed(int rate) { clock_.SetRate(host_.Now(), rate); }
  int GameSpeed() const { return clock_.Rate(); }
  // The game's clock as a host sees it between the game's own looks: no
  // drawing is paid for. Script lines, recordings and reports run on it.
  int64_t ClockNow() { return GameNow(); }
  // The host's time at which the game's clock reaches t (INT64_MAX while
  // paused): when a host should wake for a script line.
  int64_t HostTimeAt(int64_t t) const { return clock_.RealWhen(t); }
  // The game's clock reads t from now on: a replay of a session that began
  // from a state loaded at t puts it back there first.
  void SetClock(int64_t t) { clock_.SetAt(host_.Now(), t); }
  // Inside a wait of the game: the host's time at which the game's clock
  // gets to the wait's end now, which fast-forward taken or let go during
  // the wait moves; -1 outside waits, or while paused.
  int64_t WaitEndOnHost() const;

  // --- environment ---
  // NAME=value strings; the process environment unless a test sets its own.
  const std::vector<std::string>& Environment() const { return environment_; }
  void SetEnvironment(std::vector<std::string> env) { environment_ = std::move(env); }

  // --- safe points (machine/safe_point.h) ---
  SafePoint& SafePoints() { return safePoint_; }
  // The game's loop is at rest: the drawing done so far takes its time
  // first, so that waiting work sees the clock as the next key poll would.
  void AtSafePoint();
  // Whether the key poll now being made is the game loop's at rest (the
  // first poll after a safe point): a host that repeats a held direction
  // smoothly gives it the key again then, and never to a menu's polls.
  bool PollingAtRest() const { return pollingAtRest_; }

  // --- save states (machine/machine_state.h) ---
  // The drawing the clock has not yet paid for, in pixels.
  int64_t UnpaidDrawing() const { return drawingDebt_.Pixels(); }
  void SetUnpaidDrawing(int64_t pixels) { drawingDebt_.Set(pixels); }

  // --- captures ---
  // The game registers the state dump here; a script's "state" line calls it.
  std::function<std::string()> stateDump;
  // The game registers its save states here (program/save_state.h): the
  // whole state as a state file's bytes, and the state of such bytes put
  // back, telling its label (a StateError, with the game untouched, when
  // they cannot be).
  // Both are called only at a safe point.
  std::function<SavedState()> saveState;
  std::function<StateLabel(std::string_view)> restoreState;
  // Expect lines of the script that did not hold; a run with any ends with
  // exit code 1.
  int failedExpectations = 0;

 private:
  Host& host_;
  GameFolder folder_;
  DisplayMode mode_ = DisplayMode::Text;
  std::array<uint8_t, kFrameBytes> frame_{};
  DacTable dac_{};
  TextScreen text_;
  KeyboardBuffer keyboard_;
  std::vector<std::string> environment_;
  pacing::DrawingDebt drawingDebt_;
  pacing::GameClock clock_;
  int64_t nextTimedWork_ = -1;
  int64_t waitEnd_ = -1;  // the game's time the wait under way ends at
  SafePoint safePoint_;
  bool pollingAtRest_ = false;
  SpokenLog spoken_;

  // Lets the drawing done so far take its time; every look at the clock,
  // the keyboard or the display comes after it.
  void FinishDrawing();
  // The game's time now, and a wait of the host until the game's time is t.
  int64_t GameNow() { return clock_.At(host_.Now()); }
  void WaitForGameTime(int64_t t);
};

}  // namespace vr
