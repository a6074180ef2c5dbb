// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hostkit/player_menu.h"

#include "hostkit/state_slots.h"
#include "machine/machine.h"

namespace vr {

namespace {

// Turns keyboard and gamepad keys into menu moves, and joins the menu's rows to the play controls
// and the host's callbacks. While the menu waits for a key to bind, a key goes to TakeKey;
// otherwise it passes through Press, which speaks the new cursor position or that the menu has
// closed. The callbacks made by Services reach the game through machine_, which is set only around
// the handling of a key. For display, TakeOverlay remembers what it handed out and OverlayChanged
// compares against that.
std::optional<MenuKey> MenuKeyOf(HostKey key) {
  switch (key) {
    case HostKey::Up:
    case HostKey::Keypad8: return MenuKey::Up;
    case HostKey::Down:
    case HostKey::Keypad2: return MenuKey::Down;
    case HostKey::Left:
    case HostKey::Keypad4: return MenuKey::Left;
    case HostKey::Right:
    case HostKey::Keypad6: return MenuKey::Right;
    case HostKey::Enter:
    case HostKey::KeypadEnter: return MenuKey::Enter;
    case HostKey::Escape:
    case HostKey::F10: return MenuKey::Back;
    case HostKey::Home:
    case HostKey::PageUp: return MenuKey::Home;
    case HostKey::End:
    case HostKey::PageDown: return MenuKey::End;
    default: return std::nullopt;
  }
}

}  // namespace

PlayerMenu::PlayerMenu(WindowOptions& options, PlayControls& controls, HostSide side)
    : options_(options), controls_(controls), side_(std::move(side)) {
  // The callbacks capture this, so they hold only while this object stays where it is; the deleted
  // copy operations rule out moving it.
  menu_.Pages() = HostMenuPages(options_, menu_, Services());
}

MenuServices PlayerMenu::Services() {
  MenuServices s;
  s.run = [this](HostAction action) {
    // machine_ is null outside a key's handling, and the action is then dropped.
    if (!machine_) return;
    if (std::optional<HostOwnAction> own = controls_.Press(*machine_, action, HostKey::F10);
        own == HostOwnAction::Fullscreen)
      side_.toggleFullscreen();
  };
  s.continueGame = [this] {
    if (machine_) controls_.Continue(*machine_);
  };
  s.slot = [this](int slot) {
    const std::filesystem::path& folder = controls_.Current().statesFolder;
    return folder.empty() ? std::string("none") : SlotSummary(folder, slot);
  };
  s.quit = [this] { side_.quit(); };
  s.fullscreen = [this] { return side_.fullscreen(); };
  s.scale = [this] { return side_.scale(); };
  s.displayChanged = [this] { side_.displayChanged(); };
  // padChanged alone may be left empty; calling another unset std::function would throw
  // std::bad_function_call.
  s.padChanged = [this] {
    if (side_.padChanged) side_.padChanged();
  };
  s.playChanged = [this] {
    if (!machine_) return;
    controls_.SetFastForward(*machine_, options_.fastForward);
    controls_.SetFocusPause(*machine_, options_.focusPause);
  };
  s.store = [this](std::string_view section, const std::vector<SettingLine>& lines) {
    // store runs first, so the setting is written even without a machine; only the message about a
    // failure needs one.
    if (!side_.store(section, lines) && machine_)
      controls_.Messages().Tell("The setting is not kept: see the terminal", machine_->host().Now());
  };
  s.tell = [this](const std::string& text) {
    if (machine_) controls_.Messages().Tell(text, machine_->host().Now());
  };
  return s;
}

void PlayerMenu::Open(Machine& m) {
  menu_.Open();
  controls_.SetMenuOpen(m, true);
  m.Speak(SpeechKind::Host, "Menu. " + menu_.CursorWords());
}

void PlayerMenu::Close(Machine& m) {
  menu_.Close();
  controls_.SetMenuOpen(m, false);
  m.Speak(SpeechKind::Host, "Menu closed");
}

void PlayerMenu::SpeakCursor(Machine& m) { m.Speak(SpeechKind::Host, menu_.CursorWords()); }

void PlayerMenu::Press(Machine& m, MenuKey key) {
  machine_ = &m;
  menu_.Press(key);
  machine_ = nullptr;
  // A row that acted may have closed the menu (continue, save, load).
  if (!menu_.IsOpen()) {
    // The menu is closed already, so only the rest of what Close does is left to do here.
    controls_.SetMenuOpen(m, false);
    m.Speak(SpeechKind::Host, "Menu closed");
    return;
  }
  SpeakCursor(m);
}

void PlayerMenu::KeyDown(Machine& m, const KeyChord& chord) {
  // Tested before the modifiers are looked at, so that a chord with Shift, Ctrl or Alt reaches the
  // binding whole; as a menu move the same chord is ignored.
  if (menu_.AwaitsKey()) {
    machine_ = &m;
    menu_.TakeKey(chord);
    machine_ = nullptr;
    SpeakCursor(m);
    return;
  }
  if (chord.shift || chord.ctrl || chord.alt) return;
  if (std::optional<MenuKey> key = MenuKeyOf(chord.key)) Press(m, *key);
}

void PlayerMenu::PadKey(Machine& m, const BiosKey& key) {
  // A binding waits for a key of the keyboard; another key gives it up.
  if (menu_.AwaitsKey()) return menu_.TakeKey({HostKey::Escape});
  // The key is matched by its written name; one that is not in the list below does nothing.
  const std::string name = KeyListText({key});
  for (auto [text, menuKey] : {std::pair<const char*, MenuKey>{"Up", MenuKey::Up},
                               {"Down", MenuKey::Down},
                               {"Left", MenuKey::Left},
                               {"Right", MenuKey::Right},
                               {"Enter", MenuKey::Enter},
                               {"Esc", MenuKey::Back},
                               {"F10", MenuKey::Back}})
    if (name == text) return Press(m, menuKey);
}

bool PlayerMenu::OverlayChanged(int64_t now) const {
  // The whole picture is drawn and compared only in these cases. After a change from 320 x 200 to
  // 320 x 240, for example, the heights differ and the full comparison runs though no line has
  // changed.
  if (menu_.IsOpen() || shownOverlay_.ShadesAround() || shownOverlay_.Width() != overlayWidth_ ||
      shownOverlay_.Height() != overlayHeight_)
    return Overlay(now, overlayWidth_, overlayHeight_) != shownOverlay_;
  return controls_.Messages().Lines(now) != shownLines_;
}

// Lines and picture are recorded for the same now, so the next OverlayChanged compares with
// exactly what was handed out. The returned reference is to a member that the next call
// overwrites.
const OverlayPicture& PlayerMenu::TakeOverlay(int64_t now) {
  shownLines_ = controls_.Messages().Lines(now);
  shownOverlay_ = Overlay(now, overlayWidth_, overlayHeight_);
  return shownOverlay_;
}

void PlayerMenu::SetOverlaySize(int width, int height) {
  overlayWidth_ = width;
  overlayHeight_ = height;
}

OverlayPicture PlayerMenu::Overlay(int64_t now, int width, int height) const {
  OverlayPicture overlay(width, height);
  // The menu takes the place of the message lines; the two are not drawn together.
  if (menu_.IsOpen()) menu_.Draw(overlay);
  else DrawMessageLines(overlay, controls_.Messages().Lines(now));
  return overlay;
}

}  // namespace vr
