// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The bodies of the fuzz targets, as plain functions: the libFuzzer mains
// call them with the fuzzer's inputs, and the regression test replays the
// seed corpora and the saved crash inputs through the same functions.
//
// An input may make a loader raise the run-time error the game would report
// for it (or the tools' error for the importers); anything else is a
// finding: another error number, another exception, a broken round trip, or
// (under the sanitizers) a bad memory access or undefined behaviour.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vr::fuzz {

// What a target throws when an input breaks one of its checks.
class Finding : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

void FieldReaderTarget(const uint8_t* data, size_t size);
void PrefsTarget(const uint8_t* data, size_t size);
void PaletteTarget(const uint8_t* data, size_t size);
void PictureTarget(const uint8_t* data, size_t size);
void FontTarget(const uint8_t* data, size_t size);
void MapTarget(const uint8_t* data, size_t size);
void EventTarget(const uint8_t* data, size_t size);
void ItemTarget(const uint8_t* data, size_t size);
void ScriptTarget(const uint8_t* data, size_t size);
void PngTarget(const uint8_t* data, size_t size);
void TmxTarget(const uint8_t* data, size_t size);
// Changes to the values of a saved game's state, resealed under a correct
// checksum (see ChangedBody in targets.cpp): kStatePatchBytes a change.
void StateTarget(const uint8_t* data, size_t size);
inline constexpr size_t kStatePatchBytes = 12;

// Seeds of the state target: changes of named values, by their paths.
std::vector<std::pair<std::string, std::string>> StateSeeds();

struct Target {
  std::string_view name;  // the folder name under fuzz/corpus and fuzz/crashes
  void (*run)(const uint8_t* data, size_t size);
};

std::span<const Target> AllTargets();

// Runs one input and turns every finding or stray exception into a line of
// text; empty when the input passed.
std::string RunOne(const Target& target, const uint8_t* data, size_t size);

}  // namespace vr::fuzz
