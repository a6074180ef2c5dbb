// veltorune in a web page: the game on the web host, with the game folder
// that the page ships (/game) and the settings file kept in the browser's
// storage (IndexedDB, mounted by the page at /persist) between visits.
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

#include "frame/game.h"
#include "frame/program.h"
#include "hosts/web/web_host.h"
#include "hosts/web/web_page.h"
#include "hosts/web/web_probe.h"
#include "platform/machine.h"
#include "platform/script.h"
#include "platform/time_of_day.h"

namespace {

namespace fs = std::filesystem;

const fs::path kGameFolder = "/game";
const fs::path kSettings = "/game/Data/SPrefs.DAT";
const fs::path kSavedSettings = "/persist/SPrefs.DAT";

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
  vr::ScriptPlayer script(vr::ParseScript(ReadText(path)));
  script.SetCaptureHandler([](const vr::Machine& m, const vr::ScriptLine& line) {
    if (line.action == vr::ScriptLine::Action::Shot) vr::page::CaptureImage(line.path, vr::CaptureScreen(m));
    else if (line.action == vr::ScriptLine::Action::Text) vr::page::CaptureText("text", line.path, m.Text().Dump());
    else vr::page::CaptureText("state", line.path, vr::StateText(m));
  });
  return script;
}

// The settings of an earlier visit replace the shipped ones; after the game
// the settings file goes back to the storage if it changed.
bool IsFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

void RestoreSettings() {
  if (!IsFile(kSavedSettings)) return;
  std::error_code ec;
  fs::copy_file(kSavedSettings, kSettings, fs::copy_options::overwrite_existing, ec);
  if (ec) std::cerr << "veltorune: the saved settings could not be restored: " << ec.message() << "\n";
}

void KeepSettings() {
  if (!IsFile(kSettings) || (IsFile(kSavedSettings) && ReadText(kSettings) == ReadText(kSavedSettings))) return;
  std::error_code ec;
  fs::copy_file(kSettings, kSavedSettings, fs::copy_options::overwrite_existing, ec);
  if (ec) std::cerr << "veltorune: the settings could not be saved: " << ec.message() << "\n";
}

int RunGame(const Options& o) {
  vr::WebHost host(LoadScript(o.script), o.clock);
  vr::Machine machine(host, vr::GameFolder(kGameFolder));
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
    RestoreSettings();
    code = RunGame(o);
    KeepSettings();
  } catch (const std::exception& e) {
    std::cerr << "veltorune: " << e.what() << "\n";
  }
  std::cout << std::flush;
  vr::page::ProgramEnded(code);
  return code;
}
