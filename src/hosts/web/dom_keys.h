// Browser key events in the host-neutral terms of the key table. Kept free
// of emscripten so that the mapping is tested with the other hosts' tables.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "hostkit/key_table.h"

namespace vr {

// A keydown's KeyboardEvent.key and .code. The keypad's cursor keys are told
// apart by their code; with Num Lock on they type digits, which come as text.
std::optional<HostKey> HostKeyFromDom(std::string_view key, std::string_view code);

// What a keydown gives the game: a key of the key table, or the one printable
// character that KeyboardEvent.key names. Nothing for keys the game has no
// use for (Shift on its own, Ctrl+letter, a character outside ASCII).
std::vector<BiosKey> KeysFromDomKeyDown(std::string_view key, std::string_view code, KeyModifiers mods);

// The KeyboardEvent.key names and the keypad's .code names the game knows,
// separated by spaces: a page whose game runs elsewhere (a worker) keeps
// these keys from the browser without asking the game.
std::string DomKeyNames();
std::string DomKeypadCodes();

}  // namespace vr
