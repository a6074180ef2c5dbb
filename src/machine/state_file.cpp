// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "machine/state_file.h"

#include "machine/regular_file.h"

namespace vr {

namespace {

// Packs a save state into a file with a fixed head and opens it again. SealState builds the body
// first, because the head carries its size and checksum. OpenState tests the mark, version, size
// and checksum in that order before it parses the body. Matching the game folder is a separate
// call, CheckStateFolder.
constexpr std::string_view kMark = "VELTORUNE STATE\n";
constexpr size_t kHeadBytes = 16 + 4 + 4 + 4;
constexpr size_t kMaxLabelText = 4096;

}  // namespace

std::string SealState(const StateLabel& label, std::string_view rest) {
  StateWriter body;
  body.Text(label.folder);
  body.Text(label.map);
  body.Raw(rest.data(), rest.size());
  StateWriter file;
  file.Raw(kMark.data(), kMark.size());
  file.U32(kStateFormatVersion);
  file.U32(static_cast<uint32_t>(body.Bytes().size()));
  file.U32(Crc32(body.Bytes()));
  file.Raw(body.Bytes().data(), body.Bytes().size());
  return file.Take();
}

OpenedState OpenState(std::string_view file) {
  if (file.substr(0, kMark.size()) != kMark) throw StateError("this is not a Veltorune save state");
  // Reading all three numbers proves that 28 bytes are there. A file cut inside its head therefore
  // ends in a StateError here, before file.substr(kHeadBytes) could throw std::out_of_range.
  StateReader head(file.substr(kMark.size(), kHeadBytes - kMark.size()));
  const uint32_t version = head.U32();
  // Tested before size and checksum, so a state of another format is named as such and not called
  // damaged.
  if (version != kStateFormatVersion)
    throw StateError("the state is of format version " + std::to_string(version) + "; this Veltorune reads version " +
                     std::to_string(kStateFormatVersion) + " only");
  const uint32_t size = head.U32();
  const uint32_t crc = head.U32();
  std::string_view body = file.substr(kHeadBytes);
  if (body.size() != size)
    throw StateError("the state is damaged: it holds " + std::to_string(body.size()) + " bytes where its head says " +
                     std::to_string(size));
  if (Crc32(body) != crc) throw StateError("the state is damaged: its checksum does not match");
  StateReader in(body);
  OpenedState opened;
  opened.label.folder = in.Text(kMaxLabelText);
  opened.label.map = in.Text(kMaxLabelText);
  // Each text sits behind a 4-byte length: folder "GAME" and map "TOWN" take 16 bytes, and the
  // rest starts at offset 16.
  const size_t labelBytes = 4 + opened.label.folder.size() + 4 + opened.label.map.size();
  opened.rest = std::string(body.substr(labelBytes));
  return opened;
}

void CheckStateFolder(const StateLabel& label, const std::string& folder) {
  if (label.folder != folder)
    throw StateError("the state was saved from the game folder " + label.folder + ", not from this one (" + folder +
                     ")");
}

std::string ReadStateFile(const std::filesystem::path& path) {
  try {
    std::vector<uint8_t> bytes = ReadRegularFile(path.string(), kMaxStateBytes);
    return std::string(bytes.begin(), bytes.end());
  } catch (const RegularFileError& e) {
    throw StateError(e.what());
  }
}

}  // namespace vr
