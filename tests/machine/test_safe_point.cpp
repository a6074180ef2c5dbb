// When work from outside the game's flow runs: at rest in play, refused out
// of it, and never while the stack unwinds.
#include <gtest/gtest.h>

#include <string>

#include "machine/safe_point.h"

namespace vr {
namespace {

// Work that writes its name and what it was told into a log.
SafePoint::Work Logged(std::string& log, const std::string& name) {
  return [&log, name](bool atRest) { log += name + (atRest ? "+" : "-") + " "; };
}

TEST(SafePoint, OutOfPlayWorkIsRefusedAtOnce) {
  SafePoint point;
  std::string log;
  point.Request(Logged(log, "a"));
  EXPECT_EQ(log, "a- ");
  EXPECT_FALSE(point.HasWork());
}

TEST(SafePoint, InPlayWorkWaitsForRestAndRunsOldestFirst) {
  SafePoint point;
  std::string log;
  point.EnterPlay();
  point.Request(Logged(log, "a"));
  point.Request([&](bool atRest) {
    log += std::string("b") + (atRest ? "+" : "-") + " ";
    point.Request(Logged(log, "c"));  // asked for during a pass: the next one
  });
  EXPECT_EQ(log, "");
  point.Reached();
  EXPECT_EQ(log, "a+ b+ ");
  EXPECT_TRUE(point.HasWork());
  point.Reached();
  EXPECT_EQ(log, "a+ b+ c+ ");
  EXPECT_FALSE(point.HasWork());
}

TEST(SafePoint, LeavingPlayRefusesTheWaitingWorkAndAbandoningDropsIt) {
  SafePoint point;
  std::string log;
  point.EnterPlay();
  point.Request(Logged(log, "a"));
  point.LeavePlay();
  EXPECT_EQ(log, "a- ");
  EXPECT_FALSE(point.InPlay());

  point.EnterPlay();
  point.Request(Logged(log, "b"));
  point.AbandonPlay();
  EXPECT_EQ(log, "a- ");
  EXPECT_FALSE(point.HasWork());
}

TEST(SafePoint, APlayScopeLeftByAnExceptionAbandonsItsWork) {
  SafePoint point;
  std::string log;
  try {
    PlayScope play(point);
    point.Request(Logged(log, "a"));
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(log, "");
  EXPECT_FALSE(point.InPlay());
  {
    PlayScope play(point);
    point.Request(Logged(log, "b"));
    play.Leave();
  }
  EXPECT_EQ(log, "b- ");
}

}  // namespace
}  // namespace vr
