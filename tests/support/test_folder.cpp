// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "test_folder.h"

#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "machine/script.h"
#include "program/program.h"
#include "world/map_file.h"

namespace vr::test {
namespace fs = std::filesystem;

namespace {

// Game paths may use backslashes; "Data\Town1" becomes "Data/Town1". Upper and lower case stay as
// they are.
std::string Native(std::string_view gamePath) {
  std::string p(gamePath);
  for (char& c : p)
    if (c == '\\') c = '/';
  return p;
}

}  // namespace

void MakeOlderBy(const fs::path& path, int seconds) {
  timespec times[2];
  clock_gettime(CLOCK_REALTIME, &times[0]);
  times[0].tv_sec -= seconds;
  // The first entry is the access time, the second the modification time; both get the same
  // moment.
  times[1] = times[0];
  if (utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0)
    ADD_FAILURE() << "cannot make " << path << " older";
}

TestFolder::TestFolder() {
  static std::atomic<int> counter{0};
  // Process id and counter together keep folders of parallel processes and of several fixtures in
  // one test apart.
  root_ = fs::temp_directory_path() / ("veltorune-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // Process ids come round again, so a folder of the same name may be left from a run that was cut
  // short.
  fs::remove_all(root_);
  fs::create_directories(root_);
}

TestFolder::~TestFolder() {
  std::error_code ec;
  // With an error code, a failed removal does not throw out of the destructor.
  fs::remove_all(root_, ec);
}

void TestFolder::Write(std::string_view gamePath, std::string_view content) const {
  fs::path p = root_ / Native(gamePath);
  fs::create_directories(p.parent_path());
  // Replaces a file already there.
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

void TestFolder::Write(std::string_view gamePath, const std::vector<uint8_t>& bytes) const {
  // The length is passed along, so zero bytes in the data do not end it early.
  Write(gamePath, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// A missing file reads as "", just like an empty one; Exists tells them apart.
std::string TestFolder::Read(std::string_view gamePath) const {
  std::ifstream in(root_ / Native(gamePath), std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

std::string ReadHostText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool TestFolder::Exists(std::string_view gamePath) const { return fs::exists(root_ / Native(gamePath)); }

HeadlessGame::HeadlessGame(const fs::path& folder, std::string scriptText, KitSettings kit)
    : HeadlessGame(ParseScript(scriptText), folder, kit) {}

// The members are built in the order the struct declares them: the machine holds on to the host
// and the game to the machine, so that order must stay.
HeadlessGame::HeadlessGame(std::vector<ScriptLine> script, const fs::path& folder, KitSettings kit)
    : host(ScriptPlayer(std::move(script))), machine(host, GameFolder(folder)), game(machine, kit) {
  // A fixed environment, the same for each headless game.
  machine.SetEnvironment({"PATH=/usr/bin"});
}

int RunHeadless(HeadlessGame& hg) { return RunProgram(hg.game); }

// Only a RuntimeError becomes a number; any other exception goes on to the caller.
int16_t ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const RuntimeError& e) {
    return e.code();
  }
  return 0;
}

}  // namespace vr::test

namespace vr::test {

std::string MinimalMapText(int16_t startX, int16_t startY) {
  MapFileData map;
  map.startX = startX;
  map.startY = startY;
  // One '0' for each of 144 tiles; what is not set here keeps the defaults of MapFileData.
  map.attributes = std::string(144, '0');
  return EncodeMap(map);
}

std::vector<std::string> ScreenLines(const Machine& m) {
  std::vector<std::string> lines;
  std::istringstream in(m.Text().Dump());
  // Empty rows between others are kept, so an index into the result is still the screen row; a
  // blank screen gives an empty list.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  while (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

}  // namespace vr::test
