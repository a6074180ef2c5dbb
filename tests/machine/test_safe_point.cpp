// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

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

// A restore asked for out of play waits for the title to hand over; the
// title learns whether a game was put back. Asked in play, or left waiting
// when a new game begins, it is work at rest as any other.
TEST(SafePoint, TitleWorkWaitsForTheTitleOrTheNextRestInPlay) {
  SafePoint point;
  std::string log;
  auto titleWork = [&log](const std::string& name, bool putBack) {
    return [&log, name, putBack](bool atRest) {
      log += name + (atRest ? "+" : "-") + " ";
      return putBack;
    };
  };
  EXPECT_FALSE(point.RunTitleWork());
  point.RequestFromTitle(titleWork("a", false));
  point.RequestFromTitle(titleWork("b", true));
  EXPECT_EQ(log, "");
  EXPECT_TRUE(point.TitleWorkWaiting());
  EXPECT_TRUE(point.RunTitleWork());
  EXPECT_EQ(log, "a+ b+ ");
  EXPECT_FALSE(point.TitleWorkWaiting());
  EXPECT_FALSE(point.RunTitleWork());

  point.RequestFromTitle(titleWork("c", true));
  point.EnterPlay();  // a new game began instead
  EXPECT_FALSE(point.TitleWorkWaiting());
  point.RequestFromTitle(titleWork("d", true));
  EXPECT_EQ(log, "a+ b+ ");
  point.Reached();
  EXPECT_EQ(log, "a+ b+ c+ d+ ");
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
