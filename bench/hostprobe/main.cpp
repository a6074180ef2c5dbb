// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-hostprobe: measures the hosts the way the game uses them.
//
//   veltorune-hostprobe delay-unit [--count N]
//       Opens the window host (a display is needed; Xvfb will do) and times
//       N delay units back to back while the frame is shown and the palette
//       changes before every unit, as in a fade.
//   veltorune-hostprobe fade [--count N]
//       Times N fades in (FadeToPal) and out (FadeOut) of 64 delay units each
//       in the window host.
//   veltorune-hostprobe replay --data DIR --script FILE
//       Plays a script headless on a copy of the game folder and compares
//       the virtual time the game lived through with the wall time it took.
//
// Figures are printed as name=value lines for scripts/measure-host.sh.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <numeric>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/game.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_host.h"
#include "machine/machine.h"
#include "machine/script.h"
#include "program/program.h"
#include "video/palette.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "veltorune-probe-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

double Millis(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

// The value below which the given share of the sorted lengths lie.
double Percentile(std::vector<double> v, double share) {
  std::sort(v.begin(), v.end());
  size_t i = static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

// How the host's waits ended: the busy-waiting at their ends, and how
// many ended late.
void PrintWaitFigures(const vr::SdlHost& host) {
  const vr::SdlHost::Figures& f = host.Measured();
  std::printf("wait_count=%lld\n", static_cast<long long>(f.waits));
  std::printf("wait_spin_mean_ms=%.4f\n",
              f.waits ? static_cast<double>(f.spunMicros) / 1000.0 / static_cast<double>(f.waits) : 0.0);
  std::printf("wait_spin_max_ms=%.4f\n", static_cast<double>(f.maxSpinMicros) / 1000.0);
  std::printf("wait_late_count=%lld\n", static_cast<long long>(f.lateWaits));
  std::printf("wait_late_mean_ms=%.4f\n",
              f.waits ? static_cast<double>(f.lateMicros) / 1000.0 / static_cast<double>(f.waits) : 0.0);
  std::printf("presents=%lld\n", static_cast<long long>(f.presents));
}

int DelayUnits(int count) {
  TempDir folder;
  vr::WindowOptions options;
  options.scale = 2;
  vr::SdlHost host(options, vr::ScriptPlayer{});
  vr::Machine m(host, vr::GameFolder(folder.Path()));
  m.SetMode(vr::Machine::DisplayMode::Graphics);
  for (size_t i = 0; i < m.Frame().size(); ++i) m.Frame()[i] = static_cast<uint8_t>(i * 7 + i / 320);

  // A few units first, so that the window is up and shown before timing.
  for (int i = 0; i < 20; ++i) m.DelayUnit();

  std::vector<double> lengths;
  lengths.reserve(static_cast<size_t>(count));
  auto last = Clock::now();
  for (int i = 0; i < count; ++i) {
    // A fade step: every palette entry changes, so every present converts
    // and uploads the whole frame.
    int level = i % 64;
    for (int c = 0; c < 256; ++c) m.WriteDac(static_cast<uint8_t>(c), (c + level) % 64, level, 63 - level);
    m.DelayUnit();
    auto now = Clock::now();
    lengths.push_back(Millis(now - last));
    last = now;
  }
  double mean = std::accumulate(lengths.begin(), lengths.end(), 0.0) / static_cast<double>(lengths.size());
  std::printf("delay_units=%d\n", count);
  std::printf("delay_mean_ms=%.4f\n", mean);
  std::printf("delay_p50_ms=%.4f\n", Percentile(lengths, 0.50));
  std::printf("delay_p99_ms=%.4f\n", Percentile(lengths, 0.99));
  std::printf("delay_min_ms=%.4f\n", *std::min_element(lengths.begin(), lengths.end()));
  std::printf("delay_max_ms=%.4f\n", *std::max_element(lengths.begin(), lengths.end()));
  PrintWaitFigures(host);
  return 0;
}

int Fades(int count) {
  TempDir folder;
  fs::create_directories(folder.Path() / "Palettes");
  {
    std::ofstream pal(folder.Path() / "Palettes" / "Fade.PAL", std::ios::binary);
    for (int i = 0; i < 256; ++i) pal << i % 64 << "," << (i / 4) % 64 << "," << 63 - i % 64 << "\r\n";
  }
  vr::WindowOptions options;
  options.scale = 2;
  vr::SdlHost host(options, vr::ScriptPlayer{});
  vr::Machine m(host, vr::GameFolder(folder.Path()));
  vr::Game g(m);
  m.SetMode(vr::Machine::DisplayMode::Graphics);
  for (size_t i = 0; i < m.Frame().size(); ++i) m.Frame()[i] = static_cast<uint8_t>(i * 7 + i / 320);
  std::vector<double> ins, outs;
  for (int i = 0; i < count; ++i) {
    auto start = Clock::now();
    vr::FadeToPal(g, "Fade", 1);
    auto middle = Clock::now();
    vr::FadeOut(g, 0, 255, 63, 1);
    ins.push_back(Millis(middle - start));
    outs.push_back(Millis(Clock::now() - middle));
  }
  auto mean = [](const std::vector<double>& v) {
    return std::accumulate(v.begin(), v.end(), 0.0) / static_cast<double>(v.size());
  };
  std::printf("fades=%d\n", count);
  std::printf("fade_in_mean_ms=%.2f\n", mean(ins));
  std::printf("fade_in_max_ms=%.2f\n", *std::max_element(ins.begin(), ins.end()));
  std::printf("fade_out_mean_ms=%.2f\n", mean(outs));
  std::printf("fade_out_max_ms=%.2f\n", *std::max_element(outs.begin(), outs.end()));
  return 0;
}

int Replay(const fs::path& data, const fs::path& scriptPath) {
  std::ifstream in(scriptPath, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read the script " + scriptPath.string());
  std::stringstream text;
  text << in.rdbuf();
  TempDir folder;
  fs::copy(data, folder.Path(), fs::copy_options::recursive);

  auto start = Clock::now();
  vr::HeadlessHost host(vr::ScriptPlayer(vr::ParseScript(text.str())));
  vr::Machine m(host, vr::GameFolder(folder.Path()));
  vr::Game game(m);
  int code = vr::RunProgram(game);
  double wall = std::chrono::duration<double>(Clock::now() - start).count();
  double virtualSeconds = static_cast<double>(host.Now()) / 1e6;

  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("replay_exit_code=%d\n", code);
  std::printf("replay_virtual_s=%.3f\n", virtualSeconds);
  std::printf("replay_wall_s=%.4f\n", wall);
  std::printf("replay_speed=%.1f\n", wall > 0 ? virtualSeconds / wall : 0.0);
  std::printf("replay_probe_max_rss_kb=%ld\n", usage.ru_maxrss);
  return 0;
}

[[noreturn]] void Usage() {
  std::cerr << "usage: veltorune-hostprobe delay-unit [--count N]\n"
               "       veltorune-hostprobe fade [--count N]\n"
               "       veltorune-hostprobe replay --data DIR --script FILE\n";
  std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) Usage();
  std::string command = argv[1];
  int count = 1000;
  fs::path data, script;
  for (int i = 2; i < argc; ++i) {
    std::string a = argv[i];
    if (i + 1 >= argc) Usage();
    if (a == "--count") count = std::atoi(argv[++i]);
    else if (a == "--data") data = argv[++i];
    else if (a == "--script") script = argv[++i];
    else Usage();
  }
  try {
    if (command == "delay-unit" && count > 0) return DelayUnits(count);
    if (command == "fade" && count > 0) return Fades(count);
    if (command == "replay" && !data.empty() && !script.empty()) return Replay(data, script);
  } catch (const std::exception& e) {
    std::cerr << "veltorune-hostprobe: " << e.what() << "\n";
    return 1;
  }
  Usage();
}
