// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The save-state keys' files: one folder of the player's own, a file per
// save named by its slot, a number, the time and the map
// ("quick_000042_2027-01-03_182339Z_Town1.vrstate"), the newest of a slot
// the one a restore loads, and the three newest of each slot kept, so that
// one save too many loses nothing.
//
// The number orders the states: each save takes one more than the highest
// in the folder, whatever the clock says, so that a clock put back (the end
// of summer time, a journey west, a correction) never makes a new save look
// older than the last. The time is UTC, for the reader only. Names of the
// older form ("quick_2026-12-25_083000_Town1.vrstate", local time and no
// number) still count as states, older than every numbered one.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/user_folders.h"
#include "machine/state_requests.h"

namespace vr {

class Machine;

// Slot 0 is the quick slot (F5, F8), 1..kStateSlots the numbered ones.
inline constexpr int kStateSlots = 4;
inline constexpr int kKeptStatesPerSlot = 3;

// The folder's "states" under --save-dir when given, else under
// $XDG_DATA_HOME/veltorune (~/.local/share/veltorune).
std::optional<std::filesystem::path> StatesFolder(const UserEnvironment& env, const std::string& saveDir);

// "quick" or "slot1".."slot4".
std::string SlotName(int slot);
// The slot, the number, the UTC time and the map (characters other than
// letters, digits, "-" and "_" shown as "_").
std::string StateFileName(int slot, uint64_t number, std::time_t utc, std::string_view map);
// The number of a state's name; none for a name of the older form.
std::optional<uint64_t> StateNumber(std::string_view name);
// Whether state a was saved before state b: the older form first (by its
// time, as it always was), then by number; of any slots.
bool StateBefore(std::string_view a, std::string_view b);

// The slot whose newest state was saved last, if any slot has one.
std::optional<int> NewestSlot(const std::filesystem::path& folder);
// What the menu says of the slot's newest state: its map and the local
// time it was saved ("Town1 12-25 08:30"), or "empty".
std::string SlotSummary(const std::filesystem::path& folder, int slot);

// The states folder, open for one use: opened without following a link
// (a link there, wherever it leads, is refused), so that the listing, the
// write, the load and the prune all go to the folder that was checked.
class StatesDir {
 public:
  // Opens the folder. With make, a missing one is made (with the folders
  // above it that are missing), its mode 0700; a folder that is already
  // there keeps its mode. Throws std::runtime_error saying why it cannot.
  static StatesDir Open(const std::filesystem::path& folder, bool make);
  StatesDir(StatesDir&& other) noexcept;
  StatesDir& operator=(StatesDir&&) = delete;
  StatesDir(const StatesDir&) = delete;
  StatesDir& operator=(const StatesDir&) = delete;
  ~StatesDir();

  const std::filesystem::path& Path() const { return path_; }
  // The slot's states (regular files), oldest first.
  std::vector<std::string> States(int slot) const;
  std::optional<std::string> Newest(int slot) const;
  // The file's bytes; StateError naming it.
  std::string Read(const std::string& name) const;
  // Writes a new state of the slot, numbered after every state of the
  // folder and never over another file, then prunes the slot (never the
  // new one) and sweeps the folder's stale temporary files. Returns the
  // name it was written under; throws SafeWriteError.
  std::string Write(int slot, std::time_t utc, std::string_view map, std::string_view bytes) const;
  // Removes all but the newest kKeptStatesPerSlot of the slot's states,
  // and never keep.
  void Prune(int slot, const std::string& keep) const;

 private:
  StatesDir(std::filesystem::path path, int fd) : path_(std::move(path)), fd_(fd) {}
  std::vector<std::string> Entries() const;

  std::filesystem::path path_;
  int fd_ = -1;
};

// The UTC time the save-state keys name their files by.
using UtcClock = std::function<std::time_t()>;
std::time_t SystemUtc();

// The keys: save into a slot, or load a slot's newest state, at the game's
// next safe point (a load asked on the title is taken there, and play goes
// on from the state). What happened (or why nothing did) goes to log, and to
// tell as a short line for the window's title or the page.
using TellPlayer = std::function<void(const std::string&)>;
// A save's bytes handed on to be written (PlayControls writes them beside
// the game), or empty to write them at once.
using SlotWrite = std::function<void(int slot, const std::string& map, std::string bytes)>;
void SaveToSlot(Machine& m, const std::filesystem::path& folder, int slot, std::ostream& log, TellPlayer tell,
                UtcClock clock = SystemUtc, SlotWrite write = {});
void LoadFromSlot(Machine& m, const std::filesystem::path& folder, int slot, std::ostream& log, TellPlayer tell);
// Loads a state file handed in from outside the folder (the page's "Load
// state"); once the game has taken it, and only then, it is kept as the
// newest quick save, and kept is called. The handed file is removed either
// way.
void LoadHandedState(Machine& m, const std::filesystem::path& handed, const std::filesystem::path& folder,
                     std::ostream& log, TellPlayer tell, std::function<void()> kept, UtcClock clock = SystemUtc);

}  // namespace vr
