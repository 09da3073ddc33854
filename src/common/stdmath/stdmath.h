// The library's own standard functions (it links no C runtime). The
// single-precision transcendental ones are correctly rounded (to nearest,
// ties to even) for every input, so both variant groups, both platforms and
// every rebuild agree with each other and with any correctly rounded library.
#pragma once

#include "frame/variant.h"

GK_VARIANT_BEGIN

float Sin(float x);
float Cos(float x);
float Tan(float x);
float Acos(float x);
float Log(float x);
float Floor(float x);
float Trunc(float x);
// Double-precision arc cosine, within 1 ulp.
double AcosDouble(double x);

GK_VARIANT_END
