// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The host menu's pages, the same in every host: play (continue, save,
// load, fast-forward, the focus pause, held keys, quit), display (scale,
// fullscreen, 4:3, scaling, the colour filter, the visual bell, reading
// aloud, the screenshot folder), keys (every host
// action from the host action table, every game key, a reset). A change
// is made in the options at once, told to the host, and written into the
// settings file through store. A page of the game's own (its settings
// file) is added by the program, which knows the game.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/host_actions.h"
#include "hostkit/host_menu.h"
#include "hostkit/setting_line.h"
#include "hostkit/window_options.h"

namespace vr {

// What the pages ask of the host.
struct MenuServices {
  std::function<void(HostAction)> run;        // a host action, as its key would do it
  std::function<void()> continueGame;         // the newest state of any slot
  std::function<std::string(int slot)> slot;  // what a slot holds ("Town1 12-25 08:30", "empty")
  std::function<void()> quit;
  std::function<bool()> fullscreen;      // whether the window fills the screen now
  std::function<int()> scale;            // the whole scale the picture is shown at now
  std::function<void()> displayChanged;  // scale, aspect or scaling changed
  std::function<void()> playChanged;     // fast-forward or the focus pause changed
  std::function<void()> padChanged;      // the gamepad's buttons type other keys
  std::function<void(std::string_view section, const std::vector<SettingLine>&)> store;
  // The keys page waits for the next key and binds it; told to the player.
  std::function<void(const std::string&)> tell;
};

// The game's keys, as the keys page lists them.
struct GameKeyRow {
  std::string_view name;
  std::string_view keys;  // key names, as in scripts
};
inline constexpr GameKeyRow kGameKeyRows[] = {
    {"Walk up", "Up"},       {"Walk down", "Down"},  {"Walk left", "Left"},
    {"Walk right", "Right"}, {"Look, use", "Space"}, {"Confirm", "Enter"},
    {"Status menu", "Esc"},  {"Party speaks", "a"},  {"Debug screen", "F9"},
};

// A row whose value is one of a few choices, Left and Right going through
// them (and round).
MenuRow ChoiceRow(std::string name, std::vector<std::string> choices, std::function<int()> get,
                  std::function<void(int)> set, bool atNextStart = false);

std::vector<MenuPage> HostMenuPages(WindowOptions& options, HostMenu& menu, const MenuServices& services);

}  // namespace vr
