// Nanoseconds per call of the geometry, pose and eased-rotation routines
// through their exported entries (the engine's indirect call, then the
// trampoline's jump through the slot) against a direct call of the variant
// function the slot is bound to. Goal: an entry call costs at most 1.3 times
// the direct call, measured side by side (the *SideBySide benchmarks print
// the ratio and whether it is met).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

#include "bound_group.h"
#include "frame/cpu_features.h"
#include "frame/variant_groups.h"
#include "gamekernels/engine.h"
#include "host/loaded_library.h"
#include "side_by_side.h"

namespace {

using bench::Avx2Bound;
using host::LoadedLibrary;

// Inputs of ordinary values that take each routine's main path (a real
// rotation, the spherical step of the slerp, a valid aim).
struct Inputs {
  // Neither vector has unit length and the two are not parallel: their dot product is 0.59,
  // against lengths of about 0.94 and 1.02. Parallel vectors would leave the rotation about them
  // undetermined and could take a routine off its main path.
  gk::Vec3 forward{0.3f, 0.4f, 0.8f}, up{0.1f, 1, 0.2f};
  // All three are unit quaternions, for instance 0.01 + 0.49 + 0.01 + 0.49 = 1 for a. The dot
  // product of a and b is 0.05 + 0.35 + 0.05 + 0.35 = 0.8, a turn of about 73.7 degrees between
  // them, so they are well away from the nearly equal case in which a slerp's division by a sine
  // breaks down. New values have to keep both properties.
  gk::Quat a{0.1f, 0.7f, 0.1f, 0.7f}, b{0.5f, 0.5f, 0.5f, 0.5f}, c{0, 0.6f, 0, 0.8f};
  gk::Vec3 position{1, 2, 3}, offset{0.5f, -1, 2};
  // The target lies 3 units from rayOrigin at right angles to rayDirection: (0, 0, 3) dot (1, 0,
  // 0) is 0. No two of the three points coincide, so no difference between them is a zero vector.
  gk::Vec3 rayOrigin{1, 1, 1}, viewer{0, 0, 0}, rayDirection{1, 0, 0}, target{1, 1, 4};
  // Start and target differ in both parts, by 10 units along x and by a quarter turn about y
  // (0.7071 is the sine and cosine of 45 degrees), so there is a distance to cover in position and
  // in rotation.
  gk::Pose pose{{0, 0, 0}, {0, 0, 0, 1}}, poseTarget{{10, 0, 0}, {0, 0.70710677f, 0, 0.70710677f}};
  gk::Vec3 extra{0, 0, 0}, extraTarget{0, 5, 0};
};
// Shared by the benchmarks, which bind it as a const reference, so the inputs stay the same from
// run to run. A routine that updates its arguments in place has to be given copies, as
// GK_CALL_FOLLOW does.
Inputs g_in;

// The call of each routine, written once for the entry and the direct call.
#define GK_CALL_LOOK(fn) fn(&in.forward, &in.up, &q)
// The call macros take the names in, q, v, f and f2 from the scope they expand in, so
// GK_BENCH_PAIR declares all of them in each function, whichever call it makes.
#define GK_CALL_ANGLE(fn) fn(&in.a, &in.b, &f)
#define GK_CALL_OFFSET(fn) fn(&in.position, &in.a, &in.offset, &in.b, &in.c, &v, &q)
#define GK_CALL_AIM(fn) \
  fn(&in.rayOrigin, &in.viewer, &in.rayDirection, &in.up, &in.target, 0.5f, 2.0f, &q, &f, &f2)
// The pose and the extra vector are passed as non-const locals, copied afresh from the inputs for
// every call. Without the copies each call would start from the result of the last one, and the
// runs would no longer time the same step. The copying is timed too, in the direct and the entry
// call alike. The do-while wrapper turns the block into one statement that takes the semicolon
// after CALL(...).
#define GK_CALL_FOLLOW(fn)                                                                                  \
  do {                                                                                                      \
    gk::Pose pose = in.pose;                                                                                \
    gk::Vec3 extra = in.extra;                                                                              \
    fn(&pose, &extra, &in.poseTarget, &in.extraTarget, 0.016f, 1, 4.0f, 0.1f, 1, 3.0f, 0.2f, 1, 2.0f, 0.3f); \
    benchmark::DoNotOptimize(pose);                                                                         \
    benchmark::DoNotOptimize(extra);                                                                        \
  } while (0)
#define GK_CALL_EASED(fn) fn(&in.a, &in.b, &in.c, 1.5f, 90.0f, 120.0f, 0.5f, &q)

// Calls per timed run of the side-by-side comparison.
constexpr int kCallsPerRun = 1024;

// Name is pasted into the type, hash and function names: OffsetPose gives gk::OffsetPoseFn,
// gk::kOffsetPoseHash and OffsetPose in both variant namespaces. DoNotOptimize hides the value of
// entry from the compiler, and keeps the results of each call alive. In the side-by-side function
// t[0] is the direct time and t[1] the entry time, each for 1024 calls, so the call count cancels
// out: 3.0 us over 2.5 us gives 1.2, which meets 1.3. With an odd 1001 iterations the median is
// the true middle sample.
#define GK_BENCH_PAIR(Name, CALL)                                                \
  void Entry##Name(benchmark::State& state) {                                    \
    const auto entry = LoadedLibrary().FindAs<gk::Name##Fn>(gk::k##Name##Hash);        \
    benchmark::DoNotOptimize(entry);                                             \
    const Inputs& in = g_in;                                                     \
    gk::Quat q{};                                                                \
    gk::Vec3 v{};                                                                \
    float f = 0, f2 = 0;                                                         \
    for (auto _ : state) {                                                       \
      CALL(entry);                                                               \
      benchmark::DoNotOptimize(q), benchmark::DoNotOptimize(v);                  \
      benchmark::DoNotOptimize(f), benchmark::DoNotOptimize(f2);                 \
    }                                                                            \
  }                                                                              \
  void Direct##Name(benchmark::State& state) {                                   \
    const bool avx2 = Avx2Bound();                                               \
    const Inputs& in = g_in;                                                     \
    gk::Quat q{};                                                                \
    gk::Vec3 v{};                                                                \
    float f = 0, f2 = 0;                                                         \
    for (auto _ : state) {                                                       \
      if (avx2) {                                                                \
        CALL(gk::avx2::Name);                                                    \
      } else {                                                                   \
        CALL(gk::sse2::Name);                                                    \
      }                                                                          \
      benchmark::DoNotOptimize(q), benchmark::DoNotOptimize(v);                  \
      benchmark::DoNotOptimize(f), benchmark::DoNotOptimize(f2);                 \
    }                                                                            \
  }                                                                              \
  void Name##SideBySide(benchmark::State& state) {                               \
    const auto entry = LoadedLibrary().FindAs<gk::Name##Fn>(gk::k##Name##Hash);  \
    benchmark::DoNotOptimize(entry);                                             \
    const bool avx2 = Avx2Bound();                                               \
    const Inputs& in = g_in;                                                     \
    gk::Quat q{};                                                                \
    gk::Vec3 v{};                                                                \
    float f = 0, f2 = 0;                                                         \
    auto keep = [&] {                                                            \
      benchmark::DoNotOptimize(q), benchmark::DoNotOptimize(v);                  \
      benchmark::DoNotOptimize(f), benchmark::DoNotOptimize(f2);                 \
    };                                                                           \
    const auto t = bench::InterleavedMedians<2>(                                 \
        state, {[&] {                                                            \
                  for (int i = 0; i < kCallsPerRun; ++i) {                       \
                    if (avx2) {                                                  \
                      CALL(gk::avx2::Name);                                      \
                    } else {                                                     \
                      CALL(gk::sse2::Name);                                      \
                    }                                                            \
                    keep();                                                      \
                  }                                                              \
                },                                                               \
                [&] {                                                            \
                  for (int i = 0; i < kCallsPerRun; ++i) {                       \
                    CALL(entry);                                                 \
                    keep();                                                      \
                  }                                                              \
                }});                                                             \
    bench::ReportRatio(state, "entry_over_direct", t[1] / t[0], 1.3, false);     \
    bench::ReportLoad(state);                                                    \
  }                                                                              \
  BENCHMARK(Direct##Name);                                                       \
  BENCHMARK(Entry##Name);                                                        \
  BENCHMARK(Name##SideBySide)->Iterations(1001);

// Each line defines and registers three benchmarks, here DirectLookRotationOnPlane,
// EntryLookRotationOnPlane and LookRotationOnPlaneSideBySide. The expansion already ends in a
// semicolon, so none follows here. The second argument is the bare name of a call macro, which
// expands once the function is filled in.
GK_BENCH_PAIR(LookRotationOnPlane, GK_CALL_LOOK)
GK_BENCH_PAIR(QuatAngleDegrees, GK_CALL_ANGLE)
GK_BENCH_PAIR(OffsetPose, GK_CALL_OFFSET)
GK_BENCH_PAIR(AimRotationAndScale, GK_CALL_AIM)
GK_BENCH_PAIR(FollowPose, GK_CALL_FOLLOW)
GK_BENCH_PAIR(EasedRotateFromNearer, GK_CALL_EASED)

}  // namespace

// Running with --benchmark_filter=SideBySide leaves only the benchmarks that report a ratio.
BENCHMARK_MAIN();
