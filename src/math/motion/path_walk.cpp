// Measuring out a distance budget along a polyline, one segment per call.
#include "common/scalar.h"
#include "common/vector_ops.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN

// Adds the segment's length (after the optional pull-in towards limitPoint's
// distance) to *travelled; on the segment where the total first exceeds the
// budget, moves *segmentEnd back to the point where the budget runs out and
// returns 1. A budget equal to the total does not end the walk. A NaN
// budget or total ends it (with a NaN end point). A zero-length segment on
// which the budget ends ends the walk at its start point.
uint8_t WalkPathSegment(float budget, uint8_t limitToPoint, const Vec3* limitPoint, const Vec3* segmentStart,
                        Vec3* segmentEnd, float* travelled) {
  const Vec3 start = *segmentStart;
  Vec3 end = *segmentEnd;
  const Vec3 d = Sub(end, start);
  const float fullLength = Sqrt(Dot3(d, d));
  float length = fullLength;
  if (limitToPoint & 1) {
    const Vec3 toLimit = Sub(*limitPoint, start);
    const float reach = Sqrt(Dot3(toLimit, toLimit));
    if (fullLength > reach) {
      end = Add(start, Scale(Scale(d, 1.0f / fullLength), reach));
      *segmentEnd = end;
      length = reach;
    }
  }
  const float total = *travelled + length;
  *travelled = total;
  if (budget >= total) return 0;
  if (length == 0.0f) {
    // No direction to measure along: the walk ends where the segment starts.
    *segmentEnd = start;
    return 1;
  }
  const float f = 1.0f - (total - budget) / length;
  *segmentEnd = Vec3Lerp(start, end, f);
  return 1;
}

GK_VARIANT_END
