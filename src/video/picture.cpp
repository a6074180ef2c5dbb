// Placeholder until this module is written.
#include "video/picture.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

GpxImage ParseGpx(const std::vector<uint8_t>&, bool) { NotBuilt("ParseGpx"); }
std::vector<uint8_t> EncodeGpx(const GpxImage&) { NotBuilt("EncodeGpx"); }
void LoadGpx(Game&, const std::string&) { NotBuilt("LoadGpx"); }
void ShowPic(Game&, const std::string&, const std::string&) { NotBuilt("ShowPic"); }

}  // namespace vr
