// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/safe_point.h"

#include <utility>

namespace vr {

void SafePoint::Request(Work work) {
  if (!inPlay_) {
    work(false);
    return;
  }
  waiting_.push_back(std::move(work));
}

void SafePoint::EnterPlay() {
  inPlay_ = true;
  // A game begun while work waited for the title takes the work at rest.
  for (TitleWork& work : titleWaiting_) waiting_.push_back([work = std::move(work)](bool atRest) { work(atRest); });
  titleWaiting_.clear();
}

void SafePoint::RequestFromTitle(TitleWork work) {
  if (inPlay_) {
    // The wrapper drops the bool result, since Work returns nothing.
    waiting_.push_back([work = std::move(work)](bool atRest) { work(atRest); });
    return;
  }
  titleWaiting_.push_back(std::move(work));
}

bool SafePoint::RunTitleWork() {
  std::vector<TitleWork> now;
  now.swap(titleWaiting_);
  bool putBack = false;
  // The call stands left of || so that it runs even after an earlier work returned true; true then
  // false still gives true.
  for (TitleWork& work : now) putBack = work(true) || putBack;
  return putBack;
}

void SafePoint::LeavePlay() {
  // Cleared first, so that refused work which calls Request is told false at once rather than
  // queued.
  inPlay_ = false;
  RunWaiting(false);
}

void SafePoint::Reached() { RunWaiting(true); }

void SafePoint::AbandonPlay() {
  inPlay_ = false;
  waiting_.clear();
}

void SafePoint::RunWaiting(bool atRest) {
  std::vector<Work> now;
  // Emptying the queue first lets running work call Request without growing the vector being
  // looped over.
  now.swap(waiting_);
  for (Work& work : now) work(atRest);
}

}  // namespace vr
