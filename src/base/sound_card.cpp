// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "base/sound_card.h"

#include "base/field_reader.h"
#include "base/game.h"

namespace vr {

std::string EnvironmentListing(const std::vector<std::string>& environment) {
  std::string listing;
  for (const auto& entry : environment) {
    listing += entry;
    listing += "\r\n";
  }
  return listing;
}

int16_t DetectSoundCard(Game& g) {
  // The listing never reaches the disk: a temporary file would hold the
  // whole environment, secrets included, where others might read it.
  const std::string listing = EnvironmentListing(g.m.Environment());
  FieldReader reader(std::vector<uint8_t>(listing.begin(), listing.end()));

  int16_t port = -1;
  for (;;) {
    std::string line = UpperCase(reader.ReadStr());
    if (line.compare(0, 9, "BLASTER=A") == 0) {
      g.SoundCardFound = -1;
      port = NumberFromText("&H" + line.substr(9, 3));
    }
    if (reader.AtEnd()) break;
  }
  return g.SoundCardFound == -1 ? port : -1;
}

}  // namespace vr
