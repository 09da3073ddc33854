/*
 * Checks a walk along a path with a distance budget, one segment per call. Each call adds the
 * segment's length to the running total and returns 1 once the total exceeds the budget, moving
 * the end back to where the budget ran out. The total and the end are both read and written, so
 * the caller carries the total from call to call and sets the end afresh for each segment.
 */
#include "support/groups.h"

GK_TEST_SUITE(PathWalk);

GK_VARIANT_BEGIN

namespace {

using test::FromBits;
using test::kNaN;

}  // namespace

GK_TEST(PathWalk, WalksAPathSegmentBySegment) {
  const Vec3 points[] = {{0, 0, 0}, {3, 0, 0}, {3, 4, 0}};
  float travelled = 0;
  Vec3 end = points[1];
  // The total of 3 is within 5, so the end stays as it was. The limit point may be null because
  // its flag is clear.
  EXPECT_EQ(0, WalkPathSegment(5, 0, nullptr, &points[0], &end, &travelled));
  EXPECT_BITS(3.0f, travelled);
  EXPECT_VEC3_BITS(points[1], end);
  end = points[2];
  // The total becomes 3 + 4 = 7, which is 2 over the budget, so the end moves to the fraction 1 -
  // 2 / 4 = 0.5 of the segment. The total stays 7 and is not cut to 5.
  EXPECT_EQ(1, WalkPathSegment(5, 0, nullptr, &points[1], &end, &travelled));
  EXPECT_BITS(7.0f, travelled);
  EXPECT_VEC3_BITS((Vec3{3, 2, 0}), end);
}

GK_TEST(PathWalk, Segments) {
  // Where the flag is clear the limit point must not matter.
  constexpr Vec3 kUnread{0, 0, 0};
  // The limit is applied before the budget, and only its distance from the start counts, not its
  // direction. In the diagonal row the segment is 13 long and the limit point 5 away, so the end
  // is first pulled in to length 5. The total is 0.5 + 5 = 5.5, which is 2.5 over the budget of 3,
  // and the end lands half way along the shortened segment.
  struct Case {
    const char* what;
    float budget;
    uint8_t limitToPoint;
    Vec3 limitPoint, start, end;
    float travelled;
    uint8_t ends;
    Vec3 expectedEnd;
    float expectedTravelled;
  } cases[] = {
      {"budget equal to the total does not end", 3, 0, kUnread, {0, 0, 0}, {3, 0, 0}, 0, 0, {3, 0, 0}, 3},
      {"budget one ulp below the total ends at the end", FromBits(0x403FFFFF), 0, kUnread, {0, 0, 0}, {3, 0, 0}, 0, 1,
       {FromBits(0x403FFFFF), 0, 0}, 3},
      {"flag byte 2 counts as clear", 9, 2, {0, 0, 0}, {0, 0, 0}, {4, 0, 0}, 1, 0, {4, 0, 0}, 5},
      {"limit point nearer than the end pulls it in", 9, 1, {0, 1, 0}, {0, 0, 0}, {4, 0, 0}, 1, 0, {1, 0, 0}, 2},
      {"flag byte 3 counts as set", 9, 3, {0, 1, 0}, {0, 0, 0}, {4, 0, 0}, 1, 0, {1, 0, 0}, 2},
      {"limit point farther than the end changes nothing", 9, 1, {3, 4, 0}, {0, 0, 0}, {4, 0, 0}, 1, 0, {4, 0, 0}, 5},
      {"limit point exactly as far changes nothing", 9, 1, {0, 0, 4}, {0, 0, 0}, {4, 0, 0}, 1, 0, {4, 0, 0}, 5},
      {"pulled in, then the budget ends on it", 1, 1, {0, 2, 0}, {0, 0, 0}, {4, 0, 0}, 0, 1, {1, 0, 0}, 2},
      {"pulled in along a diagonal", 3, 1, {1, 2, 8}, {1, 2, 3}, {4, 6, 15}, 0.5f, 1,
       {FromBits(0x3FC9D89E), FromBits(0x40313B14), FromBits(0x40A9D89E)}, 5.5f},
      {"inexact segment", 1, 0, kUnread, {0.1f, 0.2f, 0.3f}, {1.7f, -2.9f, 0.8f}, 0.25f, 1,
       {FromBits(0x3EE18990), FromBits(0xBEEB60EE), FromBits(0x3ED01497)}, FromBits(0x40718C87)},
      // f = 1 - (14 - 5) / 4 = -1.25: behind the start, still true.
      {"budget used up before this segment", 5, 0, kUnread, {1, 0, 0}, {1, 4, 0}, 10, 1, {1, -5, 0}, 14},
      {"zero-length segment where the budget ends: its start", 4, 0, kUnread, {1, 2, 3}, {1, 2, 3}, 5, 1, {1, 2, 3}, 5},
      {"zero-length segment before the budget ends", 6, 0, kUnread, {1, 2, 3}, {1, 2, 3}, 5, 0, {1, 2, 3}, 5},
      {"limit point at the start, budget ends: the start", 1, 1, {5, 5, 5}, {5, 5, 5}, {9, 5, 5}, 2, 1, {5, 5, 5}, 2},
      {"NaN budget ends", kNaN, 0, kUnread, {0, 0, 0}, {3, 0, 0}, 0, 1, {kNaN, kNaN, kNaN}, 3},
      {"NaN total ends", 5, 0, kUnread, {0, 0, 0}, {3, 0, 0}, kNaN, 1, {kNaN, kNaN, kNaN}, kNaN},
  };
  for (const Case& c : cases) {
    // The call changes both values in place, so each case works on copies.
    Vec3 end = c.end;
    float travelled = c.travelled;
    EXPECT_EQ(c.ends, WalkPathSegment(c.budget, c.limitToPoint, &c.limitPoint, &c.start, &end, &travelled)) << c.what;
    EXPECT_VEC3_BITS(c.expectedEnd, end) << c.what;
    EXPECT_BITS(c.expectedTravelled, travelled) << c.what;
  }
}

GK_VARIANT_END
