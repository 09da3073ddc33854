// Motion routines: closed-form curves and ballistics, falloff, path walking,
// pose interpolation and following, scaling within limits, axis-constrained
// movement and ballistic aim correction.
#include <cmath>
#include <cstdio>

#include "host/vector_slerp.h"
#include "tools/probe/entry_checks.h"

namespace probe {
namespace {

using gk::Pose;
using gk::Quat;
using gk::Vec3;

// Components run x, y, z, w, so the 1 in last place is the real part. Poses built with it have
// local axes equal to the world axes, which lets the expected positions below be read off without
// a rotation.
const Quat kIdentity{0, 0, 0, 1};

// Only the gravity 0 case of the aim check uses this, to build its expected velocity. The grouping
// of the sum decides how it rounds, so regrouping the terms can move the last bit of that expected
// value.
float Length(const Vec3& v) { return std::sqrt((v.x * v.x + v.y * v.y) + v.z * v.z); }

}  // namespace

// Pairs each motion entry id with a captureless lambda. The lambda fetches the routine with
// c.Entry and calls it directly with plain arguments and out-pointers, with no data block and no
// worker pool. Each lambda sets up its own values, so the entries do not depend on their order,
// but the calls inside one lambda often do, because pose, end, travelled and elapsed carry over
// from call to call.
std::vector<EntryCheck> MotionChecks() {
  return {
      {gk::EntryId::QuadraticBezierPoint,
       [](Check& c) {
         const auto point = c.Entry<gk::QuadraticBezierPointFn>();
         // At t 0.5 the weights are 1/4, 1/2, 1/4: x = 0.25 + 2.5 + 2.25 = 5, y = 0.5 + 3 - 0.5 =
         // 3, z = 0.75 + 3.5 + 0.75 = 5.
         const Vec3 p0{1, 2, 3}, p1{5, 6, 7}, p2{9, -2, 3};
         Vec3 out{};
         point(&p0, &p1, &p2, 0, &out);
         c.Bits("t 0", p0, out);
         point(&p0, &p1, &p2, 1, &out);
         c.Bits("t 1", p2, out);
         point(&p0, &p1, &p2, 0.5f, &out);
         c.Bits("t 0.5", Vec3{5, 3, 5}, out);
       }},
      {gk::EntryId::CubicBezierPoint,
       [](Check& c) {
         const auto point = c.Entry<gk::CubicBezierPointFn>();
         // At t 0.5 this gives x = (24 + 24) / 8 = 6, y = (24 + 8) / 8 = 4 and z = 8 / 8 = 1, so
         // each axis draws on a different set of control points.
         const Vec3 p0{0, 0, 0}, p1{8, 0, 0}, p2{8, 8, 0}, p3{0, 8, 8};
         Vec3 out{};
         point(&p0, &p1, &p2, &p3, 1, &out);
         c.Bits("t 1", p3, out);
         point(&p0, &p1, &p2, &p3, 0.5f, &out);
         c.Bits("t 0.5: (p0 + 3 p1 + 3 p2 + p3) / 8", Vec3{6, 4, 1}, out);
       }},
      {gk::EntryId::QuadraticToCubicControls,
       [](Check& c) {
         // p1 is the midpoint of p0 and p2, so the curve is a straight line at even speed and the
         // inner cubic controls must fall on its thirds: c1 = p0 + 2/3 (p1 - p0) = (2,-2,4), c2 =
         // p2 + 2/3 (p1 - p2) = (4,-4,8).
         const Vec3 p0{0, 0, 0}, p1{3, -3, 6}, p2{6, -6, 12};
         Vec3 c0{}, c1{}, c2{}, c3{};
         c.Entry<gk::QuadraticToCubicControlsFn>()(&p0, &p1, &p2, &c0, &c1, &c2, &c3);
         c.Bits("straight quadratic: c0", p0, c0);
         c.Bits("straight quadratic: c1 at one third", Vec3{2, -2, 4}, c1);
         c.Bits("straight quadratic: c2 at two thirds", Vec3{4, -4, 8}, c2);
         c.Bits("straight quadratic: c3", p2, c3);
       }},
      {gk::EntryId::BallisticPosition,
       [](Check& c) {
         // Position + velocity t + half the acceleration t squared: y = 2 + 2.5 - 1.25 = 3.25,
         // while x and z see no acceleration and give 1 + 2 and 3 + 3.
         const Vec3 position{1, 2, 3}, velocity{4, 5, 6}, acceleration{0, -10, 0};
         Vec3 out{};
         c.Entry<gk::BallisticPositionFn>()(&position, &velocity, &acceleration, 0.5f, &out);
         c.Bits("t 0.5 under gravity 10", Vec3{3, 3.25f, 6}, out);
       }},
      {gk::EntryId::BallisticFlightTime,
       [](Check& c) {
         const auto flight = c.Entry<gk::BallisticFlightTimeFn>();
         // From height 0 the flight lasts 2 x 10 / 10 = 2; from height 15, 15 + 10t - 5t^2 = 0
         // gives t = 3. A height of -1 yields the time offset alone, although the parabola does
         // cross that level later, and a negative total comes out as 0. A NaN height also gives 0,
         // not the offset of 1.
         struct Case {
           float height, timeOffset, want;
         } const cases[] = {{0, 0, 2}, {15, 0, 3}, {-1, 0.5f, 0.5f}, {-1, -0.5f, 0}, {NaN(), 1, 0}};
         for (const Case& k : cases) {
           // Reset on every pass to a value no case wants, so that an expected 0 has to be written
           // by the routine and cannot be left over.
           float out = -1;
           flight(10, 10, 1, k.height, k.timeOffset, &out);
           char what[64];
           std::snprintf(what, sizeof what, "speed 10, gravity 10, height %g, offset %g", k.height, k.timeOffset);
           c.Bits(what, k.want, out);
         }
       }},
      {gk::EntryId::ClampedExtentOffset,
       [](Check& c) {
         const auto clamp = c.Entry<gk::ClampedExtentOffsetFn>();
         const Vec3 axis{1, -2, 4};
         Vec3 offset{};
         float span = -1, extent = -1;
         clamp(0.5f, 2, 1, &axis, &offset, &span, &extent);
         c.Bits("full 2, requested 1: extent", 1.0f, extent);
         c.Bits("full 2, requested 1: span", 1.5f, span);
         c.Bits("full 2, requested 1: offset", Vec3{0.5f, -1, 2}, offset);
         // The requested extent has a floor of 0.125, which replaces the 0.01 asked for here.
         clamp(0.5f, 2, 0.01f, &axis, &offset, &span, &extent);
         c.Bits("requested 0.01: extent", 0.125f, extent);
         // Here the full extent itself lies below the floor, and the floor wins: the result 0.125
         // is larger than the full 0.1.
         clamp(0.5f, 0.1f, 1, &axis, &offset, &span, &extent);
         c.Bits("full 0.1: extent", 0.125f, extent);
       }},
      {gk::EntryId::PointFalloff,
       [](Check& c) {
         const auto falloff = c.Entry<gk::PointFalloffFn>();
         // The range argument 16 is squared, a reach of 4. The point at distance 2 gives 1 - 4/16
         // = 0.75, times strength 10 is 7.5. The far one gives 1 - 25/16, which is negative, so
         // the floor 0.25 applies and the result is 2.5.
         const Vec3 from{0, 0, 0}, to{2, 0, 0}, far{5, 0, 0};
         float out = -1;
         falloff(&from, &to, 16, 10, 0, 1, &out);
         c.Bits("squared distance 4 of 16", 7.5f, out);
         falloff(&from, &from, 16, 10, 0, 1, &out);
         c.Bits("same point", 10.0f, out);
         falloff(&from, &far, 16, 10, 0.25f, 1, &out);
         c.Bits("beyond the range, floor 0.25", 2.5f, out);
         // With the bounds crossed the floor takes precedence: 0.75 becomes 2, not 1, and 2 x 10 =
         // 20.
         falloff(&from, &to, 16, 10, 2, 1, &out);
         c.Bits("floor 2 above ceiling 1", 20.0f, out);
       }},
      {gk::EntryId::ValueFalloff,
       [](Check& c) {
         const auto falloff = c.Entry<gk::ValueFalloffFn>();
         float out = -1;
         // A quarter of the way from the ceiling 2 down to the floor 0 is 1.5, and scale 3 makes
         // it 4.5.
         falloff(3, 1, 4, 0, 2, &out);
         c.Bits("value 1 of 4, ceiling 2, scale 3", 4.5f, out);
         // 0 / 0 is NaN in floating point, yet the result must be finite: the floor 0.25 times
         // scale 4, as if the value had reached its range.
         falloff(4, 0, 0, 0.25f, 1, &out);
         c.Bits("0 over 0 gives the far end", 1.0f, out);
       }},
      {gk::EntryId::WalkPathSegment,
       [](Check& c) {
         const auto walk = c.Entry<gk::WalkPathSegmentFn>();
         const Vec3 unused{0, 0, 0}, a{0, 0, 0}, b{3, 0, 0};
         // Both are read as well as written: end goes in as the segment's far point and may come
         // back shortened, and travelled adds up over the segments of a path. Each new segment
         // therefore sets end again, while travelled is zeroed only when a new walk starts.
         Vec3 end = b;
         float travelled = 0;
         c.Equal("budget 5, first segment of 3", 0, walk(5, 0, &unused, &a, &end, &travelled));
         c.Bits("after the first segment: travelled", 3.0f, travelled);
         end = Vec3{3, 4, 0};
         // 3 of the budget of 5 is spent, so the walk stops 2 along this segment, at (3,2,0), and
         // returns 1. The travelled length still grows by the whole segment, to 7 and not to 5.
         c.Equal("budget 5, second segment of 4", 1, walk(5, 0, &unused, &b, &end, &travelled));
         c.Bits("after the second segment: travelled", 7.0f, travelled);
         c.Bits("after the second segment: end", Vec3{3, 2, 0}, end);
         const Vec3 limit{0, 1, 0}, farEnd{4, 0, 0};
         // With the limit switched on, the segment is cut to the distance between its start and
         // the limit point, here 1, along its own direction. The limit lies on the y axis, but the
         // end stays on the x axis at (1,0,0). The cut length is what counts as travelled, and the
         // return value stays 0 because the budget of 10 is not used up.
         end = farEnd;
         travelled = 0;
         c.Equal("limited to a point 1 away", 0, walk(10, 1, &limit, &a, &end, &travelled));
         c.Bits("limited to a point 1 away: end", Vec3{1, 0, 0}, end);
         c.Bits("limited to a point 1 away: travelled", 1.0f, travelled);
       }},
      {gk::EntryId::InterpolatePoseTimed,
       [](Check& c) {
         const auto interpolate = c.Entry<gk::InterpolatePoseTimedFn>();
         Pose pose{{1, 2, 3}, kIdentity};
         const Pose target{{5, 6, 7}, kIdentity};
         Vec3 extra{0, 0, 0};
         const Vec3 extraTarget{4, 4, 4};
         float elapsed = 1;
         // The blend comes from the elapsed time before this step is added: 1 / 2 = 0.5, halfway
         // from (1,2,3) to (5,6,7). Only then does elapsed become 1.25; adding first would give a
         // blend of 0.625.
         interpolate(&pose, &extra, &target, &extraTarget, 0.25f, 2, &elapsed);
         c.Bits("half the duration: position", Vec3{3, 4, 5}, pose.position);
         c.Bits("half the duration: rotation", kIdentity, pose.rotation);
         c.Bits("half the duration: extra", Vec3{2, 2, 2}, extra);
         c.Bits("half the duration: elapsed", 1.25f, elapsed);
         // A blend of 0 / 2 must leave the pose where the previous call put it, while elapsed
         // still moves on by the step.
         elapsed = 0;
         interpolate(&pose, &extra, &target, &extraTarget, 0.5f, 2, &elapsed);
         c.Bits("elapsed 0: position", Vec3{3, 4, 5}, pose.position);
         c.Bits("elapsed 0: elapsed", 0.5f, elapsed);
       }},
      {gk::EntryId::FollowPose,
       [](Check& c) {
         const auto follow = c.Entry<gk::FollowPoseFn>();
         const Pose target{{4, 8, -2}, {0, 0.6f, 0, 0.8f}};
         const Vec3 extraTarget{4, 4, 4};
         Pose pose{{0, 0, 0}, kIdentity};
         Vec3 extra{0, 0, 0};
         // Flag bytes count by their lowest bit: 2 is off.
         follow(&pose, &extra, &target, &extraTarget, 0.5f, 2, 1, 1, 2, 1, 1, 0, 1, 1);
         // A channel that is off does not hold still: it lands on its target at once, whatever its
         // rate and blend.
         c.Bits("all channels off: position", target.position, pose.position);
         c.Bits("all channels off: rotation", target.rotation, pose.rotation);
         c.Bits("all channels off: extra", extraTarget, extra);
         // The rotation starts on its target and gets rate 0 and blend 0, so this call must hand
         // it back unchanged while the other two channels move.
         pose = Pose{{0, 0, 0}, target.rotation};
         extra = Vec3{0, 0, 0};
         // Position: rate 0 then blend 0.5; extra: 0.5 x 1 then 0.5 (three quarters).
         follow(&pose, &extra, &target, &extraTarget, 0.5f, 1, 0, 0.5f, 1, 0, 0, 1, 1, 0.5f);
         c.Bits("position blend 0.5", Vec3{2, 4, -1}, pose.position);
         c.Bits("rotation already on target", target.rotation, pose.rotation);
         c.Bits("extra rate 1 x 0.5, blend 0.5", Vec3{3, 3, 3}, extra);
       }},
      {gk::EntryId::ScaleByLengthRatio,
       [](Check& c) {
         const auto scale = c.Entry<gk::ScaleByLengthRatioFn>();
         // current differs from every scaled form of base, so a result equal to it can only mean
         // that the old scale was kept.
         const Vec3 base{1, 1, 1}, current{7, 8, 9}, one{1, 0, 0}, two{0, 2, 0}, ratio12{0, 0, 1.2f};
         const Vec3 minScale{0.1f, 0.1f, 0.1f}, maxScale{1.5f, 5, 5}, wide{9, 9, 9};
         Vec3 out{};
         scale(&base, &current, &one, &two, 0, 1, 0, &minScale, &wide, &out);
         c.Bits("spans 2 over 1", Vec3{2, 2, 2}, out);
         // Limits act on the vector as a whole. The ratio gives (2,2,2), of which only x exceeds
         // its limit of 1.5, yet the result is the complete limit (1.5,5,5) and not (1.5,2,2).
         scale(&base, &current, &one, &two, 1, 1, 0, &minScale, &maxScale, &out);
         c.Bits("spans 2 over 1, clamped by (1.5,5,5)", maxScale, out);
         scale(&base, &current, &two, &one, 1, 1, 0, &minScale, &maxScale, &out);
         c.Bits("spans 1 over 2", Vec3{0.5f, 0.5f, 0.5f}, out);
         // The ratio 1.2 is 0.2 away from 1, inside the dead zone of 0.5, so the current scale is
         // returned instead of base x 1.2.
         scale(&base, &current, &one, &ratio12, 1, 1, 0.5f, &minScale, &maxScale, &out);
         c.Bits("ratio 1.2 inside dead zone 0.5", current, out);
         // A signed comparison would find 1.5 above -2 and return the limit; by magnitude 1.5 is
         // below 2 on each axis, so the scaled value stands.
         const Vec3 negativeLimit{-2, 2, 2}, grown{1.5f, 1.5f, 1.5f}, span15{1.5f, 0, 0};
         scale(&base, &current, &one, &span15, 1, 1, 0, &minScale, &negativeLimit, &out);
         c.Bits("limit (-2,2,2) compared by magnitude", grown, out);
       }},
      {gk::EntryId::ScaleByStep,
       [](Check& c) {
         const auto step = c.Entry<gk::ScaleByStepFn>();
         const Vec3 ones{1, 1, 1}, back{-3, 0, 0}, minScale{0.5f, 0.5f, 0.5f}, maxScale{9, 9, 9};
         Vec3 out{};
         step(&ones, &ones, 0, &minScale, &maxScale, 0.5f, 2, 1, &out);
         c.Bits("step (1,1,1) x 1", Vec3{2, 2, 2}, out);
         // The resulting x of 0 is below the minimum of 0.5 and is kept, because the clamping
         // argument is 0.
         step(&ones, &back, 0, &minScale, &maxScale, 0.5f, 2, 1, &out);
         c.Bits("step (-3,0,0), no clamping", Vec3{0, 1, 1}, out);
         // x falls from 1 to 0.4, below 0.5, and the whole minimum vector is returned: y and z
         // drop from 2 to 0.5 although they were within the limits.
         const Vec3 current{1, 2, 2}, shrink{0.6f, 0, 0};
         step(&current, &shrink, 1, &minScale, &maxScale, -1, 1, 1, &out);
         c.Bits("shrinking to (0.4,2,2), clamped", minScale, out);
       }},
      {gk::EntryId::ConstrainToAxes,
       [](Check& c) {
         const auto constrain = c.Entry<gk::ConstrainToAxesFn>();
         // The pose and the point differ on every axis, so each output coordinate shows its
         // source: an enabled axis takes the point's value, a disabled one keeps the pose's. The
         // planar mode keeps y at 20 even with its flag set, and the unknown mode 3 returns the
         // pose position.
         const Pose pose{{10, 20, 30}, kIdentity};
         const Vec3 point{11, 22, 33};
         struct Case {
           const char* what;
           int32_t space;
           uint8_t x, y, z;
           Vec3 want;
         } const cases[] = {
             {"local, all axes", 0, 1, 1, 1, {11, 22, 33}},
             {"local, y only", 0, 0, 1, 0, {10, 22, 30}},
             {"planar, x y z", 1, 1, 1, 1, {11, 20, 33}},
             {"world, x and z", 2, 1, 0, 1, {11, 20, 33}},
             {"world, flag byte 2 is off", 2, 2, 2, 2, {10, 20, 30}},
             {"mode 3", 3, 1, 1, 1, {10, 20, 30}},
             {"local, no axes", 0, 0, 0, 0, {10, 20, 30}},
         };
         for (const Case& k : cases) {
           Vec3 out{};
           constrain(&point, &pose, k.space, k.x, k.y, k.z, &out);
           c.Bits(k.what, k.want, out);
         }
       }},
      {gk::EntryId::AimBallisticVelocity,
       [](Check& c) {
         const auto aim = c.Entry<gk::AimBallisticVelocityFn>();
         const Vec3 origin{0, 0, 0}, level{10, 0, 0};
         // 30 degrees away from the target, maxAngle 20: unchanged.
         const Vec3 off30{8.660254f, 5, 0};
         Vec3 out{};
         aim(&origin, &level, &off30, 10, 20, 0, 2, 1, 0.001f, &out);
         c.Bits("30 degrees off, maxAngle 20", off30, out);
         // No gravity: straight at the target, speed kept.
         const Vec3 target{3, 0, 4}, velocity{0, 5, 1};
         // maxAngle 180 keeps the angle limit out of play, since the velocity is about 81 degrees
         // away from the target.
         aim(&origin, &target, &velocity, 0, 180, 0, 2, 0.3f, 0.001f, &out);
         // Multiplying by the reciprocal can round differently from dividing by the length, so the
         // form of this expression is part of the expected value.
         const float speed = Length(velocity), inverse = 1 / Length(target);
         c.Bits("gravity 0", Vec3{target.x * inverse * speed, 0, target.z * inverse * speed}, out);
         // A target straight above: unchanged.
         const Vec3 above{0, 10, 0}, up{0, 7, 0};
         // The velocity already points at the target, so the angle limit is not what leaves it
         // alone: with no horizontal distance there is no heading to launch along.
         aim(&origin, &above, &up, 10, 60, 0, 2, 1, 0.001f, &out);
         c.Bits("target straight above", up, out);
         // Level target 10 away, speed 10 at 45 degrees: the 45-degree launch.
         const Vec3 lob{7.0710678f, 7.0710678f, 0};
         // The call log is shared and the cases above may have added to it, so it is cleared right
         // before the one call being counted.
         host::ClearSlerpCalls();
         aim(&origin, &level, &lob, 10, 60, 0, 2, 1, 0.001f, &out);
         c.Equal("45-degree launch: slerp service calls", 1, static_cast<int64_t>(host::SlerpCalls().size()));
         c.Bits("45-degree launch", Vec3{7.0710678f, 7.0710678f, 0}, out);
         // Speed 11.5 pointing level: the flat launch (about (14.14, 3.54, 0))
         // stays unless the 45-degree speed is four times closer; pointing
         // upward, the closer 45-degree launch wins.
         const Vec3 levelFast{11.5f, 0, 0}, upFast{8.131728f, 8.131728f, 0};
         // The flat launch has speed 14.58, 3.08 away from 11.5; the 45-degree launch has speed
         // 10, 1.5 away. That is only about twice as close, short of the factor of four, so the
         // flat one stays. It does reach the target: 2 x 3.54 / 10 = 0.707 of flight at 14.14
         // covers 10.
         aim(&origin, &level, &levelFast, 10, 60, 0, 2, 1, 0.001f, &out);
         c.Bits("speed 11.5 level: the flat launch", Vec3{14.142136f, 3.5355339f, 0}, out);
         aim(&origin, &level, &upFast, 10, 60, 0, 2, 1, 0.001f, &out);
         c.Bits("speed 11.5 upward: the 45-degree launch", Vec3{7.0710678f, 7.0710678f, 0}, out);
       }},
  };
}

}  // namespace probe
