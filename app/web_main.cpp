// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune in a web page: the game on the web host, with the game folder
// that the page ships (/game) and the settings file kept in the browser's
// storage (IndexedDB, mounted by the page at /persist) between visits,
// through the same save folder an installed game uses.
//
// Arguments, from the page: [--script FILE] [--clock HH:MM:SS] and the
// game's command tail (for example -DSCRN); or --probe-delay-units N, which
// times N delay units instead of playing.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "base/game.h"
#include "hostkit/time_of_day.h"
#include "hosts/web/web_host.h"
#include "hosts/web/web_page.h"
#include "hosts/web/web_probe.h"
#include "machine/machine.h"
#include "machine/script.h"
#include "program/program.h"
#include "program/state_dump.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGameFolder = "/game";
// The browser's storage, which the page keeps between visits: the settings
// file goes there as an installed game's goes to the player's folder.
const fs::path kSaveFolder = "/persist";

struct Options {
  int probeUnits = 0;
  std::string script;
  std::optional<int32_t> clock;
  std::string tail;
};

// The page builds these arguments itself; a bad one is the page's fault.
Options ParseArguments(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--probe-delay-units" && i + 1 < argc) {
      o.probeUnits = std::stoi(argv[++i]);
    } else if (a == "--script" && i + 1 < argc) {
      o.script = argv[++i];
    } else if (a == "--clock" && i + 1 < argc) {
      o.clock = vr::ParseTimeOfDay(argv[++i]);
      if (!o.clock) throw std::invalid_argument("--clock takes HH:MM:SS");
    } else {
      o.tail += (o.tail.empty() ? "" : " ") + a;
    }
  }
  return o;
}

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// The test hook keeps a script's captures on the page instead of in files.
vr::ScriptPlayer LoadScript(const std::string& path) {
  if (path.empty()) return {};
  std::vector<vr::ScriptLine> lines = vr::ParseScript(ReadText(path));
  vr::CheckExpectPaths(lines, vr::StateShape());
  vr::ScriptPlayer script(std::move(lines));
  script.SetCaptureHandler([](const vr::Machine& m, const vr::ScriptLine& line) {
    const std::string kind(vr::CaptureActionName(line.capture));
    switch (line.capture) {
      case vr::CaptureKind::Shot: vr::page::CaptureImage(line.path, vr::CaptureScreen(m)); break;
      case vr::CaptureKind::Text: vr::page::CaptureText(kind, line.path, m.Text().Dump()); break;
      case vr::CaptureKind::State: vr::page::CaptureText(kind, line.path, vr::StateText(m)); break;
      case vr::CaptureKind::Spoken: vr::page::CaptureText(kind, line.path, vr::SpokenCaptureText(m.Spoken())); break;
    }
  });
  return script;
}

int RunGame(const Options& o) {
  vr::WebHost host(LoadScript(o.script), o.clock, kSaveFolder / "states");
  vr::GameFolder folder(kGameFolder);
  folder.KeepSettingsIn(kSaveFolder);
  vr::Machine machine(host, std::move(folder));
  machine.Text().SetEcho(&std::cout);
  vr::Game game(machine);
  game.commandTail = o.tail;
  return vr::RunProgram(game);
}

}  // namespace

int main(int argc, char** argv) {
  int code = 1;
  try {
    Options o = ParseArguments(argc, argv);
    if (o.probeUnits > 0) {
      vr::WebHost host({}, o.clock);
      vr::page::CaptureText("probe", "delay-units", vr::ProbeDelayUnits(host, o.probeUnits));
      vr::page::ProgramEnded(0);
      return 0;
    }
    code = RunGame(o);
  } catch (const std::exception& e) {
    std::cerr << "veltorune: " << e.what() << "\n";
  }
  std::cout << std::flush;
  vr::page::ProgramEnded(code);
  return code;
}
