// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The settings file "Data\SPrefs.DAT".
#pragma once

#include <string>

#include "base/records.h"

namespace vr {

struct Game;
class FieldReader;
class GameFolder;

inline constexpr const char* kPrefsPath = "Data\\SPrefs.DAT";

void ReadPrefs(Game& g);
void WritePrefs(Game& g);
// The file's values as they are now (ReadPrefs without the audio rule), and
// values written as WritePrefs writes them, without touching the game's:
// for the host's menu, whose changes count from the next start.
Prefs ReadPrefsFile(const GameFolder& folder);
void WritePrefsFile(const GameFolder& folder, const Prefs& p);

// The file's text for a set of values: five "000n:value" lines ended by CR LF.
std::string EncodePrefs(const Prefs& p);
// Reads the five values as ReadPrefs does (without the audio rule).
Prefs DecodePrefs(FieldReader& reader);

}  // namespace vr
