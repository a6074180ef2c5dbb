// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune: the program. Reads its options, picks a host and runs the game.
#include <cstdlib>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "base/game.h"
#include "hostkit/key_recorder.h"
#include "play_request.h"
#include "hostkit/state_slots.h"
#include "hostkit/time_of_day.h"
#include "hostkit/user_folders.h"
#include "hostkit/window_config.h"
#include "hosts/headless/headless_host.h"
#include "hosts/sdl/sdl_host.h"
#include "game_settings_page.h"
#include "live_watch.h"
#include "machine/errors.h"
#include "machine/game_folder.h"
#include "machine/install_layout.h"
#include "machine/machine.h"
#include "machine/safe_file.h"
#include "machine/save_folder.h"
#include "machine/script.h"
#include "machine/terminal_text.h"
#include "program/program.h"
#include "program/start_anywhere.h"
#include "program/state_dump.h"
#include "report_replay.h"

#ifndef VELTORUNE_DEFAULT_DATA
// A fallback for a build that sets no value. The path is relative, so it is looked for below the
// folder the program is started in.
#define VELTORUNE_DEFAULT_DATA "game"
#endif
#ifndef VELTORUNE_INSTALLED_GAME_DIR
#define VELTORUNE_INSTALLED_GAME_DIR ""
#endif
#ifndef VELTORUNE_VERSION
#define VELTORUNE_VERSION "unknown"
#endif

namespace {

// What the command line asked for. AddOptions binds the parser to these fields by reference, so
// the object must stay where it is until the parse is done. Later steps still change it:
// ChooseFolders fills data, saveDir and saveFrom, and a replay in main replaces the save folder
// and decides headless.
struct Options {
  std::string data;  // empty: the installed game folder, or the demo of the build tree
  std::string saveDir;
  // Tells a folder the player named from the one ChooseFolders picks by itself, which also ends up
  // in saveDir.
  bool saveDirGiven = false;
  std::string saveFrom;  // the folder the save folder's missing folders are made from
  bool version = false;
  bool headless = false;
  std::string script;
  std::string clock;
  vr::WindowOptions window;
  // Kept apart from window, so that LoadWindowSettings can tell what the command line set from
  // what the settings file says.
  vr::WindowOverrides windowGiven;
  std::vector<std::string> tail;
  std::string startMap, startPos;
  bool watch = false;
  bool toWatchingGame = false;
  std::string replay;  // a bug report to play again
  // Has a meaning with replay alone: unset, the report is played headless.
  bool toWindow = false;
};

// The game's own arguments (for example -DSCRN) are single-dash words that
// the option parser does not know; they are kept, in order, as the command
// tail. Unknown double-dash words are mistakes.
const char* kTailHelp =
    "Any other argument goes to the game as its command tail, e.g. -DSCRN.\n"
    "The game's keys: arrows walk (and choose in menus), Enter confirms, Space looks\n"
    "and uses, A makes the party speak, Esc opens the status menu, F9 the debug screen.\n"
    "F10 opens the menu over the paused game (settings, keys, continue, quit).\n"
    "In the window: Alt+Enter fullscreen, F12 screenshot, Ctrl+F12 bug report (next\n"
    "to the screenshots; replay it with --replay), F5 quick save, F8 quick\n"
    "load, Shift+F1..F4 save and F1..F4 load slots 1..4, Tab fast-forward while held,\n"
    "F7 fast-forward on/off, F6 pause (also while the window has no focus), Home the\n"
    "last words again (speech = true in [window] reads the screen aloud). States go\n"
    "to $XDG_DATA_HOME/veltorune/states (~/.local/share/veltorune/states), or to\n"
    "states in --save-dir. Window settings, keys of one's own ([keys]) and the\n"
    "gamepad's buttons, colour filters and the visual bell:\n"
    "$XDG_CONFIG_HOME/veltorune/veltorune.ini\n"
    "(~/.config/veltorune/veltorune.ini); the command line goes before them.";

class HelpFormatter : public CLI::Formatter {
 public:
  // Replaces the parser's own usage line, which would not mention the arguments passed on to the
  // game.
  std::string make_usage(const CLI::App*, std::string name) const override {
    return "Usage: " + name + " [OPTIONS] [GAME ARGUMENTS]\n";
  }
};

// For mistakes in the options: exit code 2. std::exit does not unwind the stack, so destructors of
// the callers' locals do not run; call it before a window is open or a game is made.
[[noreturn]] void Usage(const std::string& why) {
  std::cerr << "veltorune: " << why << "\n"
            << "Run with --help for the options.\n";
  std::exit(2);
}

// A testing aid outside the original game's flow (program/start_anywhere.h).
void AddStartOptions(CLI::App& app, Options& o) {
  // The option is kept so that --start-pos and --to-watching-game can name it in needs: the parser
  // refuses either of them without a map.
  auto* map =
      app.add_option("--start-map", o.startMap,
                     "testing aid: skip the title and its menu for a new game on this map, with its own tileset")
          ->option_text("NAME");
  app.add_option("--start-pos", o.startPos, "the lead's cell for --start-map (default: the map's start)")
      ->option_text("X,Y")
      ->needs(map);
  app.add_flag("--watch", o.watch,
               "the window follows the game folder: a changed file of the map in play is checked and taken in "
               "while the game runs; maps can be sent to it with --to-watching-game");
  app.add_flag("--to-watching-game", o.toWatchingGame,
               "hand --start-map (and --start-pos) to the game that watches the same game folder, and leave; "
               "exit code 3 when none takes it")
      ->needs(map);
}

// The start point that --start-map and --start-pos ask for, checked against
// the game folder.
std::optional<vr::StartPoint> StartPointOf(const Options& o) {
  // No map asked for: the game begins in its usual way, with the title.
  if (o.startMap.empty()) return std::nullopt;
  // The name is checked before it becomes part of a path further down.
  if (const char* why = vr::BadStartMapReason(o.startMap)) Usage("--start-map " + o.startMap + ": " + why);
  // Both coordinates stay unset unless a cell is given, and are then set together; unset means the
  // map's own start.
  vr::StartPoint start{o.startMap, {}, {}};
  if (!o.startPos.empty()) {
    auto cell = vr::ParseStartCell(o.startPos);
    if (!cell) Usage("--start-pos takes X,Y with X in 1..75 and Y in 1..60");
    start.x = cell->first;
    start.y = cell->second;
  }
  // The file is looked up now, so that a misspelt map ends as a mistake in the options and not as
  // an error within the running game. For the name TOWN the file is Maps/TOWN.MAP.
  try {
    vr::GameFolder(o.data).ResolveExisting("Maps/" + o.startMap + ".MAP");
  } catch (const vr::RuntimeError&) {
    Usage("--start-map " + o.startMap + ": the game folder " + o.data + " has no Maps/" + o.startMap + ".MAP");
  }
  return start;
}

// Where the game's files and the player's settings live, and the version.
void AddInstallOptions(CLI::App& app, Options& o) {
  // A function in place of a bound string, because two fields must be set: the folder and the fact
  // that it was given.
  app.add_option_function<std::string>(
         "--save-dir",
         [&o](const std::string& dir) {
           o.saveDir = dir;
           o.saveDirGiven = true;
         },
         "keep the settings file and the save states in DIR, made if missing in a folder that exists (installed "
         "default: "
         "$XDG_DATA_HOME/veltorune, ~/.local/share/veltorune)")
      ->option_text("DIR");
  app.add_flag("--version", o.version, "print the version and leave");
}

// An installed program plays the game folder installed beside it and keeps
// the settings in the player's own folder; run from its build tree it plays
// the demo built there and writes the settings in the game folder, as the
// original game does.
void ChooseFolders(Options& o) {
  // Found even when --data names another folder, since it also decides below where the settings
  // go: an installed program given --data still keeps them in the player's folder.
  std::optional<std::filesystem::path> installed =
      vr::InstalledGameFolder(vr::RunningProgram(), VELTORUNE_INSTALLED_GAME_DIR);
  if (o.data.empty()) o.data = installed ? installed->string() : VELTORUNE_DEFAULT_DATA;
  // A folder the player names goes before both defaults. saveFrom stays empty here, so no missing
  // parents are offered to be made.
  if (o.saveDirGiven) {
    const std::string problem = vr::SaveFolder(o.saveDir).Problem();
    if (!problem.empty()) Usage("--save-dir " + vr::EscapeForTerminal(o.saveDir) + ": " + problem);
    return;
  }
  // saveDir stays empty, which Run takes as the sign to leave the settings in the game folder.
  if (!installed) return;
  const vr::UserEnvironment env = vr::UserEnvironment::FromProcess();
  std::optional<std::filesystem::path> base = vr::DataHome(env);
  if (!base) Usage("there is no home folder to keep the settings in (set HOME, or use --save-dir DIR)");
  o.saveDir = (*base / "veltorune").string();
  // The folders below the home folder are made as needed; the home folder
  // itself never is.
  const bool ownDataHome = !env.dataHome.empty() && env.dataHome[0] == '/';
  // A data folder set by the environment counts only as an absolute path, and its parent is then
  // the folder taken as existing: /srv/play/data gives /srv/play. In the other case it is the home
  // folder.
  o.saveFrom = ownDataHome ? std::filesystem::path(env.dataHome).parent_path().string() : env.home;
  // Asked before any window opens, so the player learns at the start that settings cannot be kept,
  // not at the first save.
  const std::string problem = vr::SaveFolder(o.saveDir, o.saveFrom).Problem();
  if (!problem.empty())
    Usage("cannot keep the settings in " + vr::EscapeForTerminal(o.saveDir) + ": " + problem + " (use --save-dir DIR)");
}

// Registers the options without reading anything; values arrive in o during the parse. The policy
// for repeated options must be set on the app before this call, as each option copies the defaults
// when it is added.
void AddOptions(CLI::App& app, Options& o) {
  app.add_option("--data", o.data, "the game folder (default: the installed demo, or the demo built with the program)")
      ->option_text("DIR");
  app.add_flag("--headless", o.headless, "no window; virtual time");
  app.add_option("--script", o.script, "scripted keys and captures")->option_text("FILE");
  app.add_option("--record", o.window.recordPath,
                 "write every key pressed, with its time on the game's clock, as a script")
      ->option_text("FILE");
  // Kept so that --to-window can require it.
  auto* replay = app.add_option("--replay", o.replay,
                                "play a bug report (Ctrl+F12) headless and tell whether every checkpoint matched, "
                                "or the first that did not (exit code 0 or 1)")
                     ->option_text("FILE");
  app.add_flag("--to-window", o.toWindow,
               "with --replay: play the report in a window up to its end, then go on playing")
      ->needs(replay);
  app.add_option("--scale", o.windowGiven.scale,
                 "window scale factor (default: the remembered size, else fit the screen)")
      ->option_text("N")
      ->check(CLI::Range(1, 16));
  app.add_flag("--fullscreen", o.windowGiven.fullscreen, "start in fullscreen (Alt+Enter toggles)");
  app.add_flag("--no-aspect", o.windowGiven.noAspect, "square pixels instead of 4:3");
  // The check against the three names runs before the function, so ParseScalingMode is given no
  // other word.
  app.add_option_function<std::string>(
         "--scaling", [&o](const std::string& name) { o.windowGiven.scaling = vr::ParseScalingMode(name); },
         "how the picture is enlarged: sharp (default), nearest or linear")
      ->option_text("MODE")
      ->check(CLI::IsMember({"sharp", "nearest", "linear"}));
  app.add_option("--clock", o.clock, "starting time of day of the clock")->option_text("HH:MM:SS");
  AddStartOptions(app, o);
  AddInstallOptions(app, o);
}

// Parses in three steps: known options go into o, words the parser does not know are gathered as
// extras, and the extras are then split into mistakes and the game's tail. Help and mistakes end
// the program here, so a return means the options were accepted.
Options ParseOptions(int argc, char** argv) {
  Options o;
  CLI::App app("Veltorune, a tile-based role-playing game demo.", "veltorune");
  app.footer(kTailHelp);
  // Without this an argument meant for the game, such as -DSCRN, would be a parse error.
  app.allow_extras();
  // An option given twice counts with its last value, so a wrapper script's option can be
  // overridden by adding another behind it.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.formatter(std::make_shared<HelpFormatter>());
  AddOptions(app, o);
  try {
    // The help request is itself a kind of ParseError, so its handler must stand first; otherwise
    // --help would be reported as a mistake.
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    std::exit(0);
  } catch (const CLI::ParseError& e) {
    Usage(e.what());
  }
  // With the extras -DSCRN and --wach, the first is kept for the game and the second ends the
  // program as an unknown option.
  for (const std::string& word : app.remaining()) {
    if (word.rfind("--", 0) == 0) Usage("unknown option " + word);
    o.tail.push_back(word);
  }
  return o;
}

// Gives an empty player when there is no script. Any script error ends the program with code 2
// before a host exists.
vr::ScriptPlayer LoadScript(const std::string& path) {
  if (path.empty()) return {};
  try {
    std::vector<vr::ScriptLine> lines = vr::ReadScriptFile(path);
    // The paths the script expects are compared with the shape of the game's state up front, so a
    // misspelt one is found at once and not when play reaches its line.
    vr::CheckExpectPaths(lines, vr::StateShape());
    vr::ScriptPlayer player(std::move(lines));
    player.SetScriptFile(path);
    return player;
  } catch (const vr::ScriptError& e) {
    // A refused path is one of several, each on a line of its own.
    const std::string what = e.what();
    // A message that begins with a script line's number does not say which file it is about, so
    // the path is put before it; other messages are printed without it.
    const bool pathProblems = what.rfind("script line ", 0) == 0;
    vr::PrintLines(std::cerr, "veltorune: " + (pathProblems ? path + ": " : std::string()), what, true);
    std::exit(2);
  }
}

// A recording is of keys played in a window; whether it can be made is
// known before anything is written, and the file itself is made once the
// window is open.
void CheckRecording(const Options& o) {
  if (o.window.recordPath.empty()) return;
  if (o.headless) Usage("--record records the keys played in a window; it cannot be used with --headless");
  // The script's path is handed over too, so that the recording can be judged against the file
  // being played.
  const std::string problem = vr::RecordingProblem(o.window.recordPath, o.script);
  if (!problem.empty()) {
    std::cerr << "veltorune: cannot record to " << o.window.recordPath << ": " << problem << "\n";
    std::exit(2);
  }
}

// The mailbox of the game folder in the user's runtime folder.
std::optional<std::filesystem::path> MailboxOf(const Options& o) {
  // getenv gives null for an unset variable, which must not be made into a string; an empty text
  // stands for it. The sender and the watching game both come through here, so the same game
  // folder leads them to the same mailbox.
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  return vr::MailboxFolder(runtime ? runtime : "", o.data);
}

// --to-watching-game: the start point handed to a running game.
int SendToWatchingGame(const Options& o, const vr::StartPoint& start) {
  std::optional<std::filesystem::path> mailbox = MailboxOf(o);
  if (!mailbox) {
    std::cerr << "veltorune: no runtime folder (XDG_RUNTIME_DIR) to find a watching game in\n";
    return 3;
  }
  std::optional<vr::MapCell> cell;
  // The cell is sent only when both coordinates are set. TOWN with cell 12,7 becomes the lines
  // "map TOWN" and "at 12,7"; without a cell the second line is left out.
  if (start.x && start.y) cell = vr::MapCell{*start.x, *start.y};
  switch (vr::SendRequest(*mailbox, vr::PlayRequestText(start.mapName, cell), std::chrono::seconds(2))) {
    case vr::SendResult::Taken: return 0;
    case vr::SendResult::NoWatchingGame:
      std::cerr << "veltorune: no game watching " << vr::EscapeForTerminal(o.data) << " runs\n";
      return 3;
    case vr::SendResult::NotTaken:
      std::cerr << "veltorune: the game watching " << vr::EscapeForTerminal(o.data) << " did not take the map\n";
      return 3;
    case vr::SendResult::NotOwnMailbox:
      std::cerr << "veltorune: " << vr::EscapeForTerminal(mailbox->string())
                << " is not a folder of this user's own that no one else may write into; nothing was sent\n";
      return 3;
  }
  // Each result above returns by itself; this covers a value outside the enumeration and gives
  // every path a return.
  return 3;
}

// Runs the game; prepare is given the game before it starts, and may refuse
// to start it (exit code 2).
int Run(vr::Host& host, const Options& o, const std::optional<vr::StartPoint>& start,
        const std::function<bool(vr::Game&)>& prepare = {}) {
  vr::GameFolder folder(o.data);
  // Must come before the folder is moved into the machine, as the local one is not to be used
  // after that.
  if (!o.saveDir.empty()) folder.KeepSettingsIn(o.saveDir, o.saveFrom);
  vr::Machine machine(host, std::move(folder));
  machine.Text().SetEcho(&std::cout);
  vr::Game game(machine);
  // The words are joined by single spaces, with none in front: -DSCRN and -X become "-DSCRN -X".
  for (size_t i = 0; i < o.tail.size(); ++i) game.commandTail += (i ? " " : "") + o.tail[i];
  // Runs once the game is complete but before its first step. The game and machine are locals of
  // this function, so whatever prepare ties to them must not be used after Run returns.
  if (prepare && !prepare(game)) return 2;
  return vr::RunProgram(game, start);
}

}  // namespace

int main(int argc, char** argv) {
  Options o = ParseOptions(argc, argv);
  // Answered before the folders are chosen, so that it works without a home folder or a game
  // folder.
  if (o.version) {
    std::cout << "veltorune " << VELTORUNE_VERSION << "\n";
    return 0;
  }
  ChooseFolders(o);
  // Noon, counted in hundredths of a second since midnight: 4,320,000.
  int32_t startTime = 12 * 60 * 60 * 100;
  // The headless host uses startTime either way; the window is given it only when a clock was
  // asked for or a report sets one.
  bool clockGiven = !o.clock.empty();
  if (clockGiven) {
    auto parsed = vr::ParseTimeOfDay(o.clock);
    if (!parsed) Usage("--clock takes HH:MM:SS");
    startTime = *parsed;
  }
  CheckRecording(o);
  vr::ScriptPlayer script = LoadScript(o.script);
  std::optional<vr::ReportReplay> replay;
  // Lives outside the branch because it is handed to the replay's script here and read by
  // TellReplayOutcome after the run.
  vr::ReplayOutcome replayed;
  if (!o.replay.empty()) {
    if (!o.script.empty()) Usage("--replay plays a report; it cannot be used with --script");
    try {
      replay.emplace(o.replay);
      // The report's own settings folder, if it has one, takes the place of the chosen one.
      // saveFrom belonged to the folder replaced and is cleared with it.
      if (const std::string dir = replay->SettingsFolder(); !dir.empty()) {
        o.saveDir = dir;
        o.saveFrom.clear();
      }
    } catch (const std::exception& e) {
      std::cerr << "veltorune: --replay " << vr::EscapeForTerminal(o.replay) << ": " << vr::EscapeForTerminal(e.what())
                << "\n";
      return 2;
    }
    replay->TellWhereItDiffers(o.data, std::cerr);
    script = replay->Script(!o.toWindow, replayed);
    // The report's time goes before --clock, since its events are to meet the same clock again.
    startTime = replay->Report().startTimeOfDay;
    clockGiven = true;
    // Overrides --headless as well: with --to-window the report is played in a window even if both
    // were given.
    o.headless = !o.toWindow;
  }
  std::error_code ec;
  // The form with an error code does not throw; a folder that cannot be examined is reported like
  // a missing one.
  if (!std::filesystem::is_directory(o.data, ec)) {
    std::cerr << "veltorune: there is no game folder at " << o.data << " (use --data DIR)\n";
    return 2;
  }
  // A report brings its own start, so --start-map is not looked at during a replay.
  std::optional<vr::StartPoint> start = replay ? replay->Start() : StartPointOf(o);
  if (o.toWatchingGame) return SendToWatchingGame(o, *start);
  // Stands after the replay branch, which may have changed headless: --watch with --replay is
  // refused unless --to-window is given too.
  if (o.watch && o.headless) Usage("--watch is for the window; it cannot be used with --headless");

  // Does nothing without a replay and does not refuse the game, so both hosts can use it.
  auto prepareReplay = [&](vr::Game& game) {
    if (replay) replay->Prepare(game);
    return true;
  };
  if (o.headless) {
    vr::HeadlessHost host(std::move(script), startTime);
    const int code = Run(host, o, start, prepareReplay);
    // For a replay the exit code comes from the comparison of its checkpoints, with the game's own
    // code taken into account by TellReplayOutcome.
    return replay ? vr::TellReplayOutcome(replayed, code, std::cout) : code;
  }
  if (clockGiven) o.window.startTimeOfDay = startTime;
#ifdef VELTORUNE_WITH_SDL
  const vr::UserEnvironment env = vr::UserEnvironment::FromProcess();
  vr::LoadWindowSettings(env, o.windowGiven, o.window, std::cerr);
  if (auto states = vr::StatesFolder(env, o.saveDir)) o.window.statesFolder = *states;
  std::unique_ptr<vr::SdlHost> host;
  try {
    // A recording that cannot be written is told apart from a window that cannot be opened, with
    // exit code 2 for the first and 1 for the second.
    host = std::make_unique<vr::SdlHost>(o.window, std::move(script));
  } catch (const vr::SafeWriteError& e) {
    std::cerr << "veltorune: the recording: " << e.what() << "\n";
    return 2;
  } catch (const std::exception& e) {
    std::cerr << "veltorune: cannot open a window: " << e.what() << "\n"
              << "veltorune: run with --headless to play without a display\n";
    return 1;
  }
  // Declared before Run but filled in startWatching, because a watch needs the game, which Run
  // makes.
  std::optional<vr::LiveWatch> watch;
  auto startWatching = [&](vr::Game& game) {
    // The page keeps a reference to the game's folder, so its rows may be used only while Run is
    // going on.
    host->AddMenuPage(vr::GameSettingsPage(game.m.Folder(), [&](const std::string& text) { host->Tell(text); }));
    prepareReplay(game);
    if (!o.watch) return true;
    try {
      // A throw here makes startWatching return false, and Run then leaves with code 2 without
      // starting the game.
      watch.emplace(game, MailboxOf(o), std::cerr, [&](const std::string& note) { host->SetTitleNote(note); });
    } catch (const std::exception& e) {
      std::cerr << "veltorune: cannot watch the game folder: " << vr::EscapeForTerminal(e.what()) << "\n";
      return false;
    }
    // Set only after the watch exists, as the callback uses it unchecked.
    host->SetPoll([&] { watch->Poll(); });
    return true;
  };
  int code = Run(*host, o, start, startWatching);
  // The callback goes first and the watch after it; the other way round the host could still call
  // Poll on an empty watch. The game itself is already gone at this point.
  host->SetPoll(nullptr);
  watch.reset();
  // Needs the host, which still exists here, to ask for the window's last state.
  vr::SaveRememberedWindow(env, host->Remembered(), std::cerr);
  return code;
#else
  std::cerr << "veltorune: this build has no window (it was built without SDL); run with --headless\n";
  return 1;
#endif
}
