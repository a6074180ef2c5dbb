// Writing the generated files.
#pragma once

#include <filesystem>
#include <string>

#include "canvas.h"
#include "palette.h"

namespace artgen {

// Writes bytes exactly as given (no newline translation); makes the folder.
void WriteFile(const std::filesystem::path& path, const std::string& bytes);
// An 8-bit indexed PNG with the palette's 256 colours widened to 8 bits.
void WritePicture(const std::filesystem::path& path, const Canvas& c, const Palette& p);
// A nearest-neighbour enlargement, for looking at the art.
Canvas Enlarge(const Canvas& c, int factor);

}  // namespace artgen
