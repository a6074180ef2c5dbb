// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The moments at which work from outside the game's own flow may change the
// game: its loop about to poll the keyboard with the party at rest, never
// mid-step, mid-fade, in a dialogue or in a menu. Saving and restoring a
// state, or taking in changed files, waits for such a moment.
//
// Hosts and scripts ask for work; the game says when play begins and ends
// and when its loop is at rest.
#pragma once

#include <functional>
#include <vector>

namespace vr {

class SafePoint {
 public:
  // Told true when it runs at rest in play; false when the game is not in
  // play (start-up, the title and its menu, the closing screens), or left
  // play before it came to rest: the work is then refused.
  using Work = std::function<void(bool atRest)>;

  // In play the work waits for the next moment at rest; out of play it runs
  // at once, told false.
  void Request(Work work);

  // The game's loop begins; ends normally, which refuses the work still
  // waiting; each pass at rest runs the waiting work, oldest first. Work
  // asked for while other work runs waits for the next pass.
  void EnterPlay();
  void LeavePlay();
  void Reached();
  // Play ended by an error or the end of the program: the waiting work is
  // dropped unrun (it may not throw while the stack unwinds).
  void AbandonPlay();

  bool InPlay() const { return inPlay_; }
  bool HasWork() const { return !waiting_.empty(); }

  // Work that puts a whole game back (a restore), which out of play waits
  // for the title to hand over to it; in play it is as any other. It
  // returns whether it put a game back.
  using TitleWork = std::function<bool(bool atRest)>;
  void RequestFromTitle(TitleWork work);
  bool TitleWorkWaiting() const { return !titleWaiting_.empty(); }
  // The title hands over: the waiting title work runs, at rest; true when
  // one put a game back, to be played from where it was.
  bool RunTitleWork();

 private:
  void RunWaiting(bool atRest);

  bool inPlay_ = false;
  std::vector<Work> waiting_;
  std::vector<TitleWork> titleWaiting_;
};

// Keeps a SafePoint in play while the game's loop runs; left by an
// exception, play is abandoned.
class PlayScope {
 public:
  explicit PlayScope(SafePoint& point) : point_(point) { point_.EnterPlay(); }
  ~PlayScope() {
    if (point_.InPlay()) point_.AbandonPlay();
  }
  PlayScope(const PlayScope&) = delete;
  PlayScope& operator=(const PlayScope&) = delete;
  // The loop's normal end.
  void Leave() { point_.LeavePlay(); }

 private:
  SafePoint& point_;
};

}  // namespace vr
