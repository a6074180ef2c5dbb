// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The window's words read aloud by the desktop's speech service
// (speech-dispatcher), in a thread of its own so that the game never waits
// for it. A build without libspeechd, or a desktop without the service,
// says so once on standard error and the game goes on silent.
#pragma once

#include <ostream>
#include <thread>

#include "hostkit/speech_queue.h"
#include "machine/spoken_text.h"

namespace vr {

class DesktopSpeech {
 public:
  explicit DesktopSpeech(std::ostream& err);
  ~DesktopSpeech();
  DesktopSpeech(const DesktopSpeech&) = delete;
  DesktopSpeech& operator=(const DesktopSpeech&) = delete;

  void Say(const Utterance& words) { queue_.Push(words); }

 private:
  void Run();

  std::ostream& err_;
  SpeechQueue queue_;
  std::thread thread_;
};

}  // namespace vr
