// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/state_fields.h"

#include <sstream>

namespace vr {

namespace {

// Behind the visitors that walk a state description stand the paths, the refusals and the text
// tests gathered here. A walk keeps a stack of keys and entry numbers, and Path joins it into a
// dotted name when a message needs one. StateFieldReader calls a state damaged when its bytes do
// not read back, while StateBoundsCheck judges values already read against what a game holds. Both
// end in a StateError, so the first bad value stops the walk.
constexpr std::string_view kRefused = "the state holds a value no game holds: ";

// DOS file names: letters, digits, these marks and the bytes from 128.
bool IsFileNameCharacter(unsigned char c) {
  if (c >= 128) return true;
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return std::string_view("!#$%&'()-@^_`{}~").find(static_cast<char>(c)) != std::string_view::npos;
}

// Whether a text is one a game can hold as that kind of name.
bool HoldsName(std::string_view text, Chars chars) {
  if (chars == Chars::Any) return true;
  // For blank or empty text find_last_not_of gives npos, and adding 1 wraps it to 0. "TOWN    "
  // gives 4, so its trailing blanks are not tested, while the blank inside "MY TOWN" fails the
  // loop below.
  const size_t end = text.find_last_not_of(' ') + 1;  // 0 for blanks only
  if (end == 0) return chars == Chars::FileNameOrBlank;
  if (end > 8) return false;
  for (size_t i = 0; i < end; ++i)
    if (!IsFileNameCharacter(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

// A text as a message shows it: in quotes, with every byte that is not
// printable ASCII as \xNN.
std::string Quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "\"";
  for (unsigned char c : text) {
    // The quote and the backslash are escaped too, so the text's end and each \x stay unambiguous.
    // A line feed becomes \x0A.
    if (c >= 32 && c < 127 && c != '"' && c != '\\') {
      out += static_cast<char>(c);
    } else {
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out + "\"";
}

std::string RealText(float v) {
  std::ostringstream out;
  out << v;
  return out.str();
}

}  // namespace

std::string StateWalk::Path(std::string_view key) const {
  std::string path;
  auto add = [&path](const std::string& part) { path += (path.empty() ? "" : ".") + part; };
  // An empty key marks a numbered entry. With PartyPos and entry 1 on the stack, the key X gives
  // PartyPos.1.X.
  for (const Segment& s : path_) add(s.key.empty() ? std::to_string(s.number) : std::string(s.key));
  if (!key.empty()) add(std::string(key));
  return path;
}

// The stream form holds the engine's whole state, so a generator read back goes on with the same
// numbers.
std::string GeneratorText(const std::mt19937& rng) {
  std::ostringstream out;
  out << rng;
  return out.str();
}

std::mt19937 GeneratorFromText(const std::string& text, const std::string& path) {
  std::istringstream in(text);
  std::mt19937 rng;
  in >> rng;
  if (in.fail()) throw StateError("the state is damaged: " + path + " does not read back as a random generator");
  return rng;
}

void StateFieldReader::Fixed(std::string_view key, std::string& text, size_t width, Chars) {
  text = r_.Text(width);
  // The read is capped at width, so this catches shorter texts, such as 5 characters where 8 are
  // kept. Which characters they are is left to StateBoundsCheck.
  if (text.size() != width)
    Damaged(Path(key) + " is a text of " + std::to_string(text.size()) + " characters where the game keeps " +
            std::to_string(width));
}

void StateFieldReader::Damaged(const std::string& why) { throw StateError("the state is damaged: " + why); }

void StateBoundsCheck::Refuse(std::string_view key, const std::string& value, const std::string& what) const {
  throw StateError(std::string(kRefused) + Path(key) + " is " + value + ", where a game holds " + what);
}

void StateBoundsCheck::Refuse(std::string_view key, const std::string& value, Whole bound) const {
  // A range of one value is shown as that number alone: 0 to 0 reads "0", 1 to 99 reads "1 to 99".
  Refuse(
      key, value,
      bound.lo == bound.hi ? std::to_string(bound.lo) : std::to_string(bound.lo) + " to " + std::to_string(bound.hi));
}

void StateBoundsCheck::Refuse(std::string_view key, float value, vr::Real bound) const {
  Refuse(key, RealText(value), "a finite number from " + RealText(bound.lo) + " to " + RealText(bound.hi));
}

void StateBoundsCheck::RefuseLength(std::string_view key, size_t size, size_t unit) const {
  Refuse(key, std::to_string(size) + " bytes long", "a multiple of " + std::to_string(unit) + " bytes");
}

void StateBoundsCheck::Check(std::string_view key, std::string_view text, Chars chars) const {
  if (HoldsName(text, chars)) return;
  Refuse(key, Quoted(text),
         std::string(chars == Chars::FileNameOrBlank ? "blanks or " : "") +
             "a name of 1 to 8 letters, digits or !#$%&'()-@^_`{}~ then blanks (no dots, blanks inside or path "
             "characters)");
}

}  // namespace vr
