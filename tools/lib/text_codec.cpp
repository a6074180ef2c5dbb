// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "text_codec.h"

#include <cstdint>

namespace vr::tool {

// Converts the game's single-byte texts to UTF-8 and back. BytesToUtf8 turns away control
// characters and leaves the encoding to BytesAsUtf8; Utf8ToBytes reverses it and gives up with
// nullopt instead of dropping a character.
std::optional<std::string> BytesToUtf8(const std::string& bytes) {
  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    if ((b < 0x20 && b != '\t') || b == 0x7F) return std::nullopt;
  }
  return BytesAsUtf8(bytes);
}

std::string BytesAsUtf8(const std::string& bytes) {
  std::string out;
  for (char ch : bytes) {
    auto b = static_cast<uint8_t>(ch);
    if (b < 0x80) {
      out += ch;
    } else {
      // Byte 0xE9 becomes 0xC3 0xA9: the top two bits go into the lead byte, the low six into the
      // second.
      out += static_cast<char>(0xC0 | (b >> 6));
      out += static_cast<char>(0x80 | (b & 0x3F));
    }
  }
  return out;
}

std::optional<std::string> Utf8ToBytes(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    auto b = static_cast<uint8_t>(utf8[i]);
    if (b < 0x80) {
      out += utf8[i];
      continue;
    }
    // Only two-byte sequences reach U+0080..U+00FF.
    if ((b & 0xE0) != 0xC0 || i + 1 >= utf8.size()) return std::nullopt;
    auto b2 = static_cast<uint8_t>(utf8[i + 1]);
    if ((b2 & 0xC0) != 0x80) return std::nullopt;
    unsigned cp = ((b & 0x1Fu) << 6) | (b2 & 0x3Fu);
    // The lower bound refuses overlong forms: 0xC1 0x81 would decode to 0x41.
    if (cp < 0x80 || cp > 0xFF) return std::nullopt;
    out += static_cast<char>(cp);
    ++i;
  }
  return out;
}

}  // namespace vr::tool
