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
//
// Neighbouring strips share an edge: strip m's far plane is strip m + 1's
// near plane with the normal and offset negated, bit for bit up to the sign
// of a zero, whenever the rounding is sign-symmetric (to nearest or toward
// zero) and both strips compute the same edge coordinate. A light's distance
// to that edge is then computed once and serves both strips, and the cone
// test at an edge is needed by one of them only (the apex lies outside one
// side). Within one handed-out range the job walks the lights once per run
// of up to kStripsPerRun strips, all strips of the run inside the light
// loop; under upward or downward rounding every strip computes its own two
// planes.
#include "common/lanes.h"
#include "common/vector_ops.h"
#include "frame/float_control.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

namespace {

constexpr int32_t kLightsPerWord = 32;
// Strips whose edge planes a run keeps on the stack: one more edge than
// strips, 8 edges, a whole group of lanes in both variant groups (the cone
// tests go GK_LANES edges at a time), in a frame well below a page (the
// AVX2 group keeps each edge splat across 32 bytes four times).
constexpr int32_t kStripsPerRun = 7;

// A strip edge: unit normal facing into the strip and its offset; the signed
// distance of X is Dot3(normal, X) - offset, positive inside.
struct Edge {
  Vec3 normal;
  float offset;
};

// The same, splat across the lanes.
struct EdgePlane {
  Lanes3 normal;
  Floats offset;
};

inline EdgePlane SplatEdge(const Edge& edge) { return {Splat(edge.normal), Splat(edge.offset)}; }

// The plane through the eye and the rectangle's edge at u (-1..+1 across).
// Edge 0 takes Cross(e1, e2) and edge 1 Cross(e2, e1), so that both normals
// face into the strip when Dot3(Cross(stripAxis, crossAxis), planeCenterOffset) > 0.
Edge StripEdge(const StripMaskData& job, float u, bool farEdge) {
  const Vec3 center = Add(job.planeCenterOffset, job.eyePosition);
  const Vec3 edgePoint = Add(Scale(job.stripAxis, u), center);
  const Vec3 e1 = Sub(Add(edgePoint, job.crossAxis), job.eyePosition);
  const Vec3 e2 = Sub(Sub(edgePoint, job.crossAxis), job.eyePosition);
  const Vec3 n = farEdge ? Cross(e2, e1) : Cross(e1, e2);
  const Vec3 normal = Scale(n, InverseSqrt(Dot3(n, n)));
  return {normal, Dot3(job.eyePosition, normal)};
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

// The edge coordinates of strip m, with m converted to float: near edge
// 2 (stripScale m) - 1, far edge 2 ((m + 1) stripScale) - 1.
inline float NearEdge(const StripMaskData& job, int32_t m) { return 2.0f * (job.stripScale * static_cast<float>(m)) - 1.0f; }
inline float FarEdge(const StripMaskData& job, int32_t m) {
  return 2.0f * ((static_cast<float>(m) + 1.0f) * job.stripScale) - 1.0f;
}

// Strip m's first mask word: a signed 32-bit product, then a division
// rounding toward zero.
inline uint32_t* StripWords(const StripMaskData& job, int32_t m) {
  const int32_t strideProduct = static_cast<int32_t>(static_cast<uint32_t>(job.maskStrideBits) * static_cast<uint32_t>(m));
  return job.masks.data + strideProduct / 32;
}

// Calls lanes(span, g) for each group of GK_LANES lights of word w (lights
// 32w + g on), the last group padded, and returns the number of lights in
// the word.
template <class GroupBody>
GK_ALWAYS_INLINE int32_t ForEachGroupOfWord(const StripMaskData& job, int32_t w, int32_t lightCount, GroupBody&& lanes) {
  const int32_t first = w * kLightsPerWord;
  const int32_t inWord = lightCount - first < kLightsPerWord ? lightCount - first : kLightsPerWord;
  for (int32_t g = 0; g < inWord; g += GK_LANES) {
    const int32_t k = first + g;
    if (inWord - g >= GK_LANES) {
      lanes(LightSpan{job.types.data + k, job.ranges.data + k, job.directions.data + k, job.positions.data + k,
                      job.coneRadii.data + k},
            g);
    } else {
      const PaddedLights padded(job, k, inWord - g);
      lanes(padded.span(), g);
    }
  }
  return inWord;
}

// The word's bits with none above lightCount - 1.
inline uint32_t TrimmedWord(uint32_t bits, int32_t inWord) {
  return inWord < kLightsPerWord ? bits & ((1u << inWord) - 1u) : bits;
}

// One strip with both of its planes of its own: the path for every rounding mode.
void BuildOneStripMask(const StripMaskData& job, int32_t m, int32_t lightCount) {
  const EdgePlane plane0 = SplatEdge(StripEdge(job, NearEdge(job, m), false));
  const EdgePlane plane1 = SplatEdge(StripEdge(job, FarEdge(job, m), true));
  uint32_t* const words = StripWords(job, m);
  const int32_t wordCount = (lightCount + kLightsPerWord - 1) / kLightsPerWord;
  for (int32_t w = 0; w < wordCount; ++w) {
    uint32_t bits = 0;
    const int32_t inWord = ForEachGroupOfWord(job, w, lightCount, [&](const LightSpan& lights, int32_t g) {
      bits |= LaneBits(LightsInStrip(plane0, plane1, lights)) << g;
    });
    words[w] |= TrimmedWord(bits, inWord);
  }
}

// Edges of a run, lane-padded so that GK_LANES consecutive edges load at once.
constexpr int32_t kEdgeSlots = (kStripsPerRun + 1 + GK_LANES - 1) / GK_LANES * GK_LANES;

struct RunEdges {
  EdgePlane planes[kStripsPerRun + 1];
  // The same edges one coordinate per array, for lanes across edges; zero
  // past the last edge.
  float x[kEdgeSlots], y[kEdgeSlots], z[kEdgeSlots], offset[kEdgeSlots];
};

// What one word's lights (bit k is light 32w + k) reach: strip i's bits in
// reach[i + 1]. reach[0] and everything past the last strip stay empty, so
// that GK_LANES consecutive entries load from any edge.
struct RunWord {
  uint32_t cones = 0;  // kLightTypeSpot
  int32_t reach[kEdgeSlots + 1] = {};
  // Per edge, the cone lights its plane rejects from the strip after it
  // (reach[e + 1]) and from the strip before it (reach[e]).
  int32_t rejectedAfter[kEdgeSlots] = {};
  int32_t rejectedBefore[kEdgeSlots] = {};
};

// One group of lights across the run's strips: the sphere tests. Strip i
// lies between edge i (facing in) and edge i + 1 (facing out: the strip's
// far plane negated); its far-plane test -R > -s is s > R, with s the
// distance to edge i + 1.
GK_ALWAYS_INLINE void GroupAcrossRun(const RunEdges& edges, int32_t stripCount, const LightSpan& span, int32_t g,
                                     RunWord* word) {
  const Lanes3 positions = LoadVec3Lanes(span.positions);
  const Floats ranges = LoadFloats(span.ranges);
  const Floats negativeRanges = -ranges;
  word->cones |= LaneBits(LoadInts(span.types) == SplatInt(kLightTypeSpot)) << g;
  Floats s = SignedDistance(edges.planes[0], positions);
  for (int32_t i = 0; i < stripCount; ++i) {
    const Floats next = SignedDistance(edges.planes[i + 1], positions);
    const uint32_t out = LaneBits((negativeRanges > s) | (next > ranges));
    word->reach[i + 1] |= static_cast<int32_t>((~out & ((1u << GK_LANES) - 1u)) << g);
    s = next;
  }
}

// The cone tests of light k of the word (light index `light`), GK_LANES
// edges at a time. At an edge whose side the apex is outside of, while the
// sphere reaches the strip on that side, the plane in that orientation: the
// edge as given, or negated (the exact negation of the strip before's own
// far plane). A rejected light loses its bit in that strip, marked in the
// edge's rejected entries without a branch per lane (their pattern is the
// scene's, which no predictor learns). The apex distances are the sphere
// tests' own, computed again across the edges.
void TestConeAcrossEdges(const StripMaskData& job, int32_t light, int32_t k, const RunEdges& edges, int32_t edgeCount,
                         RunWord* word) {
  const Vec3 axis = job.directions.data[light];
  const Lanes3 apex = Splat(job.positions.data[light]);
  const Lanes3 axes = Splat(axis);
  const Lanes3 baseCenters = Splat(Add(job.positions.data[light], Scale(axis, job.ranges.data[light])));
  const Floats coneRadii = Splat(job.coneRadii.data[light]);
  const Floats zero = {};
  const Ints signBit = SplatInt(INT32_MIN);
  const int32_t toSign = 31 - k;  // moves bit k to the sign bit
  const Ints bit = SplatInt(static_cast<int32_t>(1u << k));
  for (int32_t e = 0; e < edgeCount; e += GK_LANES) {
    // Sign bits: the light reaches the strip after (before) edge e + j.
    const Ints reachAfter = LoadInts(word->reach + e + 1) << toSign;
    const Ints reachBefore = LoadInts(word->reach + e) << toSign;
    if (LaneBits(reachAfter | reachBefore) == 0) continue;
    const EdgePlane edge = {{LoadFloats(edges.x + e), LoadFloats(edges.y + e), LoadFloats(edges.z + e)},
                            LoadFloats(edges.offset + e)};
    const Floats apexDistance = SignedDistance(edge, apex);
    const Ints outsideAfter = zero > apexDistance, outsideBefore = apexDistance > zero;
    const Ints tested = (outsideAfter & reachAfter) | (outsideBefore & reachBefore);
    if (LaneBits(tested) == 0) continue;
    const Ints flip = outsideBefore & signBit;
    const EdgePlane plane = {{(Floats)((Ints)edge.normal.x ^ flip), (Floats)((Ints)edge.normal.y ^ flip),
                              (Floats)((Ints)edge.normal.z ^ flip)},
                             (Floats)((Ints)edge.offset ^ flip)};
    const Lanes3 t = Cross(Cross(plane.normal, axes), axes);
    const Lanes3 q = Sub(baseCenters, Scale(t, coneRadii));
    const Ints rejected = tested & (zero > SignedDistance(plane, q));
    // Bit k of the edge's entry: rejected for the strip after it, or for
    // the strip before it.
    const Ints none = {};
    StoreInts(word->rejectedAfter + e, LoadInts(word->rejectedAfter + e) | (((rejected & outsideAfter) < none) & bit));
    StoreInts(word->rejectedBefore + e, LoadInts(word->rejectedBefore + e) | (((rejected & outsideBefore) < none) & bit));
  }
}

inline Edge Negated(const Edge& p) { return {{-p.normal.x, -p.normal.y, -p.normal.z}, -p.offset}; }

// True when every strip of first .. first + stripCount - 1 but the last
// has the next one's near edge for its far edge: float(m) + 1 is not
// float(m + 1) from m = 2^24 on.
bool EdgesShared(const StripMaskData& job, int32_t first, int32_t stripCount) {
  for (int32_t i = 1; i < stripCount; ++i)
    if (__builtin_bit_cast(uint32_t, NearEdge(job, first + i)) != __builtin_bit_cast(uint32_t, FarEdge(job, first + i - 1)))
      return false;
  return true;
}

// Strips first .. first + stripCount - 1 (1 <= stripCount <= kStripsPerRun)
// under sign-symmetric rounding, their edges shared. Edge i is strip
// first + i's near plane; the last edge is the last strip's far plane
// negated.
void BuildStripRun(const StripMaskData& job, int32_t first, int32_t stripCount, int32_t lightCount) {
  RunEdges edges;
  for (int32_t e = 0; e <= stripCount || e % GK_LANES != 0; ++e) {
    Edge edge = {};
    if (e < stripCount) {
      edge = StripEdge(job, NearEdge(job, first + e), false);
    } else if (e == stripCount) {
      edge = Negated(StripEdge(job, FarEdge(job, first + stripCount - 1), true));
    }
    if (e <= stripCount) edges.planes[e] = SplatEdge(edge);
    edges.x[e] = edge.normal.x;
    edges.y[e] = edge.normal.y;
    edges.z[e] = edge.normal.z;
    edges.offset[e] = edge.offset;
  }

  uint32_t* words[kStripsPerRun];
  for (int32_t i = 0; i < stripCount; ++i) words[i] = StripWords(job, first + i);
  const int32_t wordCount = (lightCount + kLightsPerWord - 1) / kLightsPerWord;
  for (int32_t w = 0; w < wordCount; ++w) {
    RunWord word;
    const int32_t inWord = ForEachGroupOfWord(job, w, lightCount, [&](const LightSpan& lights, int32_t g) {
      GroupAcrossRun(edges, stripCount, lights, g, &word);
    });
    uint32_t reachesAny = 0;
    for (int32_t i = 1; i <= stripCount; ++i) reachesAny |= static_cast<uint32_t>(word.reach[i]);
    for (uint32_t r = TrimmedWord(word.cones & reachesAny, inWord); r != 0; r &= r - 1) {
      const int32_t k = __builtin_ctz(r);
      TestConeAcrossEdges(job, w * kLightsPerWord + k, k, edges, stripCount + 1, &word);
    }
    for (int32_t i = 0; i < stripCount; ++i) {
      const int32_t in = word.reach[i + 1] & ~(word.rejectedAfter[i] | word.rejectedBefore[i + 1]);
      words[i][w] |= TrimmedWord(static_cast<uint32_t>(in), inWord);
    }
  }
}

}  // namespace

void BuildStripLightMasks(const StripMaskData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  const int32_t lightCount = job->types.count;
  const bool shareEdges = RoundingIsSignSymmetric(ReadFloatControlWord());
  ForEachWorkRange(ranges, jobIndex, [&](int32_t begin, int32_t end) {
    if (lightCount <= 0) return;
    for (int32_t m = begin; m < end;) {
      const uint32_t left = static_cast<uint32_t>(end) - static_cast<uint32_t>(m);
      const int32_t count = left < kStripsPerRun ? static_cast<int32_t>(left) : kStripsPerRun;
      if (shareEdges && EdgesShared(*job, m, count)) {
        BuildStripRun(*job, m, count, lightCount);
      } else {
        for (int32_t i = 0; i < count; ++i) BuildOneStripMask(*job, m + i, lightCount);
      }
      m += count;
    }
  });
}

GK_VARIANT_END
