// Placeholder until this module is written.
#include "world/events.h"

#include "frame/game.h"
#include "frame/not_built.h"

namespace vr {

// None of the four functions has a return statement, so NotBuilt must not come back to its caller;
// each passes its own name.
std::string EventPath(const std::string&) { NotBuilt("EventPath"); }
std::vector<EventRecord> ReadEventRecords(FieldReader&) { NotBuilt("ReadEventRecords"); }
std::string EncodeEvents(const std::vector<EventRecord>&) { NotBuilt("EncodeEvents"); }
int16_t CheckEvents(Game&, int16_t) { NotBuilt("CheckEvents"); }

}  // namespace vr
