// Shaped easing: the easing curve, the eased point move, and the eased
// rotation and pose interpolations built on it.
#include <cstdio>

#include "tools/probe/entry_checks.h"

namespace probe {
namespace {

using gk::Quat;
using gk::Vec3;

constexpr float kLinear = 0.011111111f;   // shape 1/90: the curve is t itself
constexpr float kQuadratic = 2.0f / 90;   // 2t - t^2
constexpr float kHalfSqrt2 = 0.70710677f;
const Quat kIdentity{0, 0, 0, 1};

// Rotations about y, (0, sin, 0, cos) of half the angle rounded to float.
const Quat kTurnY30 = QuatBits(0, 0x3E8483EE, 0, 0x3F7746EA);
const Quat kTurnY20 = QuatBits(0, 0x3E31D0D4, 0, 0x3F7C1C5C);

}  // namespace

std::vector<EntryCheck> EasingChecks() {
  return {
      {gk::EntryId::ShapedEase,
       [](Check& c) {
         const auto ease = c.Entry<gk::ShapedEaseFn>();
         struct Case {
           float t, shape, want;
         } const cases[] = {
             {0.5f, kLinear, 0.5f},      {0.5f, kQuadratic, 0.75f}, {0.25f, kQuadratic, 7.0f / 16},
             {0.5f, 0.1f, 13.0f / 16},   {0.25f, 0.1f, 121.0f / 256}, {0.5f, 0, 0},
             {0.5f, -1, 0},              {1, 0, 1},                 {2, -1, 1},
             {0.5f, NaN(), 13.0f / 16},
         };
         for (const Case& k : cases) {
           char what[64];
           std::snprintf(what, sizeof what, "ShapedEase(%g, %.9g)", k.t, k.shape);
           c.Bits(what, k.want, ease(k.t, k.shape));
         }
       }},
      {gk::EntryId::EasedMoveTowards,
       [](Check& c) {
         const auto move = c.Entry<gk::EasedMoveTowardsFn>();
         const Vec3 from{0, 0, 0}, to{10, 0, 0};
         struct Case {
           float shape, range;
           Vec3 want;
         } const cases[] = {{kLinear, 20, {5, 0, 0}}, {kLinear, 5, {10, 0, 0}}, {kQuadratic, 20, {7.5f, 0, 0}}};
         for (const Case& k : cases) {
           Vec3 result{};
           const Vec3* returned = move(&from, &to, k.shape, k.range, &result);
           char what[64];
           std::snprintf(what, sizeof what, "10 away, range %g, shape %.9g", k.range, k.shape);
           c.Bits(what, k.want, result);
           c.True(std::string(what) + ": returns the result pointer", returned == &result);
         }
       }},
      {gk::EntryId::EasedRotateFromNearer,
       [](Check& c) {
         const auto rotate = c.Entry<gk::EasedRotateFromNearerFn>();
         const Quat quarter{0, kHalfSqrt2, 0, kHalfSqrt2}, minusIdentity{0, 0, 0, -1};
         Quat result{};
         // fromB is the target with its sign flipped (0 degrees): it wins, e = 0.
         rotate(&quarter, &kIdentity, &minusIdentity, kLinear, 45, 45, 1, &result);
         c.Bits("fromB 0 degrees off wins over fromA 90 off", minusIdentity, result);
         // fromA on the target: e = 0, fromA back through the normalised blend.
         rotate(&quarter, &quarter, &kIdentity, kLinear, 45, 45, 1, &result);
         // The blend's weights leave both components one unit in the last
         // place above sqrt(1/2).
         c.Bits("fromA on the target", QuatBits(0, 0x3F3504F4, 0, 0x3F3504F4), result);
         // Both 90 degrees off with limit 45: a tie goes to fromA, e = 1.
         rotate(&kIdentity, &quarter, &minusIdentity, kLinear, 45, 45, 1, &result);
         c.Bits("90 degrees off, limit 45", QuatBits(0, 0x3F3504F2, 0, 0x3F3504F2), result);  // sqrt(1/2) less 1 unit
         // 30 degrees off with limit 60 on the linear curve: half way.
         const Quat turn30 = kTurnY30;
         rotate(&kIdentity, &turn30, &kIdentity, kLinear, 60, 1, 1, &result);
         c.Bits("30 degrees off, limit 60", QuatBits(0, 0x3E05A8AC, 0, 0x3F7DCF56), result);  // (sin, cos) 7.5 degrees
         // The target's sign is flipped to the start's side before blending.
         const Quat negated60{0, -0.5f, 0, -0.8660254f};
         rotate(&kIdentity, &negated60, &kIdentity, 0.5f * kLinear, 120, 1, 2, &result);
         c.Bits("negated 60-degree target, limit 120", QuatBits(0, 0x3E8483EF, 0, 0x3F7746EA), result);  // 15 degrees
       }},
      {gk::EntryId::EasedFollowPose,
       [](Check& c) {
         const Vec3 fromPosition{0, 0, 0}, toPosition{6, 8, 0};
         const Quat toRotation = kTurnY20;
         Vec3 position{};
         Quat rotation{};
         c.Entry<gk::EasedFollowPoseFn>()(&fromPosition, &kIdentity, &toPosition, &toRotation, kLinear, 5, 40,
                                          &position, &rotation);
         c.Bits("10 away, range 5: position", toPosition, position);
         c.Bits("20 degrees away, range 40: rotation", QuatBits(0, 0x3DB27EBA, 0, 0x3F7F0698), rotation);  // 5 degrees
       }},
  };
}

}  // namespace probe
