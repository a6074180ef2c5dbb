/*
 * Models the timed parts of a PC on top of a Host: a bounded key queue, 6-bit colour levels, the
 * display's retrace, the time of day and short delays. Every time is worked out from the host's
 * Now, in microseconds. Waiting is left to the host, which is handed the machine.
 */
#include "platform/machine.h"

#include <cmath>

extern char** environ;

namespace vr {

bool KeyboardBuffer::Push(BiosKey key) {
  // A full buffer refuses the new key and keeps the ones already waiting.
  if (keys_.size() >= kCapacity) return false;
  keys_.push_back(key);
  return true;
}

std::optional<BiosKey> KeyboardBuffer::Pop() {
  if (keys_.empty()) return std::nullopt;
  BiosKey k = keys_.front();
  keys_.pop_front();
  return k;
}

Machine::Machine(Host& host, GameFolder folder) : host_(host), folder_(std::move(folder)) {
  for (char** e = environ; e && *e; ++e) environment_.emplace_back(*e);
  text_.Reset();
}

void Machine::WriteDac(uint8_t index, int red, int green, int blue) {
  // The low six bits are kept, so levels wrap instead of clamping: 64 becomes 0 and -1 becomes 63.
  dac_[index] = {static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63),
                 static_cast<uint8_t>(blue & 63)};
}

bool Machine::InRetrace() {
  int64_t now = host_.Now();
  auto period = static_cast<int64_t>(std::floor(static_cast<double>(now) / kRefreshMicros));
  // Rounded up to a whole microsecond, just as WaitForRetrace rounds its target, so both agree on
  // where a period starts.
  auto start = static_cast<int64_t>(std::ceil(static_cast<double>(period) * kRefreshMicros));
  return now >= start && now - start < kRetraceMicros;
}

void Machine::WaitForRetrace() {
  if (InRetrace()) return;
  int64_t now = host_.Now();
  auto next = static_cast<int64_t>(std::floor(static_cast<double>(now) / kRefreshMicros)) + 1;
  host_.WaitUntil(*this, static_cast<int64_t>(std::ceil(static_cast<double>(next) * kRefreshMicros)));
}

std::optional<BiosKey> Machine::PollKey() {
  // Service runs before the queue is read, so a key it pushes is returned by this same call.
  host_.Service(*this);
  if (auto key = keyboard_.Pop()) return key;
  host_.IdlePoll(*this);
  return std::nullopt;
}

float Machine::ClockSeconds() {
  int64_t hundredths = host_.StartTimeOfDay() + host_.Now() / 10000;
  // Wraps at midnight: 8,640,000 hundredths become 0.
  hundredths %= 24LL * 60 * 60 * 100;
  return static_cast<float>(hundredths) / 100.0f;
}

void Machine::DelayUnit() {
  int64_t now = host_.Now();
  // A unit that follows the previous one closely continues its deadline;
  // otherwise it starts from now.
  if (delayDeadline_ < 0 || now - delayDeadline_ > kDelayUnitMicros) delayDeadline_ = now;
  // Adding to the old deadline keeps late wake-ups from piling up over a run of units.
  delayDeadline_ += kDelayUnitMicros;
  host_.Service(*this);
  host_.WaitUntil(*this, delayDeadline_);
}

}  // namespace vr
