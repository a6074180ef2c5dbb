#include "frame/sound_card.h"

#include "frame/field_reader.h"
#include "frame/game.h"

namespace vr {

void WriteEnvironmentListing(const GameFolder& folder, const std::string& gamePath,
                             const std::vector<std::string>& environment) {
  std::string listing;
  for (const auto& entry : environment) {
    listing += entry;
    listing += "\r\n";
  }
  folder.ReplaceFile(gamePath, listing);
}

int16_t DetectSoundCard(Game& g) {
  const GameFolder& folder = g.m.Folder();
  WriteEnvironmentListing(folder, kEnvDumpFile, g.m.Environment());
  // The reader holds the whole listing, so the file can go at once; a
  // listing that fails to read then leaves nothing behind in the folder.
  FieldReader reader = FieldReader::Open(folder, kEnvDumpFile);
  folder.Remove(kEnvDumpFile);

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
