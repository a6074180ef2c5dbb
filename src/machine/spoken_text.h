// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The words the screen shows, handed to the host as text for speech and
// screen readers: what the game draws for a player to read, and the host's
// own words. Handing them over changes nothing the game does or draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "machine/enum_table.h"

namespace vr {

// What the words are. Every kind but Report takes the place of what was
// said before: it belongs to a screen or an entry that is gone, so a
// speaker stops it. The lines of a text-mode report follow one another.
enum class SpeechKind : uint8_t {
  Report,    // a line of the text screen (the start-up report, an error, the credits)
  Screen,    // a screen's text as it appears (the status sheet, the debug screen)
  Dialogue,  // a dialogue box as it opens
  Entry,     // the menu entry under the highlight
  Host,      // the host's own words (its menu, its messages)
};

struct SpeechKindName {
  SpeechKind kind;
  std::string_view name;  // in the spoken capture and the page's live region
};
inline constexpr std::array<SpeechKindName, kEnumCount<SpeechKind>> kSpeechKinds{{
    {SpeechKind::Report, "report"},
    {SpeechKind::Screen, "screen"},
    {SpeechKind::Dialogue, "dialogue"},
    {SpeechKind::Entry, "entry"},
    {SpeechKind::Host, "host"},
}};
static_assert(RowsFollowEnum<SpeechKind>(kSpeechKinds, &SpeechKindName::kind),
              "kSpeechKinds needs one row for every SpeechKind, in the enum's order");
std::string_view SpeechKindNameOf(SpeechKind kind);
constexpr bool Interrupts(SpeechKind kind) { return kind != SpeechKind::Report; }

// Words as the game drew them; the lines of a box or a screen are
// separated by "\n".
struct Utterance {
  SpeechKind kind = SpeechKind::Report;
  std::string text;
  bool operator==(const Utterance&) const = default;
};

// What was handed over, in order, for the spoken capture and the key that
// repeats the last words. It keeps the newest kMaxUtterances, so that hours
// of play hold a bounded amount.
class SpokenLog {
 public:
  static constexpr size_t kMaxUtterances = 65536;

  void Add(Utterance u);
  const std::deque<Utterance>& All() const { return all_; }
  // The last words: the newest utterance that took the place of what came
  // before, with the lines that followed it (a whole start-up report when
  // nothing interrupted it).
  std::vector<Utterance> LastWords() const;

 private:
  std::deque<Utterance> all_;
};

// The spoken capture's text: a line for each utterance, "KIND: TEXT", its
// lines joined by " | ", every byte a terminal could take as a control
// written as \xHH.
std::string SpokenCaptureText(const SpokenLog& log);

}  // namespace vr
