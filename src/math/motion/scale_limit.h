// The limit rule shared by the scaling routines.
#pragma once

#include "common/scalar.h"
#include "gamekernels/types.h"

GK_VARIANT_BEGIN

enum class ScaleDirection { kGrowing, kShrinking };

// A candidate scale checked against a whole limit vector, component by
// component by magnitude (the limit's signs do not matter for the test):
// growing, the limit is passed where |v.i| > |limit.i|; shrinking, where
// |limit.i| > |v.i|. Comparisons with NaN never pass; an infinite candidate
// passes the growing limit. When any component passes and clampToLimits is
// set, the whole limit vector, signs included, replaces the candidate.
inline Vec3 ScaleLimitTest(const Vec3& v, const Vec3& limit, ScaleDirection direction, uint8_t clampToLimits) {
  bool passed;
  if (direction == ScaleDirection::kGrowing) {
    passed = Abs(v.x) > Abs(limit.x) || Abs(v.y) > Abs(limit.y) || Abs(v.z) > Abs(limit.z);
  } else {
    passed = Abs(limit.x) > Abs(v.x) || Abs(limit.y) > Abs(v.y) || Abs(limit.z) > Abs(v.z);
  }
  return (passed && (clampToLimits & 1)) ? limit : v;
}

GK_VARIANT_END
