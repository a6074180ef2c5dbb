// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The real program run as a user runs it, for the tests of its command line
// and of what it prints.
#pragma once

#include <string>

namespace vr::test {

struct ProgramRun {
  int code = -1;    // the exit code, -1 when it did not exit normally
  std::string out;  // what it printed on standard output
  std::string err;  // what it printed on standard error
};

// Runs the program with the arguments (a shell command line, quoted by the
// caller), optionally behind an environment prefix such as "env -u DISPLAY".
ProgramRun RunTheProgram(const std::string& args, const std::string& environment = "");

// The built demo game folder, to copy from.
std::string BuiltDemoFolder();

}  // namespace vr::test
