// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Reading the game's data files through the game's own loaders, with the
// loaders' run-time errors turned into messages that name the file and the
// field where reading stopped.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/field_reader.h"
#include "machine/errors.h"
#include "tool_error.h"

namespace vr::tool {

// What a run-time error number means to someone fixing a data file.
std::string DescribeRuntimeError(const RuntimeError& e);

// "line L, column C" of the field where the reader last began a field.
std::string FieldPosition(const std::vector<uint8_t>& bytes, const FieldReader& reader);

// The game's text files end their lines in CR LF. An LF alone does not end a
// field: the reader runs on into the next line, so whatever it reports then
// (a number out of range, a file that ends early) only misleads. The line
// (from 1) of the first LF that follows no CR, or 0 when there is none.
int FirstLineEndingInLfAlone(const std::vector<uint8_t>& bytes);
// What to say about that line.
extern const char* const kLineEndFault;

// Runs read(reader) over the bytes; a run-time error of the loader becomes a
// ToolError "NAME:line L, column C: ...", or names the line-end fault
// behind it.
template <typename Read>
auto ReadFields(const std::string& name, const std::vector<uint8_t>& bytes, Read&& read) {
  FieldReader reader(bytes);
  try {
    return read(reader);
  } catch (const RuntimeError& e) {
    if (int line = FirstLineEndingInLfAlone(bytes))
      throw ToolError(At(name, "line " + std::to_string(line), kLineEndFault));
    throw ToolError(At(name, FieldPosition(bytes, reader), DescribeRuntimeError(e)));
  }
}

// Game paths are shown with "/" whatever separator the game writes.
std::string ShownPath(std::string gamePath);

}  // namespace vr::tool

namespace vr {
class GameFolder;
}

namespace vr::tool {

// A ToolError unless dir is an existing folder.
void RequireGameFolder(const std::string& dir);

// A file of a game folder by its game path; a ToolError naming the path
// (shown with "/") when it is missing.
std::vector<uint8_t> ReadGameFile(const GameFolder& folder, const std::string& gamePath);

}  // namespace vr::tool
