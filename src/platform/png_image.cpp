// Placeholder until this module is written.
#include "platform/png_image.h"

namespace vr {
void WritePng(const std::string&, const IndexedImage&) { throw PngError("PNG writing is not built yet"); }
IndexedImage ReadPng(const std::string&) { throw PngError("PNG reading is not built yet"); }
}  // namespace vr
