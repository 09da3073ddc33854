#include <vector>

#include "curves/sampled_curve.h"
#include "support/groups.h"
#include "support/huge_curves.h"

GK_TEST_SUITE(SampledCurve);

GK_VARIANT_BEGIN

// Wrap modes: 2 loops, 4 ping-pongs, anything else clamps (returning the
// end sample without interpolation).
GK_TEST(SampledCurve, WrapModesAndInterpolation) {
  // Samples 0, 10, 20, 30, 40 at t = 0, 0.25, 0.5, 0.75, 1: value 40 t.
  const std::vector<float> line = {0, 10, 20, 30, 40};
  const std::vector<float> bumpy = {5, -1, 7};
  struct Case {
    const std::vector<float>* samples;
    int32_t preWrap, postWrap;
    float t, expected;
  };
  const Case cases[] = {
      {&line, 0, 0, 0.0f, 0},
      {&line, 0, 0, 1.0f, 40},  // j clamped to the last sample
      {&line, 0, 0, 0.5f, 20},
      {&line, 0, 0, 0.625f, 25},
      {&bumpy, 0, 0, 0.5f, -1},
      {&bumpy, 0, 0, 0.25f, 2},
      {&line, 0, 0, -0.3f, 0},
      {&line, 1, 3, 1.7f, 40},
      {&line, 8, 8, -5.0f, 0},
      {&line, 2, 2, 1.25f, 10},   // loop after the end: at 0.25
      {&line, 2, 2, 2.0f, 0},     // at 0
      {&line, 2, 2, 3.75f, 30},
      {&line, 2, 2, -0.25f, 30},  // loop before the start: at 0.75
      {&line, 2, 2, -1.0f, 40},   // at 1, not 0
      {&line, 2, 2, -2.0f, 40},
      {&line, 2, 2, -1.25f, 30},
      {&line, 4, 4, 1.25f, 30},   // ping-pong: at 0.75
      {&line, 4, 4, -0.25f, 10},  // at 0.25
      {&line, 4, 4, 2.0f, 0},
      {&line, 4, 4, 3.0f, 40},
      {&line, 4, 4, -3.5f, 20},
      {&line, 4, 0, 1.25f, 40},   // each side has its own mode
      {&line, 0, 4, -0.25f, 0},
      {&line, 2, 0, 1.5f, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "t " << c.t << " wraps " << c.preWrap << "/" << c.postWrap);
    const SampledCurve curve = {{c.samples->data(), static_cast<int32_t>(c.samples->size()), 0}, c.preWrap, c.postWrap};
    EXPECT_BITS(c.expected, SampleCurve(&curve, c.t));
  }
}

// One sample: returned whatever t and the wrap modes are.
GK_TEST(SampledCurve, SingleSampleIsConstant) {
  const float sample = -3.5f;
  for (float t : {-7.0f, 0.0f, 0.3f, 1.0f, 9.0f}) {
    const SampledCurve curve = {{&sample, 1, 0}, 4, 2};
    EXPECT_BITS(-3.5f, SampleCurve(&curve, t));
  }
}

// Two samples at t = 0.5: (s1 - s0) * 0.5 + s0, in that order.
GK_TEST(SampledCurve, TwoSamplesInterpolateInOrder) {
  const float samples[2] = {1.0f, 1.0f + 0x1p-23f};
  const SampledCurve curve = {{samples, 2, 0}, 0, 0};
  EXPECT_BITS((samples[1] - samples[0]) * 0.5f + samples[0], SampleCurve(&curve, 0.5f));
  const float big[2] = {0.0f, 3.0f};
  const SampledCurve line = {{big, 2, 0}, 0, 0};
  EXPECT_BITS(1.5f, SampleCurve(&line, 0.5f));
}

// Counts far above 2^24: t = 1, reached directly or through a wrap, takes
// the last sample whatever count - 1 rounds to, and nothing outside the
// samples is read (the sparse array faults on that).
GK_TEST(SampledCurve, HugeCountsStayWithinTheSamples) {
  const float belowOne = test::FromBits(0x3F7FFFFFu);
  for (const test::HugeCurveCase& c : test::kHugeCurveCases) {
    SCOPED_TRACE(testing::Message() << c.count << ": " << c.what);
    const test::HugeCurve huge(c.count);
    struct Time {
      int32_t preWrap, postWrap;
      float t, expected;
    };
    const Time times[] = {
        {0, 0, 1.0f, 1},
        {0, 4, 3.0f, 1},   // ping-pong onto 1
        {2, 0, -1.0f, 1},  // looping backwards onto 1
        {0, 0, 0.0f, test::kHugeCurveFirst},
        {0, 0, belowOne, c.belowOne},
    };
    for (const Time& time : times) {
      SCOPED_TRACE(testing::Message() << "t " << time.t << " wraps " << time.preWrap << "/" << time.postWrap);
      const SampledCurve curve = huge.Curve(time.preWrap, time.postWrap);
      EXPECT_BITS(time.expected, SampleCurve(&curve, time.t));
    }
  }
}

// An empty view (an unset curve) reads nothing and gives 0, whatever the
// time and the wrap modes.
GK_TEST(SampledCurve, EmptyCurveGivesZero) {
  for (int32_t count : {0, -1, INT32_MIN}) {
    for (float t : {-1.0f, 0.0f, 0.5f, 1.0f, 3.0f}) {
      SCOPED_TRACE(testing::Message() << "count " << count << " t " << t);
      const SampledCurve curve = {{nullptr, count, 0}, 2, 4};
      EXPECT_BITS(0.0f, SampleCurve(&curve, t));
    }
  }
}

GK_VARIANT_END
