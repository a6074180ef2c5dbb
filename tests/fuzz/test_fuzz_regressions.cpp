// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// Every seed of the fuzz corpora and every input a fuzzer once found a fault
// with, replayed through the fuzz targets' own bodies: a loader may refuse
// the input with the error the game reports, and must do nothing else.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "seeds.h"
#include "targets.h"

namespace vr::fuzz {

// Names the target in test listings.
void PrintTo(const Target& t, std::ostream* os) { *os << t.name; }

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> InputsOf(const std::string& kind, std::string_view target) {
  std::vector<fs::path> files;
  fs::path dir = fs::path(VELTORUNE_FUZZ_DIR) / kind / std::string(target);
  if (fs::is_directory(dir))
    for (const auto& entry : fs::directory_iterator(dir))
      if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<uint8_t> ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::vector<uint8_t> bytes(static_cast<size_t>(fs::file_size(p)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

class FuzzRegression : public ::testing::TestWithParam<Target> {};

TEST_P(FuzzRegression, SeedsAndSavedCrashesPass) {
  const Target& target = GetParam();
  std::vector<fs::path> seeds = InputsOf("corpus", target.name);
  EXPECT_FALSE(seeds.empty()) << "no seed corpus for " << target.name;
  std::vector<fs::path> inputs = seeds;
  std::vector<fs::path> crashes = InputsOf("crashes", target.name);
  inputs.insert(inputs.end(), crashes.begin(), crashes.end());
  for (const fs::path& p : inputs) {
    std::vector<uint8_t> data = ReadFile(p);
    EXPECT_EQ(RunOne(target, data.data(), data.size()), "") << p;
  }
}

// The targets feed the loaders edge inputs of their own as well: nothing at
// all, and one byte of each kind that ends or splits a field.
TEST_P(FuzzRegression, TinyInputsPass) {
  const Target& target = GetParam();
  EXPECT_EQ(RunOne(target, nullptr, 0), "");
  for (uint8_t b : std::vector<uint8_t>{0, 10, 13, 26, 32, 34, 44, 255}) EXPECT_EQ(RunOne(target, &b, 1), "") << int(b);
}

// The seeds written with the game's writers are the files in the corpus:
// a change of a writer shows here until make_corpus.py has been run again.
TEST(FuzzSeeds, TheCommittedSeedsAreWhatTheWritersMake) {
  for (const auto& [path, bytes] : WrittenSeeds()) {
    fs::path file = fs::path(VELTORUNE_FUZZ_DIR) / "corpus" / path;
    ASSERT_TRUE(fs::is_regular_file(file)) << file;
    std::vector<uint8_t> committed = ReadFile(file);
    EXPECT_EQ(std::string(committed.begin(), committed.end()), bytes)
        << path << " differs from its writer's output: run fuzz/make_corpus.py --game build/game";
  }
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzRegression, ::testing::ValuesIn(AllTargets().begin(), AllTargets().end()),
                         [](const ::testing::TestParamInfo<Target>& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace vr::fuzz
