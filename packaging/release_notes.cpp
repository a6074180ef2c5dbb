// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-release-notes: the package's Debian changelog and the AppStream
// releases, both made from the release notes in NEWS.md, so that the notes
// are written once.
//
//   veltorune-release-notes NEWS.md PACKAGE VERSION MAINTAINER
//                           METAINFO_IN METAINFO_OUT CHANGELOG_OUT
//
// NEWS.md holds "## VERSION (YYYY-MM-DD)" headings, newest first, each with
// "- " items that go on over lines indented by two spaces. The newest must be
// VERSION. METAINFO_OUT is METAINFO_IN with its "<releases/>" line replaced
// by the releases; CHANGELOG_OUT is the changelog, uncompressed.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An item line of 76 characters becomes a changelog line of 80.
constexpr std::size_t kLongestLine = 76;

// ParseNews keeps the releases in file order, newest first, and hands one on only with a real date
// and at least one item.
struct Release {
  std::string version;
  std::chrono::year_month_day date;
  std::vector<std::vector<std::string>> items;  // each item as its lines
};

struct NotesError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// An empty file comes back as an empty string. Binary mode keeps a CR at the end of a line, and
// kHeading would not match such a line.
std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw NotesError("cannot read " + path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void WriteAll(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffered text, so the test below also sees a write that fails only at the
  // end, such as on a full disk.
  out.close();
  if (!out) throw NotesError("cannot write " + path);
}

// Splits at LF only and drops it; a last line without an LF still counts, and a final LF adds no
// empty line.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Expects a match of kHeading, whose groups 2 to 4 hold only digits, so the conversions cannot
// fail.
std::chrono::year_month_day DateOf(const std::smatch& heading) {
  const std::chrono::year_month_day date{std::chrono::year{std::stoi(heading[2])},
                                         std::chrono::month{static_cast<unsigned>(std::stoi(heading[3]))},
                                         std::chrono::day{static_cast<unsigned>(std::stoi(heading[4]))}};
  // The pattern checks only the number of digits; this turns away dates such as 2026-02-30.
  if (!date.ok()) throw NotesError("no such date: " + heading[0].str());
  return date;
}

// The releases of NEWS.md. The comment and the title before the first
// heading are skipped; after it every line is a heading, an item, an item's
// further line or blank.
std::vector<Release> ParseNews(const std::string& path, const std::string& text) {
  // The whole line must match: "## 1.2.0 (2026-12-23)" gives 1.2.0, 2026, 12 and 23 as groups 1 to
  // 4.
  static const std::regex kHeading(R"(## ([0-9][0-9A-Za-z.+~]*) \(([0-9]{4})-([0-9]{2})-([0-9]{2})\))");
  std::vector<Release> releases;
  int number = 0;
  for (const std::string& line : Lines(text)) {
    ++number;
    const std::string where = path + ":" + std::to_string(number) + ": ";
    std::smatch heading;
    if (std::regex_match(line, heading, kHeading)) {
      for (const Release& earlier : releases)
        if (earlier.version == heading[1]) throw NotesError(where + "a second release " + heading[1].str());
      releases.push_back({heading[1], DateOf(heading), {}});
      continue;
    }
    // Only a truly empty line is blank here; one of spaces alone reaches the error below. An empty
    // line does not close an item, so an indented line after it still continues that item.
    if (releases.empty() || line.empty()) continue;
    // Headings and the text before them have already been passed over, so the limit binds only the
    // lines of notes, with their "- " or indentation counted.
    if (line.size() > kLongestLine)
      throw NotesError(where + "longer than " + std::to_string(kLongestLine) + " characters");
    if (line.starts_with("- ") && line.size() > 2) {
      releases.back().items.push_back({line.substr(2)});
    } else if (line.starts_with("  ") && line.find_first_not_of(' ') != std::string::npos &&
               !releases.back().items.empty()) {
      // All the leading blanks go, so deeper indentation is not kept.
      releases.back().items.back().push_back(line.substr(line.find_first_not_of(' ')));
    } else {
      throw NotesError(where + "neither a release heading, a \"- \" item nor an item's indented line");
    }
  }
  // This guarantees the first element that main reads with front().
  if (releases.empty()) throw NotesError(path + " has no \"## VERSION (YYYY-MM-DD)\" release");
  for (const Release& release : releases)
    if (release.items.empty()) throw NotesError(path + ": release " + release.version + " has no notes");
  return releases;
}

// The date as Debian's changelog writes it: "Wed, 23 Dec 2026 00:00:00 +0000".
std::string ChangelogDate(const std::chrono::year_month_day& date) {
  // Fixed English names keep the date independent of the locale. The order matches c_encoding(),
  // where Sunday is 0.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::chrono::weekday day{std::chrono::sys_days{date}};
  char text[40];
  // The text takes 31 characters and its terminator, which fits the buffer for a four-digit year.
  // Months count from 1, hence the subtraction for the table.
  std::snprintf(text, sizeof text, "%s, %02u %s %04d 00:00:00 +0000", kDays[day.c_encoding()],
                static_cast<unsigned>(date.day()), kMonths[static_cast<unsigned>(date.month()) - 1],
                static_cast<int>(date.year()));
  return text;
}

std::string IsoDate(const std::chrono::year_month_day& date) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                static_cast<unsigned>(date.day()));
  return text;
}

std::string Changelog(const std::vector<Release>& releases, const std::string& package, const std::string& maintainer) {
  std::string out;
  for (const Release& release : releases) {
    // The blank line goes between entries only, not before the first.
    if (!out.empty()) out += "\n";
    out += package + " (" + release.version + ") unstable; urgency=medium\n\n";
    // The line breaks of NEWS.md are kept here: an item's first line gets the bullet, and further
    // lines are indented to stand under its text.
    for (const auto& item : release.items)
      for (std::size_t i = 0; i < item.size(); ++i) out += (i == 0 ? "  * " : "    ") + item[i] + "\n";
    // Debian's format wants the one blank before the dashes and exactly two between maintainer and
    // date.
    out += "\n -- " + maintainer + "  " + ChangelogDate(release.date) + "\n";
  }
  return out;
}

// Each character is looked at once, so the ampersand of an added entity is not escaped again.
// Quotes stay as they are, which is enough for element text and for the version attribute, since
// kHeading allows no quote in a version.
std::string XmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : " ") + line;
  return out;
}

std::string AppStreamReleases(const std::vector<Release>& releases, const std::string& indent) {
  std::string out = indent + "<releases>\n";
  for (const Release& release : releases) {
    out += indent + "  <release version=\"" + XmlEscaped(release.version) + "\" date=\"" + IsoDate(release.date) +
           "\" type=\"stable\">\n";
    out += indent + "    <description>\n" + indent + "      <ul>\n";
    // The lines are joined into one paragraph, because the line breaks of NEWS.md mean nothing in
    // the list item.
    for (const auto& item : release.items) out += indent + "        <li>" + XmlEscaped(Joined(item)) + "</li>\n";
    out += indent + "      </ul>\n" + indent + "    </description>\n" + indent + "  </release>\n";
  }
  return out + indent + "</releases>\n";
}

std::string WithReleases(const std::string& metainfo, const std::vector<Release>& releases) {
  std::string out;
  bool placed = false;
  for (const std::string& line : Lines(metainfo)) {
    const std::size_t start = line.find_first_not_of(' ');
    // The line may hold nothing but leading blanks and the tag; a tab or a trailing blank prevents
    // the match. With four blanks, start is 4 and the release elements end up six blanks in. The
    // npos test comes first because substr would throw on a blank line.
    if (start != std::string::npos && line.substr(start) == "<releases/>") {
      out += AppStreamReleases(releases, line.substr(0, start));
      placed = true;
    } else {
      out += line + "\n";
    }
  }
  if (!placed) throw NotesError("the metainfo has no <releases/> line to fill");
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: veltorune-release-notes NEWS.md PACKAGE VERSION MAINTAINER METAINFO_IN METAINFO_OUT "
                 "CHANGELOG_OUT\n";
    return 2;
  }
  try {
    const std::vector<Release> releases = ParseNews(argv[1], ReadAll(argv[1]));
    if (releases.front().version != argv[3])
      throw NotesError("the newest release in " + std::string(argv[1]) + " is " + releases.front().version +
                       ", not the project's version " + argv[3]);
    // The new text is complete before WriteAll opens the output, so a missing placeholder or
    // unreadable input leaves an existing file untouched.
    WriteAll(argv[6], WithReleases(ReadAll(argv[5]), releases));
    WriteAll(argv[7], Changelog(releases, argv[2], argv[4]));
  } catch (const std::exception& e) {
    std::cerr << "veltorune-release-notes: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
