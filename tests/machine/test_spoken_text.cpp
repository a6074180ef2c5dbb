// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The words handed to the host: the text screen's lines as they end, the
// log the spoken capture writes, and the last words a key repeats.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/spoken_text.h"
#include "test_folder.h"

namespace vr {
namespace {

// A host that keeps what it is told, in order.
class ListeningHost : public HeadlessHost {
 public:
  // Keeps a copy of each utterance, so that tests can compare kind, text and order at once.
  void Speak(const Utterance& words) override { heard.push_back(words); }
  std::vector<Utterance> heard;
};

// The order of the members matters: m is built from host and from the folder's path, so both must
// be there first, and they are destroyed after it.
struct ListeningMachine {
  test::TestFolder folder;
  ListeningHost host;
  Machine m{host, GameFolder(folder.Path())};
};

// The lines come in by value so that their text can be moved into the utterances.
std::vector<Utterance> Reports(std::vector<std::string> lines) {
  std::vector<Utterance> out;
  for (auto& line : lines) out.push_back({SpeechKind::Report, std::move(line)});
  return out;
}

TEST(SpokenText, TheTextScreenHandsOverEachLineAsItEnds) {
  ListeningMachine lm;
  TextScreen& t = lm.m.Text();
  // The false leaves the line open, so the next Print continues it and both parts are heard as one
  // line.
  t.Print("Allocating XMS Handles... ", false);
  EXPECT_TRUE(lm.host.heard.empty()) << "a line still being written is not read yet";
  t.Print("done.");
  t.Print("");  // a blank line has nothing to read
  // A newline inside the text ends a line as well, so this one call yields two utterances.
  t.Print("one\ntwo");
  t.Print("   ");
  // Five Print calls make three utterances, since the empty line and the one of blanks are not
  // handed over.
  EXPECT_EQ(lm.host.heard, Reports({"Allocating XMS Handles... done.", "one", "two"}));
  // The machine's own log must hold just what the host heard, in the same order.
  EXPECT_EQ(lm.m.Spoken().All(), std::deque<Utterance>(lm.host.heard.begin(), lm.host.heard.end()));
}

TEST(SpokenText, ALineLeftOpenIsReadWhenTheGameLooksForAKeyOrTheScreenResets) {
  ListeningMachine lm;
  lm.m.Text().Print("Control Setting: ", false);
  lm.m.PollKey();
  EXPECT_EQ(lm.host.heard, Reports({"Control Setting: "}));
  lm.m.PollKey();
  EXPECT_EQ(lm.host.heard.size(), 1u) << "an open line is read once";

  // This text follows a part already read on a line still open, and only the new part is spoken:
  // "Error", not "Control Setting: Error".
  lm.m.Text().Print("Error", false);
  lm.m.Text().Reset();
  EXPECT_EQ(lm.host.heard, Reports({"Control Setting: ", "Error"}));
}

TEST(SpokenText, TheLastWordsBeginWithTheNewestThatTookThePlaceOfWhatCameBefore) {
  const Utterance r1{SpeechKind::Report, "r1"}, r2{SpeechKind::Report, "r2"};
  const Utterance screen{SpeechKind::Screen, "s"}, entry{SpeechKind::Entry, "e"}, dialogue{SpeechKind::Dialogue, "d"};
  const Utterance host{SpeechKind::Host, "h"};
  struct Case {
    std::vector<Utterance> said, last;
  };
  // Screen, entry, dialogue and host words each start the last words anew, while a report only
  // adds to them. So r1, screen, r2 leaves screen and r2, and reports alone are all kept.
  const std::vector<Case> cases = {
      {{}, {}},
      {{r1, r2}, {r1, r2}},
      {{r1, screen, r2}, {screen, r2}},
      {{screen, entry}, {entry}},
      {{entry, dialogue, r1}, {dialogue, r1}},
      {{dialogue, host}, {host}},
  };
  for (const Case& c : cases) {
    SpokenLog log;
    for (const Utterance& u : c.said) log.Add(u);
    EXPECT_EQ(log.LastWords(), c.last) << c.said.size() << " said";
  }
}

TEST(SpokenText, TheLogKeepsTheNewestUtterances) {
  SpokenLog log;
  // Fills the log exactly to its limit. Each text is its own index, so the front entry tells how
  // many have been dropped.
  for (size_t i = 0; i < SpokenLog::kMaxUtterances; ++i) log.Add({SpeechKind::Entry, std::to_string(i)});
  EXPECT_EQ(log.All().front().text, "0") << "a full log still holds the first";
  // One more than the limit pushes out "0" and leaves "1" in front, with the size unchanged.
  log.Add({SpeechKind::Entry, "newest"});
  EXPECT_EQ(log.All().size(), SpokenLog::kMaxUtterances);
  EXPECT_EQ(log.All().front().text, "1");
  EXPECT_EQ(log.All().back().text, "newest");
}

TEST(SpokenText, TheCaptureWritesALineAnUtteranceWithItsKindAndSafeBytes) {
  SpokenLog log;
  log.Add({SpeechKind::Report, "VGA Card Identified"});
  log.Add({SpeechKind::Dialogue, "OLD MAN: Welcome,\ntraveller!"});
  // A newline inside an utterance becomes " | ", which keeps each utterance on one line of the
  // capture. Other unprintable bytes are written as \x and two capital hex digits.
  log.Add({SpeechKind::Screen, "a\x1b[2Jb\n\xe9"});
  log.Add({SpeechKind::Entry, "Quit"});
  log.Add({SpeechKind::Host, "Saved"});
  EXPECT_EQ(SpokenCaptureText(log),
            "report: VGA Card Identified\n"
            "dialogue: OLD MAN: Welcome, | traveller!\n"
            "screen: a\\x1B[2Jb | \\xE9\n"
            "entry: Quit\n"
            "host: Saved\n");
}

}  // namespace
}  // namespace vr
