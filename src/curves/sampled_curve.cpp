#include "curves/sampled_curve.h"

#include <emmintrin.h>

#include "common/scalar.h"
#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN
namespace {

// Triangle wave: 0 at even integers, 1 at odd ones, linear in between.
float PingPongFold(float t) {
  const float c = Floor(0.5f * t);
  float u = t - (c + c);
  u = u < 2.0f ? u : 2.0f;
  u = ClampToNonNegative(u);
  return 1.0f - Abs(u - 1.0f);
}

// The fraction of a non-negative time. a - trunc(a) is exact in single
// precision (the fraction's bits are a subset of a's), so this equals the
// difference taken in double precision and rounded back.
float Fraction(float a) { return a - Trunc(a); }

}  // namespace

float SampleCurve(const SampledCurve* curve, float t) {
  const float* samples = curve->samples.data;
  const int32_t n = curve->samples.count;
  // One sample is a constant; an empty view (an unset curve) reads nothing.
  if (n < 2) return n == 1 ? samples[0] : 0.0f;

  if (t < 0.0f) {
    if (curve->preWrap == kCurveWrapPingPong) {
      t = PingPongFold(t);
    } else if (curve->preWrap == kCurveWrapLoop) {
      // Looping backwards from the end: t = -1 and t = -2 land on 1, not 0.
      const float a = Abs(t);
      const float f = a < 1.0f ? a : Fraction(a);
      t = 1.0f - f;
    } else {
      return samples[0];
    }
  } else if (t > 1.0f) {
    if (curve->postWrap == kCurveWrapPingPong) {
      t = PingPongFold(t);
    } else if (curve->postWrap == kCurveWrapLoop) {
      t = Fraction(t);
    } else {
      return samples[n - 1];
    }
  }

  // t now lies in [0, 1], so b lies in [0, last]. Above 2^24 + 1 samples
  // `last` is n - 1 rounded, possibly up (to 2^31 at n = 2^31 - 1, which
  // truncation would turn into INT32_MIN): b = last therefore takes the last
  // sample directly, and every b below `last` is at most n - 1 and truncates
  // (toward zero) into [0, n - 1]. Up to 2^24 + 1 samples `last` is exact and
  // b reaches it only at t = 1, where truncation gives n - 1 too. A NaN b
  // (outside the contract) also takes n - 1.
  const float last = static_cast<float>(n - 1);
  const float b = last * t;
  const int32_t i = b < last ? _mm_cvttss_si32(_mm_set_ss(b)) : n - 1;
  const int32_t j = i + 1 < n ? i + 1 : n - 1;
  return (samples[j] - samples[i]) * (b - static_cast<float>(i)) + samples[i];
}

GK_VARIANT_END
