// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include <gtest/gtest.h>

#include "machine/errors.h"
#include "world/map_view.h"
#include "world/movement.h"
#include "world_fixture.h"

namespace vr::test {
namespace {

constexpr int16_t kUp = facing::Up, kDown = facing::Down, kLeft = facing::Left, kRight = facing::Right;

class Movement : public ::testing::Test {
 protected:
  void SetUp() override {
    AllocateStore(w.game);
    FillStore(w.game, 1);
    ApplyMap(w.game, map);
    PlaceLead(w.game, 30, 30, 2, 0);
    w.game.prefs.VSync = -1;
  }
  void Apply() { ApplyMap(w.game, map); }
  // Runs one MovePlayer and returns the pictures shown at the refreshes
  // that began during it.
  std::vector<Frame> Step(int16_t direction) {
    w.host.frames.clear();
    w.host.recording = true;
    MovePlayer(w.game, direction);
    w.host.recording = false;
    return w.host.frames;
  }
  // The view the lead at (x, y) with the walking frame gives at the offsets.
  Frame View(int x, int y, int facing, int walkFrame, int ox, int oy) {
    PartyPosRecord saved = w.Lead();
    PlaceLead(w.game, x, y, facing, walkFrame);
    Frame f = ExpectedView(w.game, 1, ox, oy);
    w.Lead() = saved;
    return f;
  }
  void PressKeys(int n) {
    for (int i = 0; i < n; ++i) w.machine.Keyboard().Push(BiosKey{'x', 45});
  }

  WorldGame w;
  MapFileData map = PatternMap(1);
};

TEST(WalkPeriod, IsTheFloorOfTwentyOneLessTheSkipOverFour) {
  struct Case {
    int16_t skip, period;
  } cases[] = {{1, 5}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {10, 2}, {17, 1}, {20, 0}, {21, 0}, {22, -1}, {25, -1}};
  for (const auto& c : cases) EXPECT_EQ(WalkPeriod(c.skip), c.period) << c.skip;
}

TEST(ScrollStep, KeepsOneToTwentyAndClampsTheRest) {
  struct Case {
    int16_t skip, step;
  } cases[] = {{1, 1}, {7, 7}, {20, 20}, {0, 1}, {-5, 1}, {-32768, 1}, {21, 20}, {32767, 20}};
  for (const auto& c : cases) EXPECT_EQ(ScrollStep(c.skip), c.step) << c.skip;
}

// Every frame of a step, with its offset and walking frame, for the skips
// of the table of frames per step.
TEST_F(Movement, AStepScrollsFrameByFrameAndTurnsTheWalkingFrame) {
  struct Case {
    int16_t skip;
    std::vector<int> offsets;
    std::vector<int> changesAt;  // frames (from 1) at which WalkFrame switches
  } cases[] = {
      {1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {6, 12, 18}},
      {2, {1, 3, 5, 7, 9, 11, 13, 15, 17, 19}, {5, 10}},
      {4, {1, 5, 9, 13, 17}, {5}},
      {5, {1, 6, 11, 16}, {}},
      {20, {1}, {1}},
      // Out of range: the scroll step is clamped to 1..20.
      {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {6, 12, 18}},
      {-7, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}, {6, 12, 18}},
      {40, {1}, {1}},
  };
  struct Dir {
    int16_t direction;
    int dx, dy;
  } dirs[] = {{kUp, 0, -1}, {kDown, 0, 1}, {kLeft, -1, 0}, {kRight, 1, 0}};
  for (const auto& c : cases) {
    for (const auto& d : dirs) {
      SCOPED_TRACE("PixelSkip " + std::to_string(c.skip) + ", direction " + std::to_string(d.direction));
      w.game.prefs.PixelSkip = c.skip;
      PlaceLead(w.game, 30, 30, 2, 0);
      w.Lead().StepCycle = 0;
      // Each step starts as a refresh begins, where the last one ended.
      const int64_t start = w.host.Now();
      ASSERT_EQ(start, pacing::RefreshStart(pacing::RefreshIndex(start)));
      std::vector<Frame> frames = Step(d.direction);
      // One scroll frame per refresh: a step of n frames lasts n refreshes.
      ASSERT_EQ(frames.size(), c.offsets.size());
      EXPECT_EQ(w.host.Now(), pacing::RefreshStart(pacing::RefreshIndex(start) + static_cast<int64_t>(frames.size())));
      int walkFrame = 0;
      for (size_t i = 0; i < frames.size(); ++i) {
        for (int at : c.changesAt)
          if (at == static_cast<int>(i) + 1) walkFrame = 8 - walkFrame;
        // The map moves against the walk: up shows (0, +k), right (-k, 0).
        int k = c.offsets[i];
        EXPECT_EQ(FirstDifference(frames[i], View(30, 30, d.direction, walkFrame, -d.dx * k, -d.dy * k)), "")
            << "frame " << i + 1;
      }
      EXPECT_EQ(w.Lead().X, 30 + d.dx);
      EXPECT_EQ(w.Lead().Y, 30 + d.dy);
      EXPECT_EQ(w.Lead().Facing, d.direction);
      EXPECT_EQ(w.Lead().WalkFrame, walkFrame);
      EXPECT_EQ(w.Lead().StepCycle, static_cast<int16_t>(c.changesAt.size() % 3));
      EXPECT_EQ(w.game.prefs.PixelSkip, c.skip);
    }
  }
}

TEST_F(Movement, TwoStepsRightContinueTheWalkingRhythm) {
  w.game.prefs.PixelSkip = 1;
  std::vector<Frame> frames = Step(kRight);
  EXPECT_EQ(w.Lead().WalkFrame, 8);
  std::vector<Frame> second = Step(kRight);
  EXPECT_EQ(w.Lead().WalkFrame, 0);
  EXPECT_EQ(w.Lead().X, 32);
  frames.insert(frames.end(), second.begin(), second.end());
  ASSERT_EQ(frames.size(), 40u);

  // Which walking frame each screen shows: after frames 6, 12, 18 of the
  // first step 8, 0, 8; of the second step 0, 8, 0.
  std::vector<int> shown;
  for (size_t i = 0; i < frames.size(); ++i) {
    int x = i < 20 ? 30 : 31;
    int k = static_cast<int>(i % 20) + 1;
    if (frames[i] == View(x, 30, kRight, 0, -k, 0)) shown.push_back(0);
    else if (frames[i] == View(x, 30, kRight, 8, -k, 0)) shown.push_back(8);
    else shown.push_back(-1);
  }
  std::vector<int> expected;
  for (int f = 1; f <= 20; ++f) expected.push_back(f >= 18 ? 8 : f >= 12 ? 0 : f >= 6 ? 8 : 0);
  for (int f = 1; f <= 20; ++f) expected.push_back(f >= 18 ? 0 : f >= 12 ? 8 : f >= 6 ? 0 : 8);
  EXPECT_EQ(shown, expected);
  // The first frame of the second step is one pixel on from the first's last.
  EXPECT_EQ(View(30, 30, kRight, 0, -20, 0), View(31, 30, kRight, 0, 0, 0));
}

TEST_F(Movement, StepCycleRunsZeroOneTwo) {
  w.game.prefs.PixelSkip = 20;  // one change of walking frame per step
  std::vector<int16_t> cycles;
  for (int i = 0; i < 4; ++i) {
    Step(kDown);
    cycles.push_back(w.Lead().StepCycle);
  }
  EXPECT_EQ(cycles, (std::vector<int16_t>{1, 2, 0, 1}));
}

// Without VSync a step is as long as its drawing: each view is the whole
// 320 x 200 screen and the sprite's 800 pixels, paid for at the next look
// at the clock.
TEST_F(Movement, WithoutVSyncAStepLastsAsLongAsItsDrawing) {
  w.game.prefs.VSync = 0;
  constexpr int64_t kView = (64000 + 800) / pacing::kPixelsPerMicro;
  struct Case {
    int16_t skip;
    int views;
  } cases[] = {{1, 20}, {2, 10}, {4, 5}, {20, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE("PixelSkip " + std::to_string(c.skip));
    w.game.prefs.PixelSkip = c.skip;
    const int64_t before = w.machine.Micros();
    Step(kRight);
    EXPECT_EQ(w.machine.Micros() - before, c.views * kView);
  }
}

TEST_F(Movement, WithoutVSyncTheStepEndsOnTheLastScrollFrame) {
  w.game.prefs.VSync = 0;
  w.game.prefs.PixelSkip = 4;
  Step(kRight);
  // Three pixels short of rest at the new cell.
  EXPECT_EQ(FirstDifference(w.Screen(), View(30, 30, kRight, 8, -17, 0)), "");
  EXPECT_EQ(w.Lead().X, 31);
}

// A step that begins too late in a refresh for its first view to be drawn
// before that retrace ends keeps the first view for a second refresh; every
// later view is shown for one, and the step ends as a refresh begins.
TEST_F(Movement, AStepBegunLateInARefreshHoldsItsFirstFrameOneRefreshLonger) {
  w.game.prefs.PixelSkip = 4;
  struct Case {
    int64_t phase;
    size_t refreshes;
  } cases[] = {{0, 5}, {5000, 5}, {11500, 5}, {12000, 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE("step begun " + std::to_string(c.phase) + " us into a refresh");
    const int64_t refresh = pacing::RefreshIndex(w.host.Now()) + 1;
    w.host.Advance(pacing::RefreshStart(refresh) + c.phase - w.host.Now());
    const int x = w.Lead().X;
    const int walkFrame = w.Lead().WalkFrame;
    std::vector<Frame> frames = Step(kRight);
    ASSERT_EQ(frames.size(), c.refreshes);
    EXPECT_EQ(w.host.Now(), pacing::RefreshStart(refresh + static_cast<int64_t>(c.refreshes)));
    const size_t held = c.refreshes - 5;
    for (size_t i = 0; i < frames.size(); ++i) {
      // Offsets 1, 5, 9, 13, 17; the walking frame turns at the fifth.
      const size_t frame = i < held ? 0 : i - held;
      const int shownWalkFrame = frame == 4 ? 8 - walkFrame : walkFrame;
      EXPECT_EQ(FirstDifference(frames[i], View(x, 30, kRight, shownWalkFrame, -(1 + 4 * static_cast<int>(frame)), 0)),
                "")
          << "refresh " << i + 1;
    }
    EXPECT_EQ(w.Lead().X, x + 1);
  }
}

TEST_F(Movement, ABlockedCellTurnsTheLeadAndRedrawsAtRest) {
  struct Case {
    const char* what;
    int16_t ground, overlay;
    char groundFlag, overlayFlag;
    bool blocked;
  } cases[] = {
      {"walkable ground", 5, 0, '0', '0', false},
      {"blocking ground", 5, 0, '1', '0', true},
      {"blocking ground, walkable overlay", 5, 60, '9', '0', true},
      {"walkable ground, blocking overlay", 5, 60, '0', '2', true},
      {"walkable ground and overlay", 5, 60, '0', '0', false},
      {"a letter counts as walkable", 5, 60, 'A', '0', false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    map = PatternMap(1);
    map.SetCell(30, 29, c.ground, c.overlay);
    SetFlag(map, c.ground, c.groundFlag);
    if (c.overlay > 0) SetFlag(map, c.overlay, c.overlayFlag);
    Apply();
    PlaceLead(w.game, 30, 30, 2, 0);
    EXPECT_EQ(IsBlocked(w.game, 30, 29), c.blocked ? -1 : 0);
    w.Screen().fill(253);
    std::vector<Frame> frames = Step(kUp);
    if (c.blocked) {
      EXPECT_TRUE(frames.empty());
      EXPECT_EQ(w.Lead().Y, 30);
      EXPECT_EQ(w.Lead().Facing, kUp);
      EXPECT_EQ(FirstDifference(w.Screen(), View(30, 30, kUp, 0, 0, 0)), "");
    } else {
      EXPECT_EQ(w.Lead().Y, 29);
    }
  }
}

TEST_F(Movement, AnOverlayBelowOneIsNotAskedAbout) {
  // A blank in a column line gives tile 32 - 69 for the overlay; only the
  // ground's attribute counts then.
  w.game.MapGrid(30, 29, 2) = -37;
  EXPECT_EQ(IsBlocked(w.game, 30, 29), 0);
}

TEST_F(Movement, ACellWithATileOutsideTheTilesetIsAnError) {
  for (auto [ground, overlay] : {std::pair<int16_t, int16_t>{0, 0}, {-37, -37}, {145, 0}, {5, 150}}) {
    w.game.MapGrid(30, 29, 1) = ground;
    w.game.MapGrid(30, 29, 2) = overlay;
    try {
      MovePlayer(w.game, kUp);
      ADD_FAILURE() << "no error for ground " << ground << ", overlay " << overlay;
    } catch (const RuntimeError& e) {
      EXPECT_EQ(e.code(), err::SubscriptOutOfRange);
    }
    EXPECT_EQ(w.Lead().Y, 30);
  }
}

TEST_F(Movement, TheMapEdgeTurnsTheLeadWithoutDrawing) {
  struct Case {
    int x, y;
    int16_t direction;
  } cases[] = {{10, 1, kUp}, {10, 60, kDown}, {1, 10, kLeft}, {75, 10, kRight}};
  for (const auto& c : cases) {
    PlaceLead(w.game, c.x, c.y, 2, 0);
    w.Screen().fill(253);
    EXPECT_TRUE(Step(c.direction).empty());
    EXPECT_EQ(w.Lead().X, c.x);
    EXPECT_EQ(w.Lead().Y, c.y);
    EXPECT_EQ(w.Lead().Facing, c.direction);
    Frame untouched;
    untouched.fill(253);
    EXPECT_EQ(w.Screen(), untouched) << c.direction;
  }
}

TEST_F(Movement, ADirectionOutsideOneToFourOnlyTurnsTheLead) {
  w.Screen().fill(253);
  EXPECT_TRUE(Step(7).empty());
  EXPECT_EQ(w.Lead().Facing, 7);
  EXPECT_EQ(w.Lead().X, 30);
  EXPECT_EQ(w.Lead().Y, 30);
  EXPECT_EQ(w.Screen()[0], 253);
}

TEST_F(Movement, KeyBufferClearingEmptiesTheBufferOnEveryPath) {
  map.SetCell(31, 30, 7, 0);
  SetFlag(map, 7, '1');
  Apply();
  struct Case {
    const char* what;
    int x;
    int16_t direction;
  } cases[] = {{"step", 30, kLeft}, {"blocked", 30, kRight}, {"map edge", 1, kLeft}};
  for (int16_t clearing : {int16_t{-1}, int16_t{0}, int16_t{1}}) {
    w.game.prefs.KeyBufferClearing = clearing;
    for (const auto& c : cases) {
      PlaceLead(w.game, c.x, 30, 2, 0);
      w.machine.Keyboard().Clear();
      PressKeys(3);
      Step(c.direction);
      EXPECT_EQ(w.machine.Keyboard().Size(), clearing == -1 ? 0u : 3u) << c.what << ", setting " << clearing;
    }
  }
}

}  // namespace
}  // namespace vr::test
