// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The byte encoding of save states: fixed-width little-endian numbers,
// singles by their bits, and texts and byte runs behind a 32-bit length.
// A reader never reads past its bytes: a state cut short, or a length that
// runs past the end, is a StateError.
#pragma once

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vr {

// A state that cannot be taken in; the message says why, for the player.
class StateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class StateWriter {
 public:
  void U8(uint8_t v) { out_ += static_cast<char>(v); }
  void U16(uint16_t v) { Little(v, 2); }
  void U32(uint32_t v) { Little(v, 4); }
  void U64(uint64_t v) { Little(v, 8); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void F32(float v);
  void Bool(bool v) { U8(v ? 1 : 0); }
  // A 32-bit length, then the bytes.
  void Text(std::string_view s);
  // The bytes alone, for runs whose length the format fixes.
  void Raw(const void* data, size_t size) { out_.append(static_cast<const char*>(data), size); }

  const std::string& Bytes() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void Little(uint64_t v, int bytes);
  std::string out_;
};

class StateReader {
 public:
  explicit StateReader(std::string_view bytes) : in_(bytes) {}

  uint8_t U8() { return static_cast<uint8_t>(Little(1)); }
  uint16_t U16() { return static_cast<uint16_t>(Little(2)); }
  uint32_t U32() { return static_cast<uint32_t>(Little(4)); }
  uint64_t U64() { return Little(8); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  float F32();
  // Only 0 and 1 are truth values; anything else is a damaged state.
  bool Bool();
  // A text of at most maxBytes.
  std::string Text(size_t maxBytes);
  void Raw(void* data, size_t size);

  bool AtEnd() const { return pos_ == in_.size(); }
  // The whole state must have been read: bytes left over mean the state and
  // its reader do not agree.
  void ExpectEnd() const;

 private:
  uint64_t Little(int bytes);
  std::string_view Take(size_t size);
  std::string_view in_;
  size_t pos_ = 0;
};

// CRC-32 (the polynomial of zip and PNG).
uint32_t Crc32(std::string_view bytes);

}  // namespace vr
