// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/menu_pages.h"

#include <algorithm>

#include "hostkit/gamepad_mapping.h"
#include "hostkit/state_slots.h"

namespace vr {

namespace {

// Builds the host menu's pages as rows of small functions that show a value, step it or act on it.
// The rows refer to the caller's WindowOptions and HostMenu, which must outlive the pages, while
// each row that needs the services holds its own copy. A change typically sets the option, calls
// the service that applies it if there is one, and stores the matching settings line. Rows that
// bind a key wait for a chord through the menu first. A game row whose key list cannot be parsed
// counts as having no keys.
std::vector<BiosKey> GameKeys(const GameKeyRow& row) { return ParseKeyList(row.keys).value_or(std::vector<BiosKey>{}); }

// Keys named by several rows appear several times, which does not matter to ChordTaken: it stops
// at the first match.
std::vector<BiosKey> AllGameKeys() {
  std::vector<BiosKey> all;
  for (const GameKeyRow& row : kGameKeyRows)
    for (const BiosKey& k : GameKeys(row)) all.push_back(k);
  return all;
}

// The slot a row saves into or loads from: 0 the quick slot.
std::string SlotLabel(int slot) { return slot == 0 ? "quick" : "slot " + std::to_string(slot); }

HostAction SaveAction(int slot) {
  constexpr HostAction kSaves[] = {HostAction::SaveQuick, HostAction::Save1, HostAction::Save2, HostAction::Save3,
                                   HostAction::Save4};
  // The slot is used as an index unchecked and must be 0 to 4. The rows step it from 0 to
  // kStateSlots, so a larger kStateSlots needs more entries here and in LoadAction.
  return kSaves[slot];
}

HostAction LoadAction(int slot) {
  constexpr HostAction kLoads[] = {HostAction::LoadQuick, HostAction::Load1, HostAction::Load2, HostAction::Load3,
                                   HostAction::Load4};
  return kLoads[slot];
}

// Stops at the ends, where the slots and ChoiceRow wrap around: 16 stepped up with a limit of 16
// stays 16.
int Stepped(int value, int step, int low, int high) { return std::clamp(value + step, low, high); }

MenuPage PlayPage(WindowOptions& o, HostMenu& menu, const MenuServices& s) {
  // The slot numbers are shared pointers because the rows live on after this function returns, and
  // a row's value, step and action must see the same number. Saving and loading each keep their
  // own, starting at the quick slot.
  auto saveSlot = std::make_shared<int>(0), loadSlot = std::make_shared<int>(0);
  auto slotStep = [](const std::shared_ptr<int>& slot) {
    // A remainder in C++ can be negative, hence the second addition and remainder. With four
    // slots, stepping back from 0 gives (-1 % 5 + 5) % 5 = 4, the last slot.
    return [slot](int step) { *slot = ((*slot + step) % (kStateSlots + 1) + kStateSlots + 1) % (kStateSlots + 1); };
  };
  MenuPage page{"Play", {}};
  page.rows.push_back({"Continue", nullptr, nullptr, [s, &menu] {
                         menu.Close();
                         s.continueGame();
                       }});
  page.rows.push_back({"Save", [saveSlot] { return SlotLabel(*saveSlot); }, slotStep(saveSlot),
                       [s, saveSlot, &menu] {
                         menu.Close();
                         s.run(SaveAction(*saveSlot));
                       }});
  // The slot's description is asked for each time the value is read, so it is not fixed when the
  // page is built.
  page.rows.push_back({"Load", [s, loadSlot] { return SlotLabel(*loadSlot) + ": " + s.slot(*loadSlot); },
                       slotStep(loadSlot),
                       [s, loadSlot, &menu] {
                         menu.Close();
                         s.run(LoadAction(*loadSlot));
                       }});
  page.rows.push_back({"Fast-forward", [&o] { return "x" + std::to_string(o.fastForward); },
                       [&o, s](int step) {
                         o.fastForward = Stepped(o.fastForward, step, 2, 16);
                         s.playChanged();
                         s.store("window", {{"fastforward", std::to_string(o.fastForward)}});
                       },
                       nullptr});
  page.rows.push_back(ChoiceRow(
      "Pause unfocused", {"off", "on"}, [&o] { return o.focusPause ? 1 : 0; },
      [&o, s](int i) {
        o.focusPause = i == 1;
        s.playChanged();
        s.store("window", {{"focuspause", o.focusPause ? "true" : "false"}});
      }));
  page.rows.push_back(ChoiceRow(
      "Held keys", {"original", "smooth"}, [&o] { return o.heldKeys == HeldKeys::Smooth ? 1 : 0; },
      [&o, s](int i) {
        o.heldKeys = i == 1 ? HeldKeys::Smooth : HeldKeys::Original;
        s.store("window", {{"heldkeys", i == 1 ? "smooth" : "original"}});
      }));
  // s.quit is handed to the question and not called here.
  page.rows.push_back({"Quit", nullptr, nullptr, [s, &menu] { menu.Ask("Quit Veltorune?", s.quit); }});
  return page;
}

MenuPage DisplayPage(WindowOptions& o, const MenuServices& s) {
  MenuPage page{"Display", {}};
  page.rows.push_back({"Scale", [s] { return "x" + std::to_string(s.scale()); },
                       [&o, s](int step) {
                         // Steps from s.scale(), the number the row shows, and not from o.scale,
                         // which may differ from it.
                         o.scale = Stepped(s.scale(), step, 1, 16);
                         s.displayChanged();
                         s.store("window", {{"scale", std::to_string(o.scale)}});
                       },
                       nullptr});
  page.rows.push_back(ChoiceRow(
      "Fullscreen", {"off", "on"}, [s] { return s.fullscreen() ? 1 : 0; },
      [s](int i) {
        // The action is not told on or off, so it is run only when the state wanted differs from
        // the present one. The setting is stored in both cases.
        if ((i == 1) != s.fullscreen()) s.run(HostAction::Fullscreen);
        s.store("window", {{"fullscreen", i == 1 ? "true" : "false"}});
      }));
  page.rows.push_back(ChoiceRow(
      "4:3 shape", {"off", "on"}, [&o] { return o.aspect ? 1 : 0; },
      [&o, s](int i) {
        o.aspect = i == 1;
        s.displayChanged();
        s.store("window", {{"aspect", o.aspect ? "true" : "false"}});
      }));
  page.rows.push_back(ChoiceRow(
      "Scaling", {"sharp", "nearest", "linear"}, [&o] { return static_cast<int>(o.scaling); },
      [&o, s](int i) {
        // The choice's index is cast straight to the enum, so the names above must stay in
        // ScalingMode's order.
        o.scaling = static_cast<ScalingMode>(i);
        s.displayChanged();
        s.store("window", {{"scaling", std::string(ScalingModeName(o.scaling))}});
      }));
  std::vector<std::string> filters;
  // The choices are taken from the table in its order, so a choice's index is also its row in
  // kColourFilterNames.
  for (const ColourFilterName& f : kColourFilterNames) filters.emplace_back(f.name);
  page.rows.push_back(ChoiceRow(
      "Colours", std::move(filters),
      [&o] {
        int i = 0;
        while (kColourFilterNames[static_cast<size_t>(i)].filter != o.colourFilter) ++i;
        return i;
      },
      [&o, s](int i) {
        // The menu's own change redraws the picture, now through the filter.
        o.colourFilter = kColourFilterNames[static_cast<size_t>(i)].filter;
        s.store("window", {{"colourfilter", std::string(ColourFilterNameOf(o.colourFilter))}});
      }));
  page.rows.push_back(ChoiceRow(
      "Visual bell", {"off", "on"}, [&o] { return o.visualBell ? 1 : 0; },
      [&o, s](int i) {
        o.visualBell = i == 1;
        s.store("window", {{"visualbell", o.visualBell ? "true" : "false"}});
      }));
  page.rows.push_back(ChoiceRow(
      "Read aloud", {"off", "on"}, [&o] { return o.speech ? 1 : 0; },
      [&o, s](int i) {
        o.speech = i == 1;
        s.store("window", {{"speech", o.speech ? "true" : "false"}});
      }));
  page.rows.push_back({"Screenshots",
                       [&o] {
                         // The end of a long path says most.
                         const std::string folder = o.screenshotFolder.string();
                         if (folder.empty()) return std::string("none");
                         // A longer path is cut to 20 characters, three dots and its last 17.
                         return folder.size() <= 20 ? folder : "..." + folder.substr(folder.size() - 17);
                       },
                       nullptr, nullptr});
  return page;
}

// A row of the keys page: Enter waits for a key and binds it.
MenuRow BindingRow(std::string name, std::function<std::string()> value, HostMenu& menu,
                   std::function<void(const KeyChord&)> bind) {
  // The name is copied and not moved, as the prompt below still needs it.
  MenuRow row{name, std::move(value), nullptr, nullptr};
  row.act = [&menu, name, bind] { menu.AwaitKey("Press the key for " + name, bind); };
  return row;
}

MenuPage KeysPage(WindowOptions& o, HostMenu& menu, const MenuServices& s) {
  MenuPage page{"Keys", {}};
  // A chord in use is refused, and the menu says by what.
  auto refused = [&o, &menu](const KeyChord& chord) {
    // The keys are checked as they are bound at the moment of the press, so bindings made earlier
    // from this page count.
    const std::string why = ChordTaken(o.keys, chord, AllGameKeys());
    if (!why.empty()) menu.Note(why);
    return !why.empty();
  };
  for (const HostActionName& a : kHostActionNames) {
    const HostAction action = a.action;
    page.rows.push_back(BindingRow(
        std::string(a.name), [&o, action] { return ChordNames(ChordsDoing(o.keys, action)); }, menu,
        [&o, s, action, refused](const KeyChord& chord) {
          if (refused(chord)) return;
          // MoveAction changes the bindings in memory, and the lines it returns carry the same
          // change to the settings. An action therefore ends up on the new chord, with its earlier
          // ones taken away.
          s.store("keys", MoveAction(o.keys, chord, action));
        }));
  }
  for (const GameKeyRow& g : kGameKeyRows) {
    const std::vector<BiosKey> keys = GameKeys(g);
    page.rows.push_back(BindingRow(
        std::string(g.name),
        [&o, g, keys] {
          const std::vector<KeyChord> own = ChordsTyping(o.keys, keys);
          // The game's own key comes first, then any chords the player added for it.
          return std::string(g.keys) + (own.empty() ? "" : " " + ChordNames(own));
        },
        menu,
        [&o, s, keys, refused](const KeyChord& chord) {
          if (refused(chord)) return;
          // Unlike an action, a game key keeps its earlier chords: each new one is added beside
          // them.
          o.keys.Bind({chord, std::nullopt, keys});
          s.store("keys", {{KeyChordName(chord), KeyListText(keys)}});
        }));
  }
  // The gamepad's buttons type the key pressed for them.
  for (size_t i = 0; i < kPadButtonCount; ++i) {
    const auto button = static_cast<PadButton>(i);
    page.rows.push_back(BindingRow(
        "Pad " + std::string(PadButtonName(button)),
        [&o, button] {
          const std::vector<BiosKey>& keys = o.gamepad.For(button);
          return keys.empty() ? std::string("none") : KeyListText(keys);
        },
        menu,
        [&o, s, button](const KeyChord& chord) {
          // The press only names the key the button shall type and binds no chord, so it is not
          // checked for being in use. Num Lock is given as off, so Keypad8 stands for Up.
          std::optional<BiosKey> key = KeyFromHostKey(chord.key, {chord.shift, chord.ctrl, chord.alt, false});
          // Letters are missing from KeyFromHostKey and are worked out here, always in lower case:
          // C is 'a' + 2, with or without Shift.
          if (IsLetterKey(chord.key))
            key = BiosKey{static_cast<uint8_t>('a' + (static_cast<int>(chord.key) - static_cast<int>(HostKey::A))), 0};
          // A key with no BIOS key, such as Keypad5, leaves the button as it was.
          if (!key) return;
          o.gamepad.For(button) = {*key};
          s.padChanged();
          s.store("gamepad", {{std::string(PadButtonName(button)), KeyListText({*key})}});
        }));
  }
  page.rows.push_back({"Reset keys", nullptr, nullptr, [&o, &menu, s] {
                         menu.Ask("Every key as it was at first?", [&o, s] {
                           std::vector<SettingLine> keys, pad;
                           // The names must be collected before Reset, which empties the very list
                           // being walked. A line without a value takes the chord's entry out of
                           // the settings.
                           for (const KeyBinding& b : o.keys.All())
                             keys.push_back({KeyChordName(b.chord), std::nullopt});
                           // Every button gets a line, changed or not, as the mapping is not
                           // compared with the default.
                           for (size_t i = 0; i < kPadButtonCount; ++i)
                             pad.push_back({std::string(PadButtonName(static_cast<PadButton>(i))), std::nullopt});
                           o.keys.Reset();
                           o.gamepad = DefaultGamepadMapping();
                           s.padChanged();
                           s.store("keys", keys);
                           s.store("gamepad", pad);
                           s.tell("Keys reset");
                         });
                       }});
  return page;
}

}  // namespace

MenuRow ChoiceRow(std::string name, std::vector<std::string> choices, std::function<int()> get,
                  std::function<void(int)> set, bool atNextStart) {
  const int count = static_cast<int>(choices.size());
  MenuRow row;
  row.name = std::move(name);
  row.value = [choices, get] {
    // An index outside the choices shows the nearest one. The list must not be empty: there would
    // be nothing to show, and the step below would divide by zero.
    return choices[static_cast<size_t>(std::clamp(get(), 0, static_cast<int>(choices.size()) - 1))];
  };
  // Wraps at both ends: with three choices, a step back from the first gives (-1 % 3 + 3) % 3 = 2,
  // the last. The current index is read at each step, so a value changed elsewhere is stepped from
  // where it now stands.
  row.change = [count, get, set](int step) { set(((get() + step) % count + count) % count); };
  row.atNextStart = atNextStart;
  return row;
}

std::vector<MenuPage> HostMenuPages(WindowOptions& options, HostMenu& menu, const MenuServices& services) {
  return {PlayPage(options, menu, services), DisplayPage(options, services), KeysPage(options, menu, services)};
}

}  // namespace vr
