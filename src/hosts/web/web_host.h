// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The browser host: shows the machine in the page's canvas, takes the
// canvas's key events through the key table, rings the bell through Web
// Audio and waits. The game's blocking waits stay as they are, in either
// of two builds with the same code. In the page's own thread, ASYNCIFY
// turns each sleep into a return to the browser and a resumption later,
// which the page's timing worker makes on time where the page is
// cross-origin isolated (web_page.js). Where it is isolated the game runs
// in a worker instead, whose thread simply blocks until each wait's end
// (web_worker.js). When to show and how to wait is the host loop's; this
// is its input and output.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "hostkit/colour_filter.h"
#include "hostkit/host_actions.h"
#include "hostkit/host_loop.h"
#include "hostkit/play_controls.h"
#include "hostkit/player_menu.h"
#include "hostkit/window_options.h"
#include "hosts/web/dom_gamepads.h"
#include "machine/keys.h"
#include "machine/script.h"

namespace vr {

class WebHost : public HostLoop {
 public:
  // startTimeOfDay: the test hook's fixed clock; else the local time of day.
  // statesFolder: where the save-state keys keep their files (the page's
  // storage); empty: nowhere.
  WebHost(ScriptPlayer script, std::optional<int32_t> startTimeOfDay, std::filesystem::path statesFolder = {});
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

  int64_t Now() override;
  int32_t StartTimeOfDay() override { return startTimeOfDay_; }
  void Bell() override;
  void Speak(const Utterance& words) override;

  // From the page's event handlers, which run while the game sleeps; the
  // next look at the input delivers them.
  void QueueKey(BiosKey key) { pending_.push_back(key); }
  void QueueAction(HostAction action, HostKey key) { actions_.push_back({action, key}); }
  void QueueRelease(HostKey key) { releases_.push_back(key); }

 private:
  void Pump(Machine& m, int64_t now) override;
  void IdleWait(Machine& m, int64_t t) override;
  void Doze(int64_t t) override;
  void SleepUntil(int64_t t) override;
  Drawn Draw(const Machine& m, const std::vector<bool>* rows) override;

  void RunHostAction(Machine& m, HostAction action, HostKey key);
  void TakeKeys(Machine& m);
  static void KeepPageRows(std::vector<MenuPage>& pages);
  void FollowThePage(Machine& m);
  void FollowTheColourFilter();
  void Sleep(int64_t micros);
  // Sleeps to t with the page's timing worker, if it has one.
  bool SleptPrecisely(int64_t t);
  int64_t SpinMargin() const;

  int32_t startTimeOfDay_ = 0;
  double startMs_ = 0;
  std::vector<BiosKey> pending_;
  std::vector<std::pair<HostAction, HostKey>> actions_;
  std::vector<HostKey> releases_;
  WindowOptions options_;  // what the page's menu shows and changes
  PlayControls controls_;
  PlayerMenu menu_;
  bool hidden_ = false;
  bool fullscreenAsked_ = false;  // as the page was last asked (the page itself may have left it)
  std::string status_;
  DomGamepads gamepads_{DefaultGamepadMapping()};
  int64_t lastPadLook_ = -1000000;
  std::vector<uint32_t> pixels_;
  int pageFilter_ = 0;            // the colour filter chosen on the page's bar, as last seen
  double wakeLateness_ = 1000;    // microseconds a browser timer fires late, a cautious running estimate
  double messageLateness_ = 200;  // microseconds the timing worker's wake-up comes late, nine times in ten
  double maxEarlyWake_ = 0;       // microseconds a precise wait may end early, to be yielded away
};

}  // namespace vr
