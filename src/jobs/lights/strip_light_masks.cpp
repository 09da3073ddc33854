// BuildStripLightMasks: for every screen strip (the slab between two planes
// through the eye), one bit per light saying whether the light's volume may
// reach into the strip. Spheres are tested against both planes by their
// radius; spot cones (kLightTypeSpot) are further tested by the point of
// their base circle that lies deepest inside each plane whose side the apex
// is outside.
//
// The lights are evaluated GK_LANES at a time with exactly the per-light
// operations, so each lane's bit equals the one-light-at-a-time result. All
// comparisons are ordered: a NaN distance never rejects a light.
#include "common/lanes.h"
#include "common/vector_ops.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

namespace {

constexpr int32_t kLightsPerWord = 32;

// A strip edge: unit normal facing into the strip and its offset; the signed
// distance of X is Dot3(normal, X) - offset, positive inside.
struct EdgePlane {
  Lanes3 normal;
  Floats offset;
};

// The plane through the eye and the rectangle's edge at u (-1..+1 across).
// Edge 0 takes Cross(e1, e2) and edge 1 Cross(e2, e1), so that both normals
// face into the strip when Dot3(Cross(stripAxis, crossAxis), planeCenterOffset) > 0.
EdgePlane StripEdgePlane(const StripMaskData& job, float u, bool farEdge) {
  const Vec3 center = Add(job.planeCenterOffset, job.eyePosition);
  const Vec3 edgePoint = Add(Scale(job.stripAxis, u), center);
  const Vec3 e1 = Sub(Add(edgePoint, job.crossAxis), job.eyePosition);
  const Vec3 e2 = Sub(Sub(edgePoint, job.crossAxis), job.eyePosition);
  const Vec3 n = farEdge ? Cross(e2, e1) : Cross(e1, e2);
  const Vec3 normal = Scale(n, InverseSqrt(Dot3(n, n)));
  return {Splat(normal), Splat(Dot3(job.eyePosition, normal))};
}

inline Floats SignedDistance(const EdgePlane& plane, const Lanes3& point) {
  return Dot3(plane.normal, point) - plane.offset;
}

// Where GK_LANES consecutive lights are read from: the job's arrays, or a
// zero-padded copy of the last few lights.
struct LightSpan {
  const int32_t* types;
  const float* ranges;
  const Vec3* directions;
  const Vec3* positions;
  const float* coneRadii;
};

// Lights k to k + count - 1 (count < GK_LANES), padded with zeros so that no
// read passes the end of the arrays; the caller drops the padding lanes' bits.
struct PaddedLights {
  int32_t types[GK_LANES];
  float ranges[GK_LANES];
  Vec3 directions[GK_LANES];
  Vec3 positions[GK_LANES];
  float coneRadii[GK_LANES];

  PaddedLights(const StripMaskData& job, int32_t k, int32_t count) : types{}, ranges{}, directions{}, positions{}, coneRadii{} {
    for (int32_t l = 0; l < count; ++l) {
      types[l] = job.types.data[k + l];
      ranges[l] = job.ranges.data[k + l];
      directions[l] = job.directions.data[k + l];
      positions[l] = job.positions.data[k + l];
      coneRadii[l] = job.coneRadii.data[k + l];
    }
  }
  LightSpan span() const { return {types, ranges, directions, positions, coneRadii}; }
};

// True in the cone lanes whose apex lies outside `plane` and whose base has
// no point inside it: T = Cross(Cross(N, W), W) is minus the part of N
// perpendicular to the axis (not normalised), so Q = (L + R W) - V T is the
// base point deepest inside the plane. Skipped when no such lane exists.
GK_ALWAYS_INLINE Ints ConeOutside(const EdgePlane& plane, Floats apexDistance, Ints cones, const Lanes3& baseCenter,
                        const Lanes3& axes, Floats coneRadii) {
  const Floats zero = {};
  const Ints apexOutside = cones & (zero > apexDistance);
  if (LaneBits(apexOutside) == 0) return apexOutside;
  const Lanes3 t = Cross(Cross(plane.normal, axes), axes);
  const Lanes3 q = Sub(baseCenter, Scale(t, coneRadii));
  return apexOutside & (zero > SignedDistance(plane, q));
}

// All ones in the lanes whose light may reach the strip. The axes and cone
// radii are read only when a lane holds a cone that passed the sphere tests.
// Inlined into the word loop, with ConeOutside, so that the two planes stay
// in registers across groups.
GK_ALWAYS_INLINE Ints LightsInStrip(const EdgePlane& plane0, const EdgePlane& plane1, const LightSpan& lights) {
  const Lanes3 positions = LoadVec3Lanes(lights.positions);
  const Floats ranges = LoadFloats(lights.ranges);
  const Floats s0 = SignedDistance(plane0, positions);
  const Floats s1 = SignedDistance(plane1, positions);
  const Floats negativeRange = -ranges;
  const Ints reaches = ~((negativeRange > s0) | (negativeRange > s1));
  const Ints isCone = LoadInts(lights.types) == SplatInt(kLightTypeSpot);
  const Ints result = reaches & ~isCone;
  const Ints cones = reaches & isCone;
  if (LaneBits(cones) == 0) return result;
  const Lanes3 axes = LoadVec3Lanes(lights.directions);
  const Floats coneRadii = LoadFloats(lights.coneRadii);
  const Lanes3 baseCenter = Add(positions, Scale(axes, ranges));
  const Ints outside = ConeOutside(plane0, s0, cones, baseCenter, axes, coneRadii) |
                       ConeOutside(plane1, s1, cones, baseCenter, axes, coneRadii);
  return result | (cones & ~outside);
}

void BuildOneStripMask(const StripMaskData& job, int32_t m, int32_t lightCount) {
  const float strip = static_cast<float>(m);
  const float u0 = 2.0f * (job.stripScale * strip) - 1.0f;
  const float u1 = 2.0f * ((strip + 1.0f) * job.stripScale) - 1.0f;
  const EdgePlane plane0 = StripEdgePlane(job, u0, false);
  const EdgePlane plane1 = StripEdgePlane(job, u1, true);

  // Signed 32-bit product, then a division rounding toward zero.
  const int32_t strideProduct = static_cast<int32_t>(static_cast<uint32_t>(job.maskStrideBits) * static_cast<uint32_t>(m));
  uint32_t* const words = job.masks.data + strideProduct / 32;

  const int32_t wordCount = (lightCount + kLightsPerWord - 1) / kLightsPerWord;
  for (int32_t w = 0; w < wordCount; ++w) {
    const int32_t first = w * kLightsPerWord;
    const int32_t inWord = lightCount - first < kLightsPerWord ? lightCount - first : kLightsPerWord;
    uint32_t bits = 0;
    for (int32_t g = 0; g < inWord; g += GK_LANES) {
      const int32_t k = first + g;
      Ints in;
      if (inWord - g >= GK_LANES) {
        in = LightsInStrip(plane0, plane1,
                           {job.types.data + k, job.ranges.data + k, job.directions.data + k, job.positions.data + k,
                            job.coneRadii.data + k});
      } else {
        const PaddedLights padded(job, k, inWord - g);
        in = LightsInStrip(plane0, plane1, padded.span());
      }
      bits |= LaneBits(in) << g;
    }
    if (inWord < kLightsPerWord) bits &= (1u << inWord) - 1u;  // no bit above lightCount - 1
    words[w] |= bits;
  }
}

}  // namespace

void BuildStripLightMasks(const StripMaskData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  const int32_t lightCount = job->types.count;
  ForEachWorkIndex(ranges, jobIndex, [&](int32_t m) {
    if (lightCount > 0) BuildOneStripMask(*job, m, lightCount);
  });
}

GK_VARIANT_END
