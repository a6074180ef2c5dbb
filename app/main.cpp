// veltorune: the program. Reads its options, picks a host and runs the game.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/game.h"
#include "frame/program.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_host.h"
#include "platform/machine.h"
#include "platform/script.h"

#ifndef VELTORUNE_DEFAULT_DATA
#define VELTORUNE_DEFAULT_DATA "game"
#endif

namespace {

struct Options {
  std::string data = VELTORUNE_DEFAULT_DATA;
  bool headless = false;
  std::string script;
  std::string clock;
  vr::WindowOptions window;
  std::vector<std::string> tail;
};

const char* kUsage =
    "usage: veltorune [options] [game command tail, e.g. -DSCRN]\n"
    "  --data DIR         the game folder (default: the demo built with the program)\n"
    "  --headless         no window; virtual time\n"
    "  --script FILE      scripted keys and captures\n"
    "  --record FILE      write every key pressed, with its time, as a script\n"
    "  --scale N          window scale factor (default: fit the screen)\n"
    "  --fullscreen       start in fullscreen (Alt+Enter toggles)\n"
    "  --no-aspect        square pixels instead of 4:3\n"
    "  --clock HH:MM:SS   starting time of day of the clock\n";

[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "veltorune: " << why << "\n" << kUsage;
  std::exit(2);
}

bool ParseClock(const std::string& s, int32_t& hundredths) {
  int h = 0, m = 0, sec = 0;
  char c1 = 0, c2 = 0;
  std::istringstream in(s);
  if (!(in >> h >> c1 >> m >> c2 >> sec) || c1 != ':' || c2 != ':' || !in.eof()) return false;
  if (h < 0 || h > 23 || m < 0 || m > 59 || sec < 0 || sec > 59) return false;
  hundredths = ((h * 60 + m) * 60 + sec) * 100;
  return true;
}

Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) Usage(a + " needs a value");
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      std::exit(0);
    } else if (a == "--data") o.data = value();
    else if (a == "--headless") o.headless = true;
    else if (a == "--script") o.script = value();
    else if (a == "--record") o.window.recordPath = value();
    else if (a == "--scale") {
      std::string v = value();
      try {
        o.window.scale = std::stoi(v);
      } catch (...) {
        Usage("--scale takes a number");
      }
      if (o.window.scale < 1 || o.window.scale > 16) Usage("--scale takes a number from 1 to 16");
    } else if (a == "--fullscreen") o.window.fullscreen = true;
    else if (a == "--no-aspect") o.window.aspect = false;
    else if (a == "--clock") o.clock = value();
    else if (a.rfind("--", 0) == 0) Usage("unknown option " + a);
    else o.tail.push_back(a);
  }
  return o;
}

vr::ScriptPlayer LoadScript(const std::string& path) {
  if (path.empty()) return {};
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "veltorune: cannot read the script " << path << "\n";
    std::exit(2);
  }
  std::stringstream text;
  text << in.rdbuf();
  try {
    return vr::ScriptPlayer(vr::ParseScript(text.str()));
  } catch (const vr::ScriptError& e) {
    std::cerr << "veltorune: " << path << ": " << e.what() << "\n";
    std::exit(2);
  }
}

int Run(vr::Host& host, const Options& o) {
  vr::Machine machine(host, vr::GameFolder(o.data));
  machine.Text().SetEcho(&std::cout);
  vr::Game game(machine);
  for (size_t i = 0; i < o.tail.size(); ++i) game.commandTail += (i ? " " : "") + o.tail[i];
  return vr::RunProgram(game);
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  int32_t startTime = 12 * 60 * 60 * 100;
  bool clockGiven = !o.clock.empty();
  if (clockGiven && !ParseClock(o.clock, startTime)) Usage("--clock takes HH:MM:SS");
  vr::ScriptPlayer script = LoadScript(o.script);
  std::error_code ec;
  if (!std::filesystem::is_directory(o.data, ec)) {
    std::cerr << "veltorune: there is no game folder at " << o.data << " (use --data DIR)\n";
    return 2;
  }

  if (o.headless) {
    vr::HeadlessHost host(std::move(script), startTime);
    return Run(host, o);
  }
  if (clockGiven) o.window.startTimeOfDay = startTime;
  if (!o.window.recordPath.empty() && !std::ofstream(o.window.recordPath, std::ios::app)) {
    std::cerr << "veltorune: cannot write the recording " << o.window.recordPath << "\n";
    return 2;
  }
  std::unique_ptr<vr::SdlHost> host;
  try {
    host = std::make_unique<vr::SdlHost>(o.window, std::move(script));
  } catch (const std::exception& e) {
    std::cerr << "veltorune: cannot open a window: " << e.what() << "\n"
              << "veltorune: run with --headless to play without a display\n";
    return 1;
  }
  return Run(*host, o);
}
