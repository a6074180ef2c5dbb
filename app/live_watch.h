// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// --watch: the game follows its game folder. A change of a file that the
// map in play uses is checked as veltorune-tool check checks it and, when
// it holds no error, taken in at the next moment the game's loop is at
// rest; a problem is printed on stderr in check's words and shown beside
// the picture (by the host), and the old content stays. A watching game
// also takes maps sent to it (scripts/play-map.sh, --to-watching-game).
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "folder_watch.h"
#include "play_request.h"
#include "program/live_reload.h"

namespace vr {

struct Game;

// A request to play a map: "map NAME" and, optionally, "at X,Y" on the
// next line.
std::string PlayRequestText(const std::string& map, std::optional<MapCell> cell);

class LiveWatch {
 public:
  // Tells the host what to show beside the picture ("" when all is well).
  using ShowProblem = std::function<void(const std::string&)>;

  // Watches the game's folder; takes requests in the mailbox folder when
  // one is given. Throws std::system_error when the game folder itself
  // cannot be watched. A folder in it that cannot be watched, or a mailbox
  // that cannot be used, is told of on the log, and the rest is watched.
  LiveWatch(Game& g, std::optional<std::filesystem::path> mailbox, std::ostream& log, ShowProblem show);

  // Looks for changes and requests without waiting; the host calls it
  // whenever it looks at its own events.
  void Poll();

 private:
  struct PlayRequest {
    std::string map;
    std::optional<MapCell> cell;
  };
  void TakeRequest();
  void TakeChanges();
  void TellUnwatched();
  void AtRest(bool atRest);
  // The check's errors, in its words, in the files saved (or the map sent)
  // and in those of the map in play; what it finds in them is printed.
  std::vector<std::string> Problems();
  void Apply();

  Game& g_;
  std::ostream& log_;
  ShowProblem show_;
  FolderWatch files_;
  std::optional<Mailbox> mailbox_;
  std::optional<FolderWatch> mailboxWatch_;
  std::vector<std::string> changed_;
  // Any file may have changed (changes were lost, or too many to name):
  // the map in play is checked and read anew as a whole.
  bool lost_ = false;
  std::optional<PlayRequest> play_;
  bool requested_ = false;
};

}  // namespace vr
