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
  std::string item;    // "NoGetItm" for a text event
  std::array<std::string, 5> unused;
};

std::string EventPath(const std::string& eventFileName);
// All records up to the end mark or the end of the file.
std::vector<EventRecord> ReadEventRecords(FieldReader& reader);
// The event file's text, ended by the "^" mark.
std::string EncodeEvents(const std::vector<EventRecord>& records);

int16_t CheckEvents(Game& g, int16_t mode);

}  // namespace vr
