#include "hosts/headless/headless_host.h"

#include <iostream>

#include "machine/errors.h"
#include "machine/machine.h"

namespace vr {

void HeadlessHost::Service(Machine& m) { script_.RunDue(m, now_ / 1000); }

void HeadlessHost::IdlePoll(Machine& m) {
  now_ += kIdleStepMicros;
  CheckIdleLimit();
  script_.RunDue(m, now_ / 1000);
}

void HeadlessHost::WaitUntil(Machine& m, int64_t t) {
  // Script lines due during the wait happen during it: keys typed then are
  // in the buffer when the wait ends.
  while (now_ < t) {
    int64_t nextLine = script_.Finished() ? t : script_.NextTimeMs() * 1000;
    now_ = nextLine > now_ && nextLine < t ? nextLine : t;
    script_.RunDue(m, now_ / 1000);
  }
  CheckIdleLimit();
}

void HeadlessHost::CheckIdleLimit() {
  if (!script_.Finished()) return;
  if (now_ - script_.NextTimeMs() * 1000 > idleLimit_) {
    std::cerr << "veltorune: the headless run is still waiting " << idleLimit_ / 1000000
              << " s after its script ended; stopping it\n";
    throw ProgramEnd{3};
  }
}

}  // namespace vr
