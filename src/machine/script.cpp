// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/script.h"

#include <cctype>
#include <iostream>
#include <functional>
#include <optional>

#include "machine/errors.h"
#include "machine/machine.h"
#include "machine/png_image.h"
#include "machine/regular_file.h"
#include "machine/safe_file.h"
#include "machine/state_requests.h"
#include "machine/terminal_text.h"
#include "machine/text_font.h"

namespace vr {

namespace {

// The carriage return counts as a blank, so a line that ends in CR LF leaves no stray character on
// its last word.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> out;
  std::string cur;
  for (char c : line) {
    if (c == ' ' || c == '\t' || c == '\r') {
      if (!cur.empty()) out.push_back(std::move(cur)), cur.clear();
    } else {
      cur += c;
    }
  }
  if (!cur.empty()) out.push_back(std::move(cur));
  // A token that begins with "#" after the first two starts a comment, but a
  // lone "#" as the key argument is the key itself.
  for (size_t i = 1; i < out.size(); ++i) {
    // The words of "100 key # # note" are 100, key, #, # and note: the first "#" stays as the key,
    // the second cuts the line to three words. The scan starts at the second word because
    // ParseScript has already passed over lines that begin with "#".
    bool keyArgument = i == 2 && out[1] == "key" && out[i] == "#";
    if (out[i][0] == '#' && !keyArgument) {
      out.resize(i);
      break;
    }
  }
  return out;
}

// No match is not an error here: ParseScript then goes on to try the words that are not captures.
std::optional<CaptureKind> CaptureKindOf(std::string_view action) {
  for (const CaptureKindName& k : kCaptureKinds)
    if (k.action == action) return k.kind;
  return std::nullopt;
}

struct ExpectArgument {
  std::string text;
  bool quoted = false;
};

// The words after "expect": blank-separated, or in double quotes (where
// \" and \\ stand for a quote and a backslash, and "#" is no comment).
std::vector<ExpectArgument> ExpectArguments(std::string_view rest,
                                            const std::function<void(const std::string&)>& fail) {
  // fail must throw and not return, since the code after a failed check reads rest[i] without
  // testing the range again.
  std::vector<ExpectArgument> out;
  size_t i = 0;
  for (;;) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t' || rest[i] == '\r')) ++i;
    // A "#" counts as a comment only where a new argument would begin: a#b is one plain word,
    // while a value that starts with "#" has to be quoted.
    if (i == rest.size() || rest[i] == '#') return out;
    ExpectArgument arg;
    if (rest[i] == '"') {
      // The mark is kept because ParseExpect treats a quoted "text" or "frame" as a state path,
      // not as the keyword. It also lets an empty value through: "" yields an argument with no
      // text.
      arg.quoted = true;
      for (++i;; ++i) {
        if (i >= rest.size()) fail("a quoted value has no closing '\"'");
        if (rest[i] == '"') break;
        // A backslash before any other character stands for itself, so C:\new keeps its backslash.
        if (rest[i] == '\\' && i + 1 < rest.size() && (rest[i + 1] == '"' || rest[i + 1] == '\\')) ++i;
        arg.text += rest[i];
      }
      ++i;
    } else {
      while (i < rest.size() && rest[i] != ' ' && rest[i] != '\t' && rest[i] != '\r') arg.text += rest[i++];
    }
    out.push_back(std::move(arg));
  }
}

// Capital digits are refused, not folded to small ones; 16 digits are as many as 64 bits need.
bool IsHex(const std::string& s) {
  return !s.empty() && s.size() <= 16 && s.find_first_not_of("0123456789abcdef") == std::string::npos;
}

void ParseExpect(std::string_view rest, ScriptLine& line, const std::function<void(const std::string&)>& fail) {
  std::vector<ExpectArgument> args = ExpectArguments(rest, fail);
  if (args.size() != 2) fail("'expect' takes PATH VALUE, text \"...\" or frame CHECKSUM");
  line.action = ScriptLine::Action::Expect;
  line.value = args[1].text;
  if (!args[0].quoted && args[0].text == "text") {
    line.expect = ExpectKind::Text;
    if (line.value.empty()) fail("'expect text' needs a text to look for");
  } else if (!args[0].quoted && args[0].text == "frame") {
    line.expect = ExpectKind::Frame;
    if (!IsHex(line.value)) fail("'expect frame' takes the checksum a shot reports (up to 16 hex digits)");
  } else {
    line.expect = ExpectKind::State;
    line.path = args[0].text;
  }
}

// The limit on digits keeps the sum from overflowing: 12 digits stay below 10^12, and even as
// microseconds below 10^15, far inside int64_t. An empty string is refused, and value means
// nothing after a false return.
bool ParseDigits(std::string_view s, size_t most, int64_t& value) {
  if (s.empty() || s.size() > most) return false;
  value = 0;
  for (char c : s) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// Milliseconds with up to three decimals, as microseconds.
bool ParseMicros(std::string_view s, int64_t& micros) {
  const size_t dot = s.find('.');
  int64_t ms = 0, fraction = 0;
  // With no dot, substr takes the whole string. "1." and ".5" are both refused, because
  // ParseDigits wants at least one digit on each side of a dot.
  if (!ParseDigits(s.substr(0, dot), 12, ms)) return false;
  micros = ms * 1000;
  if (dot == std::string_view::npos) return true;
  const std::string_view decimals = s.substr(dot + 1);
  if (!ParseDigits(decimals, 3, fraction)) return false;
  // The decimals are scaled by how many were written: in "1.5" the 5 becomes 500, which gives 1500
  // microseconds, whereas "1.005" gives 1005.
  for (size_t i = decimals.size(); i < 3; ++i) fraction *= 10;
  micros += fraction;
  return true;
}

}  // namespace

// The text is split before it is escaped, so that its line breaks stay line breaks. An empty text
// still prints one line with the prefix, and a text that ends in "\n" prints an empty last line.
void PrintLines(std::ostream& out, const std::string& prefix, std::string_view text, bool prefixEveryLine) {
  size_t pos = 0;
  bool first = true;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    out << (first || prefixEveryLine ? prefix : std::string()) << EscapeForTerminal(text.substr(pos, end - pos))
        << "\n";
    first = false;
    pos = end + 1;
  }
}

std::vector<ScriptLine> ParseScript(std::string_view text) {
  // An editor's UTF-8 byte-order mark is not part of the first line.
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) text.remove_prefix(kByteOrderMark.size());
  std::vector<ScriptLine> lines;
  int64_t previous = 0;
  int number = 0;
  size_t pos = 0;
  while (pos <= text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view raw = text.substr(pos, end - pos);
    pos = end + 1;
    ++number;
    // It always throws, so the code after each check may rely on what was checked. It captures
    // number by reference and so names the current line.
    auto fail = [&](const std::string& why) {
      throw ScriptError("script line " + std::to_string(number) + ": " + why);
    };
    // A NUL would cut short every message that quotes the line.
    if (raw.find('\0') != std::string_view::npos) fail("the line holds a NUL byte; a script is text");
    size_t first = raw.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || raw[first] == '#') continue;
    auto tok = Tokens(raw);
    if (tok.size() < 2) fail("expected TIME ACTION [ARGUMENT]");
    ScriptLine line;
    line.lineNumber = number;
    const std::string& t = tok[0];
    int64_t us = 0;
    const bool relative = t[0] == '+';
    if (!ParseMicros(relative ? std::string_view(t).substr(1) : std::string_view(t), us)) fail("bad time '" + t + "'");
    // The earlier time is subtracted from the limit rather than added to us. As previous never
    // exceeds the limit, the right side is never negative. A day is 86,400,000,000 microseconds:
    // with previous one second short of that, "+1000" still passes and "+1000.001" does not.
    if (us > kMaxScriptTimeMs * 1000 - (relative ? previous : 0))
      fail("time " + t + " lies more than a day (" + std::to_string(kMaxScriptTimeMs) + " ms) after the start");
    line.timeUs = relative ? previous + us : us;
    // Only an absolute time can fail here, as "+MS" is never negative. Equal times are allowed,
    // and such lines run in the order they were written.
    if (line.timeUs < previous) fail("time goes backwards");
    previous = line.timeUs;
    const std::string& action = tok[1];
    // The arguments are read from the raw line, because Tokens would split a quoted value at its
    // blanks and cut it at a "#".
    if (action == "expect") {
      // The action's word comes after the time, which holds no letters.
      ParseExpect(raw.substr(raw.find("expect") + 6), line, fail);
      lines.push_back(std::move(line));
      if (end == text.size()) break;
      continue;
    }
    bool needsArgument = action != "quit";
    // The count is checked before the action is known, so an unknown word with no argument gets
    // this message. It also means that a file name cannot hold a blank. Whether the file may be
    // written is left until the line runs.
    if (needsArgument && tok.size() != 3) fail("'" + action + "' takes one argument");
    if (!needsArgument && tok.size() != 2) fail("'quit' takes no argument");
    if (action == "key") {
      auto key = ParseKeyName(tok[2]);
      if (!key) fail("unknown key '" + tok[2] + "'");
      line.action = ScriptLine::Action::Key;
      line.key = *key;
    } else if (auto capture = CaptureKindOf(action)) {
      line.action = ScriptLine::Action::Capture;
      line.capture = *capture;
      line.path = tok[2];
    } else if (action == "savestate" || action == "loadstate") {
      line.action = action == "savestate" ? ScriptLine::Action::SaveState : ScriptLine::Action::LoadState;
      line.path = tok[2];
    } else if (action == "quit") {
      line.action = ScriptLine::Action::Quit;
    } else {
      fail("unknown action '" + action + "'");
    }
    lines.push_back(std::move(line));
    if (end == text.size()) break;
  }
  return lines;
}

// The empty result is for a value outside the enum; kCaptureKinds has a row for each declared
// kind.
std::string_view CaptureActionName(CaptureKind kind) {
  for (const CaptureKindName& k : kCaptureKinds)
    if (k.kind == kind) return k.action;
  return {};
}

int64_t ScriptPlayer::NextTimeUs() const {
  // This has to come before the test of Finished(), which is true for an empty script too, where
  // back() would have no element to return.
  if (lines_.empty()) return 0;
  if (Finished()) return lines_.back().timeUs;
  return lines_[next_].timeUs;
}

void ScriptPlayer::RunDue(Machine& m, int64_t nowUs) {
  while (next_ < lines_.size() && lines_[next_].timeUs <= nowUs) {
    // The index moves on before the line runs, so a line that leaves by throwing ProgramEnd counts
    // as played and is not run again by a later call.
    const ScriptLine& line = lines_[next_++];
    Run(m, line);
  }
}

void ScriptPlayer::Run(Machine& m, const ScriptLine& line) {
  switch (line.action) {
    case ScriptLine::Action::Key: m.TypeKey(line.key); break;
    case ScriptLine::Action::Capture:
      // A handler replaces Capture as a whole, including its check of the target and its turning
      // of exceptions into a message and exit code 2.
      if (captureHandler_) captureHandler_(m, line);
      else Capture(m, line);
      break;
    case ScriptLine::Action::SaveState:
    case ScriptLine::Action::LoadState: RequestState(m, line); break;
    case ScriptLine::Action::Expect:
      if (std::optional<std::string> failure = ExpectationFailure(m, line)) {
        PrintLines(std::cerr, "veltorune: script line " + std::to_string(line.lineNumber) + ": ", *failure);
        ++m.failedExpectations;
      }
      break;
    // The exception leaves RunDue at once, so lines after a quit are not run, even those due at
    // the same time.
    case ScriptLine::Action::Quit: throw ProgramEnd{0};
  }
}

void ScriptPlayer::RequestState(Machine& m, const ScriptLine& line) const {
  const bool save = line.action == ScriptLine::Action::SaveState;
  // The number and path are copied into the callback because the request may be carried out after
  // this method has returned. On failure the callback throws, which ends the run from wherever the
  // outcome is reported.
  StateDone done = [number = line.lineNumber, save, path = line.path](const StateOutcome& outcome) {
    if (outcome.done) return;
    // A state not saved or not loaded would make every later capture a lie.
    std::cerr << "veltorune: script line " << number << ": " << (save ? "savestate " : "loadstate ")
              << EscapeForTerminal(path) << ": " << EscapeForTerminal(outcome.problem) << "\n";
    throw ProgramEnd{2};
  };
  // Only a save is checked against the script and the game folder; a load just reads its file. A
  // refused target goes through done, so it ends the run with the same message and exit code as a
  // save that fails.
  if (save) {
    const std::string problem = ScriptTargetProblem(line.path, m.Folder().Root(), scriptFile_);
    if (!problem.empty()) return done({false, line.path, {}, problem});
  }
  // The script line fixes the file's name, so the function that supplies it ignores the label it
  // is given.
  if (save)
    RequestSave(
        m, [path = line.path](const StateLabel&) { return std::filesystem::path(path); }, done);
  else RequestRestore(m, line.path, done);
}

void ScriptPlayer::Capture(Machine& m, const ScriptLine& line) const {
  try {
    // The target is checked before anything is drawn or opened. The refusal is thrown inside the
    // try with the path as written, since the handler below escapes the whole message.
    const std::string problem = ScriptTargetProblem(line.path, m.Folder().Root(), scriptFile_);
    if (!problem.empty())
      throw SafeWriteError(std::string(CaptureActionName(line.capture)) + " " + line.path + ": " + problem);
    switch (line.capture) {
      case CaptureKind::Shot: {
        // One image serves both the file and the checksum, so the reported value belongs to
        // exactly the pixels that were written.
        const IndexedImage image = CaptureScreen(m);
        WritePng(line.path, image);
        std::cerr << "veltorune: script line " << line.lineNumber << ": shot " << EscapeForTerminal(line.path)
                  << ": frame " << FrameChecksum(image) << "\n";
        break;
      }
      case CaptureKind::Text: WriteTextDump(m, line.path); break;
      case CaptureKind::State: WriteFileSafely(line.path, StateText(m)); break;
      case CaptureKind::Spoken: WriteFileSafely(line.path, SpokenCaptureText(m.Spoken())); break;
    }
  } catch (const std::exception& e) {
    // A capture that is not written would pass for one that was: the run
    // stops here, and says why.
    std::cerr << "veltorune: script line " << line.lineNumber << ": " << EscapeForTerminal(e.what()) << "\n";
    throw ProgramEnd{2};
  }
}

std::vector<ScriptLine> ReadScriptFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  try {
    bytes = ReadRegularFile(path, kMaxScriptBytes);
  } catch (const RegularFileError& e) {
    throw ScriptError(e.what());
  }
  try {
    // The view is valid only while bytes lives, which is enough: the parsed lines hold their own
    // strings.
    return ParseScript(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  } catch (const ScriptError& e) {
    throw ScriptError(path + ": " + e.what());
  }
}

IndexedImage CaptureScreen(const Machine& m) {
  IndexedImage img;
  if (m.Mode() == Machine::DisplayMode::Graphics) {
    img.width = Machine::kWidth;
    img.height = Machine::kHeight;
    img.pixels.assign(m.Frame().begin(), m.Frame().end());
    // All 256 colours are read from the DAC at the moment of the capture, whether or not a pixel
    // uses them.
    img.palette.resize(256);
    for (int i = 0; i < 256; ++i) img.palette[static_cast<size_t>(i)] = WidenDac(m.ReadDac(static_cast<uint8_t>(i)));
  } else {
    img = RenderTextScreen(m.Text());
  }
  return img;
}

std::string StateText(const Machine& m) { return m.stateDump ? m.stateDump() : std::string("{}\n"); }

void WriteTextDump(const Machine& m, const std::string& path) { WriteFileSafely(path, m.Text().Dump()); }

}  // namespace vr
