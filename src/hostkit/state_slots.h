// The save-state keys' files: one folder of the player's own, a file per
// save named by its slot, the time and the map ("quick_2026-12-25_083000_
// Town1.vrstate"), the newest of a slot the one a restore loads, and the
// three newest of each slot kept, so that one save too many loses nothing.
#pragma once

#include <ctime>
#include <functional>
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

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
// The slot, the local time and the map (characters other than letters,
// digits, "-" and "_" shown as "_").
std::string StateFileName(int slot, const std::tm& local, std::string_view map);
// The slot's newest state in the folder, by name.
std::optional<std::filesystem::path> NewestState(const std::filesystem::path& folder, int slot);
// The slot whose newest state was written last, if any slot has one.
std::optional<int> NewestSlot(const std::filesystem::path& folder);
// What the menu says of the slot's newest state: its map and the local
// time it was written ("Town1 12-25 08:30"), or "empty".
std::string SlotSummary(const std::filesystem::path& folder, int slot);
// Removes all but the newest kKeptStatesPerSlot of the slot's states.
void PruneStates(const std::filesystem::path& folder, int slot);

// The keys: save into a slot, or load a slot's newest state, at the game's
// next safe point. What happened (or why nothing did) goes to log, and to
// tell as a short line for the window's title or the page.
using TellPlayer = std::function<void(const std::string&)>;
// With a write (machine/state_requests.h), the file is left to it, and so
// are the pruning and the word that the state is in its file.
void SaveToSlot(Machine& m, const std::filesystem::path& folder, int slot, std::ostream& log, TellPlayer tell,
                StateWrite write = {});
void LoadFromSlot(Machine& m, const std::filesystem::path& folder, int slot, std::ostream& log, TellPlayer tell);

}  // namespace vr
