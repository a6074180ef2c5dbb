// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/machine.h"

#include <limits>

extern char** environ;

namespace vr {

bool KeyboardBuffer::Push(BiosKey key) {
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
  text_.SetLineListener([this](std::string_view line) { Speak(SpeechKind::Report, std::string(line)); });
}

void Machine::Speak(SpeechKind kind, std::string text) {
  Utterance words{kind, std::move(text)};
  host_.Speak(words);
  spoken_.Add(std::move(words));
}

void Machine::WriteDac(uint8_t index, int red, int green, int blue) {
  dac_[index] = {static_cast<uint8_t>(red & 63), static_cast<uint8_t>(green & 63), static_cast<uint8_t>(blue & 63)};
}

void Machine::ChargeFramePixels(int64_t pixels) {
  drawingDebt_.Add(pixels);
  if (drawingDebt_.Overdue()) FinishDrawing();
}

void Machine::WaitForGameTime(int64_t t) {
  // A paused clock never gets there; the host holds the game only in its
  // Service, so a wait meanwhile is one at normal speed.
  // The speed may change while the host waits (fast-forward let go): the
  // wait goes on until the game's time is there.
  waitEnd_ = t;
  while (GameNow() < t) {
    if (clock_.Rate() == pacing::GameClock::kPaused) SetGameSpeed(1);
    host_.WaitUntil(*this, clock_.RealWhen(t));
  }
  clock_.EndWaitAt(host_.Now(), t);
  waitEnd_ = -1;
}

int64_t Machine::WaitEndOnHost() const {
  if (waitEnd_ < 0) return -1;
  const int64_t real = clock_.RealWhen(waitEnd_);
  return real == std::numeric_limits<int64_t>::max() ? -1 : real;
}

void Machine::FinishDrawing() {
  if (int64_t micros = drawingDebt_.TakeMicros(); micros > 0) WaitForGameTime(GameNow() + micros);
}

bool Machine::InRetrace() {
  FinishDrawing();
  return pacing::InRetraceAt(GameNow());
}

// The drawing's time and the wait for the retrace after it are one wait:
// the frame is finished in memory as the wait begins, so a host may show it
// at any time in the wait, not only in the part after the drawing.
void Machine::WaitForRetrace() {
  const int64_t drawn = GameNow() + drawingDebt_.TakeMicros();
  const int64_t end = pacing::InRetraceAt(drawn) ? drawn : pacing::NextRefreshStart(drawn);
  WaitForGameTime(end);
}

std::optional<BiosKey> Machine::PollKey() {
  FinishDrawing();
  // A line the game left open ("Control Setting: ") is read once the game
  // waits for the player.
  text_.HandOverOpenLine();
  host_.Service(*this);
  std::optional<BiosKey> key = keyboard_.Pop();
  if (!key) host_.IdlePoll(*this);
  pollingAtRest_ = false;
  nextTimedWork_ = -1;
  return key;
}

void Machine::TypeKey(BiosKey key) {
  keyboard_.Push(key);
  host_.KeyTyped(*this, GameNow(), key);
}

void Machine::NoteNextTimedWork(int64_t micros) {
  const int64_t real = clock_.RealWhen(micros);
  nextTimedWork_ = real == std::numeric_limits<int64_t>::max() ? -1 : real;
}

void Machine::AtSafePoint() {
  pollingAtRest_ = true;
  if (!safePoint_.HasWork()) return;
  FinishDrawing();
  safePoint_.Reached();
}

int64_t Machine::Micros() {
  FinishDrawing();
  return GameNow();
}

float Machine::ClockSeconds() {
  int64_t hundredths = host_.StartTimeOfDay() + Micros() / 10000;
  hundredths %= 24LL * 60 * 60 * 100;
  return static_cast<float>(hundredths) / 100.0f;
}

void Machine::DelayUnit() {
  FinishDrawing();
  const int64_t end = GameNow() + kDelayUnitMicros;
  host_.Service(*this);
  WaitForGameTime(end);
}

}  // namespace vr
