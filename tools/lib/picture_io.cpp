#include "picture_io.h"

#include <cstdlib>
#include <filesystem>

#include <unistd.h>

#include "game_files.h"
#include "host_files.h"
#include "tool_error.h"

namespace vr::tool {
namespace fs = std::filesystem;

IndexedImage ReadIndexedPng(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) throw ToolError(path + ": file not found");
  try {
    return ReadPng(path);
  } catch (const PngError& e) {
    throw ToolError(path + ": " + e.what());
  }
}

void RequireSize(const std::string& path, const IndexedImage& image, int width, int height, const char* what) {
  if (image.width != width || image.height != height)
    throw ToolError(path + ": the image is " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                    " pixels; " + what + " must be " + std::to_string(width) + "x" + std::to_string(height));
  if (image.palette.size() > 256)
    throw ToolError(path + ": the palette holds " + std::to_string(image.palette.size()) +
                    " colours; a game palette holds at most 256");
}

void WriteIndexedPng(const std::string& path, const IndexedImage& image) {
  OutputSet out;
  out.Add(path, EncodeIndexedPng(image, path));
  out.Commit();
}

std::vector<uint8_t> EncodeIndexedPng(const IndexedImage& image, const std::string& besidePath) {
  // The PNG writer works on paths: let it write a private scratch file in
  // the target's folder, then take its bytes.
  fs::path dir = fs::path(besidePath).parent_path();
  if (dir.empty()) dir = ".";
  std::string pattern = (dir / ".veltorune-png-XXXXXX").string();
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemp(name.data());
  if (fd < 0) throw ToolError(besidePath + ": cannot write in folder " + dir.string());
  close(fd);
  fs::path scratch(name.data());
  std::error_code ec;
  try {
    WritePng(scratch.string(), image);
  } catch (const PngError& e) {
    fs::remove(scratch, ec);
    throw ToolError(besidePath + ": " + e.what());
  }
  std::vector<uint8_t> bytes = ReadHostFile(scratch);
  fs::remove(scratch, ec);
  return bytes;
}

GpxImage ReadGpxFile(const std::string& path) {
  std::vector<uint8_t> bytes = ReadHostFile(path);
  try {
    return ParseGpx(bytes);
  } catch (const RuntimeError& e) {
    if (e.code() != err::ShortPicture) throw ToolError(path + ": " + DescribeRuntimeError(e));
    std::string have = bytes.size() < kGpxHeaderBytes
                           ? "it has only " + std::to_string(bytes.size()) + " of the 7 header bytes"
                           : "it ends after " + std::to_string(bytes.size() - kGpxHeaderBytes) + " data bytes";
    throw ToolError(At(path, "byte " + std::to_string(bytes.size()),
                       "the file is shorter than its header says: " + have + " (run-time error 54)"));
  }
}

}  // namespace vr::tool
