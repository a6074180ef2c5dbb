#include "hostkit/state_slots.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "machine/machine.h"
#include "machine/state_file.h"
#include "machine/state_requests.h"
#include "machine/terminal_text.h"

namespace vr {

namespace fs = std::filesystem;

namespace {

bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

// The slot's states in the folder, oldest first (the names sort by time).
std::vector<fs::path> SlotStates(const fs::path& folder, int slot) {
  const std::string prefix = SlotName(slot) + "_";
  std::vector<fs::path> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) == 0 && entry.path().extension() == kStateExtension && entry.is_regular_file(ec))
      found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

std::string Millis(double micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", micros / 1000.0);
  return text;
}

}  // namespace

std::optional<fs::path> StatesFolder(const UserEnvironment& env, const std::string& saveDir) {
  if (!saveDir.empty()) return fs::path(saveDir) / "states";
  std::optional<fs::path> data = DataHome(env);
  if (!data) return std::nullopt;
  return *data / "veltorune" / "states";
}

std::string SlotName(int slot) { return slot == 0 ? "quick" : "slot" + std::to_string(slot); }

std::string StateFileName(int slot, const std::tm& local, std::string_view map) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d_%H%M%S", &local);
  std::string shownMap(map.empty() ? "nomap" : map);
  for (char& c : shownMap)
    if (!IsNameCharacter(c)) c = '_';
  return SlotName(slot) + "_" + stamp + "_" + shownMap + kStateExtension;
}

std::optional<fs::path> NewestState(const fs::path& folder, int slot) {
  std::vector<fs::path> states = SlotStates(folder, slot);
  if (states.empty()) return std::nullopt;
  return states.back();
}

void PruneStates(const fs::path& folder, int slot) {
  std::vector<fs::path> states = SlotStates(folder, slot);
  std::error_code ec;
  for (size_t i = 0; i + kKeptStatesPerSlot < states.size(); ++i) fs::remove(states[i], ec);
}

void SaveToSlot(Machine& m, const fs::path& folder, int slot, std::ostream& log, TellPlayer tell, StateWrite write) {
  auto where = [folder, slot](const StateLabel& label) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + ec.message());
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return folder / StateFileName(slot, local, label.map);
  };
  const bool written = !write;
  RequestSave(
      m, where,
      [&log, tell, folder, slot, written](const StateOutcome& outcome) {
        if (!outcome.done) {
          log << "veltorune: no state saved: " << EscapeForTerminal(outcome.problem) << "\n";
          tell("Not saved: " + outcome.problem);
          return;
        }
        if (written) PruneStates(folder, slot);
        log << "veltorune: state " << (written ? "saved as " : "taken for ") << EscapeForTerminal(outcome.path.string())
            << " (" << Millis(outcome.micros) << ")\n";
        tell("Saved " + SlotName(slot) + " (" + outcome.map + ")");
      },
      std::move(write));
}

namespace {

std::optional<fs::file_time_type> WrittenAt(const std::optional<fs::path>& path) {
  std::error_code ec;
  if (!path) return std::nullopt;
  const fs::file_time_type t = fs::last_write_time(*path, ec);
  if (ec) return std::nullopt;
  return t;
}

}  // namespace

std::optional<int> NewestSlot(const fs::path& folder) {
  std::optional<int> newest;
  std::optional<fs::file_time_type> newestTime;
  for (int slot = 0; slot <= kStateSlots; ++slot) {
    const std::optional<fs::file_time_type> t = WrittenAt(NewestState(folder, slot));
    if (t && (!newestTime || *t > *newestTime)) {
      newest = slot;
      newestTime = t;
    }
  }
  return newest;
}

std::string SlotSummary(const fs::path& folder, int slot) {
  const std::optional<fs::path> path = NewestState(folder, slot);
  if (!path) return "empty";
  // "quick_2026-12-25_083000_Town1": the date, the time and the map.
  const std::string stem = path->stem().string();
  const std::string_view rest = std::string_view(stem).substr(std::min(stem.size(), SlotName(slot).size() + 1));
  if (rest.size() < 19 || rest[10] != '_' || rest[17] != '_') return std::string(rest);
  return std::string(rest.substr(18)) + " " + std::string(rest.substr(5, 5)) + " " + std::string(rest.substr(11, 2)) +
         ":" + std::string(rest.substr(13, 2));
}

void LoadFromSlot(Machine& m, const fs::path& folder, int slot, std::ostream& log, TellPlayer tell) {
  std::optional<fs::path> newest = NewestState(folder, slot);
  if (!newest) {
    log << "veltorune: no " << SlotName(slot) << " state to load in " << EscapeForTerminal(folder.string()) << "\n";
    tell("No " + SlotName(slot) + " state to load");
    return;
  }
  RequestRestore(m, *newest, [&log, tell, slot](const StateOutcome& outcome) {
    if (!outcome.done) {
      log << "veltorune: state " << EscapeForTerminal(outcome.path.string())
          << " not loaded: " << EscapeForTerminal(outcome.problem) << "\n";
      tell("Not loaded: " + outcome.problem);
      return;
    }
    log << "veltorune: state loaded from " << EscapeForTerminal(outcome.path.string()) << " (" << Millis(outcome.micros)
        << ")\n";
    tell("Loaded " + SlotName(slot) + " (" + outcome.map + ")");
  });
}

}  // namespace vr
