// Sound-card detection from the environment listing "SBData.TMP".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vr {

struct Game;
class GameFolder;

inline constexpr const char* kEnvDumpFile = "SBData.TMP";

// The port of the last BLASTER=A... line, or -1 when there is none.
int16_t DetectSoundCard(Game& g);

// Writes the environment as NAME=value lines ended by CR LF, the way the
// command interpreter's SET prints it; no shell is run.
void WriteEnvironmentListing(const GameFolder& folder, const std::string& gamePath,
                             const std::vector<std::string>& environment);

}  // namespace vr
