// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/sdl/sdl_keys.h"

namespace vr {

// Translates SDL key-downs in two steps: the keycode becomes a HostKey and the modifier mask a
// KeyModifiers, then the pair is looked up as a BIOS key or as a host action. A keycode with no
// HostKey ends either lookup early with nullopt.
std::optional<HostKey> HostKeyFromSdl(SDL_Keycode sym) {
  // The offset carries over, so SDLK_F3, 2 past SDLK_F1, gives HostKey::F1 + 2; HostKey must keep
  // F1 to F12 consecutive and in order.
  if (sym >= SDLK_F1 && sym <= SDLK_F12)
    return static_cast<HostKey>(static_cast<int>(HostKey::F1) + static_cast<int>(sym - SDLK_F1));
  // SDL names letter keys by their lowercase code even with Shift held, so one range is enough; A
  // to Z must be consecutive in HostKey too.
  if (sym >= SDLK_a && sym <= SDLK_z)
    return static_cast<HostKey>(static_cast<int>(HostKey::A) + static_cast<int>(sym - SDLK_a));
  switch (sym) {
    case SDLK_RETURN: return HostKey::Enter;
    case SDLK_KP_ENTER: return HostKey::KeypadEnter;
    case SDLK_ESCAPE: return HostKey::Escape;
    case SDLK_BACKSPACE: return HostKey::Backspace;
    case SDLK_TAB: return HostKey::Tab;
    case SDLK_UP: return HostKey::Up;
    case SDLK_DOWN: return HostKey::Down;
    case SDLK_LEFT: return HostKey::Left;
    case SDLK_RIGHT: return HostKey::Right;
    case SDLK_HOME: return HostKey::Home;
    case SDLK_END: return HostKey::End;
    case SDLK_PAGEUP: return HostKey::PageUp;
    case SDLK_PAGEDOWN: return HostKey::PageDown;
    case SDLK_INSERT: return HostKey::Insert;
    case SDLK_DELETE: return HostKey::Delete;
    case SDLK_KP_0: return HostKey::Keypad0;
    case SDLK_KP_1: return HostKey::Keypad1;
    case SDLK_KP_2: return HostKey::Keypad2;
    case SDLK_KP_3: return HostKey::Keypad3;
    case SDLK_KP_4: return HostKey::Keypad4;
    case SDLK_KP_5: return HostKey::Keypad5;
    case SDLK_KP_6: return HostKey::Keypad6;
    case SDLK_KP_7: return HostKey::Keypad7;
    case SDLK_KP_8: return HostKey::Keypad8;
    case SDLK_KP_9: return HostKey::Keypad9;
    case SDLK_KP_PERIOD: return HostKey::KeypadPeriod;
    // Space, the top-row digits and punctuation end here as well.
    default: return std::nullopt;
  }
}

KeyModifiers ModifiersFromSdl(uint16_t mod) {
  // Each KMOD mask covers the left and right key together, except KMOD_NUM, which is the Num Lock
  // state. The values are positional, so their order must match the fields of KeyModifiers.
  return KeyModifiers{(mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0, (mod & KMOD_NUM) != 0};
}

std::optional<BiosKey> KeyFromKeyDown(SDL_Keycode sym, uint16_t mod) {
  std::optional<HostKey> key = HostKeyFromSdl(sym);
  if (!key) return std::nullopt;
  return KeyFromHostKey(*key, ModifiersFromSdl(mod));
}

std::optional<HostAction> HostActionFromSdl(SDL_Keycode sym, uint16_t mod) {
  std::optional<HostKey> key = HostKeyFromSdl(sym);
  if (!key) return std::nullopt;
  return HostActionOf(*key, ModifiersFromSdl(mod));
}

}  // namespace vr
