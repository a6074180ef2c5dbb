// Reading the game's data files through the game's own loaders, with the
// loaders' run-time errors turned into messages that name the file and the
// field where reading stopped.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "frame/field_reader.h"
#include "platform/errors.h"
#include "tool_error.h"

namespace vr::tool {

// What a run-time error number means to someone fixing a data file.
std::string DescribeRuntimeError(const RuntimeError& e);

// "line L, column C" of the field where the reader last began a field.
std::string FieldPosition(const std::vector<uint8_t>& bytes, const FieldReader& reader);

// Runs read(reader) over the bytes; a run-time error of the loader becomes a
// ToolError "NAME:line L, column C: ...".
template <typename Read>
auto ReadFields(const std::string& name, const std::vector<uint8_t>& bytes, Read&& read) {
  FieldReader reader(bytes);
  try {
    return read(reader);
  } catch (const RuntimeError& e) {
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
