// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Text bound for a terminal that may hold bytes from data files.
#pragma once

#include <string>
#include <string_view>

namespace vr {

// The text with every byte that a terminal could take as a control (the C0
// controls, DEL and every byte from 0x80 up, which C1 controls and broken
// UTF-8 are made of) written as \xHH, so that an escape sequence in a data
// file never reaches the terminal. Printable ASCII passes unchanged.
std::string EscapeForTerminal(std::string_view text);

}  // namespace vr
