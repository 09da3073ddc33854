// Vector and quaternion utilities: projection and products, tolerance tests,
// safe ratios, look rotations and angles, rigid transforms, the aim rotation.
#include <cmath>

#include "tools/probe/entry_checks.h"

namespace probe {
namespace {

using gk::Quat;
using gk::Vec3;

constexpr float kHalfSqrt2 = 0.70710677f;  // bit pattern 0x3F3504F3
const Quat kIdentity{0, 0, 0, 1};
// kHalfSqrt2 lies just under sqrt(1/2), so its float square is 0.49999997 and this quaternion's
// squared length comes out as 0.99999994, that is 1 - 2^-24, rather than 1. Several expected
// values below carry that remainder; changing the constant changes their bits too.
const Quat kQuarterTurnY{0, kHalfSqrt2, 0, kHalfSqrt2};

// ProjectOnPlane and its Alt export behave alike.
template <class Fn>
void ProjectOnPlaneCases(Check& c) {
  const auto project = c.Entry<Fn>();
  // The normal has length 2 on purpose: v . n = 6 and n . n = 4 give the factor 1.5, and 3 - 2 x
  // 1.5 = 0 in z. Taking the normal as a unit vector would give 3 - 2 x 6 = -9.
  const Vec3 v{1, 2, 3}, normal{0, 0, 2}, tiny{1e-4f, 0, 0};
  Vec3 out{};
  project(&v, &normal, &out);
  c.Bits("(1,2,3) on normal (0,0,2)", Vec3{1, 2, 0}, out);
  // This normal is not zero, but its squared length is about 1e-8, and v must come back bit for
  // bit. A plain projection would clear x instead.
  project(&v, &tiny, &out);
  c.Bits("(1,2,3) on normal (1e-4,0,0), below the length guard", v, out);
}

// The expected value is (a x b) x a. For the first pair a x b = (6.5, -10, 4.5), and x of the
// second product is -10 x 3 - 4.5 x 2 = -39. With a zero, the sign of the zero in x depends on the
// order of the operands, so rewriting the formula in an algebraically equal form can fail here.
template <class Fn>
void DoubleCrossCases(Check& c) {
  const Vec3 a{1, 2, 3}, b{-2, 0.5f, 4}, zero{0, 0, 0};
  Vec3 out{};
  c.Entry<Fn>()(&a, &b, &out);
  c.Bits("a (1,2,3), b (-2,0.5,4)", Vec3{-39, -15, 23}, out);
  c.Entry<Fn>()(&zero, &b, &out);
  c.Bits("a zero", Vec3{-0.0f, 0, 0}, out);  // (a x b) x a: -0 x 0 - 0 x 0 in x
}

// The x in the label means multiplication lane by lane, not a cross product: 1 x 4, 2 x -5, 3 x
// 0.5.
template <class Fn>
void ComponentProductCases(Check& c) {
  const Vec3 a{1, 2, 3}, b{4, -5, 0.5f};
  Vec3 out{};
  c.Entry<Fn>()(&a, &b, &out);
  c.Bits("(1,2,3) x (4,-5,0.5)", Vec3{4, -10, 1.5f}, out);
}

template <class Fn>
void WithinToleranceCases(Check& c) {
  // The comparison is strict: a distance equal to the tolerance answers 0, and the next float
  // above 0.5 is the smallest tolerance that accepts it. For the same reason equal points fail at
  // tolerance 0. A NaN in one component must answer 0 even though the other two agree.
  const auto within = c.Entry<Fn>();
  const Vec3 origin{0, 0, 0}, half{0.5f, 0, 0}, nan{0, NaN(), 0};
  c.Equal("(0,0,0) vs (0.5,0,0), tolerance 0.5", 0, within(&origin, &half, 0.5f));
  c.Equal("(0,0,0) vs (0.5,0,0), tolerance just above 0.5", 1, within(&origin, &half, NextUp(0.5f)));
  c.Equal("equal points, tolerance 0", 0, within(&origin, &origin, 0));
  c.Equal("a NaN component", 0, within(&origin, &nan, 1));
}

template <class Fn>
void ThresholdedRatioCases(Check& c) {
  // Each lane is a / b where a and b differ by more than the threshold, and 0 elsewhere. The
  // differences here are 1, 0 and -3, so x gives 2 / 1, y gives 0 and z gives 1 / 4; z shows that
  // the size of the difference counts, not its sign.
  const auto ratio = c.Entry<Fn>();
  const Vec3 a{2, 5, 1}, b{1, 5, 4}, aEdge{1.5f, 5, 1}, bZero{0, 5, 4};
  // Starting from 9, which no case expects, makes a lane that the first call leaves unwritten show
  // up as a mismatch.
  Vec3 out{9, 9, 9};
  ratio(&a, &b, &out, 0.5f);
  c.Bits("(2,5,1) over (1,5,4), threshold 0.5", Vec3{2, 0, 0.25f}, out);
  ratio(&aEdge, &b, &out, 0.5f);
  c.Bits("x difference exactly 0.5: out.x", 0.0f, out.x);
  // The difference 2 passes the threshold, so the division by zero goes ahead and +infinity is the
  // known answer.
  ratio(&a, &bZero, &out, 0.5f);
  c.Bits("b.x 0: out.x", Infinity(), out.x);
  // A difference of 0 is still greater than -1, so a negative threshold lets equal lanes through:
  // 5 / 5 = 1.
  ratio(&a, &b, &out, -1);
  c.Bits("threshold -1: out.y", 1.0f, out.y);
}

// A look rotation's answer for forward and up, compared bit for bit.
struct LookCase {
  // A quaternion and its negative describe the same rotation, but `want` must hold the very signs
  // the routine returns, those of its zeros included.
  Vec3 forward, up;
  Quat want;
};

// N is deduced from the array, so a case can be added to a table without touching a count. The
// label is built from the inputs, so a failing case can be told from its neighbours.
template <class Fn, size_t N>
void CheckLookCases(Check& c, Fn look, const LookCase (&cases)[N]) {
  for (const LookCase& k : cases) {
    Quat out{};
    look(&k.forward, &k.up, &out);
    char what[160];
    std::snprintf(what, sizeof what, "forward (%g,%g,%g), up (%g,%g,%g)", k.forward.x, k.forward.y, k.forward.z,
                  k.up.x, k.up.y, k.up.z);
    c.Bits(what, k.want, out);
  }
}

template <class Fn>
void LookRotationOnPlaneCases(Check& c) {
  // Forward is first flattened onto the plane across up, so up keeps its direction exactly. In the
  // last case nothing is left of forward after that, and the NaN of normalising a zero vector must
  // reach all four components. The half turn (0, 1, 0, 0) covers w = 0, where a formula that
  // divides by w would break down.
  const auto look = c.Entry<Fn>();
  const LookCase cases[] = {
      {{0, 0, 1}, {0, 1, 0}, {0, 0, 0, 1}},
      {{1, 0, 0}, {0, 1, 0}, {0, kHalfSqrt2, 0, kHalfSqrt2}},
      {{0, 0, -1}, {0, 1, 0}, {0, 1, 0, 0}},
      {{0, 1, 0}, {0, 0, -1}, {-kHalfSqrt2, 0, -0.0f, kHalfSqrt2}},
      {{0, -1, 0}, {0, 0, 1}, {kHalfSqrt2, 0, 0, kHalfSqrt2}},
      {{0, 0.6f, 0.8f}, {0, 1, 0}, {0, 0, 0, 1}},  // the tilt toward up is flattened away
      {{0, 1, 0}, {0, 2, 0}, {NaN(), NaN(), NaN(), NaN()}},  // forward parallel to up
  };
  CheckLookCases(c, look, cases);
}

template <class Fn>
void LookRotationOrthoUpCases(Check& c) {
  // Here forward is kept and up is bent to fit: up (0,1,0.5) loses its part along forward and
  // gives the same half turn as (0,1,0) would. The zeros of the identity case are negative in x
  // and z, unlike those of the on-plane variant, so the two tables cannot be merged.
  const auto look = c.Entry<Fn>();
  const LookCase cases[] = {
      {{0, 0, 1}, {0, 1, 0}, {-0.0f, 0, -0.0f, 1}},
      {{0, 0, -1}, {0, 1, 0.5f}, {0, 1, 0, 0}},
      {{0, 0, 0}, {0, 1, 0}, {NaN(), NaN(), NaN(), NaN()}},  // a zero forward
  };
  CheckLookCases(c, look, cases);
  // forward (0, 0.6, 0.8) keeps its tilt: (-1/sqrt 10, 0, 0, 3/sqrt 10), each
  // one unit in the last place out, and -0 in z.
  const Vec3 forward{0, 0.6f, 0.8f}, up{0, 1, 0};
  Quat out{};
  look(&forward, &up, &out);
  // The tilt has cosine 0.8, so its half angle has cosine sqrt((1 + 0.8) / 2) = 3/sqrt 10 and sine
  // sqrt((1 - 0.8) / 2) = 1/sqrt 10. x is negative because turning +z toward +y is a negative turn
  // about x.
  c.Bits("forward (0,0.6,0.8), up (0,1,0)", QuatBits(0xBEA1E89C, 0, 0x80000000, 0x3F72DCEA), out);
}

}  // namespace

// An entry and its Alt twin share one case template, instantiated with each one's own function
// type. The lambdas must stay free of captures, since a capturing one does not convert to the
// plain pointer CheckFn.
std::vector<EntryCheck> GeometryChecks() {
  return {
      {gk::EntryId::ProjectOnPlane, ProjectOnPlaneCases<gk::ProjectOnPlaneFn>},
      {gk::EntryId::ProjectOnPlaneAlt, ProjectOnPlaneCases<gk::ProjectOnPlaneAltFn>},
      {gk::EntryId::DoubleCross, DoubleCrossCases<gk::DoubleCrossFn>},
      {gk::EntryId::DoubleCrossAlt, DoubleCrossCases<gk::DoubleCrossAltFn>},
      {gk::EntryId::ComponentProduct, ComponentProductCases<gk::ComponentProductFn>},
      {gk::EntryId::ComponentProductAlt, ComponentProductCases<gk::ComponentProductAltFn>},
      {gk::EntryId::PointLineDistance,
       [](Check& c) {
         const auto distance = c.Entry<gk::PointLineDistanceFn>();
         const Vec3 a{0, 0, 0}, b{3, 4, 0}, unit{1, 0, 0}, twice{2, 0, 0};
         float out = -1;
         distance(&a, &b, &unit, &out);
         c.Bits("b (3,4,0) from the x axis", 4.0f, out);
         // The direction is used as given. With (2,0,0) the dot product is 6 and the part taken
         // off is (12,0,0), which leaves (-9,4,0), and 81 + 16 = 97.
         distance(&a, &b, &twice, &out);
         c.Bits("direction (2,0,0), not normalised: sqrt 97", std::sqrt(97.0f), out);
         distance(&b, &a, &twice, &out);
         c.Bits("a and b exchanged", std::sqrt(97.0f), out);
       }},
      {gk::EntryId::DirectionAndDistance,
       [](Check& c) {
         const auto measure = c.Entry<gk::DirectionAndDistanceFn>();
         const Vec3 from{1, 1, 1}, to{4, 5, 1};
         Vec3 direction{};
         float squared = -1, distance = -1;
         measure(&from, &to, &direction, &squared, &distance);
         c.Bits("(1,1,1) to (4,5,1): direction", Vec3{0.6f, 0.8f, 0}, direction);
         c.Bits("(1,1,1) to (4,5,1): squared distance", 25.0f, squared);
         c.Bits("(1,1,1) to (4,5,1): distance", 5.0f, distance);
         // With no distance between the points each direction component is 0 / 0, so NaN is the
         // known answer, while the distance itself stays a plain 0.
         measure(&from, &from, &direction, &squared, &distance);
         c.Bits("to itself: direction", Vec3{NaN(), NaN(), NaN()}, direction);
         c.Bits("to itself: distance", 0.0f, distance);
       }},
      {gk::EntryId::WithinTolerance, WithinToleranceCases<gk::WithinToleranceFn>},
      {gk::EntryId::WithinToleranceAlt, WithinToleranceCases<gk::WithinToleranceAltFn>},
      {gk::EntryId::WithinDistance,
       [](Check& c) {
         const auto within = c.Entry<gk::WithinDistanceFn>();
         const Vec3 a{0, 0, 0}, b{3, 4, 0};
         c.Equal("distance 5, radius 5", 0, within(&a, &b, 5));
         c.Equal("distance 5, radius just above 5", 1, within(&a, &b, NextUp(5)));
         // The comparison is made on squares, so the radius loses its sign: 25 < 36 holds for -6
         // just as for 6.
         c.Equal("distance 5, radius -6", 1, within(&a, &b, -6));
       }},
      {gk::EntryId::BeyondInterpolatedRadius,
       [](Check& c) {
         // The points are 5 apart, and t = 1/4 gives the radius 2 + 8 x 0.25 = 4, so the answer is
         // 1. The quotients 1/0 and -1/0 are infinities and answer as the ends t = 1 (radius 10)
         // and t = 0 (radius 2) do. A NaN quotient must answer 0.
         const auto beyond = c.Entry<gk::BeyondInterpolatedRadiusFn>();
         const Vec3 a{0, 0, 0}, b{3, 4, 0};
         struct Case {
           float numerator, denominator;
           int32_t want;
         } const cases[] = {{1, 4, 1}, {5, 4, 0}, {-1, 4, 1}, {1, 0, 0}, {0, 0, 0}, {NaN(), 0, 0}, {-1, 0, 1}};
         for (const Case& k : cases) {
           char what[64];
           std::snprintf(what, sizeof what, "radii 2..10, t = %g/%g", k.numerator, k.denominator);
           c.Equal(what, k.want, beyond(&a, &b, 2, 10, k.numerator, k.denominator));
         }
         // Equal radii make t irrelevant, so this isolates the boundary: a distance equal to the
         // radius is not beyond it.
         c.Equal("radius 5 both ends, distance exactly 5", 0, beyond(&a, &b, 5, 5, 1, 2));
       }},
      {gk::EntryId::DivideByLargestRatio,
       [](Check& c) {
         // The numerators are divided by the largest of the ratios a / (b + offset). In the second
         // case that ratio is 1 / (1 + 1) = 0.5, and 4 / 0.5 = 8. When every ratio is 0/0 there is
         // none to choose, and the result is NaN.
         const auto divide = c.Entry<gk::DivideByLargestRatioFn>();
         struct Case {
           Vec3 a, b;
           float offset;
           Vec3 want;
         } const cases[] = {
             {{2, 1, 1}, {1, 1, 1}, 0, {2, 2, 2}},
             {{1, 1, 1}, {1, 1, 1}, 1, {8, 8, 8}},
             {{0, 2, 1}, {0, 1, 1}, 0, {2, 2, 2}},  // the 0/0 ratio is passed over
             {{1, 0, 1}, {0, 0, 0}, 0, {0, 0, 0}},  // an infinite ratio wins
             {{0, 0, 0}, {0, 0, 0}, 0, {NaN(), NaN(), NaN()}},
         };
         const Vec3 numerators{4, 4, 4};
         for (const Case& k : cases) {
           Vec3 out{};
           divide(&k.a, &k.b, &numerators, k.offset, &out);
           char what[160];
           std::snprintf(what, sizeof what, "a (%g,%g,%g), b (%g,%g,%g), offset %g", k.a.x, k.a.y, k.a.z, k.b.x,
                         k.b.y, k.b.z, k.offset);
           c.Bits(what, k.want, out);
         }
       }},
      {gk::EntryId::ThresholdedRatio, ThresholdedRatioCases<gk::ThresholdedRatioFn>},
      {gk::EntryId::ThresholdedRatioAlt, ThresholdedRatioCases<gk::ThresholdedRatioAltFn>},
      {gk::EntryId::ScaledHalfExtent,
       [](Check& c) {
         // The result is half the largest lane of size x b / a, plus the last argument. For b
         // (2,1,1) the lanes are 2, 3 and 1, so 3 / 2 + 0.25 = 1.75; for b (4,1,1) x grows to 4
         // and gives 2.25.
         const auto extent = c.Entry<gk::ScaledHalfExtentFn>();
         const Vec3 a{1, 1, 1}, size{1, 3, 1}, b2{2, 1, 1}, b4{4, 1, 1}, a0{0, 1, 1}, bClose{1.0000005f, 1, 1},
             sizeWide{5, 1, 1};
         c.Bits("b (2,1,1): the unscaled 3 wins", 1.75f, extent(&a, &b2, &size, 0.25f));
         c.Bits("b (4,1,1)", 2.25f, extent(&a, &b4, &size, 0.25f));
         c.Bits("a.x 0", Infinity(), extent(&a0, &b2, &size, 0.25f));
         // Applying the ratio 1.0000005 to the size 5 would move the result off 2.75 by several
         // units in the last place, so the bit comparison can tell whether it was skipped.
         c.Bits("b.x - a.x below 1e-6 is ignored", 2.75f, extent(&a, &bClose, &sizeWide, 0.25f));
       }},
      {gk::EntryId::LookRotationOnPlane, LookRotationOnPlaneCases<gk::LookRotationOnPlaneFn>},
      {gk::EntryId::LookRotationOnPlaneAlt, LookRotationOnPlaneCases<gk::LookRotationOnPlaneAltFn>},
      {gk::EntryId::LookRotationOrthoUp, LookRotationOrthoUpCases<gk::LookRotationOrthoUpFn>},
      {gk::EntryId::LookRotationOrthoUpAlt, LookRotationOrthoUpCases<gk::LookRotationOrthoUpAltFn>},
      {gk::EntryId::QuatAngleDegrees,
       [](Check& c) {
         // The angle is twice the arc cosine of the dot product without its sign, which is why
         // (0,0,0,-1) is 0 degrees from the identity. A dot product above the bound 0.99999899
         // counts as no turn, and a NaN also answers 0, not NaN.
         const auto angle = c.Entry<gk::QuatAngleDegreesFn>();
         struct Case {
           const char* what;
           Quat b;
           float want;
         } const cases[] = {
             {"identity to 90 degrees about y", kQuarterTurnY, 90},
             {"identity to (1,0,0,0)", {1, 0, 0, 0}, 180},
             {"identity to (0,0,0,-1)", {0, 0, 0, -1}, 0},
             {"identity to w just above 0.99999899", {0, 0, 0, NextUp(FromBits(0x3F7FFFEF))}, 0},
             {"a NaN component", {NaN(), 0, 0, 1}, 0},
         };
         for (const Case& k : cases) {
           float out = -1;
           angle(&kIdentity, &k.b, &out);
           c.Bits(k.what, k.want, out);
         }
         // The inputs are not normalised first: the dot product is 0.25, and twice its arc cosine
         // is about 151 degrees, although the two quaternions are equal.
         const Quat half{0, 0, 0, 0.5f};
         float out = -1;
         angle(&half, &half, &out);
         c.Bits("(0,0,0,0.5) against itself", FromBits(0x43170B84), out);  // 151.04498 degrees
         // This w is exactly the bound, one float below the case in the table that gives 0. The
         // bound itself still gets a real angle, so the test is strict.
         const Quat nearOne{0, 0, 0, FromBits(0x3F7FFFEF)};
         angle(&kIdentity, &nearOne, &out);
         c.Bits("identity to w 0.99999899", FromBits(0x3E270B63), out);  // 0.16312937 degrees
       }},
      {gk::EntryId::OffsetPose,
       [](Check& c) {
         const auto offsetPose = c.Entry<gk::OffsetPoseFn>();
         // Inverting the quarter turn divides by its squared length 0.99999994, which lifts each
         // component by one unit in the last place. That is why the case "to 90 degrees" expects
         // this value, while "from 90 degrees" ends on kHalfSqrt2 again.
         const float above = NextUp(kHalfSqrt2);
         const Vec3 position{1, 2, 3}, offset{1, 0, 0};
         Vec3 outPosition{};
         Quat outRotation{};
         offsetPose(&position, &kQuarterTurnY, &offset, &kIdentity, &kIdentity, &outPosition, &outRotation);
         c.Bits("turned 90 degrees about y: position", Vec3{1, 2, 2}, outPosition);
         c.Bits("turned 90 degrees about y, from = to: rotation", kQuarterTurnY, outRotation);
         offsetPose(&position, &kIdentity, &offset, &kIdentity, &kQuarterTurnY, &outPosition, &outRotation);
         c.Bits("to 90 degrees about y: rotation", Quat{0, -above, 0, above}, outRotation);
         offsetPose(&position, &kIdentity, &offset, &kQuarterTurnY, &kIdentity, &outPosition, &outRotation);
         c.Bits("from 90 degrees about y: rotation", kQuarterTurnY, outRotation);
         const Quat twice{0, 0, 0, 2}, zero{0, 0, 0, 0};
         offsetPose(&position, &kIdentity, &offset, &twice, &kIdentity, &outPosition, &outRotation);
         c.Bits("from (0,0,0,2): rotation", twice, outRotation);
         // One call covers two rules. The rotation's w of 2 does not scale the offset, so x is 1 +
         // 1 = 2, and a zero `from` has no inverse, so NaN fills the whole output rotation.
         offsetPose(&position, &twice, &offset, &zero, &kIdentity, &outPosition, &outRotation);
         c.Bits("rotation (0,0,0,2): position", Vec3{2, 2, 3}, outPosition);
         c.Bits("from (0,0,0,0): rotation", Quat{NaN(), NaN(), NaN(), NaN()}, outRotation);
       }},
      {gk::EntryId::PivotAlignedPosition,
       [](Check& c) {
         // The scale applies to offset and pivot but not to point. With identity rotations the
         // parts are 10 + 2 x 1 in x, -2 x 1 in y and 1 in z. A quarter turn about y carries point
         // to +x, and the scaled offset to -z when it is turned as well: 10 + 1 = 11 against 10 +
         // 2 + 1 = 13. The 2^-24 in z is what 1 - 0.99999994 leaves.
         const auto pivotAligned = c.Entry<gk::PivotAlignedPositionFn>();
         const Vec3 origin{10, 0, 0}, scale{2, 2, 2}, offset{1, 0, 0}, pivot{0, 1, 0}, point{0, 0, 1};
         // -2 + 2^-22: one unit in the last place of 2 above -2.
         const float nearMinusTwo = FromBits(0xBFFFFFFE);
         struct Case {
           const char* what;
           const Quat& rotation;
           // The cases 0 to 3 show that the lowest bit decides, so 2 acts like 0 and 3 like 1; a
           // test for nonzero would fail the case with 2.
           uint32_t rotateOffset;
           Vec3 want;
         } const cases[] = {
             {"identity rotations", kIdentity, 0, {12, -2, 1}},
             {"90 degrees about y, offset turned", kQuarterTurnY, 1, {11, -2, nearMinusTwo}},
             {"90 degrees about y, offset not turned", kQuarterTurnY, 0, {13, -2, 0x1p-24f}},
             {"rotateOffset 2 counts as false", kQuarterTurnY, 2, {13, -2, 0x1p-24f}},
             {"rotateOffset 3 counts as true", kQuarterTurnY, 3, {11, -2, nearMinusTwo}},
         };
         for (const Case& k : cases) {
           Vec3 out{};
           pivotAligned(&origin, &k.rotation, &kIdentity, &scale, k.rotateOffset, &offset, &pivot, &point, &out);
           c.Bits(k.what, k.want, out);
         }
       }},
      {gk::EntryId::AimRotationAndScale,
       [](Check& c) {
         // The log factor is 1 + ln(distance x scale), and the factor is 2, the argument after the
         // scale, times the log factor held between 1 and 3. At distance 10, scale 0.1 gives 1 +
         // ln 1 = 1 and the factor 2, while scale 1 gives 3.30, held at 3, and the factor 6. The
         // log factor is returned as it was before the limits.
         const auto aim = c.Entry<gk::AimRotationAndScaleFn>();
         const Vec3 zero{0, 0, 0}, forward{0, 0, 1}, up{0, 1, 0}, target{0, 0, 10}, aside{5, 0, 10};
         Quat rotation{};
         float logFactor = -1, factor = -1;
         aim(&zero, &zero, &forward, &up, &target, 0.1f, 2, &rotation, &logFactor, &factor);
         c.Bits("aim along +z: rotation", kIdentity, rotation);
         c.Bits("distance scale 0.1: log factor", 1.0f, logFactor);
         c.Bits("distance scale 0.1: factor", 2.0f, factor);
         aim(&zero, &zero, &forward, &up, &target, 1, 2, &rotation, &logFactor, &factor);
         c.Bits("distance scale 1: log factor 1 + ln 10", FromBits(0x40535D8E), logFactor);  // 3.3025851
         c.Bits("distance scale 1: factor", 6.0f, factor);
         aim(&zero, &aside, &forward, &up, &target, Infinity(), 2, &rotation, &logFactor, &factor);
         c.Bits("viewer (5,0,10), facing -x: rotation", Quat{0, -kHalfSqrt2, -0.0f, kHalfSqrt2}, rotation);
         c.Bits("distance scale infinite: log factor", Infinity(), logFactor);
         c.Bits("distance scale infinite: factor", 6.0f, factor);
         // A NaN scale must land on the lower limit, so the factor is 2 x 1 and not NaN.
         aim(&zero, &aside, &forward, &up, &target, NaN(), 2, &rotation, &logFactor, &factor);
         c.Bits("distance scale NaN: factor", 2.0f, factor);
         // The square of 1e20 is beyond the float range, and the expected rotation is then the
         // identity, as if this up had no say. The square of 1e17 still fits, so that up is
         // honoured and the view rolls a quarter turn about z, taking +y to +x.
         const Vec3 hugeUp{1e20f, 0, 0}, largeUp{1e17f, 0, 0};
         aim(&zero, &zero, &forward, &hugeUp, &target, 1, 2, &rotation, &logFactor, &factor);
         c.Bits("up (1e20,0,0), squared length overflows: rotation", kIdentity, rotation);
         aim(&zero, &zero, &forward, &largeUp, &target, 1, 2, &rotation, &logFactor, &factor);
         c.Bits("up (1e17,0,0): rotation", Quat{-0.0f, 0, -kHalfSqrt2, kHalfSqrt2}, rotation);
       }},
  };
}

}  // namespace probe
