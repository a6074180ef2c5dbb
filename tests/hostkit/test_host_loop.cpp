// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host loop every real-time host runs, on virtual time with a display
// whose present cost the test sets: every scroll frame of a walk reaches
// the display, also after a slow repaint of the whole display (Alt+Enter, a
// resize, fullscreen on a large screen) and after a refresh in which
// nothing changed; at most one present a refresh; busy polls, naps and the
// script's lines at their times.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "hostkit/host_loop.h"
#include "hostkit/present_cost.h"
#include "machine/machine.h"
#include "machine/pacing.h"

namespace vr {
namespace {

// A display on virtual time: sleeping moves the clock to the sleep's end,
// a present moves it by the present's cost.
class FakeDisplay : public HostLoop {
 public:
  explicit FakeDisplay(Timing timing, ScriptPlayer script = {}) : HostLoop(std::move(script), timing) {}

  int64_t Now() override { return now_; }
  int32_t StartTimeOfDay() override { return 0; }
  void Bell() override {}

  struct Present {
    int64_t at;
    uint8_t picture;  // the frame's first byte
    bool whole;       // drawn whole, not only its changed rows
  };
  std::vector<Present> presents;
  std::vector<int64_t> idleWakes;

  void SetPresentCost(int64_t micros) { cost_ = micros; }
  // The display loses its picture (a window event); the present that draws
  // it anew costs repaintMicros.
  void LosePicture(int64_t repaintMicros) {
    ForgetShown();
    nextCost_ = repaintMicros;
  }
  // The next present alone costs this long (the system was busy).
  void SlowNextPresent(int64_t micros) { nextCost_ = micros; }
  void MoveTo(int64_t t) { now_ = std::max(now_, t); }
  using HostLoop::Deliver;

 private:
  void Pump(Machine&, int64_t) override {}
  void IdleWait(Machine&, int64_t t) override {
    idleWakes.push_back(t);
    MoveTo(t);
  }
  void Doze(int64_t t) override { MoveTo(t); }
  void SleepUntil(int64_t t) override { MoveTo(t); }
  Drawn Draw(const Machine& m, const std::vector<bool>* rows) override {
    presents.push_back({now_, m.Frame()[0], rows == nullptr});
    now_ += nextCost_.value_or(cost_);
    nextCost_.reset();
    return Drawn::Shown;
  }

  int64_t now_ = 0;
  int64_t cost_ = 1000;
  std::optional<int64_t> nextCost_;
};

// The map view's pixels: what one scroll frame costs the adapter.
constexpr int64_t kMapViewPixels = 66000;
constexpr int kFramesAStep = 20;

struct Walker {
  explicit Walker(FakeDisplay& display) : m(display, GameFolder(".")) { m.SetMode(Machine::DisplayMode::Graphics); }

  // The map at rest on the display, as the game shows it before a walk.
  void Rest() {
    for (int i = 0; i <= pacing::kBusyPolls + 2; ++i) m.PollKey();
  }

  // One step: the game takes the held key, then scrolls twenty frames,
  // each drawn and shown at the next retrace. `between` runs after a frame
  // is drawn, with its number in the step.
  template <typename Between>
  void Step(Between between) {
    m.Keyboard().Push(*ParseKeyName("Up"));
    EXPECT_TRUE(m.PollKey());
    for (int f = 0; f < kFramesAStep; ++f) {
      m.Frame()[0] = ++picture;
      m.ChargeFramePixels(kMapViewPixels);
      between(f);
      m.WaitForRetrace();
    }
  }
  void Step() {
    Step([](int) {});
  }

  Machine m;
  uint8_t picture = 0;
};

// The pictures a walk drew that were never presented.
std::vector<int> Unseen(const FakeDisplay& d, uint8_t first, uint8_t last) {
  std::vector<int> unseen;
  for (int p = first; p <= last; ++p)
    if (std::none_of(d.presents.begin(), d.presents.end(), [&](const auto& s) { return s.picture == p; }))
      unseen.push_back(p);
  return unseen;
}

struct HostCase {
  const char* host;
  HostLoop::Timing timing;
  int64_t presentMicros;  // an ordinary present's cost
};
const HostCase kHosts[] = {
    {"window at 1080p", kWindowLoopTiming, 1500},
    {"window at 4K", kWindowLoopTiming, 6000},
    {"window at 4K on a busy machine", kWindowLoopTiming, 11000},
    {"browser", kBrowserLoopTiming, 2000},
};

// A slow present makes its wait end late, and the frame the game draws
// after it may then find no room before the next retrace: each slow
// present may cost the step it falls in one frame, but never any frame of
// the steps after it.
TEST(HostLoop, EveryScrollFrameReachesTheDisplay) {
  struct Disturbance {
    const char* what;
    int slowPresents;
    // What happens to the display after frame f of the walk's first step.
    void (*after)(FakeDisplay&, int f);
  } disturbances[] = {
      {"nothing", 0, [](FakeDisplay&, int) {}},
      {"Alt+Enter at 1080p: one repaint of 13.7 ms", 1,
       [](FakeDisplay& d, int f) {
         if (f == 0) d.LosePicture(13700);
       }},
      {"fullscreen at 4K: one repaint of 62 ms", 1,
       [](FakeDisplay& d, int f) {
         if (f == 0) d.LosePicture(62000);
       }},
      {"a resize dragged over five frames", 5,
       [](FakeDisplay& d, int f) {
         if (f < 5) d.LosePicture(62000);
       }},
      {"one ordinary present slowed by the system", 1,
       [](FakeDisplay& d, int f) {
         if (f == 3) d.SlowNextPresent(40000);
       }},
  };
  for (const HostCase& h : kHosts) {
    for (const Disturbance& disturbance : disturbances) {
      SCOPED_TRACE(std::string(h.host) + ", " + disturbance.what);
      FakeDisplay d(h.timing);
      d.SetPresentCost(h.presentMicros);
      Walker w(d);
      w.Rest();
      const uint8_t first = w.picture + 1;
      w.Step([&](int f) { disturbance.after(d, f); });
      EXPECT_LE(Unseen(d, first, w.picture).size(), static_cast<size_t>(disturbance.slowPresents));
      const uint8_t next = w.picture + 1;
      for (int i = 0; i < 3; ++i) w.Step();
      EXPECT_EQ(Unseen(d, next, w.picture), std::vector<int>{});
    }
  }
}

// A poll in a refresh in which nothing changed leaves that refresh's
// present to the picture drawn after it: the first frame of a step, drawn
// just after the key poll, is shown in the same refresh.
TEST(HostLoop, AnUnchangedRefreshKeepsItsPresent) {
  for (const HostCase& h : kHosts) {
    SCOPED_TRACE(h.host);
    FakeDisplay d(h.timing);
    d.SetPresentCost(h.presentMicros);
    Walker w(d);
    w.Rest();
    d.MoveTo(pacing::RefreshStart(pacing::RefreshIndex(d.Now()) + 1) + 200);
    const int64_t refresh = pacing::RefreshIndex(d.Now());
    const size_t before = d.presents.size();
    w.Step([&](int f) {
      if (f == 0) {
        EXPECT_EQ(pacing::RefreshIndex(d.Now()), refresh);
      }
    });
    ASSERT_GT(d.presents.size(), before);
    EXPECT_EQ(d.presents[before].picture, w.picture - kFramesAStep + 1);
    EXPECT_EQ(pacing::RefreshIndex(d.presents[before].at), refresh);
  }
}

// A step begun late in a refresh: its first frame's wait is only the
// drawing's time (3.3 ms) to the next refresh, or into its retrace, yet an
// ordinary present fits into it. A present estimated at more than that
// leaves the first frame out rather than make the wait late; the step's
// other frames still each have their own refresh.
TEST(HostLoop, AStepBegunLateInARefreshShowsItsFirstFrame) {
  struct Case {
    const char* what;
    int64_t presentMicros;
    int64_t keyPhase;  // when in the refresh the key comes
    bool firstUnseen;  // the step's first frame never reaches the display
  } cases[] = {
      {"window at 1080p, the refresh's start", 1500, 0, false},
      {"window at 1080p, drawn to just before the next refresh", 1500, 10900, false},
      {"window at 1080p, drawn into the next retrace", 1500, 11300, false},
      {"window at 1080p, drawn past the next retrace", 1500, 14000, false},
      {"window at 4K, the refresh's start", 6000, 0, false},
      {"window at 4K, drawn into the next retrace", 6000, 11300, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisplay d(kWindowLoopTiming);
    d.SetPresentCost(c.presentMicros);
    Walker w(d);
    w.Step();  // the present's cost is learnt
    w.Rest();
    const int64_t refresh = pacing::RefreshIndex(d.Now()) + 1;
    d.MoveTo(pacing::RefreshStart(refresh) + c.keyPhase);
    const uint8_t first = w.picture + 1;
    w.Step();
    EXPECT_EQ(Unseen(d, first, w.picture), c.firstUnseen ? std::vector<int>{first} : std::vector<int>{});
  }
}

// Two pictures in one refresh: the first is shown, the second waits for the
// next refresh's start (at most one present a refresh), and a picture drawn
// over the shown one draws only its changed rows. A display that takes the
// newest picture at its own refresh (the page, from the game in its
// worker) gets the second at once.
TEST(HostLoop, TheSecondChangeOfARefresh) {
  struct Case {
    const char* display;
    HostLoop::Timing timing;
    bool atOnce;
  } cases[] = {
      {"window", kWindowLoopTiming, false},
      {"the page's worker", kWorkerLoopTiming, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display);
    FakeDisplay d(c.timing);
    Walker w(d);
    w.Rest();
    const size_t before = d.presents.size();
    const int64_t start = pacing::RefreshStart(pacing::RefreshIndex(d.Now()) + 1);
    d.MoveTo(start);
    w.m.Frame()[0] = 1;
    d.WaitUntil(w.m, start + 2000);
    w.m.Frame()[0] = 2;
    d.WaitUntil(w.m, pacing::RefreshStart(pacing::RefreshIndex(start) + 2));
    ASSERT_EQ(d.presents.size(), before + 2);
    EXPECT_EQ(d.presents[before].picture, 1);
    EXPECT_EQ(d.presents[before].at, start);
    EXPECT_FALSE(d.presents[before].whole);
    EXPECT_EQ(d.presents[before + 1].picture, 2);
    EXPECT_EQ(d.presents[before + 1].at,
              c.atOnce ? start + 2000 : pacing::RefreshStart(pacing::RefreshIndex(start) + 1));
  }
}

// A present that does not fit before a wait's end waits for it: with
// presents of 9 ms, a wait of 9.3 ms has no room for one, a wait of 9.4 ms
// has.
TEST(HostLoop, APresentNeverMakesAWaitLate) {
  FakeDisplay d(kWindowLoopTiming);
  d.SetPresentCost(9000);
  Walker w(d);
  // The cost is learnt from presents at polls, which have no deadline.
  for (int i = 0; i < 4; ++i) {
    w.m.Frame()[0] = static_cast<uint8_t>(10 + i);
    w.Rest();
  }
  ASSERT_EQ(d.PresentCostEstimate(), 9000);
  struct Case {
    int64_t wait;
    bool presents;
  } cases[] = {{9300, false}, {9301, true}, {12000, true}};
  uint8_t picture = 20;
  for (const Case& c : cases) {
    w.m.Frame()[0] = ++picture;
    d.MoveTo(pacing::RefreshStart(pacing::RefreshIndex(d.Now()) + 1));
    const size_t before = d.presents.size();
    const int64_t end = d.Now() + c.wait;
    d.WaitUntil(w.m, end);
    EXPECT_EQ(d.presents.size(), before + (c.presents ? 1 : 0)) << c.wait;
    EXPECT_EQ(d.Now(), end) << c.wait;
  }
}

// The first kBusyPolls empty polls return at once; each one after them naps
// to the next refresh, or the script's next line if that comes first. In
// the browser a refresh less than a millisecond away naps to the one after.
TEST(HostLoop, BusyPollsThenNaps) {
  struct Case {
    const char* what;
    HostLoop::Timing timing;
    int64_t at;          // when the polls run
    const char* script;  // the script's lines
    int64_t wake;        // the nap's end
  } cases[] = {
      {"window", kWindowLoopTiming, 1000, "", pacing::RefreshStart(1)},
      {"window, a refresh 0.3 ms away", kWindowLoopTiming, pacing::RefreshStart(1) - 300, "", pacing::RefreshStart(1)},
      {"browser, a refresh 1 ms away", kBrowserLoopTiming, pacing::RefreshStart(1) - 1000, "", pacing::RefreshStart(1)},
      {"browser, a refresh 0.9 ms away", kBrowserLoopTiming, pacing::RefreshStart(1) - 900, "",
       pacing::RefreshStart(2)},
      {"window, a script line first", kWindowLoopTiming, 1000, "5 key A\n", 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisplay d(c.timing, ScriptPlayer(ParseScript(c.script)));
    d.SetPresentCost(0);
    Walker w(d);
    d.MoveTo(c.at);
    for (int i = 0; i < pacing::kBusyPolls; ++i) w.m.PollKey();
    EXPECT_EQ(d.idleWakes, std::vector<int64_t>{});
    EXPECT_EQ(d.Now(), c.at);
    w.m.PollKey();
    EXPECT_EQ(d.idleWakes, std::vector<int64_t>{c.wake});
  }
}

// A still screen rests until the game's noted timed work rather than the
// next refresh, unless its changed picture still waits for a refresh, the
// noted time comes first, or the script's next line does; the note holds
// for one poll only.
TEST(HostLoop, AStillScreenRestsUntilTheGamesTimedWork) {
  struct Case {
    const char* what;
    int64_t noted;  // the game's next timed work, or -1
    bool changed;   // the picture changed after this refresh's present
    const char* script;
    int64_t wake;
  } cases[] = {
      {"the map's timer 100 ms on", 101000, false, "", 101000},
      {"the timer before the next refresh", pacing::RefreshStart(1) - 1, false, "", pacing::RefreshStart(1)},
      {"the timer just after it", pacing::RefreshStart(1) + 1, false, "", pacing::RefreshStart(1) + 1},
      {"nothing noted", -1, false, "", pacing::RefreshStart(1)},
      {"a changed picture waits for its refresh", 101000, true, "", pacing::RefreshStart(1)},
      {"a script line first", 101000, false, "50 key A\n", 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakeDisplay d(kWindowLoopTiming, ScriptPlayer(ParseScript(c.script)));
    d.SetPresentCost(0);
    Walker w(d);
    d.MoveTo(1000);
    for (int i = 0; i < pacing::kBusyPolls; ++i) w.m.PollKey();
    ASSERT_EQ(d.presents.size(), 1u);
    if (c.changed) w.m.Frame()[0] = 7;
    w.m.NoteNextTimedWork(c.noted);
    w.m.PollKey();
    EXPECT_EQ(d.idleWakes, std::vector<int64_t>{c.wake});
    if (*c.script) continue;  // its key ends the run of empty polls
    w.m.PollKey();
    ASSERT_EQ(d.idleWakes.size(), 2u);
    EXPECT_EQ(d.idleWakes[1], pacing::NextRefreshStart(c.wake));
  }
}

// A key resets the count of empty polls: the next empty poll is busy again.
TEST(HostLoop, AKeyEndsARunOfEmptyPolls) {
  FakeDisplay d(kWindowLoopTiming);
  Walker w(d);
  for (int i = 0; i < pacing::kBusyPolls + 1; ++i) w.m.PollKey();
  ASSERT_EQ(d.idleWakes.size(), 1u);
  d.Deliver(w.m, *ParseKeyName("Enter"));
  EXPECT_TRUE(w.m.PollKey());
  for (int i = 0; i < pacing::kBusyPolls; ++i) w.m.PollKey();
  EXPECT_EQ(d.idleWakes.size(), 1u);
}

// A script line due during a wait runs during it: its key is in the buffer
// when the wait ends, and the wait still ends at its own time.
TEST(HostLoop, ScriptLinesRunDuringAWait) {
  FakeDisplay d(kWindowLoopTiming, ScriptPlayer(ParseScript("5 key A\n")));
  Walker w(d);
  d.WaitUntil(w.m, 4999);
  EXPECT_EQ(w.m.Keyboard().Size(), 0u);
  d.WaitUntil(w.m, 12000);
  EXPECT_EQ(d.Now(), 12000);
  EXPECT_EQ(w.m.Keyboard().Size(), 1u);
}

TEST(PresentCost, CountsACostThatComesAgainAndForgetsIt) {
  PresentCost cost(1000);
  EXPECT_EQ(cost.Estimate(), 1000);
  for (size_t i = 0; i < PresentCost::kRemembered; ++i) cost.Measured(500);
  EXPECT_EQ(cost.Estimate(), 500);
  cost.Measured(60000);
  EXPECT_EQ(cost.Estimate(), 500) << "one slow present";
  cost.Measured(8000);
  EXPECT_EQ(cost.Estimate(), 8000) << "a second";
  // While both are remembered the estimate is the 8 ms one; once the 60 ms
  // present leaves the memory, kRemembered presents after it, the 8 ms one
  // is alone and counts no more.
  for (size_t i = 0; i + 2 < PresentCost::kRemembered; ++i) cost.Measured(500);
  EXPECT_EQ(cost.Estimate(), 8000);
  cost.Measured(500);
  EXPECT_EQ(cost.Estimate(), 500);
}

}  // namespace
}  // namespace vr
