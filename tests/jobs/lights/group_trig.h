// The variant group's own Tan, Cos and Sin, as the `Trig` argument of the
// reference formulas (include inside a file compiled once per group).
#pragma once

#include "common/stdmath/stdmath.h"

GK_VARIANT_BEGIN

struct GroupTrig {
  static float Tan(float x) { return ::gk::GK_VARIANT::Tan(x); }
  static float Cos(float x) { return ::gk::GK_VARIANT::Cos(x); }
  static float Sin(float x) { return ::gk::GK_VARIANT::Sin(x); }
};

GK_VARIANT_END
