// One digest of every motion routine's outputs over seeded inputs, through
// the entries: the Linux and the Windows builds must both reproduce the
// recorded value, bit for bit. The engine's slerp is replaced for the run by
// one that answers its second direction (the interpolation at fraction 1),
// so that nothing from the platform's own math library enters the digest;
// the slerp's arguments are digested instead.
#include <gtest/gtest.h>

#include <cstdio>

#include "gamekernels/engine.h"
#include "host/loaded_library.h"
#include "support/bit_source.h"
#include "support/digest.h"
#include "support/service_override.h"

namespace {

using gk::Pose;
using gk::Vec3;
using gk::test::BitSource;
using host::Entry;
using gk::test::OutputDigest;

constexpr int kRounds = 3000;
// Recorded from one build; every correct build reproduces it.
constexpr uint64_t kRecordedDigest = 0x6194CD1F7E8861BFull;

OutputDigest* g_slerpDigest = nullptr;

void DigestingSlerp(const Vec3* a, const Vec3* b, float t, Vec3* out) {
  g_slerpDigest->Add(*a);
  g_slerpDigest->Add(*b);
  g_slerpDigest->Add(t);
  g_slerpDigest->Add(*out);
  *out = *b;
}

uint64_t MotionDigest() {
  OutputDigest digest;
  g_slerpDigest = &digest;
  BitSource bits(0x6D6F74696F6E);
  for (int i = 0; i < kRounds; ++i) {
    const Vec3 p0 = bits.MixedVec3(), p1 = bits.MixedVec3(), p2 = bits.MixedVec3(), p3 = bits.MixedVec3();
    const float s[8] = {bits.Mixed(), bits.Mixed(), bits.Mixed(), bits.Mixed(),
                        bits.Mixed(), bits.Mixed(), bits.Mixed(), bits.Unit()};
    const uint8_t flags[3] = {bits.NextFlag(), bits.NextFlag(), bits.NextFlag()};
    Vec3 v[4]{};
    float f[2]{};

    Entry<gk::QuadraticBezierPointFn>(gk::kQuadraticBezierPointHash)(&p0, &p1, &p2, s[7], &v[0]);
    Entry<gk::CubicBezierPointFn>(gk::kCubicBezierPointHash)(&p0, &p1, &p2, &p3, s[0], &v[1]);
    digest.Add(v[0]), digest.Add(v[1]);
    Entry<gk::QuadraticToCubicControlsFn>(gk::kQuadraticToCubicControlsHash)(&p0, &p1, &p2, &v[0], &v[1], &v[2],
                                                                             &v[3]);
    for (const Vec3& c : v) digest.Add(c);
    Entry<gk::BallisticPositionFn>(gk::kBallisticPositionHash)(&p0, &p1, &p2, s[1], &v[0]);
    digest.Add(v[0]);
    Entry<gk::BallisticFlightTimeFn>(gk::kBallisticFlightTimeHash)(s[0], s[1], s[2], s[3], s[4], &f[0]);
    digest.Add(f[0]);
    Entry<gk::ClampedExtentOffsetFn>(gk::kClampedExtentOffsetHash)(s[2], s[3], s[4], &p3, &v[0], &f[0], &f[1]);
    digest.Add(v[0]), digest.Add(f[0]), digest.Add(f[1]);
    Entry<gk::PointFalloffFn>(gk::kPointFalloffHash)(&p0, &p1, s[0], s[1], s[2], s[3], &f[0]);
    Entry<gk::ValueFalloffFn>(gk::kValueFalloffHash)(s[4], s[5], s[6], s[2], s[3], &f[1]);
    digest.Add(f[0]), digest.Add(f[1]);

    Vec3 end = bits.Below(8) ? p2 : p1;
    float travelled = s[5];
    digest.AddBits(Entry<gk::WalkPathSegmentFn>(gk::kWalkPathSegmentHash)(s[6], flags[0], &p0, &p1, &end, &travelled));
    digest.Add(end), digest.Add(travelled);

    Entry<gk::ScaleByLengthRatioFn>(gk::kScaleByLengthRatioHash)(&p0, &p1, &p2, &p3, flags[1], s[0], s[1], &p2, &p3,
                                                                 &v[0]);
    Entry<gk::ScaleByStepFn>(gk::kScaleByStepHash)(&p0, &p1, flags[2], &p2, &p3, s[2], s[3], s[4], &v[1]);
    digest.Add(v[0]), digest.Add(v[1]);

    // Rotations near unit length from ordinary values, or arbitrary bits.
    const float q = 0.01f;
    const Pose pose{p0, bits.Below(2) ? gk::Quat{bits.Ordinary() * q, bits.Ordinary() * q, bits.Ordinary() * q,
                                                 bits.Ordinary() * q}
                                      : bits.NextQuat()};
    const int32_t space = static_cast<int32_t>(bits.Below(5)) - 1;
    Entry<gk::ConstrainToAxesFn>(gk::kConstrainToAxesHash)(&p1, &pose, space, flags[0], flags[1], flags[2], &v[0]);
    digest.Add(v[0]);

    // Aims that often pass the angle test: the velocity roughly at the target.
    const float k = bits.Unit() * 4;
    const Vec3 velocity = bits.Below(2) ? p2
                                        : Vec3{(p1.x - p0.x) * k + bits.Unit(), (p1.y - p0.y) * k + bits.Unit() * 8,
                                               (p1.z - p0.z) * k};
    // Braced lists take their values in order (function arguments would not).
    const bool ordinary = bits.Below(2) == 0;
    const float a[6] = {ordinary ? bits.Unit() * 20 : s[0], ordinary ? bits.Unit() * 90 : s[1],
                        ordinary ? bits.Unit() : s[2],      ordinary ? bits.Unit() * 3 : s[3],
                        ordinary ? bits.Unit() : s[4],      ordinary ? 0.001f : s[5]};
    Entry<gk::AimBallisticVelocityFn>(gk::kAimBallisticVelocityHash)(&p0, &p1, &velocity, a[0], a[1], a[2], a[3],
                                                                     a[4], a[5], &v[0]);
    digest.Add(v[0]);
  }
  g_slerpDigest = nullptr;
  return digest.value();
}

TEST(MotionDigest, SameOnEveryBuild) {
  uint64_t digest = 0;
  {
    const gk::test::ScopedServiceOverride slerp(gk::EngineServiceId::SlerpVectors,
                                                reinterpret_cast<void*>(&DigestingSlerp));
    digest = MotionDigest();
  }
  EXPECT_EQ(kRecordedDigest, digest) << "digest 0x" << std::hex << digest;
}

}  // namespace
