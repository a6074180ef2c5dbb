// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Warps, map events ("Events\<name>.EVT") and the encounter roll.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vr {

struct Game;
class FieldReader;

struct EventRecord {
  std::string column;  // "^" ends the records
  int16_t row = 0;
  std::string text;
  std::string item;  // "NoGetItm" for a text event
  std::array<std::string, 5> unused;
  bool operator==(const EventRecord&) const = default;
};

inline constexpr const char* kEndOfEvents = "^";
inline constexpr const char* kTextEvent = "NoGetItm";

std::string EventPath(const std::string& eventFileName);
// The next record; false at the end mark, with nothing more read. The column
// is converted once as it is read (error 6 for a number too large) so that a
// bad column stops the reader where the game would stop.
bool ReadEventRecord(FieldReader& reader, EventRecord& record);
// All records up to the end mark or the end of the file.
std::vector<EventRecord> ReadEventRecords(FieldReader& reader);
// The event file's text, ended by the "^" mark: one record a line, fields
// separated by commas, texts quoted where the reader needs it. Throws
// std::invalid_argument for a record that cannot be written so that it reads
// back (a column "^", a text that needs quotes and holds a double quote, a
// Ctrl-Z).
std::string EncodeEvents(const std::vector<EventRecord>& records);

// The encounter roll's number 1..40 from one draw of the game's generator.
int16_t RollEncounterNumber(Game& g);

// CheckEvents' modes: after an arrow key (the warps and the encounter roll)
// and for the space bar (the map's events on the lead's cell).
inline constexpr int16_t kAfterArrowKey = 0;
inline constexpr int16_t kSpaceBarEvents = -1;

int16_t CheckEvents(Game& g, int16_t mode);

}  // namespace vr
