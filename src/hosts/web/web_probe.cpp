// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "hosts/web/web_probe.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

#include "hosts/web/web_host.h"
#include "machine/machine.h"

namespace vr {

namespace {

double Percentile(std::vector<double> v, double share) {
  // v is a copy, so sorting it leaves the caller's list in the order measured.
  std::sort(v.begin(), v.end());
  // The nearest rank, rounded by adding a half: of 100 values, share 0.99 gives 98.01 + 0.5, so
  // index 98. v must not be empty, or size() - 1 would wrap round.
  size_t i = static_cast<size_t>(share * static_cast<double>(v.size() - 1) + 0.5);
  return v[std::min(i, v.size() - 1)];
}

}  // namespace

std::string ProbeDelayUnits(WebHost& host, int count) {
  Machine m(host, GameFolder("/game"));
  m.SetMode(Machine::DisplayMode::Graphics);
  // Neighbouring pixels differ by 7, which is odd, so the first 256 pixels of a 320-wide row use
  // every colour index once and each palette change touches the whole picture.
  for (size_t i = 0; i < m.Frame().size(); ++i) m.Frame()[i] = static_cast<uint8_t>(i * 7 + i / 320);
  // A few units first, so that the page has settled before timing.
  for (int i = 0; i < 20; ++i) m.DelayUnit();

  std::vector<double> lengths;
  double last = emscripten_get_now();
  for (int i = 0; i < count; ++i) {
    int level = i % 64;
    // Each component stays within 0..63. In round 65 level is 1, so colour 70 gets 71 % 64 = 7,
    // then 1 and 62.
    for (int c = 0; c < 256; ++c) m.WriteDac(static_cast<uint8_t>(c), (c + level) % 64, level, 63 - level);
    m.DelayUnit();
    double now = emscripten_get_now();
    lengths.push_back(now - last);
    // Each length runs from the end of one unit to the end of the next, so the palette writes are
    // timed too.
    last = now;
  }
  // Needs at least one length, so count must be 1 or more.
  double mean = std::accumulate(lengths.begin(), lengths.end(), 0.0) / static_cast<double>(lengths.size());
  char text[256];
  std::snprintf(text, sizeof text,
                "delay_units=%d\ndelay_mean_ms=%.4f\ndelay_p50_ms=%.4f\ndelay_p99_ms=%.4f\ndelay_max_ms=%.4f\n", count,
                mean, Percentile(lengths, 0.50), Percentile(lengths, 0.99),
                *std::max_element(lengths.begin(), lengths.end()));
  return text;
}

}  // namespace vr
