// The clamping rule shared by the falloff routines.
#pragma once

#include "common/scalar.h"

GK_VARIANT_BEGIN

// The weight for a distance ratio r: maxValue at r = 0 falling linearly to 0
// at r = 1, never above maxValue and never below minValue (minValue wins
// when it exceeds maxValue). r is clamped to [0, 1] first, a NaN r becoming
// 1; a NaN maxValue gives minValue.
inline float FalloffWeight(float r, float minValue, float maxValue) {
  r = ClampToUnitInterval(r);
  const float k = (1.0f - r) * maxValue;
  const float v = MinIgnoringNaN(maxValue, k);
  return MaxIgnoringNaN(minValue, v);
}

GK_VARIANT_END
