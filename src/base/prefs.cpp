// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "base/prefs.h"

#include "base/field_reader.h"
#include "base/game.h"

namespace vr {

namespace {

// A line is a five-character label, which is not checked, and the value.
int16_t ReadPrefsLine(FieldReader& reader) {
  std::string line = reader.ReadStr();
  if (line.size() < 5) throw RuntimeError(err::BadArgument, "settings line shorter than its label");
  return reader.NumberOfField(std::string_view(line).substr(5));
}

}  // namespace

Prefs DecodePrefs(FieldReader& reader) {
  Prefs p;
  p.PixelSkip = ReadPrefsLine(reader);
  p.VSync = ReadPrefsLine(reader);
  p.KeyBufferClearing = ReadPrefsLine(reader);
  p.AudioEnabled = ReadPrefsLine(reader);
  p.ControlSetting = ReadPrefsLine(reader);
  return p;
}

void ReadPrefs(Game& g) {
  FieldReader reader = FieldReader::Open(g.m.Folder(), kPrefsPath);
  Prefs file = DecodePrefs(reader);
  // The file's audio setting counts only when a sound card was found.
  int16_t audio = g.prefs.AudioEnabled == -1 ? file.AudioEnabled : 0;
  g.prefs = file;
  g.prefs.AudioEnabled = audio;
}

std::string EncodePrefs(const Prefs& p) {
  std::string s;
  const int16_t values[] = {p.PixelSkip, p.VSync, p.KeyBufferClearing, p.AudioEnabled, p.ControlSetting};
  for (int i = 0; i < 5; ++i) {
    s += "000" + std::to_string(i + 1) + ":" + std::to_string(values[i]) + "\r\n";
  }
  return s;
}

void WritePrefs(Game& g) { WritePrefsFile(g.m.Folder(), g.prefs); }

Prefs ReadPrefsFile(const GameFolder& folder) {
  FieldReader reader = FieldReader::Open(folder, kPrefsPath);
  return DecodePrefs(reader);
}

void WritePrefsFile(const GameFolder& folder, const Prefs& p) { folder.ReplaceFile(kPrefsPath, EncodePrefs(p)); }

}  // namespace vr
