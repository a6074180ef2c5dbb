// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The field reader: where fields begin and end for numeric and string
// targets, how their text becomes a value, the end of the data, and the
// number rule on its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/field_reader.h"
#include "machine/errors.h"
#include "machine/game_folder.h"
#include "test_folder.h"

namespace vr {
namespace {

using test::TestFolder;

// Builds the byte vector from the string's full length rather than up to a terminator, so NULs put
// into a case by Raw reach the reader. Characters above 0x7F become the values 128 to 255.
std::vector<uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// One call on the reader and the result it must give, written the way
// Describe prints results: a number, a string in brackets, "end"/"more" for
// AtEnd, or "error N".
struct Step {
  // Selects which reader method Describe calls. Fixed is the one call that also looks at width.
  enum Call { Int, Str, Fixed, End } call;
  // The width handed to ReadFixed; the builders of the other steps fill in 0, which Describe
  // ignores.
  int width;
  std::string expect;
};

// The builders below put the expected result into the same text form that Describe produces, so a
// step is checked by comparing two strings. A change to the form in one place has to be made in
// the other as well.
Step ReadsInt(int v) { return {Step::Int, 0, std::to_string(v)}; }
// The brackets keep an empty string visible as "[]" and keep blanks at either end from getting
// lost in a failure message. They also tell the string "[12]" from the number "12".
Step ReadsStr(const std::string& v) { return {Step::Str, 0, "[" + v + "]"}; }
Step ReadsFixed(int width, const std::string& v) { return {Step::Fixed, width, "[" + v + "]"}; }
// An expected failure is a result like any other, so a case can go on with more steps after it. In
// "40000,1" the first read gives error 6 and the next still gives 1, which shows that the field is
// used up even though its value does not fit.
Step IntFails(int code) { return {Step::Int, 0, "error " + std::to_string(code)}; }
Step StrFails(int code) { return {Step::Str, 0, "error " + std::to_string(code)}; }
// Expects an answer from AtEnd without taking a field: in "7\r\n\r\n" the step after "more" still
// reads the empty line as 0.
Step AtEnd(bool end) { return {Step::End, 0, end ? "end" : "more"}; }

// Runs one step on the caller's reader, which is passed by reference so that the position carries
// over to the next step. A RuntimeError becomes text with its code; an exception of another type
// is not caught here and fails the test that called it.
std::string Describe(FieldReader& r, const Step& s) {
  try {
    switch (s.call) {
      case Step::Int: return std::to_string(r.ReadInt());
      case Step::Str: return "[" + r.ReadStr() + "]";
      case Step::Fixed: return "[" + r.ReadFixed(s.width) + "]";
      case Step::End: return r.AtEnd() ? "end" : "more";
    }
  } catch (const RuntimeError& e) {
    return "error " + std::to_string(e.code());
  }
  // Reached only if call holds none of the four values, since each case above returns. No expected
  // text is "?", so such a step would show up as a mismatch.
  return "?";
}

// The steps of a case share one reader and run in order, so each begins where the one before it
// stopped. The order of the list is therefore part of the case.
struct Case {
  const char* name;
  std::string data;
  std::vector<Step> steps;
};

// Embedded NULs and Ctrl-Z need explicit lengths.
std::string Raw(const char* s, size_t n) { return std::string(s, n); }

// Some neighbouring cases differ by a single byte and mark a border. In "1 " the blank after the
// number goes with that field, so the data is at its end. In "1,   " the comma has already closed
// the field, so the blanks count as something left: AtEnd says "more", yet the next read fails
// with 62.
TEST(FieldReader, TableOfCases) {
  const std::string longText(300, 'x');
  // Lengths given to Raw count every byte, the NULs and Ctrl-Z included: "1,2", Ctrl-Z, ",3" and
  // CR LF make 8. In the "NUL dropped" case the octal escape takes exactly three digits, so the 2
  // after it stays a digit and the field reads as 12. The last NUL there is still a field of its
  // own and gives an empty string, not the end.
  const Case cases[] = {
      // Numeric and string targets differ on the blank.
      {"comma between numbers", "1,2\r\n", {ReadsInt(1), ReadsInt(2), AtEnd(true)}},
      {"blank between numbers", "1 2\r\n", {ReadsInt(1), ReadsInt(2), AtEnd(true)}},
      {"blank inside a string", "1 2\r\n", {ReadsStr("1 2"), AtEnd(true)}},
      {"blanks then comma after a number", "1  ,  2\r\n", {ReadsInt(1), ReadsInt(2), AtEnd(true)}},
      {"blanks then CR LF after a number", "1   \r\n2", {ReadsInt(1), ReadsInt(2), AtEnd(true)}},
      {"blank after a number, then text", "1 x\r\n", {ReadsInt(1), ReadsStr("x"), AtEnd(true)}},
      {"blank after the last number", "1 ", {ReadsInt(1), AtEnd(true)}},
      {"leading blanks of a number", "   42,  -7", {ReadsInt(42), ReadsInt(-7), AtEnd(true)}},

      // Commas and quotes.
      {"comma inside unquoted text",
       "Hello, world\r\nNext\r\n",
       {ReadsStr("Hello"), ReadsStr("world"), ReadsStr("Next"), AtEnd(true)}},
      {"blanks before a comma in text", "ab  ,cd", {ReadsStr("ab"), ReadsStr("cd")}},
      {"quoted keeps commas and blanks", "\"  a, b  \"\r\nx\r\n", {ReadsStr("  a, b  "), ReadsStr("x"), AtEnd(true)}},
      {"quoted after leading blanks", "   \"a b\",c", {ReadsStr("a b"), ReadsStr("c")}},
      {"quoted keeps CR LF", "\"a\r\nb\"\r\nc", {ReadsStr("a\r\nb"), ReadsStr("c"), AtEnd(true)}},
      {"blanks and comma after closing quote", "\"ab\"  ,cd", {ReadsStr("ab"), ReadsStr("cd")}},
      {"text right after closing quote",
       "\"ab\"cd,ef\r\n",
       {ReadsStr("ab"), ReadsStr("cd"), ReadsStr("ef"), AtEnd(true)}},
      {"closing quote then CR LF", "\"ab\"\r\n\"cd\"\r\n", {ReadsStr("ab"), ReadsStr("cd"), AtEnd(true)}},
      {"unclosed quote runs to the end", "\"ab,c\r\nd", {ReadsStr("ab,c\r\nd"), AtEnd(true)}},
      {"quote inside a field is ordinary", "a\"b,c", {ReadsStr("a\"b"), ReadsStr("c")}},
      {"quote starting a number is ordinary", "\"12\",3", {ReadsInt(0), ReadsInt(3), AtEnd(true)}},
      {"empty quoted field", "\"\",x", {ReadsStr(""), ReadsStr("x")}},

      // Empty fields and lines.
      {"empty line as a number", "1\r\n\r\n2\r\n", {ReadsInt(1), ReadsInt(0), ReadsInt(2), AtEnd(true)}},
      {"empty line as a string", "a\r\n\r\nb\r\n", {ReadsStr("a"), ReadsStr(""), ReadsStr("b"), AtEnd(true)}},
      {"trailing comma gives one more number",
       "1,2,\r\n3\r\n",
       {ReadsInt(1), ReadsInt(2), ReadsInt(0), ReadsInt(3), AtEnd(true)}},
      {"trailing comma gives one more string", "a,\r\nb", {ReadsStr("a"), ReadsStr(""), ReadsStr("b")}},
      {"line of blanks is an empty string", "   \r\nb", {ReadsStr(""), ReadsStr("b")}},

      // The end of the data.
      {"last line without CR LF, numbers", "5,6", {ReadsInt(5), ReadsInt(6), AtEnd(true)}},
      {"last line without CR LF, string", "abc", {ReadsStr("abc"), AtEnd(true)}},
      {"end after final CR LF", "7\r\n", {ReadsInt(7), AtEnd(true), IntFails(62)}},
      {"extra empty line after the last field",
       "7\r\n\r\n",
       {ReadsInt(7), AtEnd(false), ReadsInt(0), AtEnd(true), StrFails(62)}},
      {"extra empty line, string", "a\r\n\r\n", {ReadsStr("a"), AtEnd(false), ReadsStr(""), AtEnd(true)}},
      {"only blanks remain", "1,   ", {ReadsInt(1), AtEnd(false), IntFails(62)}},
      {"only blanks remain, string", "a,   ", {ReadsStr("a"), AtEnd(false), StrFails(62)}},
      {"empty file", "", {AtEnd(true), StrFails(62), IntFails(62)}},
      {"Ctrl-Z mid-file", Raw("1,2\x1A,3\r\n", 8), {ReadsInt(1), ReadsInt(2), AtEnd(true), IntFails(62)}},
      {"Ctrl-Z inside a string",
       Raw("ab\x1A"
           "cd\r\n",
           7),
       {ReadsStr("ab"), AtEnd(true), StrFails(62)}},
      {"Ctrl-Z inside quotes",
       Raw("\"ab\x1A"
           "cd\"",
           7),
       {ReadsStr("ab"), AtEnd(true)}},
      {"Ctrl-Z first",
       Raw("\x1A"
           "1,2",
           4),
       {AtEnd(true), IntFails(62)}},

      // Line ends other than CR LF.
      {"LF-only lines join a string", "ab\ncd\n", {ReadsStr("abcd"), AtEnd(true)}},
      {"LF CR inside a string", "ab\n\rcd\r\nef", {ReadsStr("abcd"), ReadsStr("ef"), AtEnd(true)}},
      {"LF stops the number it follows", "1\n2\n", {ReadsInt(1), AtEnd(true)}},
      {"LF CR inside a number", "12\n\r34,5", {ReadsInt(12), ReadsInt(5), AtEnd(true)}},
      {"leading LF of a number", "\n\n9,1", {ReadsInt(9), ReadsInt(1)}},
      {"lone CR ends numbers", "1\r2\r", {ReadsInt(1), ReadsInt(2), AtEnd(true)}},
      {"lone CR ends strings", "a\rb", {ReadsStr("a"), ReadsStr("b"), AtEnd(true)}},

      // Fixed width.
      {"ReadFixed pads", "Town1\r\n", {ReadsFixed(8, "Town1   "), AtEnd(true)}},
      {"ReadFixed cuts", "ABCDEFGHIJ\r\n", {ReadsFixed(8, "ABCDEFGH"), AtEnd(true)}},
      {"ReadFixed of exact width", "ABCDEFGH,x", {ReadsFixed(8, "ABCDEFGH"), ReadsStr("x")}},
      {"ReadFixed keeps quoted blanks", "\"  ab\"", {ReadsFixed(8, "  ab    ")}},
      {"ReadFixed of an empty field", ",x", {ReadsFixed(3, "   "), ReadsStr("x")}},
      {"ReadFixed of width 0", "abc,x", {ReadsFixed(0, ""), ReadsStr("x")}},

      // Conversion of the field text.
      {"number then letters", "12abc,abc,&H220", {ReadsInt(12), ReadsInt(0), ReadsInt(544), AtEnd(true)}},
      {"out of range", "40000,1", {IntFails(6), ReadsInt(1)}},
      {"leading TAB", "\t12,\t-3\r\n\tab\t\r\n", {ReadsInt(12), ReadsInt(-3), ReadsStr("ab\t"), AtEnd(true)}},
      {"TAB inside text stays", "a\tb  \r\n", {ReadsStr("a\tb"), AtEnd(true)}},
      {"NUL dropped", Raw("1\0002,a\000b\r\n\0", 10), {ReadsInt(12), ReadsStr("ab"), ReadsStr(""), AtEnd(true)}},
      {"NUL between blanks", Raw(" \0 x", 4), {ReadsStr("x")}},
      // A quoted field is taken exactly as it stood.
      {"NUL inside quotes stays", Raw("\"a\0b\"", 5), {ReadsStr(std::string("a\0b", 3))}},

      // Fields longer than 255 characters are read whole.
      {"long unquoted field", longText + ",y", {ReadsStr(longText), ReadsStr("y")}},
      {"long quoted field", "\"" + longText + "\"", {ReadsStr(longText), AtEnd(true)}},
      {"long number field", std::string(300, '0') + "17,2", {ReadsInt(17), ReadsInt(2)}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh reader, so a failed case cannot shift the position of the next one.
    FieldReader r(Bytes(c.data));
    // EXPECT_EQ does not stop the loop. After one wrong step the later ones of that case may fail
    // merely because the reader stands elsewhere, so look at the lowest step number first; it
    // counts from 1.
    for (size_t i = 0; i < c.steps.size(); ++i)
      EXPECT_EQ(Describe(r, c.steps[i]), c.steps[i].expect) << c.name << ", step " << i + 1;
  }
}

// Tries the conversion without a reader, so no field splitting takes place: "1,000" arrives whole
// and gives 1 because the conversion itself stops at the comma. Errors take the same "error N"
// form as in Describe.
std::string Number(const std::string& text) {
  try {
    return std::to_string(NumberFromText(text));
  } catch (const RuntimeError& e) {
    return "error " + std::to_string(e.code());
  }
}

// Rounding comes before the range check, and ties go to the even neighbour. So 32767.5 becomes
// 32768 and overflows, while -32768.5 becomes -32768 and fits. An exponent is applied before
// rounding: 25e-1 is 2.5 and gives 2, 3276.75e1 is 32767.5 and fails.
TEST(FieldReader, NumberRule) {
  // A thousand digits is far more than a double can hold, in size or in precision, so these texts
  // show whether the conversion depends on either.
  const std::string nines(1000, '9');
  // Zeros move a digit far from the point, and an exponent brings it back. In "0." + zeros +
  // "1e1003" the 1 stands at the 1001st decimal place, so the value is 10 to the power of 1003 -
  // 1001, which is 100.
  const std::string zeros(1000, '0');
  const struct {
    std::string text;
    const char* expect;
  } cases[] = {
      // No number at the start.
      {"", "0"},
      {"abc", "0"},
      {"-", "0"},
      {"+", "0"},
      {".", "0"},
      {"--5", "0"},
      {"+-5", "0"},
      {"- 5", "0"},
      {"e5", "0"},
      // Signs and stopping at the first character that cannot continue.
      {"12abc", "12"},
      {"+5", "5"},
      {"-5", "-5"},
      {"00012", "12"},
      {"1,000", "1"},
      {"12%", "12"},
      {"7\t8", "7"},
      {"7-8", "7"},
      {"1.2.3", "1"},
      // Leading blanks, TABs and LFs.
      {"  \t\n7", "7"},
      {"\t-7", "-7"},
      // Rounding half to even, ties decided exactly.
      {"2.5", "2"},
      {"3.5", "4"},
      {"-2.5", "-2"},
      {"-3.5", "-4"},
      {"0.5", "0"},
      {"1.5", "2"},
      {"-0.5", "0"},
      {"9.5", "10"},
      {"2.5000001", "3"},
      {"2.4999999", "2"},
      {"0.95", "1"},
      {"-0.51", "-1"},
      {".5", "0"},
      {".51", "1"},
      {"-.5", "0"},
      {"5.", "5"},
      {"0.05", "0"},
      // The 16-bit range.
      {"32767", "32767"},
      {"32767.4", "32767"},
      {"32767.5", "error 6"},
      {"32768", "error 6"},
      {"-32768", "-32768"},
      {"-32768.5", "-32768"},
      {"-32768.6", "error 6"},
      {"-32769", "error 6"},
      {"40000", "error 6"},
      {"99999.9", "error 6"},
      {"100000", "error 6"},
      // Exponents, E or D in either case.
      {"1e3", "1000"},
      {"1E3", "1000"},
      {"1d3", "1000"},
      {"1D3", "1000"},
      {"1.5e1", "15"},
      {"25e-1", "2"},
      {"35E-1", "4"},
      {"1e+2", "100"},
      {"123456e-3", "123"},
      {"3276.75e1", "error 6"},
      {"1e", "1"},
      {"1e+", "1"},
      {"1ex", "1"},
      {"1e5", "error 6"},
      {"-1e5", "error 6"},
      // Values far outside any range never misbehave.
      {"1e400", "error 6"},
      {"-1e400", "error 6"},
      {"1e-400", "0"},
      {"0e400", "0"},
      {"1e99999999999999999999", "error 6"},
      {"1e-99999999999999999999", "0"},
      {"0.0000e999999999999999999", "0"},
      {nines, "error 6"},
      {"-" + nines, "error 6"},
      {zeros + "1", "1"},
      {"0." + zeros + "1e1003", "100"},
      {"1" + zeros + "e-1000", "1"},
      {"0." + nines, "1"},
      {"2." + zeros + "1", "2"},
      // Hexadecimal: a 16-bit pattern; wider values overflow.
      {"&H220", "544"},
      {"&h1f", "31"},
      {"&H7FFF", "32767"},
      {"&H8000", "-32768"},
      {"&HFFFF", "-1"},
      {"&H0000FFFF", "-1"},
      {"&H10000", "error 6"},
      {"&HFFFFFFFFFFFFFFFFFFFFFFFF", "error 6"},
      {"&H", "0"},
      {"&HG", "0"},
      {"&H-1", "0"},
      {"&H1G", "1"},
      {" &H10", "16"},
      // Octal, with or without the O.
      {"&O17", "15"},
      {"&o17", "15"},
      {"&17", "15"},
      {"&177777", "-1"},
      {"&O100000", "-32768"},
      {"&200000", "error 6"},
      {"&8", "0"},
      {"&O8", "0"},
      {"&178", "15"},
      {"&", "0"},
      {"&O", "0"},
  };
  // The text is cut to 40 characters because some cases are over a thousand long and would flood
  // the failure message.
  for (const auto& c : cases) EXPECT_EQ(Number(c.text), c.expect) << "text: " << c.text.substr(0, 40);
}

// Offsets count bytes from 0 and lines count from 1. A field begins after its leading blanks, so
// "ef" is at 9 and not 7, but a quoted field begins at its opening quote, at 15 and not 16. The
// empty line is a field too, at 13, where its CR stands.
TEST(FieldReader, RecordsWhereEachFieldBegan) {
  FieldReader r(Bytes("ab,cd\r\n  ef\r\n\r\n\"gh\"\r\n7\r8"));
  struct Expect {
    size_t offset;
    int line;
  };
  const Expect fields[] = {{0, 1}, {3, 1}, {9, 2}, {13, 3}, {15, 4}};
  for (const Expect& e : fields) {
    // The value is dropped; the read is needed because the offset and line describe the field read
    // last.
    r.ReadStr();
    EXPECT_EQ(r.FieldOffset(), e.offset);
    EXPECT_EQ(r.FieldLine(), e.line);
  }
  EXPECT_EQ(r.ReadInt(), 7);
  EXPECT_EQ(r.FieldOffset(), 21u);
  EXPECT_EQ(r.FieldLine(), 5);
  EXPECT_EQ(r.ReadInt(), 8);  // after a lone CR
  EXPECT_EQ(r.FieldOffset(), 23u);
  EXPECT_EQ(r.FieldLine(), 6);
}

TEST(FieldReader, ReadPastEndPointsAtTheEnd) {
  FieldReader r(Bytes("1\r\n2\r\n   "));
  r.ReadInt();
  r.ReadInt();
  EXPECT_THROW(r.ReadInt(), RuntimeError);
  EXPECT_EQ(r.FieldOffset(), 9u);
  EXPECT_EQ(r.FieldLine(), 3);
}

TEST(FieldReader, NegativeWidthIsABadArgument) {
  FieldReader r(Bytes("abc"));
  try {
    r.ReadFixed(-1);
    // Without this line a call that returns normally would let the test pass, as the only check
    // sits in the handler.
    FAIL() << "no error";
  } catch (const RuntimeError& e) {
    EXPECT_EQ(e.code(), err::BadArgument);
  }
}

// Gives the code of the error that opening raises, or 0 when the file opens; the reader itself is
// thrown away.
int16_t OpenError(const GameFolder& folder, const char* path) {
  try {
    FieldReader::Open(folder, path);
  } catch (const RuntimeError& e) {
    return e.code();
  }
  return 0;
}

TEST(FieldReader, OpensFilesOfTheGameFolder) {
  TestFolder dir;
  dir.Write("Data/Test.DAT", "\"Hi, there\",-3\r\n");
  GameFolder folder(dir.Path());
  // The path uses a backslash and other letter case than the file on disk, Data/Test.DAT, and must
  // still find it.
  FieldReader r = FieldReader::Open(folder, "Data\\TEST.dat");
  EXPECT_EQ(r.ReadStr(), "Hi, there");
  EXPECT_EQ(r.ReadInt(), -3);
  EXPECT_TRUE(r.AtEnd());

  // A missing file in an existing folder and a missing folder have different codes, so both are
  // tried.
  EXPECT_EQ(OpenError(folder, "Data\\Missing.DAT"), err::FileNotFound);
  EXPECT_EQ(OpenError(folder, "Nowhere\\Test.DAT"), err::PathNotFound);
}

}  // namespace
}  // namespace vr
