// Files of the host system as the commands read and write them.
#pragma once

#include "platform/game_folder.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vr::tool {

// The whole file; a ToolError naming the file when it cannot be read.
std::vector<uint8_t> ReadHostFile(const std::filesystem::path& path);

std::vector<uint8_t> ToBytes(std::string_view text);

// Outputs that appear together or not at all: every file is first written
// to a temporary file beside its target, and only when all of them have
// been written are they renamed over their targets. Temporary files of a
// set that is never committed are removed.
class OutputSet {
 public:
  OutputSet() = default;
  OutputSet(const OutputSet&) = delete;
  OutputSet& operator=(const OutputSet&) = delete;
  ~OutputSet();

  void Add(const std::filesystem::path& target, std::vector<uint8_t> bytes);
  void Add(const std::filesystem::path& target, std::string_view text) { Add(target, ToBytes(text)); }
  // Writes the temporary files, then renames them; a ToolError on failure.
  void Commit();

 private:
  struct Pending {
    std::filesystem::path target;
    std::filesystem::path temp;
    std::vector<uint8_t> bytes;
  };
  void RemoveTemps();
  std::vector<Pending> files_;
};

using vr::FindIgnoringCase;
using vr::SameIgnoringCase;

}  // namespace vr::tool
