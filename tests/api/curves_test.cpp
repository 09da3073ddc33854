// Curve followers through the library's exports on curves at the edges of
// the sample count: counts far above 2^24 on sparse arrays that fault on any
// read outside the samples, and the empty view of an unset curve.
#include <gtest/gtest.h>

#include "host/loaded_library.h"
#include "support/bits.h"
#include "support/huge_curves.h"

namespace gk {
namespace {

// The scalar follower from 0 to 1 at rate 1 from 0: its output is the
// curve's value at progress / 255.
float FollowOnto(const SampledCurve& curve, uint8_t progress) {
  const auto follow = host::Entry<FollowCurveScalarFn>(kFollowCurveScalarHash);
  float out = -99;
  FollowScalarData block = {};
  block.from = 0, block.to = 1, block.current = 0, block.followRate = 1;
  block.progress = progress, block.curve = curve, block.output = &out;
  follow(&block, nullptr, nullptr, nullptr, 0);
  return out;
}

// Progress 255 (t = 1) takes the last sample whatever count - 1 rounds to,
// progress 0 the first, and nothing outside the samples is read.
TEST(CurvesApi, HugeCountsStayWithinTheSamples) {
  ASSERT_NE(nullptr, host::Entry<FollowCurveScalarFn>(kFollowCurveScalarHash));
  for (const test::HugeCurveCase& c : test::kHugeCurveCases) {
    SCOPED_TRACE(testing::Message() << c.count << ": " << c.what);
    const test::HugeCurve huge(c.count);
    EXPECT_BITS(1.0f, FollowOnto(huge.Curve(0, 0), 255));
    EXPECT_BITS(test::kHugeCurveFirst, FollowOnto(huge.Curve(0, 0), 0));
  }
}

// An empty view samples as 0: the target is `from`, and the follower moves
// toward it.
TEST(CurvesApi, EmptyCurveAimsAtFrom) {
  const auto follow = host::Entry<FollowCurveVec2Fn>(kFollowCurveVec2Hash);
  ASSERT_NE(nullptr, follow);
  for (int32_t count : {0, -7}) {
    SCOPED_TRACE(count);
    Vec2 out[2] = {{}, {-9, -9}};
    FollowVec2Data block = {};
    block.from = {3, -5}, block.to = {7, 11}, block.current = {13, 15}, block.followRate = 0.5f;
    block.progress = 255, block.curve = {{nullptr, count, 0}, 2, 4}, block.output = out;
    follow(&block, nullptr, nullptr, nullptr, 0);
    EXPECT_BITS(8.0f, out[0].x);
    EXPECT_BITS(5.0f, out[0].y);
    EXPECT_BITS(-9.0f, out[1].x);
  }
}

}  // namespace
}  // namespace gk
