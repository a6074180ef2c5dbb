/*
 * Turns SDL input into BIOS keys and writes keys out as script lines. Key-down events yield the
 * named keys and text events yield the characters, so a caller feeds both kinds of event to get
 * the whole keyboard. The named keys are looked up by script name, which leaves their codes to
 * ParseKeyName.
 */
#include "platform/sdl_keys.h"

#include <stdexcept>

namespace vr {

namespace {

// The result is dereferenced unchecked, so name must be one that ParseKeyName accepts; the callers
// pass fixed names from its list.
BiosKey Named(const char* name) { return *ParseKeyName(name); }

std::optional<BiosKey> KeypadCursorKey(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_KP_8: return Named("Up");
    case SDLK_KP_2: return Named("Down");
    case SDLK_KP_4: return Named("Left");
    case SDLK_KP_6: return Named("Right");
    case SDLK_KP_7: return Named("Home");
    case SDLK_KP_1: return Named("End");
    case SDLK_KP_9: return Named("PgUp");
    case SDLK_KP_3: return Named("PgDn");
    case SDLK_KP_0: return Named("Ins");
    case SDLK_KP_PERIOD: return Named("Del");
    default: return std::nullopt;
  }
}

}  // namespace

bool IsFullscreenToggle(SDL_Keycode sym, uint16_t mod) {
  // KMOD_ALT covers the left and the right Alt key. KeyFromKeyDown gives Enter whether or not Alt
  // is held, so a caller has to make this test first to keep the toggle from the game.
  return (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) && (mod & KMOD_ALT) != 0;
}

std::optional<BiosKey> KeyFromKeyDown(SDL_Keycode sym, uint16_t mod) {
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    // SDL numbers F1 to F12 consecutively, so the difference plus one is the key's number: SDLK_F5
    // gives 4 + 1 = 5.
    return FunctionKey(static_cast<int>(sym - SDLK_F1) + 1, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0,
                       (mod & KMOD_ALT) != 0);
  }
  // Modifiers are not looked at here: Shift+Tab gives the same key as Tab.
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Named("Enter");
    case SDLK_ESCAPE: return Named("Esc");
    case SDLK_BACKSPACE: return Named("Backspace");
    case SDLK_TAB: return Named("Tab");
    case SDLK_UP: return Named("Up");
    case SDLK_DOWN: return Named("Down");
    case SDLK_LEFT: return Named("Left");
    case SDLK_RIGHT: return Named("Right");
    case SDLK_HOME: return Named("Home");
    case SDLK_END: return Named("End");
    case SDLK_PAGEUP: return Named("PgUp");
    case SDLK_PAGEDOWN: return Named("PgDn");
    case SDLK_INSERT: return Named("Ins");
    case SDLK_DELETE: return Named("Del");
    default: break;
  }
  // With Num Lock on the keypad types digits, which arrive as text.
  if ((mod & KMOD_NUM) == 0) return KeypadCursorKey(sym);
  return std::nullopt;
}

std::vector<BiosKey> KeysFromText(const char* utf8) {
  std::vector<BiosKey> keys;
  // A null pointer gives no keys, like an empty text. An accented letter between "a" and "b" is
  // skipped byte by byte, which leaves the two keys a and b.
  for (const char* p = utf8; p && *p; ++p) {
    auto c = static_cast<unsigned char>(*p);
    if (c < 32 || c > 126) continue;  // bytes of a longer UTF-8 character are all >= 0x80
    if (c == ' ') keys.push_back(Named("Space"));
    else keys.push_back(BiosKey{c, 0});
  }
  return keys;
}

KeyRecorder::KeyRecorder(const std::string& path) : path_(path), out_(path, std::ios::binary | std::ios::trunc) {
  // Opening truncates, so a recording already at this path is lost.
  if (!out_) throw std::runtime_error("cannot create the recording " + path);
  out_ << "# keys played in a window; replay with --script\n" << std::flush;
}

void KeyRecorder::Key(int64_t ms, BiosKey key) {
  std::string name = KeyName(key);
  if (name.empty() || quit_) return;
  out_ << ms << " key " << name << "\n" << std::flush;
}

void KeyRecorder::Quit(int64_t ms) {
  if (quit_) return;
  // The flag silences Key as well, so no key line can follow the quit line.
  quit_ = true;
  out_ << ms << " quit\n" << std::flush;
}

}  // namespace vr
