// Temporary: marks procedures whose module has not been written yet.
#pragma once

#include <string>

#include "platform/errors.h"

namespace vr {

[[noreturn]] inline void NotBuilt(const std::string& what) {
  throw RuntimeError(err::Internal, what + " is not built yet");
}

}  // namespace vr
