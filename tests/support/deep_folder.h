// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// A chain of folders whose path is longer than the system takes (4096
// bytes), made and removed one folder at a time from the one above, as no
// call that takes the whole path could.
#pragma once

#include <filesystem>
#include <string>

namespace vr::test {

class DeepFolder {
 public:
  // Below parent, which must exist: parent/top/name/name/... deep enough.
  DeepFolder(const std::filesystem::path& parent, const std::string& top);
  ~DeepFolder();
  DeepFolder(const DeepFolder&) = delete;
  DeepFolder& operator=(const DeepFolder&) = delete;

  // The deepest folder's path, below parent.
  const std::string& Below() const { return below_; }

 private:
  std::filesystem::path top_;
  std::string below_;
};

}  // namespace vr::test
