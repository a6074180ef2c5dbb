// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Requests to a watching game: its mailbox in the runtime folder, a request
// taken whole or not at all, and nothing followed out of the mailbox.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <thread>

#include "play_request.h"
#include "test_folder.h"
#include "unprivileged.h"

namespace vr {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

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
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  std::atomic<bool> stop = false;
  std::string taken;
  std::thread game_loop([&] {
    while (!stop && taken.empty())
      if (auto text = mailbox.Take()) taken = *text;
  });
  EXPECT_EQ(SendRequest(box, "map Field1\nat 3,4\n", 5s), SendResult::Taken);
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
  EXPECT_FALSE(fs::exists(box / "request"));
  EXPECT_FALSE(mailbox.Take());
}

TEST(PlayRequest, OnlyABoundedRegularFileIsARequest) {
  test::TestFolder runtime, game, elsewhere;
  const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
  Mailbox mailbox(box);
  elsewhere.Write("secret", "map Town1\n");
  fs::create_symlink(elsewhere.Path() / "secret", box / "request");
  EXPECT_FALSE(mailbox.Take()) << "a link is not followed";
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
  chmod(box.c_str(), 0700);
  runtime.Write(fs::relative(box / "pid", runtime.Path()).string(), "999999999\n");
  EXPECT_EQ(SendRequest(box, "map Town1\n", 20ms), SendResult::NoWatchingGame);
  // The game that takes it over closes it, and the folder above, to others.
  chmod(box.c_str(), 0750);
  chmod(box.parent_path().c_str(), 0755);
  Mailbox again(box);
  for (const fs::path& f : {box, box.parent_path()}) {
    struct stat st {};
    ASSERT_EQ(stat(f.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u) << f;
  }
  EXPECT_EQ(SendRequest(box, "map Town1\n", 20ms), SendResult::NotTaken);
}

// A mailbox that is not a folder of this user's own, closed to others, is
// never written into, though it names a game that runs (this one).
TEST(PlayRequest, TheSenderUsesOnlyAMailboxOfItsOwn) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& box, const fs::path& elsewhere)> make;
    bool needsRoot = false;
  } cases[] = {
      {"a link to a folder",
       [](const fs::path& box, const fs::path& elsewhere) { fs::create_symlink(elsewhere, box); }},
      {"a file", [](const fs::path& box, const fs::path&) { std::ofstream(box) << getpid() << "\n"; }},
      {"a folder others may write into",
       [](const fs::path& box, const fs::path& elsewhere) {
         fs::rename(elsewhere, box);
         chmod(box.c_str(), 0777);
       }},
      {"a folder others may read",
       [](const fs::path& box, const fs::path& elsewhere) {
         fs::rename(elsewhere, box);
         chmod(box.c_str(), 0740);
       }},
      {"another user's folder",
       [](const fs::path& box, const fs::path& elsewhere) {
         fs::rename(elsewhere, box);
         test::GiveToUnprivilegedUser(box);
       },
       true},
  };
  for (const Case& c : cases) {
    if (c.needsRoot && geteuid() != 0) continue;  // only root can make one
    test::TestFolder runtime, game;
    const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
    const fs::path elsewhere = runtime.Path() / "elsewhere";
    fs::create_directories(elsewhere);
    chmod(elsewhere.c_str(), 0700);
    std::ofstream(elsewhere / "pid") << getpid() << "\n";
    fs::create_directories(box.parent_path());
    c.make(box, elsewhere);
    EXPECT_EQ(SendRequest(box, "map Town1\n", 20ms), SendResult::NotOwnMailbox) << c.what;
    const fs::path folder = fs::is_directory(box) ? box : elsewhere;
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "request"))) << c.what;
    for (const auto& entry : fs::directory_iterator(folder))
      EXPECT_EQ(entry.path().filename(), "pid") << c.what << ": nothing is written there";
  }
}

// What lies in the mailbox is never opened for writing: a FIFO planted
// under the name a sender once wrote its request under (".request.PID")
// would block that until someone reads it.
TEST(PlayRequest, AFifoPlantedInTheMailboxNeverBlocksTheSender) {
  test::TestFolder runtime, game;
  const fs::path box = *MailboxFolder(runtime.Path().string(), game.Path());
  Mailbox mailbox(box);
  const fs::path fifo = box / (".request." + std::to_string(getpid()));
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  std::atomic<bool> stop = false;
  std::string taken;
  std::thread game_loop([&] {
    while (!stop && taken.empty())
      if (auto text = mailbox.Take()) taken = *text;
  });
  auto sent = std::async(std::launch::async, [&] { return SendRequest(box, "map Town1\n", 5s); });
  // A sender that blocks is let go (the FIFO opened for reading), so that
  // the test can end and say so.
  if (sent.wait_for(10s) != std::future_status::ready) {
    ADD_FAILURE() << "the sender still waits after 10 s";
    close(open(fifo.c_str(), O_RDONLY | O_NONBLOCK));
  }
  EXPECT_EQ(sent.get(), SendResult::Taken);
  stop = true;
  game_loop.join();
  EXPECT_EQ(taken, "map Town1\n");
  EXPECT_EQ(fs::symlink_status(fifo).type(), fs::file_type::fifo) << "left as it was";
}

}  // namespace
}  // namespace vr
