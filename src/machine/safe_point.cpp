/*
 * Holds work requested during play in a queue, which RunWaiting empties with one answer for all.
 */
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

void SafePoint::LeavePlay() {
  inPlay_ = false;
  RunWaiting(false);
}

void SafePoint::Reached() { RunWaiting(true); }

void SafePoint::AbandonPlay() {
  inPlay_ = false;
  waiting_.clear();
}

void SafePoint::RunWaiting(bool atRest) {
  // Swapped out first, so work that calls Request does not change the vector being walked.
  std::vector<Work> now;
  now.swap(waiting_);
  for (Work& work : now) work(atRest);
}

}  // namespace vr
