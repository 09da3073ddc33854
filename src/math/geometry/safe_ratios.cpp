// Component ratios that keep degenerate axes out of the result: NaN ratios
// are passed over by the maximum, and axes whose values agree within a
// threshold give 0 instead of a ratio.
#include "frame/routines.h"

#include "common/scalar.h"

GK_VARIANT_BEGIN

namespace {

// 1e-6 as a float (0x358637BD): below this difference an axis has no ratio.
constexpr float kExtentRatioThreshold = 9.99999997e-7f;

// MaxIgnoringNaN(MaxIgnoringNaN(x, y), z).
inline float Max3(const Vec3& v) { return MaxIgnoringNaN(MaxIgnoringNaN(v.x, v.y), v.z); }

// |difference| > threshold, strict; a NaN difference or threshold fails.
inline bool Exceeds(float difference, float threshold) { return Abs(difference) > threshold; }

// numerator / denominator where the difference exceeds the threshold, else 0.
inline float RatioBeyond(float difference, float threshold, float numerator, float denominator) {
  return Exceeds(difference, threshold) ? numerator / denominator : 0.0f;
}

}  // namespace

// out = c / max_i(a.i / (b.i + offset)), each component a true division. An
// infinite largest ratio gives 0 (NaN where c.i is infinite); three NaN
// ratios give NaN everywhere. out may be one of the inputs.
void DivideByLargestRatio(const Vec3* a, const Vec3* b, const Vec3* c, float offset, Vec3* out) {
  const Vec3 ratios{a->x / (b->x + offset), a->y / (b->y + offset), a->z / (b->z + offset)};
  const float largest = Max3(ratios);
  const Vec3 scaled{c->x / largest, c->y / largest, c->z / largest};
  *out = scaled;
}

// out.i = a.i / b.i where |a.i - b.i| > threshold, else 0. Every input is
// read before out is written, so out may be a or b.
void ThresholdedRatio(const Vec3* a, const Vec3* b, Vec3* out, float threshold) {
  const Vec3 p = *a;
  const Vec3 q = *b;
  const Vec3 ratios{RatioBeyond(p.x - q.x, threshold, p.x, q.x), RatioBeyond(p.y - q.y, threshold, p.y, q.y),
                    RatioBeyond(p.z - q.z, threshold, p.z, q.z)};
  *out = ratios;
}

// The same values, written in steps: out is cleared first, then each axis in
// turn is read and, where it passes, written. out must therefore not share
// storage with a or b.
void ThresholdedRatioAlt(const Vec3* a, const Vec3* b, Vec3* out, float threshold) {
  *out = Vec3{0.0f, 0.0f, 0.0f};
  if (Exceeds(a->x - b->x, threshold)) out->x = a->x / b->x;
  if (Exceeds(a->y - b->y, threshold)) out->y = a->y / b->y;
  if (Exceeds(a->z - b->z, threshold)) out->z = a->z / b->z;
}

// Half the largest of size and of size scaled by the per-axis ratios b.i / a.i
// (0 where |b.i - a.i| <= 1e-6), plus margin. A NaN product (0 times an
// infinite ratio) is passed over.
float ScaledHalfExtent(const Vec3* a, const Vec3* b, const Vec3* size, float margin) {
  const Vec3 s = *size;
  const Vec3 scaled{RatioBeyond(b->x - a->x, kExtentRatioThreshold, b->x, a->x) * s.x,
                    RatioBeyond(b->y - a->y, kExtentRatioThreshold, b->y, a->y) * s.y,
                    RatioBeyond(b->z - a->z, kExtentRatioThreshold, b->z, a->z) * s.z};
  const float largest = MaxIgnoringNaN(Max3(s), Max3(scaled));
  return largest * 0.5f + margin;
}

GK_VARIANT_END
