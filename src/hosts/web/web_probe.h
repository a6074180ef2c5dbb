// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The delay unit measured in the browser, the way hostprobe measures it in
// a window: units back to back while the palette changes before each one,
// as in a fade, so that every refresh converts and draws the whole frame.
#pragma once

#include <string>

namespace vr {

class WebHost;

// Times `count` delay units on the host; name=value lines of the figures.
std::string ProbeDelayUnits(WebHost& host, int count);

}  // namespace vr
