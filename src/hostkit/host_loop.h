// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// What every real-time host does between the game and the world outside:
// counting busy key polls, running the script's lines around waits, and
// deciding when to show the screen: at most once a refresh, only a changed
// picture, and inside a wait only when the present fits before its end.
//
// A host (the window, the browser) derives from HostLoop and keeps only
// its input and output: looking at its events, sleeping, drawing, the bell.
// The loop is free of any system's calls, so that its tests run it on
// virtual time with a display whose present cost they choose.
#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

#include "hostkit/present_cost.h"
#include "hostkit/session_log.h"
#include "hostkit/shown_screen.h"
#include "machine/host.h"
#include "machine/keys.h"
#include "machine/script.h"

namespace vr {

class HostLoop : public Host {
 public:
  // How a host's waits and presents are timed.
  struct Timing {
    // The present cost assumed before the first present is measured.
    int64_t firstPresentCostMicros = 1000;
    // A present inside a wait needs the estimated cost times this factor,
    // plus presentRoomMicros, before the wait's end.
    double presentCostFactor = 1.0;
    int64_t presentRoomMicros = 300;
    // A wait looks at the host's input only with this much time left: the
    // system may take a while to answer.
    int64_t pumpRoomMicros = 2000;
    // An idle poll's nap to the next refresh: a refresh closer than this
    // naps to the one after (a browser's timers keep whole milliseconds).
    int64_t shortestNapMicros = 0;
    // The display takes the newest picture at its own refresh (the page,
    // from the game in a worker): each changed picture is handed over at
    // once, with no wait for the next refresh, and no present is pending.
    bool displayTakesNewest = false;
  };

  HostLoop(ScriptPlayer script, Timing timing);

  void Service(Machine& m) final;
  void KeyTyped(Machine& m, int64_t gameMicros, BiosKey key) override;
  void StateRestored(Machine& m, std::string_view stateFile) final;
  void IdlePoll(Machine& m) final;
  void WaitUntil(Machine& m, int64_t t) final;

  // Pictures handed to the display so far.
  int64_t Presents() const { return presents_; }
  // The present cost a wait reckons with now, in microseconds.
  int64_t PresentCostEstimate() const { return cost_.Estimate(); }

 protected:
  // What happened to a present's picture.
  enum class Drawn {
    Nothing,  // the display could not take it: it still shows what it did
    Same,     // drawn, but it looks as the shown one (a colour no pixel uses)
    Shown,    // on the display
  };

  // A key from the host's input for the game. A full buffer loses it, as
  // the BIOS does; it was still pressed.
  void Deliver(Machine& m, BiosKey key);
  // The display lost its picture (a resize, a new surface, a mode switch
  // of the window): the next present draws it all.
  void ForgetShown() { shown_.Forget(); }
  // A measuring aid: a line for every present (when, how long it took, a
  // checksum of the picture) and every key delivered.
  void SetPresentLog(std::ostream* log) { presentLog_ = log; }
  const ScriptPlayer& Script() const { return script_; }
  // The game's clock at the host's last look, in microseconds: where a
  // recording ends when the program does.
  int64_t GameClockSeen() const { return gameClockSeen_; }
  // The bug report of the session so far (hostkit/session_log.h).
  BugReport SessionReport(Machine& m, const SessionLog::About& about) const {
    return session_.Report(m, m.ClockNow(), about);
  }

 private:
  // The host's input and output. Times are those of Now().
  // Looks at the host's input (deliver keys with Deliver), as often as the
  // host finds worth it.
  virtual void Pump(Machine& m, int64_t now) = 0;
  // After a run of empty polls: waits for input or until t.
  virtual void IdleWait(Machine& m, int64_t t) = 0;
  // Sleeps to t or a little after: a present is due then.
  virtual void Doze(int64_t t) = 0;
  // Sleeps to t, ending no later than the host can help: the wait's end.
  virtual void SleepUntil(int64_t t) = 0;
  // Draws the machine's screen on the display. rows: the rows of the frame
  // that look different from the shown picture, or null to draw it all.
  virtual Drawn Draw(const Machine& m, const std::vector<bool>* rows) = 0;

  void Keep(Machine& m, int64_t now);
  void KeepDuringWait(Machine& m, int64_t now, int64_t t);
  void RunScript(Machine& m);
  void ShowDuringWait(Machine& m, int64_t now, int64_t t);
  int64_t WakeForScript(const Machine& m, int64_t t) const;
  bool PresentPending(const Machine& m, int64_t now) const;
  void ShowIfDue(Machine& m, int64_t now, bool waiting);
  void Present(Machine& m, int64_t now);
  void LogPresent(const Machine& m, int64_t start, int64_t cost);

  ScriptPlayer script_;
  Timing timing_;
  ShownScreen shown_;
  PresentCost cost_;
  int64_t shownPeriod_ = -1;    // the last refresh that presented a picture
  int64_t checkedPeriod_ = -1;  // the last refresh a poll found the picture unchanged in
  int emptyPolls_ = 0;
  int64_t gameClockSeen_ = 0;
  SessionLog session_;
  int64_t presents_ = 0;
  std::ostream* presentLog_ = nullptr;
};

// The window's waits and presents: a present fits into a wait with 0.3 ms to
// spare beyond its estimated cost.
inline constexpr HostLoop::Timing kWindowLoopTiming{.firstPresentCostMicros = 1000,
                                                    .presentCostFactor = 1.0,
                                                    .presentRoomMicros = 300,
                                                    .pumpRoomMicros = 2000,
                                                    .shortestNapMicros = 0};

// The browser's: its timers fire late and on whole milliseconds, so a
// present inside a wait wants more room than in a window, and an idle nap
// never aims at a refresh less than a millisecond away.
inline constexpr HostLoop::Timing kBrowserLoopTiming{.firstPresentCostMicros = 2000,
                                                     .presentCostFactor = 1.5,
                                                     .presentRoomMicros = 500,
                                                     .pumpRoomMicros = 0,
                                                     .shortestNapMicros = 1000};

// The game in the page's worker: its waits end on time, and handing a
// picture over is a copy into memory the page takes it from at the display's
// refresh.
inline constexpr HostLoop::Timing kWorkerLoopTiming{.firstPresentCostMicros = 1000,
                                                    .presentCostFactor = 1.0,
                                                    .presentRoomMicros = 300,
                                                    .pumpRoomMicros = 0,
                                                    .shortestNapMicros = 0,
                                                    .displayTakesNewest = true};

}  // namespace vr
