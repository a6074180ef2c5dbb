// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "cli.h"

#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>
#include <string_view>
#include <map>

#include "commands.h"
#include "game_files.h"
#include "machine/terminal_text.h"
#include "tool_error.h"
#include "walk_scripts.h"

#ifndef VELTORUNE_VERSION
// Stands in when the build defines no version; --version then prints "veltorune-tool unknown".
#define VELTORUNE_VERSION "unknown"
#endif

namespace vr::tool {

namespace {

// One option as the table declares it. The same entry feeds the parser, the usage line, the help
// text and the man page, so a change here shows in all of them.
struct ToolOption {
  const char* name;      // "--force"
  // The null pointer is what tells a switch from an option with a value: ParseArguments registers
  // the two differently, and the usage texts print this word only when it is there.
  const char* argument;  // nullptr for a switch
  const char* meaning;
};

// Run reads this option for every command and hands it on in Console. A command whose row does not
// list it cannot be given it: "check build/game --force" ends with "check has no option --force"
// and exit code 2.
const ToolOption kForce{"--force", nullptr, "replace output files that hold something else"};
const ToolOption kNew{"--new", nullptr, "GAMEDIR may hold none of the game's folders yet (a new game folder)"};
const ToolOption kPage{"--page", "DIR", "the page folder of a browser build (scripts/web.sh --build: build-web/page)"};
const ToolOption kTitle{"--title", "TEXT", "the game's name on the page and in its manifest (default: GAMEDIR's name)"};
const ToolOption kShortName{"--short-name", "TEXT", "the name under the installed icon (default: the title)"};
// When this is not given, import-picture receives an empty name from Arguments::Value.
const ToolOption kPalette{"--palette", "NAME", "match the colours against Palettes/NAME.PAL instead"};

// A command line after the command's name: the words in order, and the
// options given (a switch maps to "").
struct Arguments {
  std::vector<std::string> words;
  std::map<std::string, std::string> options;
  // Tells whether the option was given at all, which Value cannot: that returns "" both for an
  // option left out and for a switch that is present.
  bool Has(const char* option) const { return options.count(option) != 0; }
  std::string Value(const char* option) const {
    auto it = options.find(option);
    return it == options.end() ? "" : it->second;
  }
};

// A row of the command table. The rows are filled in by position, so a member added or moved here
// has to be added or moved in every row as well.
struct Command {
  const char* name;
  // The words it takes; a last one ending in "..." may be given several times.
  std::vector<const char*> params;
  // Copies of the shared options above, in the order in which usage and help show them. An option
  // that is not listed here is refused by ParseArguments.
  std::vector<ToolOption> options;
  // Written without a closing full stop, because PrintCommandHelp and ManPageCommands add one.
  const char* summary;
  // Use "" when there is nothing to add, never nullptr: the printers look at the first character
  // to decide whether to show the text.
  const char* details;  // shown by help COMMAND
  const char* example;
  // Returns the exit code. It runs only after ParseArguments has checked the number of words,
  // which is why the rows index words without a test of their own.
  std::function<int(const Console&, const Arguments&)> run;
};

// Lets a row end in exit code 0 after a call: the comma operator runs the call first and then
// yields this 0. If the call throws, Done is not reached and Run returns 1.
int Done() { return 0; }

// Looks for "..." in the first parameter only, as in import-map's "IN.tmx... GAMEDIR". For such a
// command the number of parameters is a minimum instead of an exact count.
bool Repeats(const Command& cmd) {
  return !cmd.params.empty() && std::string(cmd.params.front()).find("...") != std::string::npos;
}

// The single table behind parsing, help, the man page and the Markdown list. It is built at the
// first call and lives until the program ends, so pointers from FindCommand stay valid. The order
// of the rows is the order in which the commands are listed.
const std::vector<Command>& Commands() {
  using A = const Arguments&;
  static const std::vector<Command> commands = {
      {"import-picture",
       {"IN.png", "GAMEDIR"},
       {kPalette, kForce},
       "a 320x200 PNG to GAMEDIR/Images/<name>.GPX, matched by colour to the palette it is shown with",
       "The picture's name is its file name. Its colours are matched by value to the palette the game shows it\n"
       "with: Title, Menu and Status their own palettes, Tiles<N> and Player<N> the Game palette. An indexed PNG\n"
       "whose palette an editor has reordered or reduced imports correctly, and so does one saved in true colour;\n"
       "a colour the game palette does not hold is refused, naming the pixel. No palette file is written\n"
       "(import-palette does that).",
       "veltorune-tool import-picture data/images/Tiles1.png build/game",
       [](const Console& c, A a) { return ImportPicture(c, a.words[0], a.words[1], a.Value("--palette")), Done(); }},
      {"export-picture",
       {"IN.GPX", "IN.PAL", "OUT.png"},
       {kForce},
       "a picture file shown under a palette file to an indexed PNG",
       "",
       "veltorune-tool export-picture build/game/Images/Title.GPX build/game/Palettes/Title.PAL Title.png",
       [](const Console& c, A a) { return ExportPicture(c, a.words[0], a.words[1], a.words[2]), Done(); }},
      {"import-palette",
       {"IN.gpl|IN.png", "OUT.PAL"},
       {kForce},
       "a GIMP palette (up to 256 colours), or the palette an indexed PNG carries, to a palette file",
       "Each 8-bit value c becomes the game's 6-bit level c >> 2; entries beyond the colours given are black.",
       "veltorune-tool import-palette data/palettes/Game.gpl build/game/Palettes/Game.PAL",
       [](const Console& c, A a) { return ImportPalette(c, a.words[0], a.words[1]), Done(); }},
      {"export-palette",
       {"IN.PAL", "OUT.gpl"},
       {kForce},
       "a palette file to a GIMP palette",
       "",
       "veltorune-tool export-palette build/game/Palettes/Game.PAL Game.gpl",
       [](const Console& c, A a) { return ExportPalette(c, a.words[0], a.words[1]), Done(); }},
      {"import-map",
       {"IN.tmx...", "GAMEDIR"},
       {kForce, kNew},
       "Tiled maps to GAMEDIR/Maps/<name>.MAP and their event files GAMEDIR/Events/<name>.EVT",
       "A map's name is its file name. Its event file is Events/<name>.EVT unless the map property eventFile\n"
       "names another (NULL: none); an event file that another map names is refused. GAMEDIR must hold at\n"
       "least one of the game's folders (Data, Maps, Events, ...) unless --new is given.\n"
       "\n"
       "All the maps are written or none: every new file is written beside its target first, the old files are\n"
       "kept until every new one is in place, and when one cannot be put in place those already replaced are\n"
       "put back; the message names what was and was not replaced. Only a crash (or power loss) while the\n"
       "files are being renamed into place can leave some maps new and others old; the old files then stay\n"
       "beside them as .NAME.<16 hex digits>.old (rename them back to undo the import), and new ones not yet\n"
       "in place as .NAME.<16 hex digits>.tmp. check lists such files, and the next import of the same map\n"
       "removes them once they are ten minutes old.\n"
       "\n"
       "Then the findings that check gives for the maps are printed; the exit code is 1 when they include\n"
       "errors (the maps are written all the same).",
       "veltorune-tool import-map data/maps/Town1.tmx data/maps/House1.tmx build/game",
       [](const Console& c, A a) {
         // The last word is the game folder and all the words before it are maps: "Town1.tmx
         // House1.tmx game" gives two maps and the folder "game". ParseArguments has made sure of
         // at least two words, so there is at least one map and end() - 1 is valid.
         std::vector<std::string> tmx(a.words.begin(), a.words.end() - 1);
         return ImportMaps(c, tmx, a.words.back(), a.Has("--new"));
       }},
      {"export-map",
       {"GAMEDIR", "NAME", "OUT"},
       {kForce},
       "a map and its events to OUT/NAME.tmx (or OUT, named NAME.tmx), with Tiles<N>.tsx and Tiles<N>.png beside it",
       "A Tiles<N>.tsx already there is kept (maps share it); a map whose collisions differ from it gets its\n"
       "own attribute line.",
       "veltorune-tool export-map build/game Field1 mymaps",
       [](const Console& c, A a) { return ExportMap(c, a.words[0], a.words[1], a.words[2]), Done(); }},
      {"import-font",
       {"IN.png", "OUT.FNT"},
       {kForce},
       "a 160x150 glyph sheet PNG to a font file",
       "",
       "veltorune-tool import-font data/font/Veltor.png build/game/Fonts/Veltor.FNT",
       [](const Console& c, A a) { return ImportFont(c, a.words[0], a.words[1]), Done(); }},
      {"export-font",
       {"IN.FNT", "OUT.png"},
       {kForce},
       "a font file to a glyph sheet PNG",
       "",
       "veltorune-tool export-font build/game/Fonts/Veltor.FNT Veltor.png",
       [](const Console& c, A a) { return ExportFont(c, a.words[0], a.words[1]), Done(); }},
      {"check",
       {"GAMEDIR"},
       {},
       "reads a whole game folder as the game does and reports every fault (exit 1 on errors; warnings alone exit 0)",
       "Errors are what ends the game or cannot work; warnings are what shows or plays other than meant.",
       "veltorune-tool check build/game",
       [](const Console& c, A a) { return CheckGameDir(c, a.words[0]); }},
      {"walk-scripts",
       {"GAMEDIR", "ROOT"},
       {kForce},
       "the demo's walk from GAMEDIR's maps and events, as the scripts ROOT keeps: its replay, fuzz seed and "
       "playthrough",
       "The walk talks to events by their record numbers (the order of the Tiled maps' event objects) and takes\n"
       "the shortest ways between them; it writes tests/replays/demo_walkthrough.script,\n"
       "fuzz/corpus/script/demo_walkthrough.script and bench/playthrough.script below ROOT (scripts/regenerate.sh\n"
       "runs it with --force).",
       "veltorune-tool walk-scripts build/game .",
       [](const Console& c, A a) { return WriteWalkScripts(c, a.words[0], a.words[1]), Done(); }},
      {"translate extract",
       {"GAMEDIR", "OUT.pot"},
       {kForce},
       "every text a player reads in GAMEDIR (dialogue, item messages, item names) as a gettext template",
       "Each text is one entry: its id (msgctxt) is the event file and the event's cell (\"Events/Town1.EVT\n"
       "32,29\", with \" #2\" for the second event of a cell) or the item file; the reference names the file and\n"
       "line, a comment what the text is and the box's limits, and the flag max-length the longest text that\n"
       "fits (translation tools such as Weblate enforce it). Start a translation from it with msginit, Poedit\n"
       "or Weblate.",
       "veltorune-tool translate extract build/game veltorune.pot",
       [](const Console& c, A a) { return TranslateExtract(c, a.words[0], a.words[1]), Done(); }},
      {"translate update",
       {"LANG.po", "NEW.pot"},
       {},
       "brings a translation up to date with a newer template, rewriting LANG.po",
       "An entry whose id and source are unchanged keeps its translation; one whose source changed keeps it,\n"
       "marked fuzzy with the previous source (#| msgid) to compare; a source met under another id (an event\n"
       "moved) takes its translation; translations the template no longer has stay at the end as obsolete\n"
       "entries (#~), so nothing is lost.",
       "veltorune-tool translate update de.po veltorune.pot",
       [](const Console& c, A a) { return TranslateUpdate(c, a.words[0], a.words[1]), Done(); }},
      {"translate apply",
       {"GAMEDIR", "LANG.po", "OUT_GAMEDIR"},
       {kForce},
       "a copy of GAMEDIR in OUT_GAMEDIR with the translated texts, or nothing when one does not fit",
       "Every translation is checked as the game shows it: a dialogue box of at most 4 lines of 32 characters\n"
       "(item names inside the messages the game builds around them), a glyph in GAMEDIR's font for every\n"
       "character, and a text the event or item file can hold (a double quote in a text that needs quotes\n"
       "cannot). A translation that fails is named by its line in LANG.po, with the box as the game lays it\n"
       "out, and nothing is written. Untranslated and fuzzy entries, and texts the .po does not have, keep\n"
       "their source text and are counted. The files are written all together or not at all.",
       "veltorune-tool translate apply build/game de.po build/game-de",
       [](const Console& c, A a) { return TranslateApply(c, a.words[0], a.words[1], a.words[2]), Done(); }},
      {"web",
       {"GAMEDIR", "OUTDIR"},
       {kPage, kTitle, kShortName, kForce},
       "GAMEDIR as a static web site in OUTDIR that any web server can serve: the page plays that game folder",
       "The site is the page of a browser build (--page; the program is the same for every game) with the game\n"
       "folder packed beside it in veltorune.data, its name (--title) in the page's title and its manifest, its\n"
       "icons made from the title picture (Images/Title.GPX under Palettes/Title.PAL; the page's own without\n"
       "them), and the offline copy's worker listing every file. check runs first: a folder with errors is\n"
       "refused. The files are written all together or not at all.",
       "veltorune-tool web --page build-web/page --title \"My Quest\" mygame site",
       [](const Console& c, A a) {
         // The three values go in by position: page, title, short name. One that was not given
         // arrives as an empty string.
         return WriteWebSite(c, a.words[0], a.words[1],
                             {a.Value("--page"), a.Value("--title"), a.Value("--short-name")}),
                Done();
       }},
      {"help",
       {"[COMMAND]"},
       {},
       "lists the commands, or shows one command's use with an example",
       "",
       "veltorune-tool help import-map",
       [](const Console&, A) { return Done(); }},
  };
  return commands;
}

// Compares the full name with its case, so a command of two words is found only under both, joined
// by one space. The result is nullptr when no row matches, and callers have to test for it.
const Command* FindCommand(const std::string& name) {
  for (const Command& cmd : Commands())
    if (name == cmd.name) return &cmd;
  return nullptr;
}

// Options come before the words, each in brackets: "veltorune-tool import-map [--force] [--new]
// IN.tmx... GAMEDIR".
std::string Usage(const Command& cmd) {
  // PrintHelp and MarkdownCommands cut this prefix off again by its length, so a change to it has
  // to be made there too.
  std::string s = std::string("veltorune-tool ") + cmd.name;
  for (const ToolOption& o : cmd.options)
    s += std::string(" [") + o.name + (o.argument ? std::string(" ") + o.argument : "") + "]";
  for (const char* p : cmd.params) s += std::string(" ") + p;
  return s;
}

void PrintHelp(std::ostream& out) {
  out << "usage: veltorune-tool COMMAND ARGUMENTS...\n\ncommands:\n";
  for (const Command& cmd : Commands()) {
    std::string line = "  " + Usage(cmd).substr(std::string("veltorune-tool ").size());
    out << line << "\n      " << cmd.summary << "\n";
  }
  out << "\n\"veltorune-tool help COMMAND\" shows a command's use with an example.\n";
}

void PrintCommandHelp(std::ostream& out, const Command& cmd) {
  out << "usage: " << Usage(cmd) << "\n\n" << cmd.summary << ".\n";
  // Tests the first character, so an empty text leaves no blank line behind.
  if (*cmd.details) out << cmd.details << "\n";
  if (!cmd.options.empty()) {
    out << "\noptions:\n";
    for (const ToolOption& o : cmd.options) {
      std::string spelled = std::string(o.name) + (o.argument ? std::string(" ") + o.argument : "");
      // Pads the option to 16 characters so that the meanings line up: "--force" has 7 and gets 9
      // spaces. "--short-name TEXT" has 17 and gets a single space; without that case the unsigned
      // 16 - 17 would wrap round to a huge count.
      out << "  " << spelled << std::string(spelled.size() < 16 ? 16 - spelled.size() : 1, ' ') << o.meaning << "\n";
    }
  }
  out << "\nexample:\n  " << cmd.example << "\n";
}

// Without words it lists the commands and returns 0. A name that is not in the table, or more than
// two words, is a usage mistake: the message goes to err and the result is 2.
int Help(const std::vector<std::string>& rest, std::ostream& out, std::ostream& err) {
  if (rest.empty()) {
    PrintHelp(out);
    return 0;
  }
  // Two words are joined to one name, so "help translate apply" finds the row "translate apply".
  const Command* cmd = rest.size() == 1   ? FindCommand(rest[0])
                       : rest.size() == 2 ? FindCommand(rest[0] + " " + rest[1])
                                          : nullptr;
  if (!cmd) {
    err << "veltorune-tool: help takes one command name (veltorune-tool help lists them)\n";
    return 2;
  }
  PrintCommandHelp(out, *cmd);
  return 0;
}

// The words and options after the command's name, parsed by CLI11 as the
// command's row declares them; an empty string, or the mistake to report.
std::string ParseArguments(const Command& cmd, const std::vector<std::string>& rest, Arguments& a) {
  CLI::App app;
  app.set_help_flag();  // help is a command of its own, from the same table
  app.allow_extras();   // reported below in the tool's words
  // CLI11 keeps a reference to each string and writes to it during parse. A std::map does not move
  // its elements as more are added, so the references hold; a vector that grows would break them.
  std::map<std::string, std::string> values;
  for (const ToolOption& o : cmd.options) {
    // With TakeLast a repeated option is no mistake: "--title A --title B" gives B. A switch has
    // no string to fill, and only its count is read later.
    if (o.argument)
      app.add_option(o.name, values[o.name])
          ->type_name(o.argument)
          ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
    else app.add_flag(o.name);
  }
  // Collects the positional words without a limit, so that a wrong number is reported below with
  // the command's own count.
  app.add_option("words", a.words);
  // CLI11 takes its arguments last first.
  std::vector<std::string> reversed(rest.rbegin(), rest.rend());
  // ArgumentMismatch derives from ParseError, so its handler has to come first; after the general
  // one it would not be reached.
  try {
    app.parse(reversed);
  } catch (const CLI::ArgumentMismatch& e) {
    // An option that takes a value given last, with none.
    for (const ToolOption& o : cmd.options)
      if (o.argument && !rest.empty() && rest.back() == o.name) return std::string(o.name) + " takes " + o.argument;
    // Other mismatches keep CLI11's own wording behind the command's name.
    return std::string(cmd.name) + ": " + e.what();
  } catch (const CLI::ParseError& e) {
    return std::string(cmd.name) + ": " + e.what();
  }
  // CLI11 leaves the "--" that ends the options among the rest.
  for (const std::string& extra : app.remaining())
    if (extra != "--" && extra.size() > 1 && extra[0] == '-') return std::string(cmd.name) + " has no option " + extra;
  // Only options that were given are entered, which is what Arguments::Has relies on. For a
  // switch, values has no entry yet, and the lookup creates an empty one.
  for (const ToolOption& o : cmd.options)
    if (app.count(o.name)) a.options[o.name] = values[o.name];
  // The count follows from the row: "check" has one parameter, so two words give "check takes 1
  // argument, not 2". import-map has two and repeats, so three words fit and one does not.
  const size_t need = cmd.params.size();
  const bool fits = Repeats(cmd) ? a.words.size() >= need : a.words.size() == need;
  if (!fits)
    return std::string(cmd.name) + " takes " + (Repeats(cmd) ? "at least " : "") + std::to_string(need) + " argument" +
           (need == 1 ? "" : "s") + ", not " + std::to_string(a.words.size());
  // The empty string means success, so a mistake always has to carry some text.
  return "";
}

// Text as roff takes it literally: backslashes and hyphens escaped, and a
// line that would read as a request kept as text.
std::string Roff(std::string_view text) {
  std::string out;
  // The text may be placed at the start of a line, so the first character is treated as one. In
  // the middle of a line the added \& does no harm, since it prints nothing.
  bool lineStart = true;
  for (char c : text) {
    // In roff a line that begins with a full stop or an apostrophe is a request. ".NAME" becomes
    // "\&.NAME", which prints as .NAME.
    if (lineStart && (c == '.' || c == '\'')) out += "\\&";
    if (c == '\\') out += "\\e";
    else if (c == '-') out += "\\-";
    else out += c;
    // Set after the character is handled, so that the next one knows whether it opens a line.
    lineStart = c == '\n';
  }
  return out;
}

// Text in a cell of a Markdown table: a bar would end the cell, and <name>
// would read as HTML.
std::string MarkdownCell(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '|') out += "\\|";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

// The man page's form of Usage, in the same order, with names in bold and arguments in italics.
// Only the table's texts go through Roff; the font changes are added around them, as Roff would
// escape their backslashes.
std::string RoffUsage(const Command& cmd) {
  std::string s = "\\fB" + Roff(cmd.name) + "\\fR";
  for (const ToolOption& o : cmd.options)
    s += " [\\fB" + Roff(o.name) + "\\fR" + (o.argument ? " \\fI" + Roff(o.argument) + "\\fR" : "") + "]";
  for (const char* p : cmd.params) s += " \\fI" + Roff(p) + "\\fR";
  return s;
}

}  // namespace

std::string ManPageCommands() {
  // .TP takes the one line after it as the heading of an indented paragraph, so RoffUsage has to
  // stay free of line breaks.
  std::string s = ".SH COMMANDS\n";
  for (const Command& cmd : Commands()) {
    s += ".TP\n" + RoffUsage(cmd) + "\n" + Roff(cmd.summary) + ".\n";
    // .IP starts another paragraph at the same indent, which keeps the details under their
    // command.
    if (*cmd.details) s += ".IP\n" + Roff(cmd.details) + "\n";
    if (!cmd.options.empty()) {
      // .RS moves the options one level in, and the .RE after the loop moves back. They have to
      // stay paired, or the commands that follow would be indented further and further.
      s += ".RS\n";
      for (const ToolOption& o : cmd.options)
        s += ".TP\n\\fB" + Roff(o.name) + "\\fR" + (o.argument ? " \\fI" + Roff(o.argument) + "\\fR" : "") + "\n" +
             Roff(o.meaning) + "\n";
      s += ".RE\n";
    }
    s += ".IP\nExample:\n\\fB" + Roff(cmd.example) + "\\fR\n";
  }
  return s;
}

// Builds a table with one row for each command. A line break in a usage or summary would end the
// row early, so those texts have to stay on one line; details may hold several lines and are left
// out.
std::string MarkdownCommands() {
  std::string s = "| command | what it does |\n|---|---|\n";
  for (const Command& cmd : Commands()) {
    std::string use = Usage(cmd).substr(std::string("veltorune-tool ").size());
    s += "| `" + MarkdownCell(use) + "` | " + MarkdownCell(cmd.summary) + " |\n";
  }
  return s;
}

// Returns 0 for success, 1 when a command fails, and 2 when the command line itself is wrong. A
// command can also return its own code, as check does with 1 for errors found. Output goes only to
// the streams passed in, so a caller can capture it.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  // A call without arguments counts as a mistake: the same list that "help" prints goes to err,
  // with exit code 2.
  if (args.empty()) {
    PrintHelp(err);
    return 2;
  }
  // A command of two words ("translate extract") is named by both.
  const bool twoWords = args.size() > 1 && FindCommand(args[0] + " " + args[1]);
  const std::string name = twoWords ? args[0] + " " + args[1] : args[0];
  // Skips as many words as the name took: "translate extract game out.pot" leaves "game" and
  // "out.pot".
  std::vector<std::string> rest(args.begin() + (twoWords ? 2 : 1), args.end());
  // Answered before the table is searched, so the table's own help row serves the listings and
  // "help help", and its run is not called from here.
  if (name == "help" || name == "--help" || name == "-h") return Help(rest, out, err);
  if (name == "--version") {
    out << "veltorune-tool " << VELTORUNE_VERSION << "\n";
    return 0;
  }
  // The result may be nullptr here. The tests below turn that into a message before cmd is used.
  const Command* cmd = FindCommand(name);
  // For "translate" this becomes "extract, update, apply". The space added to the name in the
  // search keeps "import" from matching "import-map".
  std::string second;  // the second words of a command of two ("translate extract")
  for (const Command& c : Commands())
    if (std::string(c.name).rfind(name + " ", 0) == 0)
      second += (second.empty() ? "" : ", ") + std::string(c.name).substr(name.size() + 1);
  // Comes before the general message, so that "translate" alone, or with a second word the table
  // does not have, is told its choices instead of being called unknown.
  if (!cmd && !second.empty()) {
    err << "veltorune-tool: " << EscapeForTerminal(name) << " takes one of: " << second
        << " (veltorune-tool help lists the commands)\n";
    return 2;
  }
  if (!cmd) {
    err << "veltorune-tool: unknown command \"" << EscapeForTerminal(name)
        << "\" (veltorune-tool help lists the commands)\n";
    return 2;
  }
  Arguments a;
  std::string mistake = ParseArguments(*cmd, rest, a);
  if (!mistake.empty()) {
    // The mistake can quote what was typed, so it is escaped for the terminal. The usage line
    // comes from the table alone and is printed as it is.
    err << "veltorune-tool: " << EscapeForTerminal(mistake) << "\nusage: " << Usage(*cmd) << "\n";
    return 2;
  }
  Console console{out, err, a.Has("--force")};
  // The handlers are tried in order, so std::exception has to stay last: placed first, it would
  // also take every type derived from it. Each handler prints one line and goes on to the return
  // of 1 below.
  try {
    return cmd->run(console, a);
  } catch (const ToolError& e) {
    err << "veltorune-tool: error: " << EscapeForTerminal(e.what()) << "\n";
  } catch (const RuntimeError& e) {
    err << "veltorune-tool: error: " << EscapeForTerminal(DescribeRuntimeError(e)) << "\n";
  } catch (const std::exception& e) {
    err << "veltorune-tool: error: " << EscapeForTerminal(e.what()) << "\n";
  }
  return 1;
}

// argv[0] is the program's name and is dropped, so argc must be at least 1. The result is the exit
// code from Run.
int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  return Run(args, std::cout, std::cerr);
}

}  // namespace vr::tool
