// Placeholder until this module is written.
#include "platform/text_font.h"

namespace vr {
const std::array<uint8_t, 16>& TextGlyph(uint8_t) {
  static const std::array<uint8_t, 16> blank{};
  return blank;
}
IndexedImage RenderTextScreen(const TextScreen&) { return {}; }
}  // namespace vr
