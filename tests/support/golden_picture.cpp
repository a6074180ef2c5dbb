// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "golden_picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace vr::test {

void ExpectGoldenPicture(const IndexedImage& picture, const std::string& name) {
  const std::filesystem::path path = std::filesystem::path(VELTORUNE_SOURCE_DIR) / "tests" / "golden" / name;
  // Only the exact value "1" writes the file; nothing is compared then.
  if (const char* update = std::getenv("VELTORUNE_UPDATE_GOLDEN"); update && std::string(update) == "1") {
    std::filesystem::create_directories(path.parent_path());
    WritePng(path.string(), picture);
    return;
  }
  // A missing file is a failure, so a new test cannot pass before its picture has been written.
  if (!std::filesystem::exists(path)) {
    ADD_FAILURE() << "no golden picture " << path << " (VELTORUNE_UPDATE_GOLDEN=1 writes it)";
    return;
  }
  const IndexedImage golden = ReadPng(path.string());
  // These return from the function on a mismatch, so the loop below does not index a picture of
  // another size.
  ASSERT_EQ(golden.width, picture.width) << name;
  ASSERT_EQ(golden.height, picture.height) << name;
  // Goes on after a difference, so that one run reports palette and pixels.
  EXPECT_EQ(golden.palette, picture.palette) << name;
  for (size_t i = 0; i < golden.pixels.size(); ++i)
    if (golden.pixels[i] != picture.pixels[i]) {
      // In a picture 320 wide, index 325 is reported as 5,1.
      ADD_FAILURE() << name << ": pixel " << i % static_cast<size_t>(golden.width) << ","
                    << i / static_cast<size_t>(golden.width) << " is " << int{picture.pixels[i]} << ", golden "
                    << int{golden.pixels[i]};
      return;
    }
}

}  // namespace vr::test
