// Curves with sample counts above 2^24 + 1, where count - 1 is no longer
// exact as a float, on sparse arrays (support/sparse_samples.h): reading
// past the last sample, or far before the first, faults. The first sample
// is -1, the second 0, and the last 256 count down from the end:
// samples[count - k] = k. Only these can be read.
// Formula and API tests share the cases.
#pragma once

#include <cstdint>

#include "gamekernels/records.h"
#include "support/sparse_samples.h"

namespace gk::test {

inline constexpr float kHugeCurveFirst = -1.0f;
inline constexpr int32_t kHugeCurveTail = 256;

struct HugeCurveCase {
  int32_t count;
  const char* what;
  // The sample taken at the largest time below 1 (0x3F7FFFFF), counted from
  // the end like the tail: count - 1 times that time, rounded, truncated.
  float belowOne;
};

inline constexpr HugeCurveCase kHugeCurveCases[] = {
    {16777217, "2^24 + 1: count - 1 exact, the largest such count", 2},
    {16777218, "count - 1 rounds down by 1: t = 1 would take the sample before the last", 3},
    {16777220, "count - 1 rounds up to count: t = 1 would read one past the end", 2},
    {33554436, "rounds up to count", 4},
    {1073741889, "rounds down by 64: t = 1 would take samples[count - 65]", 129},
    {1073741890, "rounds up by 63: t = 1 would read 62 past the end", 66},
    {2147483585, "2^31 - 63, rounds up to 2^31: truncation would give INT32_MIN", 65},
    {2147483647, "2^31 - 1, the largest count", 127},
};

class HugeCurve {
 public:
  explicit HugeCurve(int32_t count) : samples_(count) {
    samples_.Set(0, kHugeCurveFirst);
    samples_.Set(1, 0.0f);  // read beside the first at t = 0
    for (int32_t k = 1; k <= kHugeCurveTail; ++k) samples_.Set(count - k, static_cast<float>(k));
  }
  SampledCurve Curve(int32_t preWrap, int32_t postWrap) const {
    return {{samples_.data(), samples_.count(), 0}, preWrap, postWrap};
  }

 private:
  SparseSamples samples_;
};

}  // namespace gk::test
