// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Scripted input and captures: one directive a line, "TIME ACTION [ARGUMENT]".
//
// TIME is milliseconds on the game's clock since the program started (the
// clock that pauses and runs faster), or "+MS" after the previous line;
// either may have up to three decimals ("1234.567"), so that a recording
// keeps the microsecond a key came at. Actions: key NAME, shot FILE.png,
// text FILE.txt, state FILE.json, spoken FILE.txt (the words handed to the
// host so far), savestate FILE, loadstate FILE, expect ...
// (machine/expectation.h), quit. A savestate or loadstate line is done at
// the game's next safe point (machine/safe_point.h); out of play it stops
// the run as a capture that cannot be written does, and so does a capture
// or a savestate line that names the script itself or a file in a folder
// of the game folder (machine/script_target.h). A line whose first
// non-blank character is "#" is a comment, and so is anything after a blank
// followed by "#" (outside the quotes of an expected value).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "machine/enum_table.h"
#include "machine/expectation.h"
#include "machine/keys.h"
#include "machine/png_image.h"
#include "machine/script_target.h"

namespace vr {

class Machine;

// What a capture line writes. Every handler of captures switches over all
// of them with no default branch, so that a kind added here and forgotten in
// a handler stops the build (-Wswitch) instead of being written as another.
enum class CaptureKind : uint8_t { Shot, Text, State, Spoken };

struct CaptureKindName {
  CaptureKind kind;
  std::string_view action;  // the script's word; the page's test hook files captures under it
};
inline constexpr std::array<CaptureKindName, kEnumCount<CaptureKind>> kCaptureKinds{{
    {CaptureKind::Shot, "shot"},
    {CaptureKind::Text, "text"},
    {CaptureKind::State, "state"},
    {CaptureKind::Spoken, "spoken"},
}};
static_assert(RowsFollowEnum<CaptureKind>(kCaptureKinds, &CaptureKindName::kind),
              "kCaptureKinds needs one row for every CaptureKind, in the enum's order");
std::string_view CaptureActionName(CaptureKind kind);

struct ScriptLine {
  enum class Action { Key, Capture, Expect, SaveState, LoadState, Quit };
  int64_t timeUs = 0;  // microseconds on the game's clock
  Action action = Action::Quit;
  BiosKey key{};
  CaptureKind capture = CaptureKind::Shot;  // of a Capture line
  ExpectKind expect = ExpectKind::State;    // of an Expect line
  std::string path;                         // the capture's file; the state path of "expect PATH VALUE"
  std::string value;                        // what an Expect line expects
  int lineNumber = 0;
};

class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// No line of a script lies more than a day after the start, so that a
// headless run always ends in bounded time (and sums of "+MS" times cannot
// overflow).
inline constexpr int64_t kMaxScriptTimeMs = 24LL * 60 * 60 * 1000;
// A script file is read only up to this size (some hundred thousand lines).
inline constexpr size_t kMaxScriptBytes = size_t{4} << 20;

// Parses a whole script (a leading UTF-8 byte-order mark is skipped);
// throws ScriptError naming the line of a bad directive.
std::vector<ScriptLine> ParseScript(std::string_view text);

// Reads and parses a script file: a regular file of at most kMaxScriptBytes.
// Throws ScriptError naming the file.
std::vector<ScriptLine> ReadScriptFile(const std::string& path);

// Plays a parsed script against a machine as time passes.
class ScriptPlayer {
 public:
  // Takes a capture line instead of writing its file; the web page's test
  // hook keeps its captures in memory this way.
  using CaptureHandler = std::function<void(const Machine&, const ScriptLine&)>;

  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<ScriptLine> lines) : lines_(std::move(lines)) {}
  void SetCaptureHandler(CaptureHandler handler) { captureHandler_ = std::move(handler); }
  // The file the lines were read from: no line may write over it
  // (machine/script_target.h).
  void SetScriptFile(const std::filesystem::path& path) { scriptFile_ = IdOf(path); }

  // Runs every line due at or before nowUs, the game's clock. Throws ProgramEnd on quit, and
  // ProgramEnd with exit code 2 (after a message naming the file) when a
  // capture cannot be written or a state cannot be saved or loaded. A shot
  // reports its checksum on stderr; an expectation that fails says so
  // there, counts in the machine's failedExpectations, and the script goes
  // on.
  void RunDue(Machine& m, int64_t nowUs);
  bool Finished() const { return next_ >= lines_.size(); }
  // Time of the next line, or of the last one once finished, in
  // microseconds on the game's clock.
  int64_t NextTimeUs() const;

 private:
  void Run(Machine& m, const ScriptLine& line);
  void Capture(Machine& m, const ScriptLine& line) const;
  void RequestState(Machine& m, const ScriptLine& line) const;

  std::vector<ScriptLine> lines_;
  size_t next_ = 0;
  CaptureHandler captureHandler_;
  std::optional<FileId> scriptFile_;
};

// Writes a message of several lines, each made safe for a terminal, the
// first (or every one) after prefix: a script's multi-line reports.
void PrintLines(std::ostream& out, const std::string& prefix, std::string_view text, bool prefixEveryLine = false);

// What a state line writes: the game's state as JSON ("{}" before the game
// has registered its dump).
std::string StateText(const Machine& m);

// The screen as shown: the 320 x 200 frame with the palette in force, or
// the text screen drawn in its font.
IndexedImage CaptureScreen(const Machine& m);
void WriteTextDump(const Machine& m, const std::string& path);

}  // namespace vr
