// The browser host: shows the machine in the page's canvas, takes the
// canvas's key events through the key table, rings the bell through Web
// Audio and waits by giving the browser back its event loop. The game's
// blocking waits stay as they are: the build's ASYNCIFY turns each sleep
// into a return to the browser and a resumption later.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "hosts/web/dom_gamepads.h"
#include "machine/host.h"
#include "machine/keys.h"
#include "machine/script.h"
#include "hostkit/shown_screen.h"

namespace vr {

class WebHost : public Host {
 public:
  // startTimeOfDay: the test hook's fixed clock; else the local time of day.
  WebHost(ScriptPlayer script, std::optional<int32_t> startTimeOfDay);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  int64_t Now() override;
  int32_t StartTimeOfDay() override { return startTimeOfDay_; }
  void Service(Machine& m) override;
  void IdlePoll(Machine& m) override;
  void WaitUntil(Machine& m, int64_t t) override;
  void Bell() override;

  // From the page's event handlers, which run while the game sleeps.
  void QueueKey(BiosKey key) { pending_.push_back(key); }

 private:
  void Pump(Machine& m);
  bool PresentDue(int64_t now) const;
  void Present(Machine& m);
  void Sleep(int64_t micros);
  int64_t SpinMargin() const;

  ScriptPlayer script_;
  int32_t startTimeOfDay_ = 0;
  double startMs_ = 0;
  std::vector<BiosKey> pending_;
  DomGamepads gamepads_{DefaultGamepadMapping()};
  int64_t lastPadLook_ = -1000000;
  ShownScreen shown_;
  std::vector<uint32_t> pixels_;
  int64_t presentedPeriod_ = -1;
  double presentCost_ = 2000;    // microseconds, a cautious running estimate
  double wakeLateness_ = 1000;   // microseconds a browser timer fires late, ditto
  int emptyPolls_ = 0;
};

}  // namespace vr
