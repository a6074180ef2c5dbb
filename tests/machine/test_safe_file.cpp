// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Safe writes: exclusive temporary files, kept modes, refused targets (no
// rewrite in place), failures that leave nothing, stale temporary files,
// sets of files put in place whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <thread>

#include <sys/resource.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include "machine/safe_file.h"
#include "test_folder.h"
#include "unprivileged.h"

namespace vr {
namespace {

namespace fs = std::filesystem;
using test::MakeOlderBy;
using test::TestFolder;

// Lists the names in a folder, hidden ones included, so a forgotten temporary file makes a
// comparison fail. A set makes the order in which the folder is listed irrelevant.
std::set<std::string> Entries(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
  return names;
}

// Uses lstat so that a link is reported as a link and not as what it points to. The result holds
// the file type as well as the permission bits, and is 0 if there is nothing at the path.
mode_t ModeOf(const fs::path& p) {
  struct stat st {};
  lstat(p.c_str(), &st);
  return st.st_mode;
}

// An empty string means that the write succeeded. Only SafeWriteError is turned into text; another
// exception would fail the test.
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
  // All of these let the owner write, since a file without write permission is refused. They
  // differ from one another in the group and other bits, so a fixed default mode could not pass
  // for all four.
  for (mode_t mode : {0600u, 0640u, 0755u, 0604u}) {
    TestFolder dir;
    dir.Write("s.dat", "old");
    chmod((dir.Path() / "s.dat").c_str(), mode);
    WriteFileSafely(dir.Path() / "s.dat", "new content");
    EXPECT_EQ(dir.Read("s.dat"), "new content") << std::oct << mode;
    // The mask drops the file type and keeps the permission bits with setuid, setgid and sticky.
    EXPECT_EQ(ModeOf(dir.Path() / "s.dat") & 07777, mode) << std::oct << mode;
    EXPECT_EQ(Entries(dir.Path()).size(), 1u);
  }
}

TEST(SafeFile, RefusesATargetThatIsNotARegularFile) {
  const char* const link = "it is a symbolic link, which is never written through";
  const char* const notAFile = "it is not a regular file";
  struct Case {
    const char* what;
    // Puts the unusual entry at target; outside is a second folder for links to point into.
    std::function<void(const fs::path& target, const fs::path& outside)> plant;
    const char* why;
  } cases[] = {
      {"link to a file", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "victim", t); }, link},
      {"dangling link", [](const fs::path& t, const fs::path& o) { fs::create_symlink(o / "nothing", t); }, link},
      {"link to a folder", [](const fs::path& t, const fs::path& o) { fs::create_directory_symlink(o, t); }, link},
      {"folder", [](const fs::path& t, const fs::path&) { fs::create_directory(t); }, notAFile},
      {"FIFO", [](const fs::path& t, const fs::path&) { ASSERT_EQ(mkfifo(t.c_str(), 0644), 0); }, notAFile},
  };
  for (const auto& c : cases) {
    TestFolder dir, outside;
    outside.Write("victim", "precious");
    const fs::path target = dir.Path() / "target";
    c.plant(target, outside.Path());
    // Taken with the file type, so that a link or FIFO replaced by a regular file shows up below.
    const mode_t before = ModeOf(target);
    EXPECT_EQ(ErrorOfWrite(target, "payload"), "cannot write " + target.string() + ": " + c.why) << c.what;
    EXPECT_EQ(ModeOf(target), before) << c.what;
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"target"}) << c.what;
    EXPECT_EQ(outside.Read("victim"), "precious") << c.what;
    // For the dangling link this shows that the file it names was not created through it.
    EXPECT_EQ(Entries(outside.Path()), std::set<std::string>{"victim"}) << c.what;
  }
}

TEST(SafeFile, AFailedWriteLeavesTheOldFileAndNoTemporaryFile) {
  TestFolder dir;
  dir.Write("s.dat", "old");
  // A file size limit makes the write itself fail part way.
  rlimit saved{};
  getrlimit(RLIMIT_FSIZE, &saved);
  // By default this signal ends the process when a write passes the limit. Ignored, the write
  // fails with EFBIG instead, which is the reason the test expects.
  auto* previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered, as an ordinary user may raise it again up to the hard limit
  // but could not restore a lowered hard limit.
  small.rlim_cur = 4096;
  setrlimit(RLIMIT_FSIZE, &small);
  const std::string error = ErrorOfWrite(dir.Path() / "s.dat", std::string(100000, 'x'));
  // Put back before any check runs, because the limit holds for the whole process, including a
  // test report written to a file.
  setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, previous);
  // The reason is the write's own, not that of the clean-up after it.
  EXPECT_EQ(error, "cannot write " + (dir.Path() / "s.dat").string() + ": " + std::strerror(EFBIG));
  EXPECT_EQ(dir.Read("s.dat"), "old");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"s.dat"});
}

TEST(SafeFile, AStagedFileThatIsNotCommittedLeavesNothing) {
  TestFolder dir;
  dir.Write("a", "old a");
  {
    // The constructor already takes the content, but the target keeps its old content until a
    // commit. Leaving this block without one destroys both objects, which must remove their
    // temporary files.
    StagedFile a(dir.Path() / "a", "new a");
    StagedFile b(dir.Path() / "b", "new b");
    EXPECT_EQ(dir.Read("a"), "old a");
  }
  EXPECT_EQ(dir.Read("a"), "old a");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{"a"});
}

// A new name that another writer took meanwhile keeps that writer's file;
// the staged one can still go under a name of its own.
TEST(SafeFile, ACommitAsNewNeverReplacesAFile) {
  TestFolder dir;
  const int fd = open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  {
    StagedFile staged(fd, "a", "mine", (dir.Path() / "a").string());
    dir.Write("a", "theirs");
    EXPECT_FALSE(staged.CommitAsNew("a"));
    EXPECT_EQ(dir.Read("a"), "theirs");
    EXPECT_TRUE(staged.CommitAsNew("b"));
  }
  close(fd);
  EXPECT_EQ(dir.Read("a"), "theirs");
  EXPECT_EQ(dir.Read("b"), "mine");
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"a", "b"}));
}

TEST(SafeFile, TwoWritersOfOneFileNeverBreakEachOther) {
  TestFolder dir;
  const fs::path target = dir.Path() / "s.dat";
  // The contents differ in both letter and length, so a mixture, a short file or a leftover tail
  // equals neither of them.
  const std::string contents[2] = {std::string(3000, 'a'), std::string(5000, 'b')};
  std::atomic<int> failures{0};
  auto writer = [&](int which) {
    for (int i = 0; i < 100; ++i) {
      try {
        WriteFileSafely(target, contents[which]);
      } catch (const SafeWriteError&) {
        // Counted in an atomic and checked after the joins, since an exception that left the
        // thread would end the program.
        ++failures;
      }
    }
  };
  std::atomic<bool> stop{false};
  std::atomic<int> torn{0};
  std::thread reader([&] {
    while (!stop) {
      std::ifstream in(target, std::ios::binary);
      // Before the first write is in place there is no file, which is not a torn one.
      if (!in) continue;
      std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      // Any complete version is right, whichever writer it came from; the test does not settle who
      // writes last.
      if (s != contents[0] && s != contents[1]) ++torn;
    }
  });
  std::thread w0(writer, 0), w1(writer, 1);
  w0.join();
  w1.join();
  // Set only after both writers are done, so that the reader looks at the file during all of their
  // writes.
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
  // Declared before file, whose initial value is made from it.
  TestFolder dir;
  fs::path file = dir.Path() / "s.dat";
  explicit ReadOnlyFolder(mode_t fileMode) {
    dir.Write("s.dat", "old content, longer than the new");
    chmod(file.c_str(), fileMode);
    test::GiveToUnprivilegedUser(file);
    // Comes last, because the file could not be created in a folder that is already read-only.
    // Mode 0555 lets no ordinary user add or rename entries, not even the owner.
    chmod(dir.Path().c_str(), 0555);
  }
  // Runs before the members are destroyed, so that the folder is writable again when TestFolder
  // clears it away.
  ~ReadOnlyFolder() { chmod(dir.Path().c_str(), 0755); }
};

// 0: written; 1: refused with a message "cannot write FILE: " and then
// the reason; 2: refused with another message.
int WriteAsUser(const fs::path& file, std::string_view bytes, const std::string& reason) {
  return test::AsUnprivilegedUser([&] {
    const std::string error = ErrorOfWrite(file, bytes);
    if (error.empty()) return 0;
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    // What follows the reason, such as the system's own words after an opening bracket, is not
    // compared.
    return error.rfind("cannot write " + file.string() + ": " + reason, 0) == 0 ? 1 : 2;
  });
}

// A file replaced by a rename gets another inode even if its content is equal, so comparing inodes
// tells an untouched file from a fresh copy.
ino_t InodeOf(const fs::path& p) {
  struct stat st {};
  lstat(p.c_str(), &st);
  return st.st_ino;
}

TEST(SafeFile, ATargetThatMayNotBeWrittenIsRefusedAndLeftAlone) {
  const char* const readOnly = "it is read-only, and is left as it is";
  const char* const noNewFile = "its folder takes no new file (";
  struct Case {
    const char* what;
    mode_t fileMode;
    bool folderReadOnly;
    // Adds a hard link in another folder, through which a rewrite in place would also change the
    // file there.
    bool secondLink;
    const char* why;
  } cases[] = {
      // A read-only folder: a file is never rewritten in place, however
      // writable (a kill between the write and the truncate would tear it).
      {"writable file, read-only folder", 0644, true, false, noNewFile},
      {"read-only file, read-only folder", 0444, true, false, readOnly},
      {"writable file with a second link, read-only folder", 0644, true, true, noNewFile},
      // A read-only file in a writable folder was made so on purpose.
      {"read-only file, writable folder", 0444, false, false, readOnly},
      {"file without any write bit, writable folder", 0440, false, false, readOnly},
  };
  for (const Case& c : cases) {
    TestFolder other;
    ReadOnlyFolder ro(c.fileMode);
    if (!c.folderReadOnly) {
      // Undoes the read-only folder for the cases about the file's own mode. The user then owns
      // the folder and could replace the file by a rename, so the refusal must come from the
      // file's missing write bits.
      test::GiveToUnprivilegedUser(ro.dir.Path());
      chmod(ro.dir.Path().c_str(), 0755);
    }
    if (c.secondLink) fs::create_hard_link(ro.file, other.Path() / "elsewhere");
    const ino_t inode = InodeOf(ro.file);
    // 1 stands for a refusal with the expected reason; a refusal for another reason gives 2 and
    // fails too.
    EXPECT_EQ(WriteAsUser(ro.file, "new", c.why), 1) << c.what;
    EXPECT_EQ(ro.dir.Read("s.dat"), "old content, longer than the new") << c.what;
    EXPECT_EQ(InodeOf(ro.file), inode) << c.what;
    EXPECT_EQ(Entries(ro.dir.Path()), std::set<std::string>{"s.dat"}) << c.what;
  }
}

// Writes as whoever runs the tests, perhaps root, for whom opening the file would succeed. The
// refusal therefore has to come from looking at the mode bits and not from a failed open.
TEST(SafeFile, AReadOnlyFileIsRefusedEvenForAUserWhomTheBitsDoNotStop) {
  TestFolder dir;
  dir.Write("s.dat", "kept");
  chmod((dir.Path() / "s.dat").c_str(), 0444);
  const std::string error = ErrorOfWrite(dir.Path() / "s.dat", "new");
  EXPECT_NE(error.find("read-only"), std::string::npos) << error;
  EXPECT_EQ(dir.Read("s.dat"), "kept");
}

TEST(SafeFile, TemporaryNamesAreRecognisedAndNothingElse) {
  struct Case {
    const char* entry;
    const char* target;  // nullptr: not one of ours
  } cases[] = {
      {".SPrefs.DAT.0123456789abcdef.tmp", "SPrefs.DAT"},
      {".Town1.MAP.fedcba9876543210.old", "Town1.MAP"},
      {".a.0000000000000000.tmp", "a"},
      {"..0123456789abcdef.tmp", nullptr},   // no target
      {".a.0123456789ABCDEF.tmp", nullptr},  // capitals are not ours
      {".a.0123456789abcde.tmp", nullptr},   // 15 digits
      {".a_0123456789abcdef.tmp", nullptr},  // no dot before the digits
      {"a.0123456789abcdef.tmp", nullptr},   // not hidden
      {".a.0123456789abcdef.bak", nullptr},
      {".a.0123456789abcdef.tmpx", nullptr},
  };
  for (const Case& c : cases) {
    auto target = TargetOfTemporaryName(c.entry);
    if (c.target) EXPECT_EQ(target, std::optional<std::string>(c.target)) << c.entry;
    else EXPECT_EQ(target, std::nullopt) << c.entry;
  }
}

TEST(SafeFile, StaleTemporaryFilesOfTheTargetGoWhenItIsNextWritten) {
  TestFolder dir;
  struct Case {
    const char* name;
    int ageSeconds;
    bool removed;
  } cases[] = {
      {".s.dat.00000000000000aa.tmp", 10 * 60 + 5, true},  // just past the limit
      {".s.dat.00000000000000bb.old", 3600, true},
      {".s.dat.00000000000000cc.tmp", 10 * 60 - 5, false},  // just short of it: a write may still own it
      {".t.dat.00000000000000dd.tmp", 3600, false},         // another target's
      {".s.dat.tmp", 3600, false},                          // not our pattern
      {"s.dat.00000000000000ee.tmp", 3600, false},
  };
  for (const Case& c : cases) {
    dir.Write(c.name, "left over");
    MakeOlderBy(dir.Path() / c.name, c.ageSeconds);
  }
  // A stale-looking link is not ours to remove.
  fs::create_symlink("nowhere", dir.Path() / ".s.dat.00000000000000ff.tmp");
  WriteFileSafely(dir.Path() / "s.dat", "new");
  EXPECT_EQ(dir.Read("s.dat"), "new");
  for (const Case& c : cases) EXPECT_EQ(!fs::exists(dir.Path() / c.name), c.removed) << c.name;
  EXPECT_TRUE(fs::is_symlink(dir.Path() / ".s.dat.00000000000000ff.tmp"));
}

// While a file is staged its bytes lie in one hidden file beside the target,
// named after it (a long name cut to 200 bytes), which the stale-file sweep
// of a later write knows as the target's.
TEST(SafeFile, AStagedFileLiesBesideItsTargetUnderATemporaryNameOfIt) {
  TestFolder dir;
  const std::string longName(250, 'n');
  for (const std::string& name : {std::string("s.dat"), longName}) {
    StagedFile staged(dir.Path() / name, "new");
    std::set<std::string> entries = Entries(dir.Path());
    ASSERT_EQ(entries.size(), 1u) << name.size();
    const std::string temporary = *entries.begin();
    EXPECT_EQ(TargetOfTemporaryName(temporary), name.substr(0, 200)) << temporary;
    EXPECT_EQ(temporary.size(), 1 + std::min<size_t>(name.size(), 200) + 1 + 16 + 4) << temporary;
    EXPECT_EQ(dir.Read(temporary), "new");
    // A new target gets what the umask leaves of rw for everyone.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(ModeOf(dir.Path() / temporary) & 0777, 0666 & ~mask) << temporary;
    staged.Commit();
    EXPECT_NO_THROW(staged.Commit());  // once in place, it stays so
    EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{name});
    fs::remove(dir.Path() / name);
  }
}

TEST(SafeFile, StaleTemporaryFilesOfALongNamedTargetGoToo) {
  TestFolder dir;
  const std::string name(250, 'n');
  const std::string stale = "." + name.substr(0, 200) + ".00000000000000aa.tmp";
  dir.Write(stale, "left over");
  MakeOlderBy(dir.Path() / stale, 3600);
  WriteFileSafely(dir.Path() / name, "new");
  EXPECT_EQ(Entries(dir.Path()), std::set<std::string>{name});
}

// Stages the files and removes the temporary file of the one at failAt, so
// that putting it in place fails there; returns the error's message.
std::string CommitFailingAt(const TestFolder& dir, const std::vector<std::string>& names, size_t failAt) {
  std::vector<StagedFile> staged;
  for (const std::string& n : names) {
    // The temporary name is not known beforehand, so it is found as the entry that appears between
    // this listing and the one after staging.
    const std::set<std::string> before = Entries(dir.Path());
    staged.emplace_back(dir.Path() / n, "new " + n);
    // The file just staged has index size() - 1; the others keep their temporary files.
    if (staged.size() - 1 != failAt) continue;
    for (const std::string& e : Entries(dir.Path()))
      if (!before.count(e)) fs::remove(dir.Path() / e);
  }
  try {
    CommitTogether(staged);
  } catch (const SafeWriteError& e) {
    return e.what();
  }
  // Empty if the commit did not fail, which the caller's search for a message then reports. On
  // either way out staged is destroyed before the caller lists the folder, so temporary files not
  // used must be gone by then.
  return {};
}

TEST(SafeFile, AFilesSetIsPutInPlaceWhole) {
  TestFolder dir;
  dir.Write("a", "old a");
  std::vector<StagedFile> staged;
  // One target exists already and two are new, so the set covers replacing and creating together.
  for (const char* n : {"a", "b", "c"}) staged.emplace_back(dir.Path() / n, std::string("new ") + n);
  CommitTogether(staged);
  for (const char* n : {"a", "b", "c"}) EXPECT_EQ(dir.Read(n), std::string("new ") + n);
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"a", "b", "c"}));
}

// A target that another program removes after it was staged has no old
// file to keep: the set goes in all the same.
TEST(SafeFile, ATargetRemovedWhileItsSetIsStagedIsWrittenAsNew) {
  TestFolder dir;
  dir.Write("a", "old a");
  dir.Write("b", "old b");
  std::vector<StagedFile> staged;
  for (const char* n : {"a", "b"}) staged.emplace_back(dir.Path() / n, std::string("new ") + n);
  fs::remove(dir.Path() / "a");
  CommitTogether(staged);
  for (const char* n : {"a", "b"}) EXPECT_EQ(dir.Read(n), std::string("new ") + n);
  EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"a", "b"}));
}

TEST(SafeFile, AFailedStepOfASetPutsBackWhatWasAlreadyInPlace) {
  // new1 is the one name without an earlier file. Undoing it means removing it, whereas the others
  // must get their old content back; with the failure at m3, the last, both kinds of undoing are
  // called for.
  const std::vector<std::string> names{"m1", "e1", "m2", "new1", "e2", "m3"};
  // The first file, one in the middle and the last.
  for (size_t failAt : {size_t{0}, size_t{3}, names.size() - 1}) {
    TestFolder dir;
    for (const std::string& n : names)
      if (n.rfind("new", 0) != 0) dir.Write(n, "old " + n);
    const std::string error = CommitFailingAt(dir, names, failAt);
    // The message must name the file whose step failed, not the first of the set or one being put
    // back.
    EXPECT_NE(error.find("cannot write " + (dir.Path() / names[failAt]).string()), std::string::npos) << error;
    EXPECT_NE(error.find("nothing was replaced"), std::string::npos) << error;
    for (const std::string& n : names) {
      if (n.rfind("new", 0) == 0) EXPECT_FALSE(dir.Exists(n)) << failAt << " " << n;
      else EXPECT_EQ(dir.Read(n), "old " + n) << failAt << " " << n;
    }
    // new1 is missing from this list on purpose, and neither temporary files nor saved copies may
    // remain.
    EXPECT_EQ(Entries(dir.Path()), (std::set<std::string>{"m1", "e1", "m2", "e2", "m3"})) << failAt;
  }
}

}  // namespace
}  // namespace vr
