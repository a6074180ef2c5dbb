// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Pictures compared with files of their own in tests/golden/: a test's
// picture and its golden PNG must match pixel for pixel. With
// VELTORUNE_UPDATE_GOLDEN=1 the test writes the file instead (review its
// diff before committing it).
#pragma once

#include <string>

#include "machine/png_image.h"

namespace vr::test {

// The picture against tests/golden/<name>; a failure says where the first
// pixel differs.
void ExpectGoldenPicture(const IndexedImage& picture, const std::string& name);

}  // namespace vr::test
