// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The reader of the comma- and line-delimited text fields that every text
// data file is made of.
//
// A numeric field ends at a comma, a blank, a CR or the end of the data; a
// string field at a comma, a CR or the end of the data, and may be quoted.
// The data end at the end of the file or at the first Ctrl-Z.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

class GameFolder;

class FieldReader {
 public:
  explicit FieldReader(std::vector<uint8_t> data);
  // Opens a file of the game folder; raises 53 or 76.
  static FieldReader Open(const GameFolder& folder, std::string_view gamePath);

  // Each raises run-time error 62 when only blanks remain before the end.
  int16_t ReadInt();  // also 6 for a value outside -32768..32767
  std::string ReadStr();
  std::string ReadFixed(int width);
  bool AtEnd() const;
  // NumberFromText of text taken from the last field, with the file and
  // line in the message of its error 6.
  int16_t NumberOfField(std::string_view text) const;

  // Where the last field began: byte offset and line number (1-based),
  // for messages that point at a place in a file.
  size_t FieldOffset() const { return fieldOffset_; }
  int FieldLine() const { return fieldLine_; }

 private:
  enum class Target { Number, String };
  // Scans one field and returns its raw text; sets quoted_.
  std::string Scan(Target target);
  void ScanQuoted(std::string& text);
  void ScanPlain(Target target, std::string& text);
  int Peek() const;  // -1 at the end of the data
  int Get();
  void SkipBlanks();
  void AfterQuoteOrBlank();
  // Brings line_ up to pos_ and records where the field begins.
  void MarkFieldStart();

  // The error a field raises: with the file and line in its detail when
  // the reader was opened on a file, so that the message names them.
  [[noreturn]] void Fail(int16_t code, const std::string& what) const;

  std::string source_;  // the game path Open read, for messages
  std::vector<uint8_t> data_;
  size_t end_ = 0;  // first byte not part of the data (Ctrl-Z or size)
  size_t pos_ = 0;
  int line_ = 1;
  size_t countedTo_ = 0;  // line_ counts the line ends before this offset
  size_t fieldOffset_ = 0;
  int fieldLine_ = 1;
  bool quoted_ = false;
};

// The numeric rule of ReadInt applied to a field's text: the number the text
// begins with (decimal with fraction and exponent, &H hexadecimal, &O or &
// octal), rounded half to even; 0 when it begins with none. Raises 6 when the
// value is outside the 16-bit range.
int16_t NumberFromText(std::string_view text);

}  // namespace vr
