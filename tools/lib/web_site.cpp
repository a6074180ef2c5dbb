// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// web: a game folder as a static web site. The page's program and files
// come from a browser build (the page folder); the game folder travels in
// veltorune.data, which the page unpacks into its file system before the
// game starts (web/game-data.js reads the layout written here).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>

#include "checker.h"
#include "commands.h"
#include "game_files.h"
#include "host_files.h"
#include "machine/terminal_text.h"
#include "palette_convert.h"
#include "picture_io.h"
#include "replace_guard.h"
#include "tool_error.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

// What a browser build leaves in its page folder; sw.js is the template
// of the offline copy's worker.
const char* const kPageFiles[] = {"index.html",
                                  "page.js",
                                  "page.css",
                                  "manifest.webmanifest",
                                  "game-cells.js",
                                  "game-display.js",
                                  "game-link.js",
                                  "game-worker.js",
                                  "veltorune.js",
                                  "veltorune.wasm",
                                  "veltorune-worker.js",
                                  "veltorune-worker.wasm",
                                  "sw.js"};

// veltorune.data: a first line naming the layout, the number of files, a
// line "SIZE PATH" for each (PATH below the game folder, with "/"), then
// the files' bytes one after the other.
std::string PackGameFolder(const fs::path& gameDir, const std::vector<fs::path>& files) {
  std::string listing = "VELTORUNE-DATA 1\n" + std::to_string(files.size()) + "\n", bytes;
  for (const fs::path& rel : files) {
    const std::string path = rel.generic_string();
    if (std::any_of(path.begin(), path.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
      throw ToolError((gameDir / rel).string() + ": a file name with a control character cannot go on the page");
    std::vector<uint8_t> file = ReadHostFile(gameDir / rel);
    listing += std::to_string(file.size()) + " " + path + "\n";
    bytes.append(file.begin(), file.end());
  }
  return listing + bytes;
}

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  for (size_t at = 0; (at = text.find(from, at)) != std::string::npos; at += to.size())
    text.replace(at, from.size(), to);
  return text;
}

std::string HtmlText(const std::string& s) {
  return Replaced(Replaced(Replaced(Replaced(s, "&", "&amp;"), "<", "&lt;"), ">", "&gt;"), "\"", "&quot;");
}

std::string JsonText(const std::string& s) {
  std::string out;
  for (char ch : s) {
    auto c = static_cast<unsigned char>(ch);
    if (ch == '"' || ch == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 32) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else {
      out += ch;
    }
  }
  return out;
}

// The text between begin and end in text replaced; a ToolError naming the
// file when it is not there (a page folder of another version).
std::string ReplaceBetween(const std::string& file, std::string text, const std::string& begin, const std::string& end,
                           const std::string& value) {
  const size_t from = text.find(begin);
  const size_t to = from == std::string::npos ? from : text.find(end, from + begin.size());
  if (to == std::string::npos) throw ToolError(file + ": holds no " + begin + "..." + end + " to name the game in");
  return text.replace(from + begin.size(), to - from - begin.size(), value);
}

// The middle square of the title picture under its palette, enlarged or
// reduced to size by nearest pixel.
IndexedImage Icon(const IndexedImage& title, int size) {
  IndexedImage icon;
  icon.width = icon.height = size;
  icon.palette = title.palette;
  const int side = title.height, left = (title.width - side) / 2;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      icon.pixels.push_back(
          title.pixels[static_cast<size_t>((y * side / size) * title.width + left + x * side / size)]);
  return icon;
}

// The icons, from the title picture (Images/Title.GPX under Palettes/Title.PAL,
// which check requires).
std::map<std::string, std::vector<uint8_t>> TitleIcons(const Console& c, const fs::path& gameDir) {
  const fs::path gpx = FindIgnoringCase(FindIgnoringCase(gameDir, "Images"), "Title.GPX");
  const fs::path pal = FindIgnoringCase(FindIgnoringCase(gameDir, "Palettes"), "Title.PAL");
  IndexedImage title;
  title.width = kScreenWidth;
  title.height = kScreenHeight;
  title.pixels = ReadGpxFile(gpx.string()).data;
  title.pixels.resize(static_cast<size_t>(kScreenWidth) * kScreenHeight, 0);
  title.palette = ColoursFromPalette(ReadPalFile(pal.string()), pal.string(), c.err);
  std::map<std::string, std::vector<uint8_t>> icons;
  for (int size : {192, 512}) {
    const std::string name = "icon-" + std::to_string(size) + ".png";
    icons[name] = EncodeIndexedPng(Icon(title, size), name);
  }
  return icons;
}

// 64-bit FNV-1a, as 16 hex digits: the version of the offline copy.
std::string Digest(const std::map<std::string, std::vector<uint8_t>>& files) {
  uint64_t h = 0xcbf29ce484222325ull;
  auto add = [&h](uint8_t b) { h = (h ^ b) * 0x100000001b3ull; };
  for (const auto& [name, bytes] : files) {
    for (char ch : name) add(static_cast<uint8_t>(ch));
    add(0);
    for (uint8_t b : bytes) add(b);
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return hex;
}

void RefuseFailingFolder(const Console& c, const std::string& gameDir) {
  size_t errors = 0;
  for (const Finding& f : CheckGameFolder(gameDir)) {
    if (!f.error) continue;
    c.err << FormatFinding(f) << "\n";
    ++errors;
  }
  if (errors)
    throw ToolError(gameDir + ": check finds " + std::to_string(errors) + (errors == 1 ? " error" : " errors") +
                    " in the game folder; no site was written");
}

}  // namespace

void WriteWebSite(const Console& c, const std::string& gameDir, const std::string& outDir, const WebSiteOptions& o) {
  RequireGameFolder(gameDir);
  RefuseFailingFolder(c, gameDir);
  RefuseOutputInside(gameDir, outDir, "site");
  if (o.page.empty())
    throw ToolError(
        "web needs the page's files: --page DIR names the page folder of a browser build "
        "(scripts/web.sh --build makes build-web/page)");

  OutputSet out;
  std::map<std::string, std::vector<uint8_t>> site;
  for (const char* name : kPageFiles) {
    const fs::path file = fs::path(o.page) / name;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec))
      throw ToolError(file.string() + ": the page folder holds no " + name +
                      "; give --page the page folder of a browser build (scripts/web.sh --build makes build-web/page)");
    out.ReadFrom(file);
    site[name] = ReadHostFile(file);
  }
  const std::vector<fs::path> files = GameFolderFiles(c.err, gameDir);
  for (const fs::path& rel : files) out.ReadFrom(fs::path(gameDir) / rel);
  site["veltorune.data"] = ToBytes(PackGameFolder(gameDir, files));
  for (auto& [name, bytes] : TitleIcons(c, gameDir)) site[name] = std::move(bytes);

  const std::string title = o.title.empty() ? FolderName(gameDir) : o.title;
  const std::string shortName = o.shortName.empty() ? title : o.shortName;
  auto text = [&site](const char* name) { return std::string(site[name].begin(), site[name].end()); };
  site["index.html"] =
      ToBytes(ReplaceBetween("index.html", text("index.html"), "<title>", "</title>", HtmlText(title)));
  std::string manifest = text("manifest.webmanifest");
  manifest = ReplaceBetween("manifest.webmanifest", manifest, "\"name\": \"", "\"", JsonText(title));
  manifest = ReplaceBetween("manifest.webmanifest", manifest, "\"short_name\": \"", "\"", JsonText(shortName));
  site["manifest.webmanifest"] = ToBytes(manifest);

  // The offline copy's worker names every other file, and a version that
  // changes with any of them.
  const std::string worker = text("sw.js");
  if (worker.find("@VERSION@") == std::string::npos || worker.find("@FILES@") == std::string::npos)
    throw ToolError("sw.js: holds no @VERSION@ and @FILES@ to fill in");
  site.erase("sw.js");
  std::string list;
  for (const auto& [name, bytes] : site) list += (list.empty() ? "'" : ", '") + name + "'";
  site["sw.js"] = ToBytes(Replaced(Replaced(worker, "@VERSION@", Digest(site)), "@FILES@", list));

  std::error_code ec;
  const bool made = !fs::is_directory(outDir, ec);
  if (made && !fs::create_directory(outDir, ec))
    throw ToolError(outDir + ": cannot create the folder: " + ec.message());
  try {
    for (auto& [name, bytes] : site) AddOutput(c, out, fs::path(outDir) / name, std::move(bytes));
    out.Commit();
  } catch (const ToolError&) {
    if (made) fs::remove(outDir, ec);
    throw;
  }
  c.out << EscapeForTerminal(outDir + ": the site of " + gameDir + " (\"" + title + "\", " +
                             std::to_string(files.size()) +
                             " files of the game); serve the folder with any static "
                             "web server")
        << "\n";
}

}  // namespace vr::tool
