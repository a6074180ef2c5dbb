// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// veltorune-fuzz-seeds FOLDER: writes the seeds of fuzz/seeds.h below FOLDER
// (fuzz/make_corpus.py runs it).
#include <filesystem>
#include <fstream>
#include <iostream>

#include "seeds.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: veltorune-fuzz-seeds FOLDER\n";
    return 2;
  }
  // Each seed's path is taken relative to FOLDER and may hold subfolders of its own.
  for (const auto& [path, bytes] : vr::fuzz::WrittenSeeds()) {
    std::filesystem::path file = std::filesystem::path(argv[1]) / path;
    // An output stream does not create folders, so they must exist before the file is opened; ones
    // already there are no error.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
      std::cerr << file.string() << ": cannot write the file\n";
      return 1;
    }
  }
  return 0;
}
