// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "base/game.h"

namespace vr {

std::string PadRight(std::string s, size_t width) {
  s.resize(width, ' ');
  return s;
}

std::string TrimRight(const std::string& s) {
  // For an empty or all-blank string this finds nothing, and the result is empty.
  size_t end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

std::string Trim(const std::string& s) {
  size_t begin = s.find_first_not_of(' ');
  if (begin == std::string::npos) return {};
  // A nonblank character is known to exist, so the search from the end cannot fail.
  return s.substr(begin, s.find_last_not_of(' ') - begin + 1);
}

std::string UpperCase(std::string s) {
  // Bytes outside a..z, accented letters included, stay unchanged whatever the locale.
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return s;
}

}  // namespace vr
