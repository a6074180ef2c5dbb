// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The words a speaker is to say, between the game's thread, which hands
// them over, and the speaker's own thread, which may take its time over
// each: words that take the place of what came before (machine/spoken_text.h)
// drop what still waits and stop what is being said.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "machine/spoken_text.h"

namespace vr {

class SpeechQueue {
 public:
  struct Next {
    std::string text;
    bool stopFirst = false;  // stop what is being said before saying this
  };

  void Push(const Utterance& words);
  // The next words, once there are any; nullopt once closed.
  std::optional<Next> Wait();
  // Ends Wait for good; words still waiting are dropped.
  void Close();

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> waiting_;
  bool stop_ = false;
  bool closed_ = false;
};

// The text as a speech service takes it: printable ASCII and line ends;
// every other byte (a control, a byte of a data file's own code page) is a
// blank, never a sequence the service cannot read.
std::string SpeakableText(std::string_view text);

}  // namespace vr
