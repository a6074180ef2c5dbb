// Drawing the picture into its rectangle: the scaling modes.
#include <gtest/gtest.h>

#include "platform/scaling_mode.h"

namespace vr {
namespace {

TEST(ScalingModes, NamesReadBackAndOtherWordsAreNoMode) {
  for (ScalingMode mode : {ScalingMode::Sharp, ScalingMode::Nearest, ScalingMode::Linear})
    EXPECT_EQ(ParseScalingMode(ScalingModeName(mode)), mode);
  EXPECT_EQ(ParseScalingMode("sharp"), ScalingMode::Sharp);
  EXPECT_FALSE(ParseScalingMode("Sharp"));
  EXPECT_FALSE(ParseScalingMode(""));
  EXPECT_FALSE(ParseScalingMode("bilinear"));
}

}  // namespace
}  // namespace vr
