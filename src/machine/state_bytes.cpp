// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/state_bytes.h"

#include <array>
#include <cstring>

namespace vr {

namespace {

[[noreturn]] void Damaged(const std::string& why) { throw StateError("the state is damaged: " + why); }

// Each entry is the effect of eight single-bit steps on one byte, with the reflected CRC-32
// polynomial, so that Crc32 needs one lookup a byte.
std::array<uint32_t, 256> CrcTable() {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}

}  // namespace

// The lowest byte goes first whatever the machine's own order: 0x1234 in two bytes is written as
// 34 12.
void StateWriter::Little(uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Through memcpy rather than std::bit_cast, which the browser build's
// standard library lacks.
void StateWriter::F32(float v) {
  uint32_t bits = 0;
  std::memcpy(&bits, &v, sizeof bits);
  U32(bits);
}

void StateWriter::Text(std::string_view s) {
  // The length is stored in 32 bits, so a text must be shorter than 4 GiB.
  U32(static_cast<uint32_t>(s.size()));
  out_.append(s);
}

std::string_view StateReader::Take(size_t size) {
  // Comparing with what is left cannot overflow, as pos_ + size could: at 8 of 10 bytes, a size of
  // 4 exceeds the remaining 2. It relies on pos_ never passing the end.
  if (size > in_.size() - pos_) Damaged("it ends early");
  std::string_view part = in_.substr(pos_, size);
  pos_ += size;
  return part;
}

uint64_t StateReader::Little(int bytes) {
  std::string_view part = Take(static_cast<size_t>(bytes));
  uint64_t v = 0;
  // The cast to uint8_t keeps a signed char from spreading its sign into the higher bytes; the
  // widening comes before the shift, which can reach 56.
  for (int i = 0; i < bytes; ++i) v |= uint64_t{static_cast<uint8_t>(part[static_cast<size_t>(i)])} << (8 * i);
  return v;
}

float StateReader::F32() {
  const uint32_t bits = U32();
  float v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

bool StateReader::Bool() {
  uint8_t v = U8();
  if (v > 1) Damaged("a truth value reads " + std::to_string(v));
  return v == 1;
}

std::string StateReader::Text(size_t maxBytes) {
  uint32_t size = U32();
  // The caller's limit is tested before the text is copied.
  if (size > maxBytes)
    Damaged("a text of " + std::to_string(size) + " bytes where at most " + std::to_string(maxBytes) + " fit");
  return std::string(Take(size));
}

void StateReader::Raw(void* data, size_t size) {
  std::string_view part = Take(size);
  // memcpy must not be given a null pointer, even for zero bytes.
  if (size > 0) std::memcpy(data, part.data(), size);
}

void StateReader::ExpectEnd() const {
  if (!AtEnd()) Damaged(std::to_string(in_.size() - pos_) + " bytes are left over");
}

uint32_t Crc32(std::string_view bytes) {
  static const std::array<uint32_t, 256> table = CrcTable();
  // Starting from all ones and inverting at the end is the usual CRC-32 of zlib and PNG; no bytes
  // at all give 0.
  uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) c = table[(c ^ b) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace vr
