// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/speech_queue.h"

namespace vr {

// Hands words from the game's thread to the speaker's through one mutex. Push cleans the text and
// wakes a waiter, Wait blocks for the next words, and Close ends every later Wait, even with words
// queued.
void SpeechQueue::Push(const Utterance& words) {
  {
    std::lock_guard lock(mutex_);
    if (Interrupts(words.kind)) {
      waiting_.clear();
      // Stays set until Wait hands it over, so the stop reaches the first words taken after the
      // interruption.
      stop_ = true;
    }
    waiting_.push_back(SpeakableText(words.text));
  }
  changed_.notify_one();
}

std::optional<SpeechQueue::Next> SpeechQueue::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return closed_ || !waiting_.empty(); });
  if (closed_) return std::nullopt;
  Next next{std::move(waiting_.front()), stop_};
  waiting_.pop_front();
  stop_ = false;
  return next;
}

void SpeechQueue::Close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
  }
  changed_.notify_all();
}

std::string SpeakableText(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte != '\n' && (byte < 0x20 || byte >= 0x7F)) c = ' ';
  }
  return out;
}

}  // namespace vr
