// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// PNG pictures in a build without libpng (the browser build): the game never
// needs them there, since the web page keeps its captures in memory, so
// asking for one is refused in words.
#include "machine/png_image.h"

namespace vr {

void WritePng(const std::string& path, const IndexedImage&) {
  throw PngError("cannot write " + path + ": this build has no PNG support");
}

IndexedImage ReadPng(const std::string& path) {
  throw PngError("cannot read " + path + ": this build has no PNG support");
}

}  // namespace vr
