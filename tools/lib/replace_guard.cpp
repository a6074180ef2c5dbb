#include "replace_guard.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "tool_error.h"

namespace vr::tool {
namespace fs = std::filesystem;

namespace {

bool HoldsExactly(const fs::path& file, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (fs::file_size(file, ec) != bytes.size() || ec) return false;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> there((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return !in.bad() && there == bytes;
}

}  // namespace

void RefuseToReplaceDiffering(const Console& c, const fs::path& target, const std::vector<uint8_t>& bytes) {
  std::error_code ec;
  if (c.force || !fs::exists(fs::symlink_status(target, ec))) return;
  if (fs::is_regular_file(target, ec) && HoldsExactly(target, bytes)) return;
  throw ToolError(target.string() +
                  ": already exists and holds something else; nothing was written (--force replaces it)");
}

void AddOutput(const Console& c, OutputSet& out, const fs::path& target, std::vector<uint8_t> bytes) {
  RefuseToReplaceDiffering(c, target, bytes);
  out.Add(target, std::move(bytes));
}

}  // namespace vr::tool
