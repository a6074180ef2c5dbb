// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The command line of veltorune-tool.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace vr::tool {

// Runs one command line (args without the program name) and returns the
// exit code: 0 success, 1 a failed command or errors found by check, 2 a
// command line that names no command or gives the wrong arguments.
int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

int Main(int argc, char** argv);

// The commands as the manual page's COMMANDS section (roff) and as the
// modding guide's list (a Markdown table), both from the table that drives
// the parsing and the help: tests/tools/test_tool_cli.cpp compares them
// with packaging/veltorune-tool.1 and docs/MODDING.md.
std::string ManPageCommands();
std::string MarkdownCommands();

}  // namespace vr::tool
