// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The Tiled project's command "Play this map", run as Tiled runs it: the
// command line the project holds, with Tiled's variables filled in, on a
// copy of the demo's game folder, headless, with a script that quits.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>

#include "test_folder.h"

// The test reads a command's fields out of the project's JSON as plain text, fills in the
// variables, splits the result into words and spawns it as a child process. Two temporary folders
// keep the run apart from the sources: one holds a copy of the demo game, the other the edited
// map, the script and the state dump. The child's exit code, the files it left in the game copy
// and the dumped state then show whether the edited map was imported and played.
extern char** environ;

namespace vr::test {
namespace {
namespace fs = std::filesystem;

const fs::path kProject = fs::path(VELTORUNE_SOURCE_DIR) / "data/veltorune.tiled-project";
const fs::path kDemo = fs::path(VELTORUNE_BINARY_DIR) / "game";

// The string value of "key" in the JSON object that holds "name": name.
std::string CommandField(const std::string& json, const std::string& name, const std::string& key) {
  // Searching back from the name to its opening brace lets the key stand before or after the name
  // within the object.
  size_t object = json.rfind('{', json.find("\"name\": \"" + name + "\""));
  size_t at = json.find("\"" + key + "\": \"", object);
  // A match beyond the object's first closing brace belongs to a later object, so it counts as
  // absent.
  if (object == std::string::npos || at == std::string::npos || at > json.find('}', object)) return "";
  // The 5 covers the quote before the key and the quote, colon, space and quote after it: for
  // "command" the value starts 7 + 5 = 12 characters on.
  at += key.size() + 5;
  return json.substr(at, json.find('"', at) - at);
}

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement that contains the searched text
  // is not expanded again. The searched text must not be empty.
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
}

// The words of a command line, with double quotes grouping, as Tiled's
// process launcher splits it.
std::vector<std::string> SplitCommand(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  // An opening quote sets `any` even when no character follows, so "" yields an empty word while a
  // run of spaces yields none: "a b"  c "" splits into a b, c and an empty word.
  bool quoted = false, any = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      any = true;
    } else if (c == ' ' && !quoted) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

int SpawnIn(const fs::path& dir, const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
  std::vector<char*> argv;
  // The pointers refer to the strings in `args`, which must stay unchanged until the spawn.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  std::vector<std::string> env(extraEnv);
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::vector<char*> envp;
  // Pointers are taken only once `env` is complete, since growing it could move the strings.
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The directory change happens in the child alone; the test's own working directory stays as it
  // was.
  posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
  pid_t pid = 0;
  // posix_spawn does not search PATH, and it returns an error number instead of setting errno.
  int started = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  // A child ended by a signal gives -1, the same as one that never started.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TiledCommand, PlayThisMapImportsTheMapAndStartsTheGameOnIt) {
  if (!fs::exists(kDemo / "Maps")) GTEST_SKIP() << "the demo game folder has not been built";
  const std::string project = ReadHostText(kProject);
  const std::string executable = CommandField(project, "Play this map", "command");
  const std::string arguments = CommandField(project, "Play this map", "arguments");
  std::string workingDirectory = CommandField(project, "Play this map", "workingDirectory");
  ASSERT_FALSE(executable.empty()) << project;
  EXPECT_NE(project.find("\"saveBeforeExecute\": true"), std::string::npos);
  EXPECT_NE(project.find("\"shortcut\": \"F5\""), std::string::npos);

  // Field1 as being edited: its start moved to (36, 10).
  TestFolder game, work;
  fs::copy(kDemo, game.Path(), fs::copy_options::recursive);
  const fs::path maps = fs::path(VELTORUNE_SOURCE_DIR) / "data/maps";
  std::string tmx = ReadHostText(maps / "Field1.tmx");
  ReplaceAll(tmx, "<property name=\"startX\" type=\"int\" value=\"37\"/>",
             "<property name=\"startX\" type=\"int\" value=\"36\"/>");
  ReplaceAll(tmx, "<property name=\"startY\" type=\"int\" value=\"4\"/>",
             "<property name=\"startY\" type=\"int\" value=\"10\"/>");
  work.Write("Field1.tmx", tmx);
  work.Write("Tiles1.tsx", ReadHostText(maps / "Tiles1.tsx"));
  work.Write("quit.script", "3000 state " + (work.Path() / "state.json").string() + "\n+0 quit\n");

  // Tiled quotes the executable and every file name it fills in.
  std::string line = "\"" + executable + "\" " + arguments;
  const std::string projectPath = kProject.parent_path().string();
  ReplaceAll(line, "%projectpath", projectPath);
  // The quotes keep a path with spaces together as one word in SplitCommand.
  ReplaceAll(line, "%mapfile", "\"" + (work.Path() / "Field1.tmx").string() + "\"");
  ReplaceAll(workingDirectory, "%projectpath", projectPath);
  std::vector<std::string> args = SplitCommand(line);
  for (const char* extra : {"--headless", "--script"}) args.push_back(extra);
  args.push_back((work.Path() / "quit.script").string());

  int code =
      SpawnIn(workingDirectory, args,
              {"VELTORUNE_GAME=" + game.Path().string(), std::string("VELTORUNE_BUILD=") + VELTORUNE_BINARY_DIR});
  EXPECT_EQ(code, 0);
  EXPECT_NE(game.Read("Maps/Field1.MAP"), ReadHostText(kDemo / "Maps/Field1.MAP")) << "the map was not imported";
  EXPECT_EQ(game.Read("Events/Field1.EVT"), ReadHostText(kDemo / "Events/Field1.EVT"));
  const std::string state = ReadHostText(work.Path() / "state.json");
  EXPECT_NE(state.find("\"MapName\":\"Field1  \""), std::string::npos) << state.substr(0, 300);
  // The unedited map starts at (37, 4), so this position can only come from the edited copy.
  EXPECT_NE(state.find("\"PartyPos\":[{\"X\":36,\"Y\":10,"), std::string::npos) << state.substr(0, 300);
  EXPECT_NE(state.find("\"Mode\":\"graphics\""), std::string::npos);
}

}  // namespace
}  // namespace vr::test
