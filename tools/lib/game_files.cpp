// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "game_files.h"

namespace vr::tool {

// Turns failures met in a game's files into messages a user can act on. ReadGameFile catches the
// folder's RuntimeError, words it through DescribeRuntimeError and throws it again as a ToolError
// under the path from ShownPath. FieldPosition and FirstLineEndingInLfAlone find the place inside
// bytes already read.
std::string DescribeRuntimeError(const RuntimeError& e) {
  std::string what;
  switch (e.code()) {
    case err::BadArgument: what = "a value the game cannot use"; break;
    case err::Overflow: what = "a number outside -32768..32767"; break;
    case err::OutOfMemory: what = "out of memory"; break;
    case err::SubscriptOutOfRange: what = "an index outside its table"; break;
    case err::FileNotFound: what = "file not found"; break;
    case err::ShortPicture: what = "the file is shorter than its header says"; break;
    case err::InputPastEnd: what = "the file ends before all its fields have been read"; break;
    case err::PathNotFound: what = "folder not found"; break;
    default: what = "internal error"; break;
  }
  what += " (run-time error " + std::to_string(e.code()) + ")";
  // The folder's own wording of a missing file only repeats the path.
  bool pathOnly = e.code() == err::FileNotFound || e.code() == err::PathNotFound;
  if (!e.detail().empty() && !pathOnly) what += ": " + e.detail();
  return what;
}

std::string FieldPosition(const std::vector<uint8_t>& bytes, const FieldReader& reader) {
  // The clamp keeps the backward scan inside the buffer when the reader stands past the end; empty
  // bytes give column 1.
  size_t offset = std::min(reader.FieldOffset(), bytes.size());
  size_t lineStart = offset;
  while (lineStart > 0 && bytes[lineStart - 1] != '\n' && bytes[lineStart - 1] != '\r') --lineStart;
  // The column counts bytes from 1: in "12\r\n7,x" offset 6 has its line start at 4, so column 3.
  return "line " + std::to_string(reader.FieldLine()) + ", column " + std::to_string(offset - lineStart + 1);
}

// Returns the 1-based line of the first LF without a CR before it, or 0 when there is none:
// "a\r\nb\n" gives 2.
int FirstLineEndingInLfAlone(const std::vector<uint8_t>& bytes) {
  int line = 1;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == 26) break;  // the end of the data for the reader
    if (bytes[i] != '\n') continue;
    if (i == 0 || bytes[i - 1] != '\r') return line;
    ++line;
  }
  return 0;
}

const char* const kLineEndFault =
    "lines must end in CR LF; this one ends in LF alone, so the game reads it together with the next line";

std::string ShownPath(std::string gamePath) {
  for (char& c : gamePath)
    if (c == '\\') c = '/';
  return gamePath;
}

}  // namespace vr::tool

#include <filesystem>

#include "machine/game_folder.h"

namespace vr::tool {

void RequireGameFolder(const std::string& dir) {
  std::error_code ec;
  // With ec a failed query returns false instead of throwing filesystem_error, so it too ends as a
  // ToolError.
  if (!std::filesystem::is_directory(dir, ec)) throw ToolError(dir + ": no such game folder");
}

std::vector<uint8_t> ReadGameFile(const GameFolder& folder, const std::string& gamePath) {
  try {
    return folder.ReadAll(gamePath);
  } catch (const RuntimeError& e) {
    // Other exception types pass through unchanged.
    throw ToolError(ShownPath(gamePath) + ": " + DescribeRuntimeError(e));
  }
}

}  // namespace vr::tool
