// The lane forms of Sin, Cos and Tan: GK_DOUBLE_LANES arguments at a time
// through the scalar fast path's formulas (the same templates, so every lane
// computes the scalar double bit for bit), rounded to float. A lane whose
// argument lies outside the fast path's range, or whose double lies in the
// undecided window, takes the scalar function instead: every result is the
// scalar function's, hard cases and special values included.
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/double_lanes.h"
#include "common/stdmath/stdmath.h"
#include "common/stdmath/trig_kernels.h"
#include "common/stdmath/trig_reduction.h"
#include "common/stdmath/trig_step_kernel.h"

GK_VARIANT_BEGIN

namespace {

constexpr uint64_t kDoubleSignBit = 0x8000000000000000u;

// The step table as pairs {sin, cos} of row j (entries j and j + 16), so
// that one 16-byte load serves a lane.
struct StepPairs {
  alignas(16) double pairs[80][2];
};
constexpr StepPairs MakeStepPairs() {
  StepPairs p{};
  for (int j = 0; j < 80; ++j) {
    p.pairs[j][0] = trig_detail::kStepSines[j];
    p.pairs[j][1] = trig_detail::kStepSines[j + 16];
  }
  return p;
}
alignas(64) constexpr StepPairs kStepPairs = MakeStepPairs();

// S and C of each lane's row.
inline void LoadStepPairs(Longs row, Doubles* s, Doubles* c) {
#if GK_DOUBLE_LANES == 4
  const __m128d p0 = _mm_load_pd(kStepPairs.pairs[row[0]]);
  const __m128d p1 = _mm_load_pd(kStepPairs.pairs[row[1]]);
  const __m128d p2 = _mm_load_pd(kStepPairs.pairs[row[2]]);
  const __m128d p3 = _mm_load_pd(kStepPairs.pairs[row[3]]);
  const __m256d p02 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p0), p2, 1);  // s0 c0 | s2 c2
  const __m256d p13 = _mm256_insertf128_pd(_mm256_castpd128_pd256(p1), p3, 1);  // s1 c1 | s3 c3
  *s = (Doubles)_mm256_unpacklo_pd(p02, p13);
  *c = (Doubles)_mm256_unpackhi_pd(p02, p13);
#else
  const __m128d p0 = _mm_load_pd(kStepPairs.pairs[row[0]]);
  const __m128d p1 = _mm_load_pd(kStepPairs.pairs[row[1]]);
  *s = (Doubles)_mm_unpacklo_pd(p0, p1);
  *c = (Doubles)_mm_unpackhi_pd(p0, p1);
#endif
}

inline Doubles AbsLanes(Doubles x) { return LanesOfBits(BitsOfLanes(x) & ~kDoubleSignBit); }

// Bit l set where lane l's |x| lies in [low, high) (ordered: false for NaN)
// and its double y is decided.
inline uint32_t DecidedLanes(Doubles ax, double low, double high, Doubles y) {
  return LanesInRange(ax, low, high) & ~ZeroLanes(OutsideWindowBits(BitsOfLanes(y)));
}

// sin (quarterTurns 0) or cos (1) of x for 2^-12 <= |x| < 256: the scalar
// short path, ReduceShortBySteps and SinOfSteps.
template <uint32_t kQuarterTurns>
GK_ALWAYS_INLINE Doubles StepSineLanes(Doubles x, uint32_t* decided) {
  using namespace trig_detail;
  const StepsOf<Doubles> steps = RoundToStepsOf(x, kStepsPerRadian);
  const Doubles r = ShortStepRemainder(x, steps.k);
  const Longs row = StepRow(BitsOfLanes(steps.shifted), kQuarterTurns);
  Doubles s, c;
  LoadStepPairs(row, &s, &c);
  const Doubles y = StepSum(s, c, r);
  *decided = DecidedLanes(AbsLanes(x), 0x1p-12, 256.0, y);
  return y;
}

// tan x for 2^-12 <= |x| < 2^19: the scalar path, ReduceModerateOrSmall and
// TanOfReduced (below pi/4 the argument itself with k = 0).
GK_ALWAYS_INLINE Doubles TanLanes(Doubles x, uint32_t* decided) {
  using namespace trig_detail;
  const Doubles ax = AbsLanes(x);
  const Longs small = LessLanes(ax, static_cast<double>(__builtin_bit_cast(float, 0x3F490FDBu)));
  Doubles r = ax;
  Longs odd = small & 0;
  if (LaneMask(small) != (1u << kDoubleLanes) - 1) {  // a lane needs the reduction
    const StepsOf<Doubles> steps = RoundToStepsOf(ax, kTwoOverPi);
    r = SelectLanes(small, ax, QuarterTurnRemainder(ax, steps.k));
    odd = LowBitLanes(BitsOfLanes(steps.shifted)) & ~small;
  }
  const Doubles s = SinKernel(r);
  const Doubles c = CosKernel(r);
  const Doubles quotient = SelectLanes(odd, c, s) / SelectLanes(odd, s, c);
  // Negated in odd quadrants, and for negative x.
  const Doubles y = LanesOfBits(BitsOfLanes(quotient) ^ (odd & kDoubleSignBit) ^ (BitsOfLanes(x) & kDoubleSignBit));
  *decided = DecidedLanes(ax, 0x1p-12, 0x1p19, y);
  return y;
}

// out[0, kDoubleLanes) from in[0, kDoubleLanes); in and out may be the same.
template <class LaneForm>
GK_ALWAYS_INLINE void EvaluateLanes(const float* in, float* out, LaneForm lanes, float (*scalar)(float)) {
  uint32_t decided;
  const Doubles y = lanes(WidenFloats(in), &decided);
  constexpr uint32_t kEveryLane = (1u << kDoubleLanes) - 1;
  if (__builtin_expect(decided == kEveryLane, 1)) {
    StoreNarrowed(out, y);
    return;
  }
  // Some lane takes the scalar function, which reads in: results first.
  float results[kDoubleLanes];
  StoreNarrowed(results, y);
  for (uint32_t slow = ~decided & kEveryLane; slow != 0; slow &= slow - 1) {
    const int lane = __builtin_ctz(slow);
    results[lane] = scalar(in[lane]);
  }
  __builtin_memcpy(out, results, sizeof results);
}

template <class LaneForm>
GK_ALWAYS_INLINE void EvaluateEach(const float* in, float* out, int32_t count, LaneForm lanes, float (*scalar)(float)) {
  int32_t i = 0;
  for (; i + kDoubleLanes <= count; i += kDoubleLanes) EvaluateLanes(in + i, out + i, lanes, scalar);
  if (i == count) return;
  // The last few through a copy padded with an argument of the fast path:
  // nothing beyond the arrays is read or written.
  float tail[kDoubleLanes];
  for (float& x : tail) x = 1.0f;
  __builtin_memcpy(tail, in + i, static_cast<size_t>(count - i) * sizeof(float));
  EvaluateLanes(tail, tail, lanes, scalar);
  __builtin_memcpy(out + i, tail, static_cast<size_t>(count - i) * sizeof(float));
}

}  // namespace

void SinEach(const float* in, float* out, int32_t count) { EvaluateEach(in, out, count, StepSineLanes<0>, Sin); }
void CosEach(const float* in, float* out, int32_t count) { EvaluateEach(in, out, count, StepSineLanes<1>, Cos); }
void TanEach(const float* in, float* out, int32_t count) { EvaluateEach(in, out, count, TanLanes, Tan); }

GK_VARIANT_END
