// The five curve followers: a progress byte picks a point between two end
// values through a sampled curve, and the current value moves part of the
// way toward it, snapping when within sqrt(kFollowEpsilon). One generic
// implementation over the component count serves all five.
#include "curves/sampled_curve.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN
namespace {

// A squared distance, about 0.0005^2: one unit in the last place above the
// float nearest to 2.5e-7.
constexpr float kFollowEpsilon = __builtin_bit_cast(float, 0x348637BEu);

constexpr uint8_t kAnchorScaledPath = 1;  // target = target * factor + anchor
constexpr uint8_t kAnchorPull = 2;        // target = anchor + (target - anchor) * factor

// A value of N float components, read from and written to game memory as
// exactly N floats.
template <int N>
struct Value {
  float c[N];
};

template <int N, class T>
Value<N> Load(const T& v) {
  static_assert(sizeof(T) == N * sizeof(float));
  Value<N> out;
  __builtin_memcpy(&out, &v, sizeof out);
  return out;
}

template <int N, class T>
void Store(T* destination, const Value<N>& v) {
  static_assert(sizeof(T) == N * sizeof(float));
  __builtin_memcpy(destination, &v, sizeof v);
}

template <int N>
Value<N> Sub(const Value<N>& a, const Value<N>& b) {
  Value<N> out;
  for (int k = 0; k < N; ++k) out.c[k] = a.c[k] - b.c[k];
  return out;
}

// a + d * s per component.
template <int N>
Value<N> AddScaled(const Value<N>& a, const Value<N>& d, float s) {
  Value<N> out;
  for (int k = 0; k < N; ++k) out.c[k] = a.c[k] + d.c[k] * s;
  return out;
}

// |v|^2 summed as x^2, x^2 + y^2, (x^2 + y^2) + z^2 or (x^2 + y^2) + (z^2 + w^2).
template <int N>
float SquaredLength(const Value<N>& v) {
  const float* c = v.c;
  if constexpr (N == 1) return c[0] * c[0];
  if constexpr (N == 2) return c[0] * c[0] + c[1] * c[1];
  if constexpr (N == 3) return (c[0] * c[0] + c[1] * c[1]) + c[2] * c[2];
  if constexpr (N == 4) return (c[0] * c[0] + c[1] * c[1]) + (c[2] * c[2] + c[3] * c[3]);
}

// Moves `from` toward `to` by d * s, or lands on `to` when closer than the
// epsilon (a NaN distance moves).
template <int N>
Value<N> ApproachOrSnap(const Value<N>& from, const Value<N>& to, float s) {
  const Value<N> d = Sub(to, from);
  if (SquaredLength(d) < kFollowEpsilon) return to;
  return AddScaled(from, d, s);
}

template <int N, class Block>
void Follow(const Block& job) {
  const float t = static_cast<float>(job.progress) / 255.0f;
  const float x = SampleCurve(&job.curve, t);
  Value<N> target = ApproachOrSnap(Load<N>(job.from), Load<N>(job.to), x);
  if constexpr (requires { job.anchorMode; }) {
    const Value<N> anchor = Load<N>(job.anchor);
    if (job.anchorMode == kAnchorPull) {
      // Pulled toward (or pushed from) the anchor; a target on the anchor stays.
      const Value<N> e = Sub(target, anchor);
      if (!(SquaredLength(e) < kFollowEpsilon)) target = AddScaled(anchor, e, job.anchorFactor);
    } else if (job.anchorMode == kAnchorScaledPath) {
      for (int k = 0; k < N; ++k) target.c[k] = target.c[k] * job.anchorFactor + anchor.c[k];
    }
  }
  Store(job.output, ApproachOrSnap(Load<N>(job.current), target, job.followRate));
}

}  // namespace

void FollowCurveScalar(const FollowScalarData* job, void*, void*, WorkRanges*, int32_t) { Follow<1>(*job); }
void FollowCurveVec2(const FollowVec2Data* job, void*, void*, WorkRanges*, int32_t) { Follow<2>(*job); }
void FollowCurveVec3(const FollowVec3Data* job, void*, void*, WorkRanges*, int32_t) { Follow<3>(*job); }
void FollowCurveVec4(const FollowVec4Data* job, void*, void*, WorkRanges*, int32_t) { Follow<4>(*job); }
void FollowCurveVec4Anchored(const FollowVec4AnchoredData* job, void*, void*, WorkRanges*, int32_t) {
  Follow<4>(*job);
}

GK_VARIANT_END
