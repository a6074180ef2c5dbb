// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The game's texts are single bytes; XML files hold UTF-8. Byte b maps to
// the character U+00bb and back, so every text the game can hold survives a
// trip through Tiled unchanged.
#pragma once

#include <optional>
#include <string>

namespace vr::tool {

// Every byte as its character, control characters too.
std::string BytesAsUtf8(const std::string& bytes);

// nullopt when the text holds a control character (other than TAB), which
// an XML file cannot carry.
std::optional<std::string> BytesToUtf8(const std::string& bytes);

// nullopt when the text is not UTF-8 or holds a character above U+00FF.
std::optional<std::string> Utf8ToBytes(const std::string& utf8);

}  // namespace vr::tool
