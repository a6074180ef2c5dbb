// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Reading a file named by the user (a tool's input, the player's own
// settings copy): only a regular file is read, its opening never blocks (a
// FIFO or a device is refused before anything waits on it), and no more
// than a given number of bytes is ever held.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace vr {

class RegularFileError : public std::runtime_error {
 public:
  enum class Kind { Missing, NotRegular, TooLarge, Unreadable };
  RegularFileError(Kind kind, const std::string& message) : std::runtime_error(message), kind_(kind) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The whole file, following links. A missing file, one that is not a
// regular file (a folder, a FIFO, a device, a socket), one larger than
// maxBytes or one that cannot be read throws a RegularFileError whose
// message names the path and the reason.
std::vector<uint8_t> ReadRegularFile(const std::filesystem::path& path, size_t maxBytes);

// The same for the entry name of the folder open as folderFd, never
// following a link (a link there is not a regular file): for a folder we
// confine, where a link swapped in must not lead the read elsewhere. The
// messages name shownPath.
std::vector<uint8_t> ReadRegularFileIn(int folderFd, const std::string& name, const std::filesystem::path& shownPath,
                                       size_t maxBytes);

}  // namespace vr
