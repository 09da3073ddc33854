// SampleCurve: evaluates a curve baked into evenly spaced samples (sample 0
// at t = 0, the last at t = 1), linear between samples, with a wrap mode on
// each side for times outside [0, 1]. Internal: the followers call it.
#pragma once

#include "frame/variant.h"
#include "gamekernels/records.h"

GK_VARIANT_BEGIN

// Needs at least one sample; an empty curve gives 0 without reading. Reads
// only samples[0] to samples[count - 1], for every count and t. A NaN t is
// outside the contract (callers pass finite times).
float SampleCurve(const SampledCurve* curve, float t);

GK_VARIANT_END
