// The game folder as the game sees it: DOS-style relative paths such as
// "Maps/Town1.MAP" or "Images\Title.GPX", either separator, letter case
// ignored, and nothing outside the folder reachable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vr {

// Names compared as the game's file system compares them: letter case ignored.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// The entry of dir whose name equals name when letter case is ignored (the
// exact spelling first), or dir / name when there is none.
std::filesystem::path FindIgnoringCase(const std::filesystem::path& dir, const std::string& name);

class GameFolder {
 public:
  explicit GameFolder(std::filesystem::path root);

  const std::filesystem::path& Root() const { return root_; }

  // The host path of an existing file. Raises run-time error 76 when a
  // folder on the way does not exist and 53 when the file does not (a path
  // that would leave the game folder counts as a missing file).
  std::filesystem::path ResolveExisting(std::string_view gamePath) const;

  // Whole file contents; raises 53 or 76 as ResolveExisting does.
  std::vector<uint8_t> ReadAll(std::string_view gamePath) const;

  // Replaces the file with the content: a new file is written beside it and
  // renamed over the old one, so a failure never leaves half a file. The
  // folder must exist (76 otherwise); a file that cannot be written raises 75.
  void ReplaceFile(std::string_view gamePath, std::string_view content) const;

  // Deletes the file if it exists; raises 53 when it does not.
  void Remove(std::string_view gamePath) const;

 private:
  struct Split {
    std::vector<std::string> folders;
    std::string file;
    bool valid = false;
  };
  static Split SplitPath(std::string_view gamePath);
  // The host folder for the game path's folders, or raises 76.
  std::filesystem::path ResolveFolder(const Split& parts) const;
  bool InsideRoot(const std::filesystem::path& p) const;

  std::filesystem::path root_;
  std::filesystem::path canonicalRoot_;
};

}  // namespace vr
