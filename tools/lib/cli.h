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

}  // namespace vr::tool
