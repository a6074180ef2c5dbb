// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "base/field_reader.h"

#include <algorithm>
#include <cstring>

#include "machine/errors.h"
#include "machine/game_folder.h"

namespace vr {

namespace {

constexpr uint8_t kBlank = 32;
constexpr uint8_t kComma = 44;
constexpr uint8_t kQuote = 34;
constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;
constexpr uint8_t kNul = 0;
constexpr uint8_t kCtrlZ = 26;

// Characters that need a decision inside an unquoted field; every other
// byte is simply part of the text.
bool IsPlainSpecial(uint8_t c) { return c == kComma || c == kCR || c == kBlank || c == kLF || c == kNul; }

bool IsLeadingSpace(char c) { return c == ' ' || c == '\t' || c == '\n'; }

std::string TrimUnquoted(std::string text) {
  size_t first = 0;
  while (first < text.size() && IsLeadingSpace(text[first])) ++first;
  size_t last = text.size();
  while (last > first && text[last - 1] == ' ') --last;
  text.erase(last);
  text.erase(0, first);
  return text;
}

int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 99;
}

int16_t FromWord(uint32_t value) {
  // Hexadecimal and octal numbers name a 16-bit pattern, so &HFFFF is -1 and
  // &H8000 is -32768; a pattern wider than 16 bits does not fit.
  if (value > 0xFFFFu) throw RuntimeError(err::Overflow);
  return static_cast<int16_t>(static_cast<uint16_t>(value));
}

// Digits of the given base from text[i]; stops at the first other character.
int16_t ReadRadix(std::string_view text, size_t i, int base) {
  uint32_t value = 0;
  for (; i < text.size(); ++i) {
    int d = DigitValue(text[i]);
    if (d >= base) break;
    // Saturate well above 16 bits: the value only has to be known to be too
    // large, and an endless run of digits must not wrap around.
    value = std::min<uint32_t>(value * static_cast<uint32_t>(base) + static_cast<uint32_t>(d), 0x1000000u);
  }
  return FromWord(value);
}

// A decimal number kept exactly as digits, so that rounding sees the true
// value: 0.d0 d1 d2 ... times ten to the power pointPos.
struct Decimal {
  static constexpr int kKept = 8;  // enough to round anything below 10^5
  char digits[kKept] = {};
  int kept = 0;
  bool tailNonzero = false;  // a nonzero significant digit beyond kKept
  long long pointPos = 0;

  void Add(int d) {
    if (kept == 0 && d == 0) return;  // a leading zero
    if (kept < kKept) digits[kept++] = static_cast<char>(d);
    else if (d != 0) tailNonzero = true;
  }
  bool IsZero() const { return kept == 0; }
  int At(long long i) const { return i < kept ? digits[i] : 0; }
  bool NonzeroFrom(long long i) const {
    for (long long k = i; k < kept; ++k)
      if (digits[k] != 0) return true;
    return tailNonzero;
  }
};

// Exponents saturate here, far past any 16-bit value and far below the
// range where adding the digit count could overflow.
constexpr long long kExponentCap = 1000000;

int16_t ReadDecimal(std::string_view text, size_t i) {
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  Decimal num;
  bool anyDigit = false;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    anyDigit = true;
    num.Add(text[i] - '0');
    if (!num.IsZero()) ++num.pointPos;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
      anyDigit = true;
      if (num.IsZero() && text[i] == '0') {
        --num.pointPos;
      } else {
        num.Add(text[i] - '0');
      }
    }
  }
  if (!anyDigit) return 0;

  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    bool expNegative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) expNegative = text[j++] == '-';
    long long exponent = 0;
    for (; j < text.size() && text[j] >= '0' && text[j] <= '9'; ++j)
      exponent = std::min(exponent * 10 + (text[j] - '0'), kExponentCap);
    num.pointPos += expNegative ? -exponent : exponent;
  }

  if (num.IsZero() || num.pointPos < 0) return 0;  // below 0.1 rounds to 0
  if (num.pointPos > 5) throw RuntimeError(err::Overflow);

  const long long intDigits = num.pointPos;
  int32_t whole = 0;
  for (long long k = 0; k < intDigits; ++k) whole = whole * 10 + num.At(k);
  const int firstFraction = num.At(intDigits);
  const bool restNonzero = num.NonzeroFrom(intDigits + 1);
  if (firstFraction > 5 || (firstFraction == 5 && (restNonzero || whole % 2 == 1))) ++whole;

  const int32_t value = negative ? -whole : whole;
  if (value < -32768 || value > 32767) throw RuntimeError(err::Overflow);
  return static_cast<int16_t>(value);
}

}  // namespace

int16_t NumberFromText(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && IsLeadingSpace(text[i])) ++i;
  if (i < text.size() && text[i] == '&') {
    ++i;
    if (i < text.size() && (text[i] == 'H' || text[i] == 'h')) return ReadRadix(text, i + 1, 16);
    if (i < text.size() && (text[i] == 'O' || text[i] == 'o')) return ReadRadix(text, i + 1, 8);
    return ReadRadix(text, i, 8);
  }
  return ReadDecimal(text, i);
}

FieldReader::FieldReader(std::vector<uint8_t> data) : data_(std::move(data)) {
  end_ = data_.size();
  if (data_.empty()) return;
  const auto* stop = static_cast<const uint8_t*>(std::memchr(data_.data(), kCtrlZ, data_.size()));
  if (stop) end_ = static_cast<size_t>(stop - data_.data());
}

FieldReader FieldReader::Open(const GameFolder& folder, std::string_view gamePath) {
  FieldReader reader(folder.ReadAll(gamePath));
  reader.source_ = gamePath;
  return reader;
}

void FieldReader::Fail(int16_t code, const std::string& what) const {
  if (source_.empty()) throw RuntimeError(code);
  throw RuntimeError(code, source_ + ", line " + std::to_string(fieldLine_) + ": " + what);
}

int16_t FieldReader::NumberOfField(std::string_view text) const {
  try {
    return NumberFromText(text);
  } catch (const RuntimeError& e) {
    Fail(e.code(), "the number " + std::string(text) + " does not fit 16 bits");
  }
}

int16_t FieldReader::ReadInt() { return NumberOfField(Scan(Target::Number)); }

std::string FieldReader::ReadStr() {
  std::string text = Scan(Target::String);
  return quoted_ ? text : TrimUnquoted(std::move(text));
}

std::string FieldReader::ReadFixed(int width) {
  if (width < 0) throw RuntimeError(err::BadArgument, "negative field width");
  std::string text = ReadStr();
  text.resize(static_cast<size_t>(width), ' ');
  return text;
}

bool FieldReader::AtEnd() const { return pos_ >= end_; }

int FieldReader::Peek() const { return pos_ < end_ ? data_[pos_] : -1; }

int FieldReader::Get() { return pos_ < end_ ? data_[pos_++] : -1; }

void FieldReader::SkipBlanks() {
  while (Peek() == kBlank) ++pos_;
}

void FieldReader::MarkFieldStart() {
  // A line ends at an LF, or at a CR that is not paired with an LF.
  for (; countedTo_ < pos_; ++countedTo_) {
    const uint8_t c = data_[countedTo_];
    if (c == kLF) {
      ++line_;
    } else if (c == kCR) {
      const bool lfAfter = countedTo_ + 1 < end_ && data_[countedTo_ + 1] == kLF;
      const bool lfBefore = countedTo_ > 0 && data_[countedTo_ - 1] == kLF;
      if (!lfAfter && !lfBefore) ++line_;
    }
  }
  fieldOffset_ = pos_;
  fieldLine_ = line_;
}

std::string FieldReader::Scan(Target target) {
  SkipBlanks();
  MarkFieldStart();
  if (AtEnd()) Fail(err::InputPastEnd, "the file ends where the game reads another field");
  std::string text;
  quoted_ = target == Target::String && Peek() == kQuote;
  if (quoted_) ScanQuoted(text);
  else ScanPlain(target, text);
  return text;
}

void FieldReader::ScanQuoted(std::string& text) {
  ++pos_;  // the opening quote
  const uint8_t* begin = data_.data() + pos_;
  const auto* close = static_cast<const uint8_t*>(std::memchr(begin, kQuote, end_ - pos_));
  const size_t length = close ? static_cast<size_t>(close - begin) : end_ - pos_;
  text.assign(reinterpret_cast<const char*>(begin), length);
  pos_ += length;
  if (Get() == kQuote) AfterQuoteOrBlank();
}

void FieldReader::ScanPlain(Target target, std::string& text) {
  for (;;) {
    // Ordinary characters go over in runs, not one at a time.
    size_t run = pos_;
    while (run < end_ && !IsPlainSpecial(data_[run])) ++run;
    text.append(reinterpret_cast<const char*>(data_.data() + pos_), run - pos_);
    pos_ = run;

    const int c = Get();
    switch (c) {
      case -1:
      case kComma: return;
      case kCR:
        if (Peek() == kLF) ++pos_;
        return;
      case kBlank:
        if (target == Target::Number) {
          AfterQuoteOrBlank();
          return;
        }
        text += ' ';
        break;
      case kLF:
        // A lone LF is no line end here; an LF CR pair is passed over whole.
        if (target == Target::Number) text += '\n';
        if (Peek() == kCR) ++pos_;
        break;
      case kNul: break;
    }
  }
}

void FieldReader::AfterQuoteOrBlank() {
  SkipBlanks();
  const int c = Peek();
  if (c == kComma) {
    ++pos_;
  } else if (c == kCR) {
    ++pos_;
    if (Peek() == kLF) ++pos_;
  }
}

}  // namespace vr
