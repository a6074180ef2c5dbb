// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "game_settings_page.h"

#include <algorithm>
#include <memory>

#include "base/prefs.h"
#include "hostkit/menu_pages.h"
#include "machine/errors.h"
#include "machine/game_folder.h"

namespace vr {

namespace {

// The file's values as the page last read or wrote them; the game's
// defaults where there is no file to read.
struct PrefsFile {
  PrefsFile(const GameFolder& f, std::function<void(const std::string&)> t) : folder(f), tell(std::move(t)) {}
  const GameFolder& folder;
  std::function<void(const std::string&)> tell;
  Prefs values{.PixelSkip = 4, .VSync = -1, .KeyBufferClearing = -1, .AudioEnabled = -1, .ControlSetting = 1};

  void Read() {
    try {
      values = ReadPrefsFile(folder);
    } catch (const RuntimeError&) {
      // No file (or one the game cannot read): a change writes a whole one.
    }
  }
  void Change(const std::function<void(Prefs&)>& change) {
    Read();
    Prefs changed = values;
    change(changed);
    try {
      WritePrefsFile(folder, changed);
      values = changed;
    } catch (const std::exception& e) {
      tell(std::string("Not written: ") + e.what());
    }
  }
};

// A flag of the file: -1 on, anything else off.
MenuRow FlagRow(const std::shared_ptr<PrefsFile>& file, std::string name, int16_t Prefs::*field) {
  return ChoiceRow(
      std::move(name), {"off", "on"}, [file, field] { return file->values.*field == -1 ? 1 : 0; },
      [file, field](int i) { file->Change([&](Prefs& p) { p.*field = static_cast<int16_t>(i == 1 ? -1 : 0); }); },
      true);
}

}  // namespace

MenuPage GameSettingsPage(const GameFolder& folder, std::function<void(const std::string&)> tell) {
  auto file = std::make_shared<PrefsFile>(folder, std::move(tell));
  file->Read();
  MenuPage page{"Game", {}};
  MenuRow step{"Pixel step", [file] { return std::to_string(file->values.PixelSkip); },
               [file](int change) {
                 file->Change([change](Prefs& p) {
                   // The scroll needs a step of 1..20 pixels.
                   p.PixelSkip = static_cast<int16_t>(std::clamp(p.PixelSkip + change, 1, 20));
                 });
               },
               nullptr, true};
  page.rows.push_back(step);
  page.rows.push_back(FlagRow(file, "Vertical sync", &Prefs::VSync));
  page.rows.push_back(FlagRow(file, "Clear key buffer", &Prefs::KeyBufferClearing));
  page.rows.push_back(FlagRow(file, "Audio", &Prefs::AudioEnabled));
  page.rows.push_back(ChoiceRow(
      "Control", {"keyboard", "joystick"}, [file] { return file->values.ControlSetting == 2 ? 1 : 0; },
      [file](int i) { file->Change([i](Prefs& p) { p.ControlSetting = static_cast<int16_t>(i == 1 ? 2 : 1); }); },
      true));
  return page;
}

}  // namespace vr
