// Placeholder until this module is written.
#include "video/kit.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

// Each body hands its own name to NotBuilt and has no return statement, so NotBuilt must not come
// back: running off the end of a function that returns a value is undefined behaviour. The
// parameters are unnamed because no body reads them, and nothing is written here through the
// references or buffers passed in.
int16_t Kit::CpuType() { NotBuilt("CpuType"); }
int16_t Kit::VideoType() { NotBuilt("VideoType"); }
int16_t Kit::SetVga256() { NotBuilt("SetVga256"); }
int16_t Kit::BlockGet(int16_t, int16_t, int16_t, int16_t, uint8_t*, size_t) { NotBuilt("BlockGet"); }
int16_t Kit::BlockPut(int16_t, int16_t, int16_t, const uint8_t*, size_t) { NotBuilt("BlockPut"); }
int16_t Kit::BlockPutMasked(int16_t, int16_t, int16_t, int16_t, const uint8_t*, size_t) { NotBuilt("BlockPutMasked"); }
int16_t Kit::XmsPresent(int16_t&, int16_t&) { NotBuilt("XmsPresent"); }
int16_t Kit::XmsAlloc(int16_t) { NotBuilt("XmsAlloc"); }
int16_t Kit::XmsFree(int16_t) { NotBuilt("XmsFree"); }
int16_t Kit::XmsGet(int16_t, int32_t, uint8_t*, int32_t) { NotBuilt("XmsGet"); }
int16_t Kit::XmsPut(const uint8_t*, int16_t, int32_t, int32_t) { NotBuilt("XmsPut"); }
size_t Kit::BlockSize(int16_t) const { NotBuilt("BlockSize"); }
const std::vector<uint8_t>* Kit::BlockBytes(int16_t) const { NotBuilt("BlockBytes"); }

}  // namespace vr
