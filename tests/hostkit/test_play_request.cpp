// Requests to a watching game: its mailbox in the runtime folder, a request
// taken whole or not at all, and nothing followed out of the mailbox.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <atomic>
#include <filesystem>
#include <thread>

#include "hostkit/play_request.h"
#include "test_folder.h"

namespace vr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The tests play both ends of a mailbox: SendRequest leaves a text in the folder and waits, up to
// its timeout, for a Mailbox on the same folder to take it. MailboxFolder gives both ends the same
// path from the runtime folder and the game folder. The folder lives as long as its Mailbox, so a
// sender that finds no live one gets NoWatchingGame, while a live one that does not call Take in
// time gives NotTaken.
TEST(PlayRequest, OneMailboxForAGameFolderHoweverItIsWritten) {
  test::TestFolder runtime, game;
  fs::create_directories(game.Path() / "sub");
  const std::string root = runtime.Path().string();
  auto box = MailboxFolder(root, game.Path());
  ASSERT_TRUE(box);
  EXPECT_EQ(box->parent_path(), runtime.Path() / "veltorune");
  EXPECT_EQ(MailboxFolder(root, game.Path() / "sub" / ".."), box);
  EXPECT_NE(MailboxFolder(root, game.Path() / "sub"), box);
  EXPECT_FALSE(MailboxFolder("", game.Path())) << "no runtime folder";
  EXPECT_FALSE(MailboxFolder("relative/run", game.Path()));
}

TEST(PlayRequest, AWatchingGameTakesTheRequestWhole) {
  test::TestFolder runtime, game;
  const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
  EXPECT_EQ(SendRequest(box, "map Town1\n", 50ms), SendResult::NoWatchingGame);

  Mailbox mailbox(box);
  struct stat st {};
  ASSERT_EQ(stat(box.c_str(), &st), 0);
  // The mask drops the file type bits from st_mode; what is left must be access for the owner
  // alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::atomic<bool> stop = false;
  std::string taken;
  // SendRequest blocks until the request is taken, so Take has to run on another thread. The
  // string needs no lock, because this thread reads it only after the join.
  std::thread game_loop([&] {
    while (!stop && taken.empty())
      if (auto text = mailbox.Take()) taken = *text;
  });
  EXPECT_EQ(SendRequest(box, "map Field1\nat 3,4\n", 5s), SendResult::Taken);
  // Ends the loop even when the send failed, or the join would hang. It cannot lose a taken text,
  // since the loop tests the flag only after storing what Take returned.
  stop = true;
  game_loop.join();
  EXPECT_EQ(taken, "map Field1\nat 3,4\n");
  EXPECT_FALSE(mailbox.Take());
}

TEST(PlayRequest, ARequestNotTakenInTimeIsRemoved) {
  test::TestFolder runtime, game;
  const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
  Mailbox mailbox(box);
  EXPECT_EQ(SendRequest(box, "map Town1\n", 20ms), SendResult::NotTaken);
  // The sender has been told NotTaken, so a later Take must not find the request and act on it.
  EXPECT_FALSE(fs::exists(box / "request"));
  EXPECT_FALSE(mailbox.Take());
}

TEST(PlayRequest, OnlyABoundedRegularFileIsARequest) {
  test::TestFolder runtime, game, elsewhere;
  const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
  Mailbox mailbox(box);
  // The link's target holds a well-formed request, so the refusal can come only from its being a
  // link.
  elsewhere.Write("secret", "map Town1\n");
  fs::create_symlink(elsewhere.Path() / "secret", box / "request");
  EXPECT_FALSE(mailbox.Take()) << "a link is not followed";
  // symlink_status looks at the link itself: the link is removed from the mailbox, and its target
  // stays.
  EXPECT_FALSE(fs::exists(fs::symlink_status(box / "request")));
  EXPECT_TRUE(fs::exists(elsewhere.Path() / "secret"));

  runtime.Write(fs::relative(box / "request", runtime.Path()).string(), std::string(kMaxRequestBytes + 1, 'x'));
  EXPECT_FALSE(mailbox.Take()) << "too long";
  runtime.Write(fs::relative(box / "request", runtime.Path()).string(), std::string(kMaxRequestBytes, 'x'));
  EXPECT_EQ(mailbox.Take(), std::string(kMaxRequestBytes, 'x'));
}

TEST(PlayRequest, TheMailboxGoesWithItsGame) {
  test::TestFolder runtime, game;
  const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
  { Mailbox mailbox(box); }
  EXPECT_FALSE(fs::exists(box));
  EXPECT_EQ(SendRequest(box, "map Town1\n", 20ms), SendResult::NoWatchingGame);
  // One left behind by a game that has ended is taken over.
  fs::create_directories(box);
  // A pid above what Linux gives out, so it names no running process and the folder alone does not
  // count as a watching game.
  runtime.Write(fs::relative(box / "pid", runtime.Path()).string(), "999999999\n");
  EXPECT_EQ(SendRequest(box, "map Town1\n", 20ms), SendResult::NoWatchingGame);
  Mailbox again(box);
  // NotTaken instead of NoWatchingGame shows that the new Mailbox made the leftover folder live
  // again.
  EXPECT_EQ(SendRequest(box, "map Town1\n", 20ms), SendResult::NotTaken);
}

}  // namespace
}  // namespace vr
