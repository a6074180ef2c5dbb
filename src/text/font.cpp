// Placeholder until this module is written.
#include "text/font.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

void ReadFontFields(FieldReader&, FontGlyphTable&) { NotBuilt("ReadFontFields"); }
std::string EncodeFont(const FontGlyphTable&) { NotBuilt("EncodeFont"); }
void LoadFont(Game&) { NotBuilt("LoadFont"); }
void DrawText(Game&, const std::string&, int16_t&, int16_t, int16_t, int16_t, int16_t) { NotBuilt("DrawText"); }

}  // namespace vr
