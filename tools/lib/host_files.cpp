#include "host_files.h"

#include <atomic>
#include <cctype>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "tool_error.h"

namespace vr::tool {
namespace fs = std::filesystem;

std::vector<uint8_t> ReadHostFile(const fs::path& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) throw ToolError(path.string() + ": file not found");
  if (fs::is_directory(path, ec)) throw ToolError(path.string() + ": is a folder, not a file");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw ToolError(path.string() + ": cannot be opened for reading");
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) throw ToolError(path.string() + ": read failed");
  return bytes;
}

std::vector<uint8_t> ToBytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

OutputSet::~OutputSet() { RemoveTemps(); }

void OutputSet::Add(const fs::path& target, std::vector<uint8_t> bytes) {
  files_.push_back({target, {}, std::move(bytes)});
}

void OutputSet::RemoveTemps() {
  std::error_code ec;
  for (Pending& f : files_) {
    if (!f.temp.empty()) fs::remove(f.temp, ec);
    f.temp.clear();
  }
}

void OutputSet::Commit() {
  static std::atomic<unsigned> counter{0};
  for (Pending& f : files_) {
    fs::path dir = f.target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) throw ToolError(f.target.string() + ": folder " + dir.string() + " does not exist");
    if (fs::is_directory(f.target, ec)) throw ToolError(f.target.string() + ": is a folder, not a file");
    f.temp = dir / ("." + f.target.filename().string() + ".tmp" + std::to_string(getpid()) + "-" +
                    std::to_string(counter++));
    std::ofstream out(f.temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(f.bytes.data()), static_cast<std::streamsize>(f.bytes.size()));
    out.close();
    if (!out) {
      RemoveTemps();
      throw ToolError(f.target.string() + ": cannot be written");
    }
  }
  for (Pending& f : files_) {
    std::error_code ec;
    fs::rename(f.temp, f.target, ec);
    if (ec) {
      RemoveTemps();
      throw ToolError(f.target.string() + ": cannot be replaced: " + ec.message());
    }
    f.temp.clear();
  }
  files_.clear();
}

}  // namespace vr::tool
