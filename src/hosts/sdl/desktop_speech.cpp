// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/sdl/desktop_speech.h"

#include <cstdlib>
#include <string>

#ifdef VELTORUNE_SPEECHD
#include <libspeechd.h>
#endif

#include "machine/terminal_text.h"

namespace vr {

// Speaks queued words on a thread of its own: Say pushes them into the queue, and Run takes them
// out until the destructor closes it. The thread starts during construction and uses err_ and
// queue_ at once, so thread_ has to stay the last member declared.
DesktopSpeech::DesktopSpeech(std::ostream& err) : err_(err), thread_([this] { Run(); }) {}

DesktopSpeech::~DesktopSpeech() {
  queue_.Close();
  // Returns only once Run has left its loop, hence the Close before it.
  thread_.join();
}

#ifdef VELTORUNE_SPEECHD

// The connection is made here, not in the game's thread: the service may
// first have to be started.
void DesktopSpeech::Run() {
  char* error = nullptr;
  SPDConnection* speech = spd_open2("veltorune", "main", nullptr, SPD_MODE_SINGLE, nullptr, 1, &error);
  if (!speech) {
    const std::string why = error ? error : "no answer";
    std::free(error);
    err_ << ("veltorune: speech is off: the speech service (speech-dispatcher) cannot be reached: " +
             EscapeForTerminal(why) + "\n")
         << std::flush;
    // Without a connection, words are still taken and dropped until the queue closes.
    while (queue_.Wait()) {
    }
    return;
  }
  std::free(error);
  while (std::optional<SpeechQueue::Next> next = queue_.Wait()) {
    // Cancelling comes before the new text, which it would otherwise silence too.
    if (next->stopFirst) spd_cancel(speech);
    spd_say(speech, SPD_MESSAGE, next->text.c_str());
  }
  spd_close(speech);
}

#else

void DesktopSpeech::Run() {
  err_ << "veltorune: speech is off: this build has none (it was built without libspeechd)\n" << std::flush;
  while (queue_.Wait()) {
  }
}

#endif

}  // namespace vr
