// Placeholder until the window host is written.
#include "platform/sdl_host.h"

#include <stdexcept>

namespace vr {
struct SdlHost::Impl {};
// Construction ends in this exception, so no SdlHost comes into being and the stub methods below
// never run on one.
SdlHost::SdlHost(WindowOptions, ScriptPlayer) { throw std::runtime_error("window host is not built yet"); }
SdlHost::~SdlHost() = default;
int64_t SdlHost::Now() { return 0; }
int32_t SdlHost::StartTimeOfDay() { return 0; }
void SdlHost::Service(Machine&) {}
void SdlHost::IdlePoll(Machine&) {}
void SdlHost::WaitUntil(Machine&, int64_t) {}
void SdlHost::Bell() {}
}  // namespace vr
