// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

#include "program_run.h"

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>
#include <unistd.h>

namespace vr::test {

ProgramRun RunTheProgram(const std::string& args, const std::string& environment) {
  ProgramRun r;
  // The process id keeps parallel test processes apart, the counter the runs within one process.
  static std::atomic<int> counter{0};
  const std::filesystem::path errFile =
      std::filesystem::temp_directory_path() /
      ("veltorune-stderr-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
  // The pipe carries standard output only, so standard error goes to a file. The arguments stay
  // unquoted for the shell to split.
  std::string command = environment + " '" + VELTORUNE_PROGRAM + "' " + args + " 2>'" + errFile.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  // The code is still -1 here and both texts are empty.
  if (!pipe) return r;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.out.append(buffer, n);
  // Waits for the command to end, so the error file is complete before it is read.
  int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(errFile, std::ios::binary);
  std::stringstream err;
  err << in.rdbuf();
  r.err = err.str();
  std::error_code ec;
  // With an error code, a failed removal does not throw.
  std::filesystem::remove(errFile, ec);
  return r;
}

std::string BuiltDemoFolder() { return (std::filesystem::path(VELTORUNE_BINARY_DIR) / "game").string(); }

}  // namespace vr::test
