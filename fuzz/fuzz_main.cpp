// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The libFuzzer entry of one target; VELTORUNE_FUZZ_TARGET names it.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "targets.h"

namespace {

// The reference stays valid because the table behind AllTargets is static. An unknown name aborts
// instead of running nothing.
const vr::fuzz::Target& ThisTarget() {
  for (const vr::fuzz::Target& t : vr::fuzz::AllTargets())
    if (t.name == std::string_view(VELTORUNE_FUZZ_TARGET)) return t;
  std::fprintf(stderr, "no fuzz target named %s\n", VELTORUNE_FUZZ_TARGET);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Looked up once, on the first input.
  static const vr::fuzz::Target& target = ThisTarget();
  std::string problem = vr::fuzz::RunOne(target, data, size);
  // libFuzzer saves an input when the process crashes, hence the abort.
  if (!problem.empty()) {
    std::fprintf(stderr, "finding: %s\n", problem.c_str());
    std::abort();
  }
  return 0;
}
