#include "cli.h"

#include <functional>
#include <iostream>

#include "commands.h"
#include "game_files.h"
#include "tool_error.h"

namespace vr::tool {

namespace {

struct Command {
  const char* name;
  std::vector<const char*> params;
  const char* summary;
  std::function<int(const Console&, const std::vector<std::string>&)> run;
};

int Done() { return 0; }

const std::vector<Command>& Commands() {
  using A = const std::vector<std::string>&;
  static const std::vector<Command> commands = {
      {"import-picture", {"IN.png", "OUT.GPX", "OUT.PAL"},
       "a 320x200 indexed PNG to a picture file and its palette file",
       [](const Console& c, A a) { return ImportPicture(c, a[0], a[1], a[2]), Done(); }},
      {"export-picture", {"IN.GPX", "IN.PAL", "OUT.png"}, "a picture file shown under a palette file to an indexed PNG",
       [](const Console& c, A a) { return ExportPicture(c, a[0], a[1], a[2]), Done(); }},
      {"import-palette", {"IN.gpl", "OUT.PAL"}, "a GIMP palette (up to 256 colours) to a palette file",
       [](const Console& c, A a) { return ImportPalette(c, a[0], a[1]), Done(); }},
      {"export-palette", {"IN.PAL", "OUT.gpl"}, "a palette file to a GIMP palette",
       [](const Console& c, A a) { return ExportPalette(c, a[0], a[1]), Done(); }},
      {"import-map", {"IN.tmx", "GAMEDIR"},
       "a Tiled map to GAMEDIR/Maps/<name>.MAP and its event file GAMEDIR/Events/<eventFile>.EVT",
       [](const Console& c, A a) { return ImportMap(c, a[0], a[1]), Done(); }},
      {"export-map", {"GAMEDIR", "NAME", "OUT.tmx"},
       "a map and its events to a Tiled map, with Tiles<N>.tsx and Tiles<N>.png beside it",
       [](const Console& c, A a) { return ExportMap(c, a[0], a[1], a[2]), Done(); }},
      {"import-font", {"IN.png", "OUT.FNT"}, "a 160x150 glyph sheet PNG to a font file",
       [](const Console& c, A a) { return ImportFont(c, a[0], a[1]), Done(); }},
      {"export-font", {"IN.FNT", "OUT.png"}, "a font file to a glyph sheet PNG",
       [](const Console& c, A a) { return ExportFont(c, a[0], a[1]), Done(); }},
      {"check", {"GAMEDIR"},
       "reads a whole game folder as the game does and reports every fault (exit 1 on errors; warnings alone exit 0)",
       [](const Console& c, A a) { return CheckGameDir(c, a[0]); }},
      {"help", {}, "lists the commands", [](const Console&, A) { return Done(); }},
  };
  return commands;
}

std::string Usage(const Command& cmd) {
  std::string s = std::string("veltorune-tool ") + cmd.name;
  for (const char* p : cmd.params) s += std::string(" ") + p;
  return s;
}

void PrintHelp(std::ostream& out) {
  out << "usage: veltorune-tool COMMAND ARGUMENTS...\n\ncommands:\n";
  for (const Command& cmd : Commands()) {
    std::string line = "  " + Usage(cmd).substr(std::string("veltorune-tool ").size());
    out << line << "\n      " << cmd.summary << "\n";
  }
}

}  // namespace

int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    PrintHelp(err);
    return 2;
  }
  const std::string& name = args[0];
  if (name == "help" || name == "--help" || name == "-h") {
    PrintHelp(out);
    return 0;
  }
  for (const Command& cmd : Commands()) {
    if (name != cmd.name) continue;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    if (rest.size() != cmd.params.size()) {
      err << "veltorune-tool: " << name << " takes " << cmd.params.size() << " argument"
          << (cmd.params.size() == 1 ? "" : "s") << ", not " << rest.size() << "\nusage: " << Usage(cmd) << "\n";
      return 2;
    }
    Console console{out, err};
    try {
      return cmd.run(console, rest);
    } catch (const ToolError& e) {
      err << "veltorune-tool: error: " << e.what() << "\n";
    } catch (const RuntimeError& e) {
      err << "veltorune-tool: error: " << DescribeRuntimeError(e) << "\n";
    } catch (const std::exception& e) {
      err << "veltorune-tool: error: " << e.what() << "\n";
    }
    return 1;
  }
  err << "veltorune-tool: unknown command \"" << name << "\" (veltorune-tool help lists the commands)\n";
  return 2;
}

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Run(args, std::cout, std::cerr);
}

}  // namespace vr::tool
