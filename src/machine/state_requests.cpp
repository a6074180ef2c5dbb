// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/state_requests.h"

#include <exception>

#include "machine/machine.h"
#include "machine/safe_file.h"
#include "machine/state_file.h"

namespace vr {

namespace {

// Saves and restores are handed to the machine's safe points as callbacks, which learn through
// atRest whether the game can be touched. Out of play, or without the game's saveState or
// restoreState hook, the outcome carries a refusal and no work is run. Otherwise Attempt runs the
// work and turns a std::exception into the outcome's problem, so done is called with success and
// failure alike.
constexpr const char* kSaveOutOfPlay = "a state can be saved only during play, not on the title or in its menu";
constexpr const char* kRestoreOutOfPlay = "a state can be loaded only during play: start a game first";

// Runs the work with its outcome timed and every failure turned into the
// outcome's problem.
template <typename Work>
void Attempt(Machine& m, StateOutcome& outcome, Work work) {
  const int64_t start = m.host().Now();
  try {
    work();
    // Set last, so work that throws leaves done false but keeps the fields it had already filled.
    // The time is recorded either way.
    outcome.done = true;
  } catch (const std::exception& e) {
    outcome.problem = e.what();
  }
  outcome.micros = static_cast<double>(m.host().Now() - start);
}

}  // namespace

void RequestSave(Machine& m, StatePathFor where, StateDone done, StateWrite write) {
  // The machine is held by reference and must outlive the request; the callables are moved in and
  // belong to it.
  m.SafePoints().Request([&m, where = std::move(where), done = std::move(done), write = std::move(write)](bool atRest) {
    StateOutcome outcome;
    if (!atRest || !m.saveState) {
      outcome.problem = kSaveOutOfPlay;
    } else {
      Attempt(m, outcome, [&] {
        SavedState saved = m.saveState();
        outcome.map = saved.label.map;
        // The path is set before the write, so a failed write still names its file.
        outcome.path = where(saved.label);
        if (write) write(outcome.path, std::move(saved.bytes));
        else WriteFileSafely(outcome.path, saved.bytes);
      });
    }
    done(outcome);
  });
}

namespace {

// The state file put back now, at rest, or refused.
StateOutcome Restore(Machine& m, const std::filesystem::path& from, const StateRead& read, bool atRest) {
  StateOutcome outcome;
  outcome.path = from;
  if (!atRest || !m.restoreState) outcome.problem = kRestoreOutOfPlay;
  else
    Attempt(m, outcome, [&] {
      // The bytes are read in full before restoreState is called, so a failed read leaves the game
      // as it was. The host is told only after restoreState has returned.
      const std::string bytes = read();
      outcome.map = m.restoreState(bytes).map;
      m.host().StateRestored(m, bytes);
    });
  return outcome;
}

}  // namespace

void RequestRestore(Machine& m, std::filesystem::path from, StateDone done) {
  // Captures a copy of the path, because the next line moves from away.
  StateRead read = [from] { return ReadStateFile(from); };
  RequestRestore(m, std::move(from), std::move(read), std::move(done));
}

void RequestRestore(Machine& m, std::filesystem::path from, StateRead read, StateDone done) {
  m.SafePoints().Request([&m, from = std::move(from), read = std::move(read), done = std::move(done)](bool atRest) {
    done(Restore(m, from, read, atRest));
  });
}

void RequestRestoreFromTitle(Machine& m, std::filesystem::path from, StateRead read, StateDone done) {
  m.SafePoints().RequestFromTitle(
      [&m, from = std::move(from), read = std::move(read), done = std::move(done)](bool atRest) {
        // The outcome is reported first, then returned as true only when the restore went through.
        const StateOutcome outcome = Restore(m, from, read, atRest);
        done(outcome);
        return outcome.done;
      });
}

}  // namespace vr
