// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Shared by the veltorune-tool tests: running a command line, and a small
// game folder written with the game's own encoders.
#pragma once

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/game.h"
#include "base/prefs.h"
#include "cli.h"
#include "party/items.h"
#include "program/events.h"
#include "test_folder.h"
#include "text/font.h"
#include "video/palette.h"
#include "video/picture.h"
#include "world/map_file.h"

// Gives the tool tests a way to run the command line in process, a way to start outside programs,
// and sample data to work on. The Sample functions compute their contents from simple formulas, so
// each run gets the same bytes and tests can compare files exactly. WriteCleanGame puts them
// together into a folder that tests then damage or extend. Spawn, OnPath and RunTiledExport serve
// tests that use installed programs; Spawn hands the current environment on, which is why environ
// is declared here.
extern char** environ;

namespace vr::test {

struct ToolRun {
  int code = 0;
  std::string out, err;
};

// Calls the tool's entry function directly, with string streams in place of the terminal. The
// arguments start with the command, without a program name in front.
inline ToolRun RunTool(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ToolRun r;
  r.code = tool::Run(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// Whether import-map wrote its maps: its exit code is 1 as well when check
// finds errors in them, as in a map imported alone whose warps lead to maps
// that are not there yet.
inline bool Imported(const ToolRun& r) {
  return r.code == 0 || r.err.find("veltorune-tool: the maps are written, but check finds") != std::string::npos;
}

inline std::string P(const TestFolder& f, const std::string& rel) { return (f.Path() / rel).string(); }

// Component c of entry i is i * (c + 1) + seed, modulo 64, which keeps it within 0 to 63. With
// seed 0, entry 40 is 40, 16, 56.
inline PaletteTable SamplePalette(int seed = 0) {
  PaletteTable t{};
  for (size_t i = 0; i < t.size(); ++i)
    for (size_t c = 0; c < 3; ++c) t[i][c] = static_cast<int16_t>((i * (c + 1) + static_cast<size_t>(seed)) % 64);
  return t;
}

// 64000 bytes are 200 rows of 320. The i / 320 term shifts the pattern by one more from row to
// row: the first byte of row 0 is 0, that of row 1 is (2240 + 1) % 256 = 193.
inline std::vector<uint8_t> SampleFrame(int seed = 0) {
  std::vector<uint8_t> f(64000);
  for (size_t i = 0; i < f.size(); ++i)
    f[i] = static_cast<uint8_t>((i * 7 + i / 320 + static_cast<size_t>(seed)) % 256);
  return f;
}

inline std::vector<uint8_t> SampleGpx(int seed = 0) {
  GpxImage g;
  g.data = SampleFrame(seed);
  return EncodeGpx(g);
}

// Indices run from 1 to 9 for column and row. Every character from 30 on gets at least one ink
// cell, whatever its remainder by 3, so a test that needs a missing glyph has to clear it.
inline std::unique_ptr<FontGlyphTable> SampleGlyphs() {
  auto t = std::make_unique<FontGlyphTable>();
  for (int ch = 30; ch <= 255; ++ch)
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) (*t)(ch, c, r) = static_cast<int16_t>((ch + c * r) % 3 == 0 ? 1 : 0);
  return t;
}

// A map with a varied ground, some overlays, tile 2 blocking and the given
// warps; start at (3, 3).
inline MapFileData SampleMap(const std::string& eventFile = "NULL") {
  MapFileData m;
  m.header1 = 7;
  m.header2 = -3;
  m.tileset = 1;
  m.encounters = -1;
  m.defaultTile = 12;
  m.startX = 3;
  m.startY = 3;
  m.animValue = 5;
  m.eventFile = PadRight(eventFile, 8);
  // Ground tiles lie between 1 and 144, and a result of 2 is replaced by 1, because tile 2 blocks:
  // at (45, 2) the sum is 145, which would give 2. Overlays appear where x + y is a multiple of 7,
  // otherwise the cell gets 0; (3, 4) gets 1 + 12 = 13.
  for (int x = 1; x <= 75; ++x)
    for (int y = 1; y <= 60; ++y)
      m.SetCell(x, y, static_cast<int16_t>(1 + (x * 3 + y * 5) % 144 == 2 ? 1 : 1 + (x * 3 + y * 5) % 144),
                static_cast<int16_t>((x + y) % 7 == 0 ? 1 + (x * y) % 144 : 0));
  // One character for each of the 144 tiles, with tile n at index n - 1, so index 1 is the
  // blocking tile 2.
  m.attributes = std::string(144, '0');
  m.attributes[1] = '1';
  m.attributes[99] = '7';
  return m;
}

inline WarpRecord Warp(int x1, int y1, int x2, int y2, int dx, int dy, const std::string& dest) {
  WarpRecord w;
  w.X1 = static_cast<int16_t>(x1);
  w.Y1 = static_cast<int16_t>(y1);
  w.X2 = static_cast<int16_t>(x2);
  w.Y2 = static_cast<int16_t>(y2);
  w.DestX = static_cast<int16_t>(dx);
  w.DestY = static_cast<int16_t>(dy);
  w.DestMap = PadRight(dest, 8);
  return w;
}

// The record keeps the column as text but the row as a number, hence the conversion of just one of
// them. An item such as "3" stands for Items/Item3.ITM.
inline EventRecord Event(int col, int row, const std::string& text, const std::string& item = "NoGetItm") {
  EventRecord e;
  e.column = std::to_string(col);
  e.row = static_cast<int16_t>(row);
  e.text = text;
  e.item = item;
  return e;
}

// A complete, faultless game folder: Town1 (events in Town1.EVT, an item)
// and Town2 on Tiles2, joined by warps.
inline void WriteCleanGame(const TestFolder& f) {
  // Tests count on this exact content: 16 files, and three texts to translate. Whatever is added
  // here changes the expected counts in the web and translate tests.
  Prefs p;
  p.PixelSkip = 4;
  p.VSync = -1;
  p.ControlSetting = 1;
  f.Write("Data/SPrefs.DAT", EncodePrefs(p));
  f.Write("Fonts/Veltor.FNT", EncodeFont(*SampleGlyphs()));
  for (const char* name : {"Title", "Menu", "Game", "Status"})
    f.Write(std::string("Palettes/") + name + ".PAL", EncodePalette(SamplePalette()));
  for (const char* name : {"Title", "Menu", "Status", "Player1", "Tiles1", "Tiles2"})
    f.Write(std::string("Images/") + name + ".GPX", SampleGpx());
  MapFileData town1 = SampleMap("Town1");
  town1.warps[0] = Warp(10, 10, 11, 10, 4, 4, "Town2");
  f.Write("Maps/Town1.MAP", EncodeMap(town1));
  MapFileData town2 = SampleMap();
  town2.tileset = 2;
  // The way back sits in slot 2 while Town1 uses slot 0, so warps are also met behind unused
  // slots.
  town2.warps[2] = Warp(1, 1, 1, 2, 20, 20, "Town1");
  f.Write("Maps/Town2.MAP", EncodeMap(town2));
  f.Write("Events/Town1.EVT", EncodeEvents({Event(3, 3, "CAULYN: Hello`| there!"), Event(4, 4, "You found a", "3")}));
  ItemRecord potion{"Potion", 1, 0};
  f.Write("Items/Item3.ITM", EncodeItem(potion));
}

// Runs a program without a shell, with extra environment variables, and
// returns its exit status.
inline int Spawn(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  // The extra variables go first, and an inherited one is left out if its name is among them, so
  // no name appears twice.
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e; ++e) {
    std::string var = *e;
    bool replaced = false;
    // Compares up to and including the "=", so "HOME=" does not match "HOMEPATH=...". Each extra
    // entry therefore has to contain a "=".
    for (const std::string& x : extraEnv) replaced |= var.compare(0, x.find('=') + 1, x, 0, x.find('=') + 1) == 0;
    if (!replaced) env.push_back(var);
  }
  // The pointers are collected after env is complete, because a later push_back could move the
  // strings and leave the pointers dangling.
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  // Searches PATH for the program, as a shell would. A program that cannot be started gives -1,
  // and so does one ended by a signal, so neither can be taken for an exit status.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), envp.data()) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  if (!path) return false;
  std::string p = path;
  // The bound includes p.size() so that an empty last entry is looked at too; an empty entry means
  // the current folder. For "/a:/b" start goes 0, 3, 6, and 6 ends the loop.
  for (size_t start = 0; start <= p.size();) {
    size_t end = p.find(':', start);
    if (end == std::string::npos) end = p.size();
    if (access((std::filesystem::path(p.substr(start, end - start)) / program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// Tiled without a display, its settings and caches in home.
inline int RunTiledExport(const std::string& in, const std::string& out, const TestFolder& home) {
  namespace fs = std::filesystem;
  fs::create_directories(home.Path() / "run");
  // The XDG rules want the runtime folder open to its owner alone. Replacing the permissions also
  // removes what the umask let through for others.
  fs::permissions(home.Path() / "run", fs::perms::owner_all, fs::perm_options::replace);
  return Spawn(
      {"tiled", "--export-map", in, out},
      {"QT_QPA_PLATFORM=offscreen", "XDG_CONFIG_HOME=" + P(home, "config"), "XDG_CACHE_HOME=" + P(home, "cache"),
       "XDG_DATA_HOME=" + P(home, "data"), "XDG_RUNTIME_DIR=" + P(home, "run")});
}

}  // namespace vr::test
