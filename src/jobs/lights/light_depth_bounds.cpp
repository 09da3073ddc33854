// ComputeLightDepthBounds: the interval of view depth that each light's
// volume covers, and its midpoint. A sphere covers its position's depth plus
// and minus its range; a spot cone (kLightTypeSpot) narrows that interval to what the
// cone and its spherical cap can reach. Bounds are clamped to >= 0 and never
// NaN: a NaN from the cone steps leaves the sphere's bound in place, and any
// NaN left becomes 0 in the clamp.
//
// Lights go in blocks: the spot lights' sines and cosines first, through the
// lane forms of the standard functions, then GK_LANES lights at a time
// through the bounds formula in float lanes. Every lane performs the
// one-light operations in their order, so the bits are those of one light at
// a time; a lane that is not a spot light computes the cone steps too and
// keeps the sphere's interval.
#include "common/angle_units.h"
#include "common/lanes.h"
#include "common/scalar.h"
#include "common/stdmath/stdmath.h"
#include "jobs/lights/light_blocks.h"

GK_VARIANT_BEGIN

namespace {

constexpr float kQuarterTurn = 1.5707964f;  // pi / 2 as a float (0x3FC90FDB)

// A block's lights as one array per field (lanes load GK_LANES at a time).
struct BlockFields {
  float px[kBlockLights], py[kBlockLights], pz[kBlockLights];
  float dx[kBlockLights], dy[kBlockLights], dz[kBlockLights];
  float range[kBlockLights];
  int32_t type[kBlockLights];
  // cos a, sin a and sin(pi/2 - a) of a spot light's half-angle a (0 for
  // other lights).
  float cosA[kBlockLights], sinA[kBlockLights], sinComplement[kBlockLights];
};

// The x, y, z lanes of p.x c0 + p.y c1 + p.z c2 + c3, summed in that order.
inline Lanes3 ToView(const Mat4& m, const Lanes3& p) {
  return {((p.x * Splat(m.c0.x) + p.y * Splat(m.c1.x)) + p.z * Splat(m.c2.x)) + Splat(m.c3.x),
          ((p.x * Splat(m.c0.y) + p.y * Splat(m.c1.y)) + p.z * Splat(m.c2.y)) + Splat(m.c3.y),
          ((p.x * Splat(m.c0.z) + p.y * Splat(m.c1.z)) + p.z * Splat(m.c2.z)) + Splat(m.c3.z)};
}

// The bounds of lights [j, j + GK_LANES) of the block.
inline void LaneBounds(const Mat4& worldToView, const BlockFields& f, int32_t j, Floats* minOut, Floats* maxOut) {
  const Lanes3 p = {LoadFloats(f.px + j), LoadFloats(f.py + j), LoadFloats(f.pz + j)};
  const Floats range = LoadFloats(f.range + j);
  const Lanes3 v = ToView(worldToView, p);
  const Floats dP = -v.z;
  Floats min = dP - range;
  Floats max = dP + range;
  const Floats ca = LoadFloats(f.cosA + j);
  const Floats h = range * ca;  // apex to the centre of the end circle, along the axis
  const Lanes3 c = {p.x + h * LoadFloats(f.dx + j), p.y + h * LoadFloats(f.dy + j), p.z + h * LoadFloats(f.dz + j)};
  const Lanes3 vc = ToView(worldToView, c);
  const Floats dC = -vc.z;
  const Floats ax = vc.x - v.x;
  const Floats ay = vc.y - v.y;
  const Floats az = dC - dP;
  const Floats l2 = (ax * ax + ay * ay) + az * az;
  const Floats rEnd = (LoadFloats(f.sinA + j) * h) / LoadFloats(f.sinComplement + j);  // radius of the end circle
  const Floats k = Sqrt(1.0f - (az * az) / l2);  // share of rEnd along the view depth
  const Floats fa = h * ca;
  const Ints spot = LoadInts(f.type + j) == static_cast<int32_t>(kLightTypeSpot);
  // Ordered tests: a NaN on either side keeps the sphere's value.
  min = Select(spot & (fa > -az), MinIgnoringNaN(dP, dC - rEnd * k), min);
  max = Select(spot & (fa > az), MaxIgnoringNaN(dP, (rEnd * k) - vc.z), max);
  *minOut = ClampToNonNegative(min);
  *maxOut = ClampToNonNegative(max);
}

// The block's fields as arrays, four records at a time through 16-byte
// moves; lanes past count repeat the first light as a sphere.
void LoadBlockFields(BlockFields* f, const LightRecord* lights, int32_t count, int32_t lanesEnd) {
  int32_t j = 0;
  for (; j + 4 <= count; j += 4) {
    __m128 x, y, z;
    Vec3Quad(lights + j, offsetof(LightRecord, position), &x, &y, &z);
    _mm_storeu_ps(f->px + j, x);
    _mm_storeu_ps(f->py + j, y);
    _mm_storeu_ps(f->pz + j, z);
    Vec3Quad(lights + j, offsetof(LightRecord, direction), &x, &y, &z);
    _mm_storeu_ps(f->dx + j, x);
    _mm_storeu_ps(f->dy + j, y);
    _mm_storeu_ps(f->dz + j, z);
    _mm_storeu_ps(f->range + j, WordQuad(lights + j, offsetof(LightRecord, range)));
    _mm_storeu_ps(reinterpret_cast<float*>(f->type + j), WordQuad(lights + j, offsetof(LightRecord, type)));
  }
  for (; j < lanesEnd; ++j) {
    const LightRecord& light = lights[j < count ? j : 0];
    f->px[j] = light.position.x;
    f->py[j] = light.position.y;
    f->pz[j] = light.position.z;
    f->dx[j] = light.direction.x;
    f->dy[j] = light.direction.y;
    f->dz[j] = light.direction.z;
    f->range[j] = light.range;
    f->type[j] = j < count ? light.type : kLightTypeSphere;
  }
}

// Lights [first, first + count) of the job, 0 < count <= kBlockLights.
void BoundsOfBlock(const LightBoundsData* job, int32_t first, int32_t count) {
  const LightRecord* lights = job->lights.data + first;
  DepthPair* bounds = job->depthBounds.data + first;
  float* midpoints = job->depthMidpoints.data + first;
  // Whole lane registers; lanes past count repeat the first light as a
  // sphere, and their results are dropped.
  const int32_t lanesEnd = (count + GK_LANES - 1) & -GK_LANES;
  BlockFields f;
  LoadBlockFields(&f, lights, count, lanesEnd);
  // The spot lights' half-angles a, packed, for their cosines; a and then
  // pi/2 - a for their sines. Padded with a fast-path argument to whole
  // registers of the lane forms.
  float cosines[kBlockLights] = {};
  float sines[2 * kBlockLights];
  int32_t spots = 0;
  for (int32_t j = 0; j < count; ++j) {
    // Written for every light, kept for spot lights: no branch on the type.
    cosines[spots] = (lights[j].spotAngle * kRadiansPerDegree) * 0.5f;  // half-angle, radians
    spots += f.type[j] == kLightTypeSpot;
  }
  const int32_t padded = PadToDoubleLanes(spots);
  for (int32_t j = spots; j < padded; ++j) cosines[j] = 1.0f;
  for (int32_t j = 0; j < padded; ++j) {
    sines[j] = cosines[j];
    sines[padded + j] = kQuarterTurn - cosines[j];
  }
  CosEach(cosines, cosines, padded);
  SinEach(sines, sines, 2 * padded);
  for (int32_t j = 0, spot = 0; j < lanesEnd; ++j) {
    const bool isSpot = f.type[j] == kLightTypeSpot;
    f.cosA[j] = isSpot ? cosines[spot] : 0.0f;
    f.sinA[j] = isSpot ? sines[spot] : 0.0f;
    f.sinComplement[j] = isSpot ? sines[padded + spot] : 0.0f;
    spot += isSpot;
  }
  for (int32_t j = 0; j < lanesEnd; j += GK_LANES) {
    Floats min, max;
    LaneBounds(job->worldToView, f, j, &min, &max);
    const Floats mid = (max + min) * 0.5f;
    if (j + GK_LANES <= count) {
      StoreInterleaved(&bounds[j].min, min, max);
      StoreFloats(midpoints + j, mid);
      continue;
    }
    for (int32_t l = 0; j + l < count; ++l) {
      bounds[j + l] = {min[l], max[l]};
      midpoints[j + l] = mid[l];
    }
  }
}

}  // namespace

void ComputeLightDepthBounds(const LightBoundsData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  ForEachLightBlock(ranges, jobIndex, [&](int32_t first, int32_t count) { BoundsOfBlock(job, first, count); });
}

GK_VARIANT_END
