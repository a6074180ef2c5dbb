// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/state_slots.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/machine.h"
#include "machine/regular_file.h"
#include "machine/safe_file.h"
#include "machine/save_folder.h"
#include "machine/state_file.h"
#include "machine/state_requests.h"
#include "machine/terminal_text.h"

namespace vr {

namespace fs = std::filesystem;

namespace {

// Digits of the number in a name: enough to sort by eye for a lifetime of
// saves; a longer number still reads back.
constexpr int kNumberDigits = 6;
// Nineteen nines still fit in a uint64_t (its highest is about 1.8e19), so StateNumber can add up
// the digits without an overflow check.
constexpr size_t kMaxNumberDigits = 19;
// Names taken meanwhile by another copy of the game are stepped over, this
// many at most.
constexpr int kNameAttempts = 100;

// Compares ASCII ranges by hand, so the answer does not depend on the locale or on the sign of
// char.
bool IsNameCharacter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
}

bool EndsWith(std::string_view s, std::string_view end) {
  return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Whether the name is one of the slot's states by its form.
bool IsStateOf(std::string_view name, int slot) {
  // The underscore belongs to the prefix: without it "slot1" would also match a name that starts
  // with "slot10".
  const std::string prefix = SlotName(slot) + "_";
  return name.size() > prefix.size() && name.substr(0, prefix.size()) == prefix && EndsWith(name, kStateExtension);
}

// Slot 0 counts too, so the loop runs up to and including kStateSlots. Write uses this both to
// find the highest number and as the filter for the sweep of temporaries.
bool IsStateOfAnySlot(std::string_view name) {
  for (int slot = 0; slot <= kStateSlots; ++slot)
    if (IsStateOf(name, slot)) return true;
  return false;
}

// One decimal is enough for the log: 12345 microseconds give "12.3 ms".
std::string Millis(double micros) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f ms", micros / 1000.0);
  return text;
}

}  // namespace

// A given saveDir wins and needs no home folder. Without one the result is empty when DataHome
// finds no folder, and the caller has to handle that.
std::optional<fs::path> StatesFolder(const UserEnvironment& env, const std::string& saveDir) {
  if (!saveDir.empty()) return fs::path(saveDir) / "states";
  std::optional<fs::path> data = DataHome(env);
  if (!data) return std::nullopt;
  return *data / "veltorune" / "states";
}

std::string SlotName(int slot) { return slot == 0 ? "quick" : "slot" + std::to_string(slot); }

std::string StateFileName(int slot, uint64_t number, std::time_t utc, std::string_view map) {
  std::tm when{};
  gmtime_r(&utc, &when);
  char stamp[64];
  // The width is a minimum: 42 becomes "000042", while 1234567 is written in full. That is why
  // StateBefore compares numbers and not text. tm counts years from 1900 and months from 0.
  std::snprintf(stamp, sizeof stamp, "_%0*llu_%04d-%02d-%02d_%02d%02d%02dZ_", kNumberDigits,
                static_cast<unsigned long long>(number), when.tm_year + 1900, when.tm_mon + 1, when.tm_mday,
                when.tm_hour, when.tm_min, when.tm_sec);
  // The map name becomes part of a file name, so a "/" in it must not survive. Underscores in it
  // do no harm to StateNumber, which looks only at the field between the first two.
  std::string shownMap(map.empty() ? "nomap" : map);
  for (char& c : shownMap)
    if (!IsNameCharacter(c)) c = '_';
  return SlotName(slot) + stamp + shownMap + kStateExtension;
}

// Reads the field between the first two underscores: "quick_000042_2027-01-03_182339Z_Town1" gives
// 42. In the older "quick_2026-12-25_083000_Town1" that field is "2026-12-25", whose dashes make
// it no number.
std::optional<uint64_t> StateNumber(std::string_view name) {
  const size_t start = name.find('_');
  if (start == std::string_view::npos) return std::nullopt;
  const size_t end = name.find('_', start + 1);
  // An empty field is no number, and one of more than 19 digits could overflow.
  if (end == std::string_view::npos || end == start + 1 || end - start - 1 > kMaxNumberDigits) return std::nullopt;
  uint64_t number = 0;
  for (char c : name.substr(start + 1, end - start - 1)) {
    if (c < '0' || c > '9') return std::nullopt;
    number = number * 10 + static_cast<uint64_t>(c - '0');
  }
  return number;
}

bool StateBefore(std::string_view a, std::string_view b) {
  const std::optional<uint64_t> na = StateNumber(a), nb = StateNumber(b);
  // Just one of the two has a number: a comes first if it is the one without.
  if (na.has_value() != nb.has_value()) return !na.has_value();
  // Equal numbers, which two slots may carry when two copies of the game save at once, fall
  // through to the text after the slot. There year, month, day and time stand in falling weight,
  // so text order is time order. The min turns a missing underscore into an empty rest, where
  // substr would throw on npos.
  if (na && *na != *nb) return *na < *nb;
  // What follows the slot: the older form's time, so that the newest of
  // two slots is found too.
  return a.substr(std::min(a.size(), a.find('_'))) < b.substr(std::min(b.size(), b.find('_')));
}

// Opens the parent first and then the folder by its name within it, so that making, opening and
// checking for a link all work in the same parent. Only the last part of the path is refused as a
// link; links above it are followed.
StatesDir StatesDir::Open(const fs::path& folder, bool make) {
  const fs::path parent = folder.has_parent_path() ? folder.parent_path() : fs::path(".");
  const std::string name = folder.filename().string();
  if (make) {
    if (std::string why = MakeFolders(parent, {}); !why.empty())
      throw std::runtime_error("cannot make the folder " + folder.string() + ": " + why);
  }
  const int parentFd = open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (parentFd < 0) throw std::runtime_error("cannot open the folder " + parent.string() + ": " + std::strerror(errno));
  // A failure here is not yet an error, as the folder may simply exist. The errno is kept at once
  // because the next calls overwrite it; it means something only when make is set and made is
  // false. The umask may take bits from the mode given here, so fchmod sets it again below.
  const bool made = make && mkdirat(parentFd, name.c_str(), 0700) == 0;
  const int madeErrno = errno;
  const int fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  const int openErrno = errno;
  struct stat st {};
  // Serves only to word the error: O_NOFOLLOW has already refused the link by now.
  const bool isLink = fd < 0 && fstatat(parentFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
  close(parentFd);
  if (fd < 0) {
    if (isLink)
      throw std::runtime_error("the states folder " + folder.string() +
                               " is a symbolic link, which is never followed: make it a folder of its own");
    // With EEXIST something already has the name, so the reason from openat says more, for example
    // that it is a plain file and not a folder.
    if (make && !made && madeErrno != EEXIST)
      throw std::runtime_error("cannot make the folder " + folder.string() + ": " + std::strerror(madeErrno));
    throw std::runtime_error("cannot open the folder " + folder.string() + ": " + std::strerror(openErrno));
  }
  // Only a folder made just now is given its mode: one the player made is
  // the player's to set.
  if (made) fchmod(fd, 0700);
  return StatesDir(folder, fd);
}

// The moved-from object gets -1, so that only one of the two destructors closes the descriptor.
StatesDir::StatesDir(StatesDir&& other) noexcept : path_(std::move(other.path_)), fd_(other.fd_) { other.fd_ = -1; }

StatesDir::~StatesDir() {
  if (fd_ >= 0) close(fd_);
}

// Returns whatever the folder holds, "." and ".." included, in no set order; callers pick by the
// form of the name. A folder that cannot be listed gives an empty list.
std::vector<std::string> StatesDir::Entries() const {
  std::vector<std::string> names;
  // A listing of its own, so that no two listings share a read position.
  const int listFd = openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listFd < 0) return names;
  // On success the stream owns listFd and closedir closes it; only after a failure is it still
  // ours to close.
  DIR* dir = fdopendir(listFd);
  if (!dir) {
    close(listFd);
    return names;
  }
  while (const dirent* e = readdir(dir)) names.emplace_back(e->d_name);
  closedir(dir);
  return names;
}

std::vector<std::string> StatesDir::States(int slot) const {
  std::vector<std::string> found;
  for (std::string& name : Entries()) {
    struct stat st {};
    // The form of the name alone is not enough: a folder or a link named like a state is left out.
    // An entry that vanished since the listing fails fstatat and is skipped too.
    if (IsStateOf(name, slot) && fstatat(fd_, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
      found.push_back(std::move(name));
  }
  std::sort(found.begin(), found.end(), [](const std::string& a, const std::string& b) { return StateBefore(a, b); });
  return found;
}

std::optional<std::string> StatesDir::Newest(int slot) const {
  std::vector<std::string> states = States(slot);
  if (states.empty()) return std::nullopt;
  return states.back();
}

// Reads by name within the open folder, up to kMaxStateBytes. The file error is turned into a
// StateError, the kind this class promises for a load.
std::string StatesDir::Read(const std::string& name) const {
  try {
    std::vector<uint8_t> bytes = ReadRegularFileIn(fd_, name, path_ / name, kMaxStateBytes);
    return std::string(bytes.begin(), bytes.end());
  } catch (const RegularFileError& e) {
    throw StateError(e.what());
  }
}

std::string StatesDir::Write(int slot, std::time_t utc, std::string_view map, std::string_view bytes) const {
  // After every number in the folder, of every slot, whatever the form of
  // the other names: the numbers order the slots' states among themselves
  // too (the page offers the newest of all).
  uint64_t number = 0;
  // Goes by names alone, so that even a folder or link named like a state is numbered past. An
  // older name counts as 0, and a folder without numbers therefore starts at 1.
  for (const std::string& name : Entries())
    if (IsStateOfAnySlot(name)) number = std::max(number, StateNumber(name).value_or(0));
  std::string name = StateFileName(slot, number + 1, utc, map);
  // The bytes are staged once, and the loop only tries names for them. With 41 as the highest
  // number it tries 42, then 43, up to 141, and throws when that hundredth name is taken as well.
  StagedFile staged(fd_, name, bytes, (path_ / name).string());
  for (int attempt = 1; !staged.CommitAsNew(name); ++attempt) {
    if (attempt == kNameAttempts) throw SafeWriteError("cannot write " + (path_ / name).string() + ": no free name");
    name = StateFileName(slot, number + 1 + static_cast<uint64_t>(attempt), utc, map);
  }
  // Comes after the commit, so that a write that throws has removed none of the older states.
  Prune(slot, name);
  RemoveStaleTemporariesIn(fd_, IsStateOfAnySlot);
  return name;
}

void StatesDir::Prune(int slot, const std::string& keep) const {
  std::vector<std::string> states = States(slot);
  // The sum on the left avoids an unsigned subtraction that would wrap for fewer than three
  // states. With five states indexes 0 and 1 go, the oldest two. If keep is among those, because
  // others wrote higher numbers meanwhile, it stays as a fourth.
  for (size_t i = 0; i + kKeptStatesPerSlot < states.size(); ++i)
    if (states[i] != keep) unlinkat(fd_, states[i].c_str(), 0);
}

std::time_t SystemUtc() { return std::time(nullptr); }

void SaveToSlot(Machine& m, const fs::path& folder, int slot, std::ostream& log, TellPlayer tell, UtcClock clock,
                SlotWrite write) {
  // Must be noted before the default writer is put into write below; from then on write is never
  // empty, and the log could not tell the cases apart.
  const bool handedOn = static_cast<bool>(write);
  // Shared by the writer and the report, which run after this function has returned. It starts as
  // the folder, which is what the log names when the bytes are handed on; the default writer
  // replaces it with the file's path.
  auto written = std::make_shared<fs::path>(folder);
  if (!write) {
    // Opens the folder and reads the clock when the bytes arrive, not when the key is pressed, so
    // the name carries the time of the write.
    write = [folder, clock, written](int into, const std::string& map, std::string bytes) {
      *written = folder / StatesDir::Open(folder, true).Write(into, clock(), map, bytes);
    };
  }
  // The state's map, for its name, as its label tells it when it is taken.
  auto map = std::make_shared<std::string>();
  // Besides naming the folder, this stores the map that the write callback reads, so it has to run
  // before that one.
  auto where = [folder, map](const StateLabel& label) {
    *map = label.map;
    return folder;
  };
  // The callbacks hold log by reference, so the stream must outlive the request; the rest is
  // copied or shared.
  RequestSave(
      m, where,
      [&log, tell, slot, handedOn, written](const StateOutcome& outcome) {
        if (!outcome.done) {
          log << "veltorune: no state saved: " << EscapeForTerminal(outcome.problem) << "\n";
          tell("Not saved: " + outcome.problem);
          return;
        }
        log << "veltorune: " << SlotName(slot) << " state " << (handedOn ? "taken for " : "saved as ")
            << EscapeForTerminal(written->string()) << " (" << Millis(outcome.micros) << ")\n";
        tell("Saved " + SlotName(slot) + " (" + outcome.map + ")");
      },
      [slot, map, write = std::move(write)](const fs::path&, std::string bytes) {
        write(slot, *map, std::move(bytes));
      });
}

std::optional<int> NewestSlot(const fs::path& folder) {
  std::optional<int> newest;
  std::string newestName;
  try {
    const StatesDir dir = StatesDir::Open(folder, false);
    for (int slot = 0; slot <= kStateSlots; ++slot) {
      const std::optional<std::string> name = dir.Newest(slot);
      // Numbers run across the slots, so states of different slots compare directly. On a tie the
      // lower slot stays.
      if (name && (!newest || StateBefore(newestName, *name))) {
        newest = slot;
        newestName = *name;
      }
    }
  } catch (const std::runtime_error&) {
    // No folder (or a link) holds no state.
  }
  return newest;
}

namespace {

// "Town1 12-25 08:30" from what follows the slot in a name.
std::string SummaryOf(std::string_view rest) {
  // The underscore is put back because StateNumber looks for a field between two of them.
  if (!StateNumber("_" + std::string(rest))) {
    // The older form, its local time as it is: "2026-12-25_083000_Town1".
    if (rest.size() < 19 || rest[10] != '_' || rest[17] != '_') return std::string(rest);
    // In "2026-12-25_083000_Town1" the map starts at 18, the month and day at 5, the hour at 11
    // and the minute at 13, which gives "Town1 12-25 08:30".
    return std::string(rest.substr(18)) + " " + std::string(rest.substr(5, 5)) + " " + std::string(rest.substr(11, 2)) +
           ":" + std::string(rest.substr(13, 2));
  }
  // A number, then the UTC time, shown in the local zone:
  // "000042_2027-01-03_182339Z_Town1".
  rest.remove_prefix(rest.find('_') + 1);
  const std::string text(rest);
  std::tm when{};
  int mapAt = 0;
  // %n is not counted in the result and stays 0 if "Z_" does not follow the six numbers, so both
  // are tested. For "2027-01-03_182339Z_Town1" mapAt is 19, where the map starts.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2d_%2d%2d%2dZ_%n", &when.tm_year, &when.tm_mon, &when.tm_mday, &when.tm_hour,
                  &when.tm_min, &when.tm_sec, &mapAt) != 6 ||
      mapAt == 0)
    return text;
  when.tm_year -= 1900;
  when.tm_mon -= 1;
  // timegm takes the fields as UTC, where mktime would take them as local time. One hour east of
  // UTC, 18:23 is then shown as 19:23.
  const std::time_t utc = timegm(&when);
  std::tm local{};
  localtime_r(&utc, &local);
  char shown[32];
  std::snprintf(shown, sizeof shown, " %02d-%02d %02d:%02d", local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min);
  return text.substr(static_cast<size_t>(mapAt)) + shown;
}

}  // namespace

std::string SlotSummary(const fs::path& folder, int slot) {
  std::optional<std::string> name;
  try {
    name = StatesDir::Open(folder, false).Newest(slot);
  } catch (const std::runtime_error&) {
  }
  if (!name) return "empty";
  // A name from Newest has the slot's prefix and the extension, so both can be cut by length; the
  // 1 is for the underscore after the slot.
  const std::string stem = name->substr(0, name->size() - std::string_view(kStateExtension).size());
  return SummaryOf(std::string_view(stem).substr(SlotName(slot).size() + 1));
}

void LoadFromSlot(Machine& m, const fs::path& folder, int slot, std::ostream& log, TellPlayer tell) {
  std::optional<StatesDir> dir;
  std::optional<std::string> newest;
  try {
    dir.emplace(StatesDir::Open(folder, false));
    newest = dir->Newest(slot);
  } catch (const std::runtime_error& e) {
    // A missing folder only means that nothing was saved yet, and goes on to the "no state"
    // message. symlink_status does not follow a link, so even one that leads nowhere is reported
    // as the error it is.
    if (fs::exists(fs::symlink_status(folder))) {
      log << "veltorune: no " << SlotName(slot) << " state loaded: " << EscapeForTerminal(e.what()) << "\n";
      tell(std::string("Not loaded: ") + e.what());
      return;
    }
  }
  if (!newest) {
    log << "veltorune: no " << SlotName(slot) << " state to load in " << EscapeForTerminal(folder.string()) << "\n";
    tell("No " + SlotName(slot) + " state to load");
    return;
  }
  // StatesDir can only be moved, but a std::function needs a target it can copy, hence the shared
  // pointer. It also keeps the folder open until the read. The name is settled here, so a save
  // made in between is not the one loaded.
  auto shared = std::make_shared<StatesDir>(std::move(*dir));
  StateRead read = [shared, name = *newest] { return shared->Read(name); };
  RequestRestoreFromTitle(m, folder / *newest, std::move(read), [&log, tell, slot](const StateOutcome& outcome) {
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

void LoadHandedState(Machine& m, const fs::path& handed, const fs::path& folder, std::ostream& log, TellPlayer tell,
                     std::function<void()> kept, UtcClock clock) {
  auto bytes = std::make_shared<std::string>();
  StateRead read = [handed, bytes] {
    *bytes = ReadStateFile(handed);
    return *bytes;
  };
  RequestRestore(
      m, handed, std::move(read), [&log, tell, kept, clock, handed, folder, bytes](const StateOutcome& outcome) {
        std::error_code ec;
        // The error code form does not throw, so a file that cannot be removed does not stop the
        // report.
        fs::remove(handed, ec);
        if (!outcome.done) {
          log << "veltorune: the state handed in was not loaded: " << EscapeForTerminal(outcome.problem) << "\n";
          tell("Not loaded: " + outcome.problem);
          return;
        }
        // The game already runs from the state here. A failure to store it is told as loaded but
        // not kept, and kept is called only after the write succeeded.
        try {
          const std::string name = StatesDir::Open(folder, true).Write(0, clock(), outcome.map, *bytes);
          log << "veltorune: the state handed in was loaded and kept as " << EscapeForTerminal((folder / name).string())
              << " (" << Millis(outcome.micros) << ")\n";
          tell("Loaded the file (" + outcome.map + ")");
          if (kept) kept();
        } catch (const std::exception& e) {
          log << "veltorune: the state handed in was loaded, but not kept: " << EscapeForTerminal(e.what()) << "\n";
          tell("Loaded the file, but not kept: " + std::string(e.what()));
        }
      });
}

}  // namespace vr
