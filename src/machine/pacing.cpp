#include "machine/pacing.h"

namespace vr::pacing {

namespace {

constexpr int64_t kMicrosPerSecond = 1000000;

}  // namespace

// In whole numbers: a refresh lasts 100000/7 us, which no double holds
// exactly, and a start must never round to the wrong side of a time.
int64_t RefreshIndex(int64_t t) { return t * kRefreshesPerSecond / kMicrosPerSecond; }

int64_t RefreshStart(int64_t n) {
  return (n * kMicrosPerSecond + kRefreshesPerSecond - 1) / kRefreshesPerSecond;
}

int64_t NextRefreshStart(int64_t t) { return RefreshStart(RefreshIndex(t) + 1); }

bool InRetraceAt(int64_t t) { return t - RefreshStart(RefreshIndex(t)) < kRetraceMicros; }

int64_t DrawingDebt::TakeMicros() {
  const int64_t micros = pixels_ / kPixelsPerMicro;
  pixels_ -= micros * kPixelsPerMicro;
  return micros;
}

}  // namespace vr::pacing
