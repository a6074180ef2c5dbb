// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "po_file.h"

#include <algorithm>
#include <map>
#include <utility>

#include "tool_error.h"

namespace vr::tool {

// Reads PO translation files into entries and writes entries back as text. The reader works line
// by line: Line tells comments from keywords and strings, these fill one pending entry, and Finish
// checks and stores it at a blank line, at the start of the next entry or at the end of the text.
// Between lines, field_ remembers which string a continuation line extends. The writer puts out an
// entry's parts in an order the reader accepts, and Escape uses only escapes that Quoted
// understands.
bool PoEntry::HasFlag(const std::string& flag) const {
  return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

namespace {

// ---- writing

std::string Escape(const std::string& s) {
  std::string out;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '"': out += "\\\""; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      case '\r': out += "\\r"; break;
      default:
        // Other control bytes become three octal digits, 0x1B for instance \033. All three are
        // needed: Quoted reads up to three, so a shorter escape would swallow a digit that follows
        // it. Bytes from 0x80 up pass unchanged, which keeps UTF-8 sequences whole.
        if (c < 0x20 || c == 0x7F) {
          const char digits[] = {'\\', static_cast<char>('0' + (c >> 6)), static_cast<char>('0' + ((c >> 3) & 7)),
                                 static_cast<char>('0' + (c & 7))};
          // The array has no terminating null, so its length is given.
          out.append(digits, sizeof digits);
        } else {
          out += ch;
        }
    }
  }
  return out;
}

// A string breaks after each "|" (a line of the dialogue box) and "\n" (a
// line of the header), so that the file shows the lines as the game does.
std::vector<std::string> Pieces(const std::string& s) {
  std::vector<std::string> pieces;
  size_t start = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '|' || s[i] == '\n') {
      pieces.push_back(s.substr(start, i + 1 - start));
      start = i + 1;
    }
  // "a|b" gives "a|" and "b". "a|" gives a single piece with no empty one after it, and an empty
  // text gives one empty piece.
  if (start < s.size() || pieces.empty()) pieces.push_back(s.substr(start));
  return pieces;
}

void WriteString(std::string& out, const std::string& prefix, const std::string& keyword, const std::string& s) {
  std::vector<std::string> pieces = Pieces(s);
  if (pieces.size() == 1) {
    out += prefix + keyword + " \"" + Escape(s) + "\"\n";
    return;
  }
  // With several pieces the keyword carries an empty string and the pieces follow as continuation
  // lines, which the reader joins into the same text.
  out += prefix + keyword + " \"\"\n";
  for (const std::string& p : pieces) out += prefix + "\"" + Escape(p) + "\"\n";
}

void WriteEntry(std::string& out, const PoEntry& e) {
  // No blank is added after "#", because Comment stores everything behind it, a leading blank
  // included.
  for (const std::string& c : e.translatorComments) out += "#" + c + "\n";
  for (const std::string& c : e.extractedComments) out += c.empty() ? "#.\n" : "#. " + c + "\n";
  for (const std::string& r : e.references) out += "#: " + r + "\n";
  if (!e.flags.empty()) {
    out += "#,";
    for (size_t i = 0; i < e.flags.size(); ++i) out += (i ? ", " : " ") + e.flags[i];
    out += "\n";
  }
  const std::string prefix = e.obsolete ? "#~ " : "", previous = e.obsolete ? "#~| " : "#| ";
  // The previous source has to come before msgctxt and msgid: the reader takes a "#|" keyword that
  // follows a plain one as the start of the next entry.
  if (e.previousContext) WriteString(out, previous, "msgctxt", *e.previousContext);
  if (e.previousId) WriteString(out, previous, "msgid", *e.previousId);
  if (e.context) WriteString(out, prefix, "msgctxt", *e.context);
  WriteString(out, prefix, "msgid", e.id);
  WriteString(out, prefix, "msgstr", e.str);
}

// ---- reading

class PoReader {
 public:
  // The text is held by reference and must outlive the reader; the name is copied.
  PoReader(const std::string& name, const std::string& text) : name_(name), text_(text) {}

  PoFile Read() {
    size_t pos = 0;
    while (pos <= text_.size()) {
      size_t end = text_.find('\n', pos);
      if (end == std::string::npos) end = text_.size();
      std::string line = text_.substr(pos, end - pos);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      ++lineNo_;
      Line(line);
      if (end == text_.size()) break;
      pos = end + 1;
    }
    // The text need not end in a blank line, so the last entry is stored here.
    Finish();
    return std::move(po_);
  }

 private:
  enum class Field { None, PreviousContext, PreviousId, Context, Id, Str };

  [[noreturn]] void Fail(const std::string& what) const {
    throw ToolError(At(name_, "line " + std::to_string(lineNo_), what));
  }

  void Line(std::string line) {
    if (line.find_first_not_of(" \t") == std::string::npos) {
      Finish();
      return;
    }
    // "#~" marks an obsolete entry's lines, "#|" (or "#~|") its previous source.
    auto after = [&line](size_t n) { return line.substr(line.size() > n && line[n] == ' ' ? n + 1 : n); };
    const bool obsolete = line.rfind("#~", 0) == 0;
    // "#~|" also begins with "#~", so it must be recognised before the obsolete prefix is cut off.
    if (line.rfind("#|", 0) == 0 || line.rfind("#~|", 0) == 0) {
      Keyword(after(obsolete ? 3 : 2), true, obsolete);
      return;
    }
    if (obsolete) line = after(2);
    if (!line.empty() && line[0] == '#') {
      if (obsolete) Fail("an obsolete line (#~) that holds a comment");
      Comment(line);
      return;
    }
    Keyword(line, false, obsolete);
  }

  void Begin() {
    // Only an entry's first line is kept; Finish names it when msgid or msgstr is missing.
    if (!started_) firstLine_ = lineNo_;
    started_ = true;
  }

  void Comment(const std::string& line) {
    // A comment after a msgctxt, msgid or msgstr belongs to the next entry, even without a blank
    // line between them.
    if (afterKeywords_) Finish();
    Begin();
    const char kind = line.size() > 1 ? line[1] : ' ';
    auto rest = [&line] { return line.size() > 2 && line[2] == ' ' ? line.substr(3) : line.substr(2); };
    switch (kind) {
      case '.': entry_.extractedComments.push_back(rest()); break;
      case ':': entry_.references.push_back(rest()); break;
      case ',': {
        std::string flags = line.substr(2);
        size_t start = 0;
        while (start <= flags.size()) {
          size_t comma = flags.find(',', start);
          if (comma == std::string::npos) comma = flags.size();
          std::string flag = flags.substr(start, comma - start);
          // For a piece of blanks only, the search gives npos and erase empties it, so "fuzzy, ,
          // x" yields two flags.
          flag.erase(0, flag.find_first_not_of(" \t"));
          flag.erase(flag.find_last_not_of(" \t") + 1);
          if (!flag.empty()) entry_.flags.push_back(flag);
          start = comma + 1;
        }
        break;
      }
      default: entry_.translatorComments.push_back(line.substr(1));
    }
  }

  void Keyword(const std::string& line, bool previous, bool obsolete) {
    if (!line.empty() && line[0] == '"') {
      if (field_ == Field::None) Fail("a string that follows no msgid, msgstr or msgctxt");
      // A "#|" string may continue only a previous field, and a plain string only a plain one.
      if (previous != (field_ == Field::PreviousContext || field_ == Field::PreviousId))
        Fail("a string continued on a line of another kind");
      Target() += Quoted(line);
      return;
    }
    size_t blank = line.find_first_of(" \t");
    const std::string keyword = line.substr(0, blank);
    if (keyword == "msgid_plural" || keyword.rfind("msgstr[", 0) == 0)
      Fail("a plural entry; the game's texts have no plural forms");
    // On a previous-source line every keyword but msgctxt becomes PreviousId for the moment; the
    // next check then turns away all but msgid.
    Field f = previous               ? (keyword == "msgctxt" ? Field::PreviousContext : Field::PreviousId)
              : keyword == "msgctxt" ? Field::Context
              : keyword == "msgid"   ? Field::Id
              : keyword == "msgstr"  ? Field::Str
                                     : Field::None;
    if (f == Field::None || (previous && keyword != "msgctxt" && keyword != "msgid"))
      Fail("\"" + keyword + "\" is neither a comment nor msgctxt, msgid or msgstr");
    if (blank == std::string::npos) Fail(keyword + " without its string");
    // A new msgctxt or msgid after a msgstr begins the next entry.
    if (!previous && (f == Field::Context || f == Field::Id) && field_ == Field::Str) Finish();
    if (previous && afterKeywords_) Finish();
    // Begin has to follow the Finish calls above, which clear the state it sets.
    Begin();
    if (!previous) afterKeywords_ = true;
    if (obsolete) entry_.obsolete = true;
    field_ = f;
    // The optional fields receive an empty string here because Target dereferences them for the
    // append below and for later continuation lines.
    switch (f) {
      case Field::PreviousContext: entry_.previousContext = ""; break;
      case Field::PreviousId: entry_.previousId = ""; break;
      case Field::Context:
        if (entry_.context) Fail("a second msgctxt in one entry");
        entry_.context = "";
        break;
      case Field::Id:
        if (seenId_) Fail("a second msgid in one entry");
        seenId_ = true;
        break;
      case Field::Str:
        if (!seenId_) Fail("msgstr without a msgid before it");
        if (seenStr_) Fail("a second msgstr in one entry");
        seenStr_ = true;
        entry_.line = lineNo_;
        break;
      case Field::None: break;
    }
    Target() += Quoted(line.substr(blank + 1));
  }

  // Keyword rules out Field::None before each call, so the default case stands for msgstr alone.
  std::string& Target() {
    switch (field_) {
      case Field::PreviousContext: return *entry_.previousContext;
      case Field::PreviousId: return *entry_.previousId;
      case Field::Context: return *entry_.context;
      case Field::Id: return entry_.id;
      default: return entry_.str;
    }
  }

  // The text of one quoted string: the rest of the line after it may hold
  // only blanks.
  std::string Quoted(const std::string& s) {
    size_t i = s.find_first_not_of(" \t");
    if (i == std::string::npos || s[i] != '"') Fail("a string must be written in double quotes");
    std::string out;
    for (++i; i < s.size(); ++i) {
      char c = s[i];
      if (c == '"') {
        if (s.find_first_not_of(" \t", i + 1) != std::string::npos) Fail("text after the string's closing quote");
        return out;
      }
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash at the very end leaves the loop and is reported as a missing closing quote.
      if (++i == s.size()) break;
      switch (s[i]) {
        case 'n': out += '\n'; break;
        case 't': out += '\t'; break;
        case 'r': out += '\r'; break;
        case 'a': out += '\a'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'v': out += '\v'; break;
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        default: {
          int value = 0, digits = 0;
          while (digits < 3 && i < s.size() && s[i] >= '0' && s[i] <= '7') value = value * 8 + (s[i++] - '0'), ++digits;
          if (digits == 0 || value > 255) Fail(std::string("the escape \\") + s[i] + " in a string");
          // i already stands past the last digit, and the loop will advance it once more.
          --i;
          out += static_cast<char>(value);
        }
      }
    }
    Fail("a string without its closing quote");
  }

  void Finish() {
    // Repeated blank lines end here. A block of comments alone has started an entry, though, and
    // fails for want of a msgid.
    if (!started_) return;
    if (!seenId_ || !seenStr_)
      throw ToolError(At(name_, "line " + std::to_string(firstLine_),
                         seenId_ ? "an entry without msgstr" : "an entry without msgid"));
    // An entry without msgctxt is keyed with the character 4, so it does not clash with one whose
    // msgctxt is an empty string.
    const auto key = std::make_pair(entry_.context.value_or(std::string(1, '\4')), entry_.id);
    // Obsolete entries are left out of the duplicate check, so they may repeat the key of a live
    // entry or of each other.
    if (!entry_.obsolete) {
      auto [it, fresh] = lines_.try_emplace(key, entry_.line);
      if (!fresh)
        throw ToolError(At(name_, "line " + std::to_string(entry_.line),
                           "the same msgctxt and msgid as the entry at line " + std::to_string(it->second)));
    }
    po_.entries.push_back(std::move(entry_));
    // The entry was moved from, so a fresh one is needed before the next line is read.
    entry_ = PoEntry{};
    started_ = seenId_ = seenStr_ = afterKeywords_ = false;
    field_ = Field::None;
  }

  std::string name_;
  const std::string& text_;
  int lineNo_ = 0;
  int firstLine_ = 0;  // of the entry being read
  PoFile po_;
  PoEntry entry_;
  Field field_ = Field::None;
  bool started_ = false, seenId_ = false, seenStr_ = false, afterKeywords_ = false;
  // Maps each live entry's context and id to the line of its msgstr, for the duplicate message.
  std::map<std::pair<std::string, std::string>, int> lines_;
};

}  // namespace

PoFile ReadPo(const std::string& name, const std::string& text) { return PoReader(name, text).Read(); }

std::string WritePo(const PoFile& po) {
  std::string out;
  for (size_t i = 0; i < po.entries.size(); ++i) {
    if (i) out += "\n";
    WriteEntry(out, po.entries[i]);
  }
  return out;
}

}  // namespace vr::tool
