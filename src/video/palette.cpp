// Placeholder until this module is written.
#include "video/palette.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

std::string PalettePath(const std::string&) { NotBuilt("PalettePath"); }
PaletteTable ReadPaletteFields(FieldReader&) { NotBuilt("ReadPaletteFields"); }
PaletteTable ReadPaletteFile(Game&, const std::string&) { NotBuilt("ReadPaletteFile"); }
std::string EncodePalette(const PaletteTable&) { NotBuilt("EncodePalette"); }
void LoadPal(Game&, const std::string&) { NotBuilt("LoadPal"); }
void FadeToPal(Game&, const std::string&, int16_t) { NotBuilt("FadeToPal"); }
void FadeOut(Game&, int16_t, int16_t, int16_t, int16_t) { NotBuilt("FadeOut"); }
void TintPal(Game&, int16_t, const std::string&, int16_t, int16_t, int16_t) { NotBuilt("TintPal"); }
void SetPalAll(Game&, int16_t) { NotBuilt("SetPalAll"); }

}  // namespace vr
