// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "live_watch.h"

#include <algorithm>

#include "base/game.h"
#include "checker.h"
#include "game_files.h"
#include "machine/errors.h"
#include "machine/game_folder.h"
#include "machine/machine.h"
#include "machine/terminal_text.h"
#include "program/start_anywhere.h"

namespace vr {

namespace {

// Past this many changed files the names tell nothing more than "any file
// may have changed", and keeping them would only cost.
constexpr size_t kMaxNamedChanges = 256;
// Folders that cannot be watched are named up to this many at a time (a
// watch limit reached leaves every later folder out).
constexpr size_t kUnwatchedNamed = 5;

// A folder's path as a line of a message: one too long to be watched would
// otherwise fill the terminal.
std::string ShownFolder(const std::string& path) {
  constexpr size_t kEnds = 40;
  if (path.size() <= 2 * kEnds + 3) return EscapeForTerminal(path);
  return EscapeForTerminal(path.substr(0, kEnds)) + "..." + EscapeForTerminal(path.substr(path.size() - kEnds)) + " (" +
         std::to_string(path.size()) + " bytes)";
}

// A final newline adds no empty line, but an empty line before it counts: "map A\n" gives one
// line, "map A\n\n" gives two. Empty text gives none.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

}  // namespace

// TakeRequest parses this same form, so the two must change together.
std::string PlayRequestText(const std::string& map, std::optional<MapCell> cell) {
  std::string text = "map " + map + "\n";
  if (cell) text += "at " + std::to_string(cell->first) + "," + std::to_string(cell->second) + "\n";
  return text;
}

LiveWatch::LiveWatch(Game& g, std::optional<std::filesystem::path> mailbox, std::ostream& log, ShowProblem show)
    : g_(g), log_(log), show_(std::move(show)), files_(g.m.Folder().Root()) {
  TellUnwatched();
  if (!mailbox) return;
  try {
    mailbox_.emplace(*mailbox);
    mailboxWatch_.emplace(*mailbox);
  } catch (const std::exception& e) {
    mailbox_.reset();
    log_ << "veltorune: maps cannot be sent to this game: " << EscapeForTerminal(e.what())
         << "; the game folder is watched all the same\n";
    return;
  }
  TakeRequest();  // one sent before the watch began
}

void LiveWatch::Poll() {
  TakeChanges();
  if (mailboxWatch_) {
    const FolderChanges box = mailboxWatch_->Changes();
    if (box.lost || !box.files.empty()) TakeRequest();
  }
  // Work that play dropped unrun (it ended by an error) is asked for again.
  SafePoint& rest = g_.m.SafePoints();
  if (requested_ && !rest.HasWork()) requested_ = false;
  if (requested_ || (changed_.empty() && !play_ && !lost_) || !rest.InPlay()) return;
  requested_ = true;
  rest.Request([this](bool atRest) { AtRest(atRest); });
}

void LiveWatch::TakeChanges() {
  FolderChanges changes = files_.Changes();
  TellUnwatched();
  bool lost = changes.lost;
  for (std::string& path : changes.files) {
    if (std::find(changed_.begin(), changed_.end(), path) != changed_.end()) continue;
    if (changed_.size() == kMaxNamedChanges) lost = true;
    else changed_.push_back(std::move(path));
  }
  if (lost && !lost_)
    log_ << "veltorune: more changes of the game folder than can be told apart; the map in play is checked again\n";
  lost_ = lost_ || lost;
}

void LiveWatch::TellUnwatched() {
  const std::vector<UnwatchedFolder> folders = files_.Unwatched();
  for (size_t i = 0; i < folders.size() && i < kUnwatchedNamed; ++i)
    log_ << "veltorune: changes in " << ShownFolder(folders[i].folder)
         << " are not seen: the folder cannot be watched: " << folders[i].why << "\n";
  if (folders.size() > kUnwatchedNamed)
    log_ << "veltorune: nor in " << folders.size() - kUnwatchedNamed << " more folders\n";
}

void LiveWatch::TakeRequest() {
  std::optional<std::string> text = mailbox_->Take();
  if (!text) return;
  // The request comes from outside: a map is named by the rule --start-map
  // follows, so that it stays a file of Maps/ in the game folder.
  std::vector<std::string> lines = Lines(*text);
  PlayRequest request;
  const char* why = nullptr;
  if (lines.empty() || lines.size() > 2 || lines[0].rfind("map ", 0) != 0) {
    why = "it is not \"map NAME\" with an optional \"at X,Y\"";
  } else {
    request.map = lines[0].substr(4);
    why = BadStartMapReason(request.map);
    if (!why && lines.size() == 2) {
      // A missing "at " and a cell that ParseStartCell turns down both leave the cell empty, so
      // one test covers them.
      request.cell = lines[1].rfind("at ", 0) == 0 ? ParseStartCell(lines[1].substr(3)) : std::nullopt;
      if (!request.cell) why = "its cell is not \"at X,Y\" with X in 1..75 and Y in 1..60";
    }
  }
  if (why) {
    log_ << "veltorune: a request to play a map was refused: " << why << "\n";
    return;
  }
  // A newer valid request replaces one still waiting; a refused one has returned above and leaves
  // the waiting one alone.
  play_ = std::move(request);
  if (!g_.m.SafePoints().InPlay())
    log_ << "veltorune: " << EscapeForTerminal(play_->map) << " will be played once a game is in play\n";
}

void LiveWatch::AtRest(bool atRest) {
  requested_ = false;
  if (!atRest) return;  // out of play: kept for the next game
  std::vector<std::string> problems = Problems();
  if (problems.empty()) {
    show_("");
    Apply();
  } else {
    show_(problems.front() + (problems.size() > 1 ? " (and " + std::to_string(problems.size() - 1) + " more)" : ""));
    log_ << "veltorune: kept what was loaded before; the next good save is taken in\n";
  }
  changed_.clear();
  lost_ = false;
  play_.reset();
}

std::vector<std::string> LiveWatch::Problems() {
  // The files saved (and a map sent) are told of in full; the other files
  // of the map in play only by their errors, which would stop it too.
  std::vector<std::string> saved = changed_;
  if (play_) saved.push_back("Maps/" + play_->map + ".MAP");
  const std::vector<std::string> inPlay = FilesOfMapInPlay(g_);
  if (lost_) saved.insert(saved.end(), inPlay.begin(), inPlay.end());
  auto among = [](const std::vector<std::string>& files, const std::string& file) {
    return std::any_of(files.begin(), files.end(), [&](const std::string& f) { return SameIgnoringCase(f, file); });
  };
  std::vector<std::string> errors;
  for (const tool::Finding& f : tool::CheckGameFolder(g_.m.Folder().Root())) {
    if (!among(saved, f.file) && !(f.error && among(inPlay, f.file))) continue;
    log_ << tool::FormatFinding(f) << "\n";
    if (f.error) errors.push_back(tool::FormatFinding(f));
  }
  return errors;
}

void LiveWatch::Apply() {
  const bool reload = lost_ || std::any_of(changed_.begin(), changed_.end(),
                                           [&](const std::string& file) { return UsedByMapInPlay(g_, file); });
  if (!play_ && !reload) return;
  const std::string map = play_ ? play_->map : TrimRight(g_.MapName);
  try {
    if (play_) SwitchMap(g_, play_->map, play_->cell);
    else ReloadMapInPlay(g_);
    log_ << "veltorune: " << EscapeForTerminal(map) << (play_ ? " is played\n" : " read anew\n");
  } catch (const RuntimeError& e) {
    const std::string problem = map + ": " + tool::DescribeRuntimeError(e);
    log_ << "veltorune: " << EscapeForTerminal(problem) << "; kept what was loaded before\n";
    show_(EscapeForTerminal(problem));
  }
}

}  // namespace vr
