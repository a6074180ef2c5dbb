// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program/events.h"

#include <cmath>
#include <stdexcept>

#include "base/field_reader.h"
#include "base/game.h"
#include "party/items.h"
#include "text/dialogue.h"
#include "video/palette.h"
#include "world/field_text.h"
#include "world/map_file.h"
#include "world/map_view.h"

namespace vr {

namespace {

// Both edges count as inside, so a warp of one cell has X1 equal to X2 and Y1 equal to Y2. A
// rectangle with its corners swapped matches no cell.
bool InWarp(const WarpRecord& w, int16_t x, int16_t y) { return w.X1 <= x && x <= w.X2 && w.Y1 <= y && y <= w.Y2; }

void TakeWarp(Game& g, int w) {
  PartyPosRecord& lead = g.PartyPos(1);
  // The destination cell is copied while the old map's record is still in the table, since LoadMap
  // clears it.
  lead.X = g.Warp(w).DestX;
  lead.Y = g.Warp(w).DestY;
  FadeOut(g, 0, 255, 63, 1);
  // LoadMap resets the warp table first, so the name is taken before.
  std::string destination = g.Warp(w).DestMap;
  LoadMap(g, destination, 0, -1);
  DrawMapView(g, 0, 0);
  FadeToPal(g, "Game", 1);
}

// Scans all 15 warps against the position the lead had on entry. A warp
// taken replaces the table, and the scan goes on through the new map's
// remaining records, so one arrow key can chain warps.
void ScanWarps(Game& g) {
  // The position is copied because TakeWarp moves the lead. If warp 3 is taken, records 4 to 15 of
  // the new map are still tested against the old cell, not the arrival cell.
  const int16_t px = g.PartyPos(1).X;
  const int16_t py = g.PartyPos(1).Y;
  for (int w = 1; w <= 15; ++w)
    if (InWarp(g.Warp(w), px, py)) TakeWarp(g, w);
}

int16_t ArrowKeyEvents(Game& g) {
  ScanWarps(g);
  // The draw is made before EncountersOn is looked at, so each arrow key advances the generator
  // once even with encounters off. Numbers 38, 39 and 40 give an encounter, 3 chances in 40.
  int16_t n = RollEncounterNumber(g);
  return n > 37 && g.EncountersOn == -1 ? 1 : 0;
}

int16_t SpaceBarEvents(Game& g) {
  if (UpperCase(Trim(g.EventFileName)) == "NULL") return 0;
  FieldReader reader = FieldReader::Open(g.m.Folder(), EventPath(g.EventFileName));
  EventRecord record;
  while (ReadEventRecord(reader, record)) {
    const PartyPosRecord& lead = g.PartyPos(1);
    // There is no break after a match: several records on one cell all run, in file order.
    if (lead.X == NumberFromText(record.column) && lead.Y == record.row) {
      if (record.item == kTextEvent) ShowDlg(g, record.text);
      else GetItm(g, record.text, NumberFromText(record.item));
    }
    // Lets a file without the "^" mark end after its last full record instead of reading on past
    // the end.
    if (reader.AtEnd()) break;
  }
  return 0;
}

std::string RecordLine(const EventRecord& r, size_t number) {
  std::string where = "event record " + std::to_string(number);
  if (r.column == kEndOfEvents)
    throw std::invalid_argument(where + " has the column \"^\", which would end the records there");
  std::string line = EncodeStringField(r.column, FieldKind::Free, where + ", column");
  line += ',' + std::to_string(r.row);
  line += ',' + EncodeStringField(r.text, FieldKind::Free, where + ", text");
  line += ',' + EncodeStringField(r.item, FieldKind::Free, where + ", item field");
  // Column, row, text and item are fields 1 to 4, so unused[0] is reported as field 5.
  for (size_t i = 0; i < r.unused.size(); ++i)
    line += ',' + EncodeStringField(r.unused[i], FieldKind::Free, where + ", field " + std::to_string(i + 5));
  return line + "\r\n";
}

}  // namespace

// Trailing blanks of a padded name are dropped: "TOWN1   " gives Events\TOWN1.EVT.
std::string EventPath(const std::string& eventFileName) { return "Events\\" + TrimRight(eventFileName) + ".EVT"; }

bool ReadEventRecord(FieldReader& reader, EventRecord& record) {
  record.column = reader.ReadStr();
  if (record.column == kEndOfEvents) return false;
  NumberFromText(record.column);
  record.row = reader.ReadInt();
  record.text = reader.ReadStr();
  record.item = reader.ReadStr();
  for (auto& field : record.unused) field = reader.ReadStr();
  return true;
}

std::vector<EventRecord> ReadEventRecords(FieldReader& reader) {
  std::vector<EventRecord> records;
  EventRecord record;
  while (ReadEventRecord(reader, record)) {
    records.push_back(record);
    if (reader.AtEnd()) break;
  }
  return records;
}

std::string EncodeEvents(const std::vector<EventRecord>& records) {
  std::string out;
  for (size_t i = 0; i < records.size(); ++i) out += RecordLine(records[i], i + 1);
  return out + kEndOfEvents + "\r\n";
}

int16_t RollEncounterNumber(Game& g) {
  // A uniform single-precision fraction 0 <= r < 1 from the top 24 bits.
  float r = static_cast<float>(g.rng() >> 8) * 0x1p-24f;
  // A fraction of 0 gives 1, and the largest, just below 1, gives floor(39.99...) + 1 = 40.
  return static_cast<int16_t>(std::floor(40.0 * static_cast<double>(r)) + 1);
}

// Returns 1 only when an arrow key's roll brings an encounter; the space bar and unknown modes
// give 0.
int16_t CheckEvents(Game& g, int16_t mode) {
  if (mode == kAfterArrowKey) return ArrowKeyEvents(g);
  if (mode == kSpaceBarEvents) return SpaceBarEvents(g);
  return 0;
}

}  // namespace vr
