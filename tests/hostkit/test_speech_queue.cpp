// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The words between the game's thread and a speaker's: in order, words that
// take the place of what came before drop what still waits.
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include "hostkit/speech_queue.h"

namespace vr {
namespace {

// Wait blocks while the queue is open and empty, so count must not exceed what is queued unless
// another thread will push more or close it. After closing, the list may come back shorter.
std::vector<std::pair<std::string, bool>> Drain(SpeechQueue& q, size_t count) {
  std::vector<std::pair<std::string, bool>> out;
  for (size_t i = 0; i < count; ++i) {
    std::optional<SpeechQueue::Next> next = q.Wait();
    if (!next) break;
    out.push_back({next->text, next->stopFirst});
  }
  return out;
}

TEST(SpeechQueue, ReportLinesFollowOneAnotherAndNewWordsDropWhatStillWaits) {
  SpeechQueue q;
  q.Push({SpeechKind::Report, "one"});
  q.Push({SpeechKind::Report, "two"});
  EXPECT_EQ(Drain(q, 2), (std::vector<std::pair<std::string, bool>>{{"one", false}, {"two", false}}));

  q.Push({SpeechKind::Report, "left unsaid"});
  q.Push({SpeechKind::Entry, "Stats"});
  q.Push({SpeechKind::Report, "after it"});
  // The Entry drops the waiting report and carries stopFirst, while the report pushed after it
  // queues up normally.
  EXPECT_EQ(Drain(q, 2), (std::vector<std::pair<std::string, bool>>{{"Stats", true}, {"after it", false}}));

  q.Push({SpeechKind::Entry, "Magic"});
  q.Push({SpeechKind::Entry, "Items"});
  // Just one is drained: "Magic" is already gone, and a second Wait would block for good.
  EXPECT_EQ(Drain(q, 1), (std::vector<std::pair<std::string, bool>>{{"Items", true}}));
}

TEST(SpeechQueue, AWaitingSpeakerHearsWordsFromAnotherThreadAndClosingEndsIt) {
  SpeechQueue q;
  // The push may come before or after the other thread starts to wait; the words must arrive
  // either way.
  auto heard = std::async(std::launch::async, [&q] { return Drain(q, 1); });
  q.Push({SpeechKind::Dialogue, "OLD MAN: Welcome"});
  ASSERT_EQ(heard.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "the speaker never heard it";
  EXPECT_EQ(heard.get(), (std::vector<std::pair<std::string, bool>>{{"OLD MAN: Welcome", true}}));

  auto closed = std::async(std::launch::async, [&q] { return q.Wait(); });
  q.Close();
  ASSERT_EQ(closed.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "closing did not end the wait";
  EXPECT_EQ(closed.get(), std::nullopt);
  // Once closed, the queue takes no more words, and Wait returns at once instead of blocking.
  q.Push({SpeechKind::Report, "too late"});
  EXPECT_EQ(q.Wait(), std::nullopt);
}

TEST(SpeechQueue, SpeakableTextKeepsPrintableAsciiAndLineEnds) {
  EXPECT_EQ(SpeakableText("HP: 15/15\nMP: 20/20"), "HP: 15/15\nMP: 20/20");
  // Each unwanted byte becomes one space, so the length stays the same: the escape, the tab and
  // the last three bytes are replaced, while ~, the last printable character, is kept.
  EXPECT_EQ(SpeakableText("a\x1b[2Jb\t~\x7f\x80\xff"), "a [2Jb ~   ");
  EXPECT_EQ(SpeakableText(""), "");
}

}  // namespace
}  // namespace vr
