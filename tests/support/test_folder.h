// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A fixture game folder in a fresh temporary directory, removed afterwards,
// and a headless game running on it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/game.h"
#include "hosts/headless/headless_host.h"
#include "machine/machine.h"
#include "machine/script.h"

namespace vr::test {

class TestFolder {
 public:
  TestFolder();
  ~TestFolder();
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  const std::filesystem::path& Path() const { return root_; }
  // Writes a file below the folder (either separator), creating folders.
  void Write(std::string_view gamePath, std::string_view content) const;
  void Write(std::string_view gamePath, const std::vector<uint8_t>& bytes) const;
  std::string Read(std::string_view gamePath) const;
  bool Exists(std::string_view gamePath) const;

 private:
  std::filesystem::path root_;
};

// Sets a file's times (not following a link) that many seconds back.
void MakeOlderBy(const std::filesystem::path& path, int seconds);

// A whole file of the host, "" when it cannot be read.
std::string ReadHostText(const std::filesystem::path& path);

// A headless host that keeps, at every empty key poll, the palette (all of
// them, in order) and the frame (the last one): while a menu waits for its
// key, that is the finished screen.
class PollRecordingHost : public HeadlessHost {
 public:
  using HeadlessHost::HeadlessHost;
  void IdlePoll(Machine& m) override {
    dacs.push_back(m.Dac());
    frame = m.Frame();
    HeadlessHost::IdlePoll(m);
  }
  std::array<uint8_t, Machine::kFrameBytes> frame{};
  std::vector<DacTable> dacs;
};

// A game on a headless machine over a folder, with the text echo off.
struct HeadlessGame {
  explicit HeadlessGame(const std::filesystem::path& folder, std::string scriptText = {}, KitSettings kit = {});
  // A script already parsed (and perhaps changed) by the caller.
  HeadlessGame(std::vector<ScriptLine> script, const std::filesystem::path& folder, KitSettings kit = {});
  HeadlessHost host;
  Machine machine;
  Game game;
};

// The settings most fixtures start from: pixel step 1, control setting 1,
// everything else 0. The files are written with EncodePrefs.
inline constexpr Prefs kFixturePrefs{1, 0, 0, 0, 1};

// The run-time error number that f raises, or 0 when it raises none.
int16_t ErrorOf(const std::function<void()>& f);

// Runs RunProgram with the script and returns its exit code.
int RunHeadless(HeadlessGame& hg);

}  // namespace vr::test

namespace vr::test {

// A map file that loads: tileset 1, ground tile 1 everywhere, no overlay,
// nothing blocking, start at (startX, startY), no warps, no events.
std::string MinimalMapText(int16_t startX = 10, int16_t startY = 10);

// The text screen's rows, trailing blanks removed, without trailing empty rows.
std::vector<std::string> ScreenLines(const Machine& m);

}  // namespace vr::test
