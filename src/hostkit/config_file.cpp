// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/config_file.h"

#include <ini.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstring>
#include <optional>

#include "machine/terminal_text.h"

namespace vr {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  const char* blanks = " \t\r\n";
  size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A value as a warning quotes it: cut short, and written through the
// terminal escaper, so that a damaged file cannot steer the terminal.
std::string Shown(std::string_view value) {
  return "\"" + EscapeForTerminal(value.substr(0, 60)) + (value.size() > 60 ? "...\"" : "\"");
}

std::optional<int> ParseInt(std::string_view s, int min, int max) {
  int v = 0;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, v);
  if (ec != std::errc() || ptr != end || v < min || v > max) return std::nullopt;
  return v;
}

std::optional<bool> ParseBool(std::string_view s) {
  const std::string v = Lower(s);
  if (v == "true" || v == "yes" || v == "on" || v == "1") return true;
  if (v == "false" || v == "no" || v == "off" || v == "0") return false;
  return std::nullopt;
}

// The one rule for section lines, shared by the reader and the rewrite: a
// line whose first non-blank is "[" and that holds a "]"; the name between
// them, blanks trimmed, letter case ignored. What follows the "]" is not
// read (a comment there is fine). A "[" without "]" is no section line: the
// lines after it stay in the section before.
struct SectionLine {
  std::string name;
  bool textAfter = false;  // something other than blanks or a comment after the "]"
};

std::optional<SectionLine> ParseSectionLine(std::string_view line) {
  line = Trim(line);
  const size_t close = line.find(']');
  if (line.empty() || line[0] != '[' || close == std::string_view::npos) return std::nullopt;
  const std::string_view rest = Trim(line.substr(close + 1));
  return SectionLine{Lower(Trim(line.substr(1, close - 1))), !rest.empty() && rest[0] != ';' && rest[0] != '#'};
}

std::string_view WithoutByteOrderMark(std::string_view line, bool first) {
  if (first && line.substr(0, 3) == "\xEF\xBB\xBF") line.remove_prefix(3);
  return line;
}

// Where the part of a line that is read ends: at a NUL or a CR that ends
// no line (a file with CR-only line ends); npos when it is read whole.
size_t ReadableEnd(std::string_view line) {
  const std::string_view body = line.substr(0, line.find_last_not_of("\r\n") + 1);
  return body.find_first_of(std::string_view("\0\r", 2));
}

// A line that sets nothing and is no mistake: blank, a comment, a section.
bool IsQuietLine(std::string_view line) {
  line = Trim(line);
  return line.empty() || line[0] == ';' || line[0] == '#' || ParseSectionLine(line);
}

constexpr int kMaxPlace = 100000;

// What a [keys] line makes its key do, for the warning about a key given
// two things to do.
std::string What(const KeyBinding& b, bool infinitive = false) {
  if (b.action) return (infinitive ? "do " : "does ") + std::string(HostActionNameOf(*b.action));
  if (b.keys.empty()) return infinitive ? "do nothing" : "does nothing";
  return (infinitive ? "type " : "types ") + KeyListText(b.keys);
}

// inih reads the text line by line through Reader and hands each setting to
// Handler before it reads on, so the line being read is the line a warning
// names; a line inih rejects is one that Handler never saw.
struct Parse {
  std::string_view text;
  size_t pos = 0;
  int line = 0;
  std::string_view current;
  bool handled = true, tooLong = false;
  WindowSettings settings;
  std::vector<SettingsWarning>* warnings = nullptr;
  std::vector<int> keyLines;  // the line of each of settings.keys

  void Warn(std::string message) { warnings->push_back({line, std::move(message)}); }

  // The reason a line read in full sets nothing, when inih does not say
  // (it reads a line only up to a NUL or a lone CR).
  std::string damage;

  void FinishLine() {
    const std::string_view own = WithoutByteOrderMark(current, line == 1);
    if (tooLong) Warn("the line is too long to be a setting");
    else if (!damage.empty()) Warn(damage);
    else if (!handled && Trim(own).substr(0, 1) == "[")
      Warn("a [section line without its closing ]; the lines after it stay in the section before");
    else if (!handled && !IsQuietLine(own)) Warn("not a setting (NAME = VALUE) nor a [section]");
    handled = true;
    tooLong = false;
    damage.clear();
  }

  void Window(const std::string& name, std::string_view value);
  void Gamepad(const std::string& name, std::string_view value);
  void Keys(const std::string& name, std::string_view value);
  void ScreenshotFolder(std::string_view value);
  void Apply(const std::string& section, const std::string& name, std::string_view value);
  void ScreenshotsFiltered(std::string_view value) {
    if (auto v = ParseBool(value)) settings.screenshotFiltered = v;
    else Warn("filtered takes true or false, not " + Shown(value));
  }
};

void Parse::Window(const std::string& name, std::string_view value) {
  auto number = [&](std::optional<int>& field, int min, int max) {
    if (auto v = ParseInt(value, min, max)) field = v;
    else
      Warn(name + " takes a whole number from " + std::to_string(min) + " to " + std::to_string(max) + ", not " +
           Shown(value));
  };
  auto flag = [&](std::optional<bool>& field) {
    if (auto v = ParseBool(value)) field = v;
    else Warn(name + " takes true or false, not " + Shown(value));
  };
  if (name == "scale") number(settings.scale, 1, 16);
  else if (name == "fullscreen") flag(settings.fullscreen);
  else if (name == "aspect") flag(settings.aspect);
  else if (name == "x") number(settings.x, -kMaxPlace, kMaxPlace);
  else if (name == "y") number(settings.y, -kMaxPlace, kMaxPlace);
  else if (name == "width") number(settings.width, 1, kMaxPlace);
  else if (name == "height") number(settings.height, 1, kMaxPlace);
  else if (name == "fastforward") number(settings.fastForward, 2, 16);
  else if (name == "focuspause") flag(settings.focusPause);
  else if (name == "heldkeys") {
    if (Lower(value) == "original") settings.heldKeys = HeldKeys::Original;
    else if (Lower(value) == "smooth") settings.heldKeys = HeldKeys::Smooth;
    else Warn("heldkeys takes original or smooth, not " + Shown(value));
  } else if (name == "visualbell") flag(settings.visualBell);
  else if (name == "speech") flag(settings.speech);
  else if (name == "colourfilter") {
    if (auto filter = ParseColourFilter(Lower(value))) settings.colourFilter = filter;
    else Warn("colourfilter takes none, protanopia, deuteranopia, tritanopia or contrast, not " + Shown(value));
  } else if (name == "scaling") {
    if (auto mode = ParseScalingMode(Lower(value))) settings.scaling = mode;
    else Warn("scaling takes sharp, nearest or linear, not " + Shown(value));
  } else {
    Warn("[window] has no setting " + Shown(name));
  }
}

void Parse::Gamepad(const std::string& name, std::string_view value) {
  auto button = ParsePadButton(name);
  if (!button) {
    Warn("a gamepad has no button " + Shown(name) + " (the D-pad and the left stick always walk)");
    return;
  }
  if (auto keys = ParseKeyList(value)) settings.gamepad.For(*button) = std::move(*keys);
  else Warn(name + " takes key names such as Enter, Esc, Space, F9 or a, not " + Shown(value));
}

void Parse::Keys(const std::string& name, std::string_view value) {
  auto chord = ParseKeyChord(name);
  if (!chord) {
    Warn(Shown(name) +
         " is not a host key (F1..F12, Esc, Tab, Enter, Up, Keypad5, A..Z... after Shift+, Ctrl+ or Alt+)");
    return;
  }
  KeyBinding binding{*chord, {}, {}};
  const std::string lower = Lower(Trim(value));
  if (std::optional<HostAction> action = HostActionNamed(lower)) {
    binding.action = action;
  } else if (lower != "none") {
    auto keys = ParseKeyList(value);
    if (!keys) {
      Warn(KeyChordName(*chord) +
           " takes a host action (quicksave, load1, fastforward, pause...) or key names such as Enter, Esc, Space, F9 "
           "or a, not " +
           Shown(value));
      return;
    }
    binding.keys = std::move(*keys);
  }
  for (size_t i = 0; i < settings.keys.size(); ++i) {
    const KeyBinding& taken = settings.keys[i];
    if (taken.chord != binding.chord || taken == binding) continue;
    Warn(KeyChordName(*chord) + " already " + What(taken) + " (line " + std::to_string(keyLines[i]) +
         "); it cannot also " + What(binding, true) + ": this line is left out");
    return;
  }
  settings.keys.push_back(std::move(binding));
  keyLines.push_back(line);
}

// A folder relative to nothing in particular (the working folder of
// whoever started the game) would scatter screenshots: only an absolute
// path or one in the home folder is taken.
void Parse::ScreenshotFolder(std::string_view value) {
  const bool inHome = value == "~" || value.substr(0, 2) == "~/";
  if (!inHome && value.substr(0, 1) != "/") {
    Warn("the screenshot folder must be an absolute path or start with ~/, not " + Shown(value));
    return;
  }
  settings.screenshotFolder = std::string(value);
  settings.screenshotFolderLine = line;
}

void Parse::Apply(const std::string& section, const std::string& name, std::string_view value) {
  if (section == "window") Window(name, value);
  else if (section == "gamepad") Gamepad(name, value);
  else if (section == "keys") Keys(name, value);
  else if (section == "screenshots" && name == "folder") ScreenshotFolder(value);
  else if (section == "screenshots" && name == "filtered") ScreenshotsFiltered(value);
  else if (section == "screenshots") Warn("[screenshots] has no setting " + Shown(name));
  else if (section.empty())
    Warn(Shown(name) + " is outside any section; put it under [window], [keys], [gamepad] or [screenshots]");
  else Warn("unknown section [" + EscapeForTerminal(section.substr(0, 60)) + "]");
}

char* Reader(char* buffer, int size, void* stream) {
  auto& p = *static_cast<Parse*>(stream);
  p.FinishLine();
  if (p.pos >= p.text.size()) return nullptr;
  size_t end = p.text.find('\n', p.pos);
  size_t next = end == std::string_view::npos ? p.text.size() : end + 1;
  p.current = p.text.substr(p.pos, next - p.pos);
  p.pos = next;
  ++p.line;
  p.handled = false;
  // inih would take the rest of a long line as a line of its own; it gets
  // a blank line instead, and for a setting the warning says why. A NUL or a CR that ends
  // no line cuts the line short, with a warning.
  std::string_view own = WithoutByteOrderMark(p.current, p.line == 1);
  std::string_view shown = own;
  if (size_t cut = ReadableEnd(own); cut != std::string_view::npos) {
    p.damage = own[cut] == '\0' ? "the line holds a NUL byte, and what follows it is not read"
                                : "the line holds a CR that ends no line (lines end with LF or CR LF), and what "
                                  "follows it is not read";
    shown = own.substr(0, cut);
  }
  // Section lines go to inih in one spelling, so that it and the rewrite
  // always agree on which lines are sections.
  std::string section;
  if (auto s = ParseSectionLine(shown)) {
    if (s->textAfter && p.damage.empty()) p.damage = "text after the section's ] is not read";
    section = "[" + s->name + "]\n";
    shown = section;
    p.handled = true;
  } else if (Trim(shown).substr(0, 1) == "[") {
    shown = "\n";
  }
  if (shown.size() + 1 > static_cast<size_t>(size)) {
    // A comment of any length is a comment; only a setting must fit.
    p.tooLong = !IsQuietLine(shown);
    shown = "\n";
  }
  std::memcpy(buffer, shown.data(), shown.size());
  buffer[shown.size()] = '\0';
  return buffer;
}

int Handler(void* user, const char* section, const char* name, const char* value) {
  auto& p = *static_cast<Parse*>(user);
  p.handled = true;
  p.Apply(Lower(section), Lower(name), value);
  return 1;
}

}  // namespace

WindowSettings ParseWindowSettings(std::string_view text, std::vector<SettingsWarning>& warnings) {
  // An indented line is a line of its own, not the continuation of the one
  // before.
  ini_allow_multiline = false;
  Parse p;
  p.text = text;
  p.warnings = &warnings;
  ini_parse_stream(Reader, &p, Handler, &p);
  p.FinishLine();
  return std::move(p.settings);
}

namespace {

constexpr std::array<std::string_view, 5> kRemembered{"fullscreen", "x", "y", "width", "height"};

std::string RememberedValue(std::string_view key, const RememberedWindow& w) {
  if (key == "fullscreen") return w.fullscreen ? "true" : "false";
  if (key == "x") return std::to_string(w.place.x);
  if (key == "y") return std::to_string(w.place.y);
  if (key == "width") return std::to_string(w.place.w);
  return std::to_string(w.place.h);
}

std::string NewFileText() {
  const GamepadMapping pad = DefaultGamepadMapping();
  std::string text =
      "; Veltorune's window settings; the command line overrides them. When the\n"
      "; game ends it rewrites only the lines it remembers (fullscreen, x, y,\n"
      "; width, height) and leaves every other line as it is.\n"
      "\n"
      "[window]\n"
      "; scale = 3\n"
      "; aspect = true\n"
      "; scaling = sharp\n"
      "; fastforward = 4\n"
      "; focuspause = true\n"
      "; heldkeys = original\n"
      "; colourfilter = none  ; protanopia deuteranopia tritanopia contrast\n"
      "; visualbell = false\n"
      "; speech = false\n"
      "\n"
      "[keys]\n";
  for (const HostActionKey& k : kHostActionKeys)
    text += "; " + KeyChordName({k.key, k.held == HeldWith::Shift, false, k.held == HeldWith::Alt}) + " = " +
            std::string(HostActionNameOf(k.action)) + "\n";
  text +=
      "\n"
      "[gamepad]\n";
  for (size_t i = 0; i < kPadButtonCount; ++i) {
    auto b = static_cast<PadButton>(i);
    if (!pad.For(b).empty()) text += "; " + std::string(PadButtonName(b)) + " = " + KeyListText(pad.For(b)) + "\n";
  }
  text +=
      "\n"
      "[screenshots]\n"
      "; folder = ~/Pictures/veltorune\n"
      "; filtered = false\n";
  return text;
}

}  // namespace

std::string SetSettings(std::string_view text, std::string_view section, const std::vector<SettingLine>& values) {
  const std::string fresh = text.empty() ? NewFileText() : std::string();
  if (text.empty()) text = fresh;

  std::vector<std::string> lines;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    size_t next = end == std::string_view::npos ? text.size() : end + 1;
    lines.emplace_back(text.substr(pos, next - pos));
    pos = next;
  }
  if (!lines.empty() && lines.back().back() != '\n') lines.back() += '\n';

  // A [keys] line names a chord, which may be spelt in several ways.
  const bool keys = section == "keys";
  auto same = [keys](std::string_view a, std::string_view b) {
    if (!keys) return Lower(a) == Lower(b);
    const std::optional<KeyChord> x = ParseKeyChord(a), y = ParseKeyChord(b);
    return x && y && *x == *y;
  };
  std::vector<bool> written(values.size(), false);
  std::vector<bool> removed(lines.size(), false);
  std::string current;
  size_t sectionEnd = std::string::npos;  // after the last line with content in the section
  for (size_t i = 0; i < lines.size(); ++i) {
    // The line as the reader reads it.
    std::string_view t = WithoutByteOrderMark(lines[i], i == 0);
    t = Trim(t.substr(0, ReadableEnd(t)));
    if (auto s = ParseSectionLine(t)) {
      current = s->name;
      if (current == section && sectionEnd == std::string::npos) sectionEnd = i + 1;
      continue;
    }
    if (!t.empty() && t[0] == '[') continue;  // no section line: the section goes on
    if (current != section) continue;
    if (!t.empty()) sectionEnd = std::max(sectionEnd, i + 1);
    if (t.empty() || t[0] == ';' || t[0] == '#') continue;
    // A copy: the line it comes from is rewritten below while the names of
    // the values after it are still compared with it.
    const std::string name(Trim(t.substr(0, t.find_first_of("=:"))));
    for (size_t k = 0; k < values.size(); ++k) {
      if (!same(name, values[k].name)) continue;
      if (!values[k].value) {
        removed[i] = true;
        continue;
      }
      const bool crlf = lines[i].size() >= 2 && lines[i][lines[i].size() - 2] == '\r';
      lines[i] = values[k].name + " = " + *values[k].value + (crlf ? "\r\n" : "\n");
      written[k] = true;
    }
  }

  std::string added;
  for (size_t k = 0; k < values.size(); ++k)
    if (!written[k] && values[k].value) added += values[k].name + " = " + *values[k].value + "\n";
  std::vector<std::string> kept;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (!removed[i]) kept.push_back(std::move(lines[i]));
    if (i + 1 == sectionEnd && !added.empty()) {
      kept.push_back(added);
      added.clear();
    }
  }
  if (!added.empty()) {
    if (!kept.empty()) kept.emplace_back("\n");
    kept.push_back("[" + std::string(section) + "]\n");
    kept.push_back(added);
  }
  std::string out;
  for (const std::string& l : kept) out += l;
  return out;
}

std::string RememberWindow(std::string_view text, const RememberedWindow& window) {
  std::vector<SettingLine> values;
  for (std::string_view key : kRemembered) values.push_back({std::string(key), RememberedValue(key, window)});
  return SetSettings(text, "window", values);
}

}  // namespace vr
