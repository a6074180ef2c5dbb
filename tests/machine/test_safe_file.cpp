// Safe writes: exclusive temporary files, kept modes, refused targets, the
// in-place rewrite of a read-only folder, failures that leave nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/safe_file.h"
#include "test_folder.h"
#include "unprivileged.h"

namespace vr {
namespace {

namespace fs = std::filesystem;
using test::TestFolder;

std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  lstat(p.c_str(), &st);
  return st.st_mode;
}

std::string ErrorOfWrite(const fs::path& p, std::string_view bytes) {
  try {
    WriteFileSafely(p, bytes);
  } catch (const SafeWriteError& e) {
    return e.what();
  }
  return {};
}

TEST(SafeFile, WritesANewFileAndNothingElse) {
  TestFolder dir;
  WriteFileSafely(dir.Path() / "out.txt", "hello");
  EXPECT_EQ(dir.Read("out.txt"), "hello");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"out.txt"});
}

TEST(SafeFile, ReplacingKeepsThePermissionBits) {
  for (mode_t mode : {0600u, 0640u, 0755u, 0444u}) {
    TestFolder dir;
    dir.Write("s.dat", "old");
    chmod((dir.Path() / "s.dat").c_str(), mode);
    WriteFileSafely(dir.Path() / "s.dat", "new content");
    EXPECT_EQ(dir.Read("s.dat"), "new content") << std::oct << mode;
    EXPECT_EQ(ModeOf(dir.Path() / "s.dat") & 07777, mode) << std::oct << mode;
    EXPECT_EQ(Entries(dir.Path()).size(), 1u);
  }
}

TEST(SafeFile, RefusesATargetThatIsNotARegularFile) {
  struct Case {
    const char* what;
    std::function<void(const fs::path& target, const fs::path& outside)> plant;
  } cases[] = {
      {"link to a file", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "victim", t); }},
      {"dangling link", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "nothing", t); }},
      {"link to a folder", [](const fs::path& t, const fs::path& o) { fs::create_directory_symlink(o, t); }},
      {"folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }},
      {"FIFO", [](const fs::path& t, const fs::path&) { ASSERT_EQ(mkfifo(t.c_str(), 0644), 0); }},
  };
  for (const auto& c : cases) {
    TestFolder dir, outside;
    outside.Write("victim", "precious");
    const fs::path target = dir.Path() / "target";
    c.plant(target, outside.Path());
    const mode_t before = ModeOf(target);
    const std::string error = ErrorOfWrite(target, "payload");
    EXPECT_NE(error.find(target.string()), std::string::npos) << c.what << ": " << error;
    EXPECT_EQ(ModeOf(target), before) << c.what;
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"target"}) << c.what;
    EXPECT_EQ(outside.Read("victim"), "precious") << c.what;
    EXPECT_EQ(Entries(outside.Path()), std::set<std::string>{"victim"}) << c.what;
  }
}

TEST(SafeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TestFolder dir;
  dir.Write("s.dat", "old");
  // A file size limit makes the write itself fail part way.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string error = ErrorOfWrite(dir.Path() / "s.dat", std::string(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(dir.Read("s.dat"), "old");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"s.dat"});
}

TEST(SafeFile, AStagedFileThatIsNotCommittedLeavesNothing) {
  TestFolder dir;
  dir.Write("a", "old a");
  {
    StagedFile a(dir.Path() / "a", "new a");
    StagedFile b(dir.Path() / "b", "new b");
    EXPECT_EQ(dir.Read("a"), "old a");
  }
  EXPECT_EQ(dir.Read("a"), "old a");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a"});
}

TEST(SafeFile, TwoWritersOfOneFileNeverBreakEachOther) {
  TestFolder dir;
  const fs::path target = dir.Path() / "s.dat";
  const std::string contents[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
  std::atomic<int> failures{0};
  auto writer = [&](int which) {
    for (int i = 0; i < 100; ++i) {
      try {
        WriteFileSafely(target, contents[which]);
      } catch (const SafeWriteError&) {
        ++failures;
      }
    }
  };
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop) {
      std::ifstream in(target, std::ios::binary);
      if (!in) continue;
      std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (s != contents[0] && s != contents[1]) ++torn;
    }
  });
  std::thread w0(writer, 0), w1(writer, 1);
  w0.join();
  w1.join();
  stop = true;
  reader.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"s.dat"});
}

// A folder that takes no new file: the suite may run as root, for whom the
// permission bits stop nothing, so these run as an ordinary user (see
// unprivileged.h).
struct ReadOnlyFolder {
  TestFolder dir;
  fs::path file = dir.Path() / "s.dat";
  explicit ReadOnlyFolder(mode_t fileMode) {
    dir.Write("s.dat", "old content, longer than the new");
    chmod(file.c_str(), fileMode);
    test::GiveToUnprivilegedUser(file);
    chmod(dir.Path().c_str(), 0555);
  }
  ~ReadOnlyFolder() { chmod(dir.Path().c_str(), 0755); }
};

int WriteAsUser(const fs::path& file, std::string_view bytes) {
  return test::AsUnprivilegedUser([&] { return ErrorOfWrite(file, bytes).empty() ? 0 : 1; });
}

ino_t InodeOf(const fs::path& p) {
  struct stat st {};
  lstat(p.c_str(), &st);
  return st.st_ino;
}

TEST(SafeFile, AReadOnlyFolderGetsAWritableFileRewrittenInPlace) {
  ReadOnlyFolder ro(0644);
  const ino_t inode = InodeOf(ro.file);
  ASSERT_EQ(WriteAsUser(ro.file, "new"), 0);
  EXPECT_EQ(ro.dir.Read("s.dat"), "new");
  EXPECT_EQ(InodeOf(ro.file), inode);
  EXPECT_EQ(Entries(ro.dir.Path()), std::set<std::string>{"s.dat"});
}

TEST(SafeFile, AReadOnlyFolderRefusesWhatCannotBeRewrittenInPlace) {
  {
    ReadOnlyFolder ro(0444);  // the file is read-only too
    EXPECT_EQ(WriteAsUser(ro.file, "new"), 1);
    EXPECT_EQ(ro.dir.Read("s.dat"), "old content, longer than the new");
  }
  {
    // A second hard link would carry the rewrite to a file of another name.
    TestFolder other;
    ReadOnlyFolder ro(0644);
    fs::create_hard_link(ro.file, other.Path() / "elsewhere");
    EXPECT_EQ(WriteAsUser(ro.file, "new"), 1);
    EXPECT_EQ(other.Read("elsewhere"), "old content, longer than the new");
  }
}

}  // namespace
}  // namespace vr
