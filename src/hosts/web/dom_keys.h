// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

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

// Whether KeyboardEvent.key is a character the key types (one UTF-8
// sequence) rather than the name of a key (several letters).
bool TypesCharacter(std::string_view key);

// The KeyboardEvent.key names and the keypad's .code names that
// HostKeyFromDom knows.
std::vector<std::string_view> DomKeyNames();
std::vector<std::string_view> DomKeypadCodes();

}  // namespace vr
