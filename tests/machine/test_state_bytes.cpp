// SPDX-FileCopyrightText: 2026-2027 Veltorune developers
//
// SPDX-License-Identifier: MIT

// The state file's checksum: CRC-32 as zlib and PNG compute it, by its
// known answers, not only a round trip through the writer and reader.
#include <gtest/gtest.h>

#include <string>

#include "machine/state_bytes.h"

namespace vr {
namespace {

TEST(StateBytes, TheChecksumIsCrc32ByItsKnownAnswers) {
  struct Case {
    std::string bytes;
    uint32_t crc;
  } cases[] = {
      {"", 0x00000000u},     {"a", 0xE8B7BE43u}, {"123456789", 0xCBF43926u}, {std::string(1, '\0'), 0xD202EF8Du},
      {"\xFF", 0xFF000000u},
  };
  for (const Case& c : cases) EXPECT_EQ(Crc32(c.bytes), c.crc) << c.bytes.size() << " bytes";
}

}  // namespace
}  // namespace vr
