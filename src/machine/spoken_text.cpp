// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/spoken_text.h"

#include "machine/terminal_text.h"

namespace vr {

std::string_view SpeechKindNameOf(SpeechKind kind) {
  for (const SpeechKindName& k : kSpeechKinds)
    if (k.kind == kind) return k.name;
  return {};
}

void SpokenLog::Add(Utterance u) {
  // Testing for equality is enough, as only Add changes the log and it adds one utterance at a
  // time.
  if (all_.size() == kMaxUtterances) all_.pop_front();
  all_.push_back(std::move(u));
}

// For Report, Dialogue, Report, Report it returns the last three. With reports alone the walk
// reaches the start and returns them all; an empty log gives an empty list.
std::vector<Utterance> SpokenLog::LastWords() const {
  auto first = all_.end();
  while (first != all_.begin()) {
    --first;
    if (Interrupts(first->kind)) break;
  }
  return {first, all_.end()};
}

std::string SpokenCaptureText(const SpokenLog& log) {
  std::string out;
  for (const Utterance& u : log.All()) {
    out += SpeechKindNameOf(u.kind);
    out += ": ";
    for (size_t pos = 0;;) {
      // Without a further "\n" find returns npos, and min turns that into the end of the text.
      const size_t end = std::min(u.text.find('\n', pos), u.text.size());
      out += EscapeForTerminal(std::string_view(u.text).substr(pos, end - pos));
      if (end == u.text.size()) break;
      out += " | ";
      pos = end + 1;
    }
    out += '\n';
  }
  return out;
}

}  // namespace vr
