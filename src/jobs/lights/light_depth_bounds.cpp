// ComputeLightDepthBounds: the interval of view depth that each light's
// volume covers, and its midpoint. A sphere covers its position's depth plus
// and minus its range; a spot cone (kLightTypeSpot) narrows that interval to what the
// cone and its spherical cap can reach. Bounds are clamped to >= 0 and never
// NaN: a NaN from the cone steps leaves the sphere's bound in place, and any
// NaN left becomes 0 in the clamp.
#include "common/angle_units.h"
#include "common/scalar.h"
#include "common/stdmath/stdmath.h"
#include "frame/routines.h"
#include "frame/services.h"

GK_VARIANT_BEGIN

namespace {

constexpr float kQuarterTurn = 1.5707964f;  // pi / 2 as a float (0x3FC90FDB)

// The x, y, z lanes of p.x c0 + p.y c1 + p.z c2 + c3, summed in that order.
inline Vec3 ToView(const Mat4& m, const Vec3& p) {
  return {((p.x * m.c0.x + p.y * m.c1.x) + p.z * m.c2.x) + m.c3.x,
          ((p.x * m.c0.y + p.y * m.c1.y) + p.z * m.c2.y) + m.c3.y,
          ((p.x * m.c0.z + p.y * m.c1.z) + p.z * m.c2.z) + m.c3.z};
}

DepthPair LightDepthBounds(const Mat4& worldToView, const LightRecord& light) {
  const float range = light.range;
  const Vec3 v = ToView(worldToView, light.position);
  const float dP = -v.z;
  float min = dP - range;
  float max = dP + range;
  if (light.type == kLightTypeSpot) {
    const float a = (light.spotAngle * kRadiansPerDegree) * 0.5f;  // half-angle, radians
    const float ca = Cos(a);
    const float h = range * ca;  // apex to the centre of the end circle, along the axis
    const Vec3 c = {light.position.x + h * light.direction.x, light.position.y + h * light.direction.y,
                    light.position.z + h * light.direction.z};
    const Vec3 vc = ToView(worldToView, c);
    const float dC = -vc.z;
    const float ax = vc.x - v.x;
    const float ay = vc.y - v.y;
    const float az = dC - dP;
    const float l2 = (ax * ax + ay * ay) + az * az;
    const float rEnd = (Sin(a) * h) / Sin(kQuarterTurn - a);  // radius of the end circle
    const float k = Sqrt(1.0f - (az * az) / l2);  // share of rEnd along the view depth
    const float f = h * ca;
    // Ordered tests: a NaN on either side keeps the sphere's value.
    if (f > -az) min = MinIgnoringNaN(dP, dC - rEnd * k);
    if (f > az) max = MaxIgnoringNaN(dP, (rEnd * k) - vc.z);
  }
  return {ClampToNonNegative(min), ClampToNonNegative(max)};
}

}  // namespace

void ComputeLightDepthBounds(const LightBoundsData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  const Mat4& worldToView = job->worldToView;
  ForEachWorkIndex(ranges, jobIndex, [&](int32_t i) {
    const DepthPair bounds = LightDepthBounds(worldToView, job->lights.data[i]);
    job->depthBounds.data[i] = bounds;
    job->depthMidpoints.data[i] = (bounds.max + bounds.min) * 0.5f;
  });
}

GK_VARIANT_END
