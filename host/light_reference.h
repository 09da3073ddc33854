// Plain one-light-at-a-time evaluations of the light clustering formulas,
// written independently of the kernels (no lanes, no shared headers), for
// tests to compare the jobs against and as the benchmarks' one-light
// baseline. `Trig` supplies single-precision Tan,
// Cos and Sin: white-box tests pass the library's own functions, black-box
// tests a double-precision evaluation rounded once.
#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "gamekernels/records.h"
#include "host/strip_mask_block.h"

namespace host::reference {

using gk::DepthBin;
using gk::DepthPair;
using gk::kDepthSlicesPerJobIndex;
using gk::kLightTypeSpot;
using gk::LightRecord;
using gk::Mat4;
using gk::StripMaskData;
using gk::Vec3;

// NaN is the one value unequal to itself, so this test fails if the compiler is allowed to assume
// there are no NaNs.
inline bool IsNaN(float x) { return x != x; }

// The brackets fix the order of the additions; in single precision another order can round
// differently.
inline float Dot(const Vec3& a, const Vec3& b) { return (a.x * b.x + a.y * b.y) + a.z * b.z; }
inline Vec3 CrossOf(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class Trig>
float ConeRadius(const LightRecord& r) {
  // Half the cone angle in radians, then the radius at distance range: 90 degrees and range 10
  // give tan(45 degrees) x 10, about 10.
  return Trig::Tan((r.spotAngle * 0.5f) * 0.017453292f) * r.range;
}

// Transforms a point (w = 1) by the matrix columns. x is summed in steps but in the same order as
// y and z.
inline Vec3 ViewOf(const Mat4& m, const Vec3& p) {
  Vec3 v;
  v.x = p.x * m.c0.x;
  v.x = v.x + p.y * m.c1.x;
  v.x = v.x + p.z * m.c2.x;
  v.x = v.x + m.c3.x;
  v.y = ((p.x * m.c0.y + p.y * m.c1.y) + p.z * m.c2.y) + m.c3.y;
  v.z = ((p.x * m.c0.z + p.y * m.c1.z) + p.z * m.c2.z) + m.c3.z;
  return v;
}

// Depth pair and midpoint of one light.
template <class Trig>
void DepthBounds(const Mat4& m, const LightRecord& r, DepthPair* pair, float* midpoint) {
  const float R = r.range;
  const Vec3 V = ViewOf(m, r.position);
  // View space looks down -z, so depth is -z. A point light spans its centre depth plus and minus
  // its range: depth 10 and range 3 give 7 to 13.
  const float dP = -V.z;
  float lo = dP - R, hi = dP + R;
  if (r.type == kLightTypeSpot) {
    // The cone is closed by a disc at distance h along the axis, with rim radius rEnd = h x
    // tan(a). K is the sine of the angle between the axis and the depth direction, so rEnd x K is
    // how far the disc reaches in depth on either side of its centre.
    const float a = (r.spotAngle * 0.017453292f) * 0.5f;
    const float ca = Trig::Cos(a);
    const float h = R * ca;
    const Vec3 C{r.position.x + h * r.direction.x, r.position.y + h * r.direction.y, r.position.z + h * r.direction.z};
    const Vec3 VC = ViewOf(m, C);
    const float dC = -VC.z;
    const float ax = VC.x - V.x, ay = VC.y - V.y, az = dC - dP;
    const float L2 = (ax * ax + ay * ay) + az * az;
    const float rEnd = (Trig::Sin(a) * h) / Trig::Sin(1.5707964f - a);
    const float K = std::sqrt(1.0f - (az * az) / L2);
    const float F = h * ca;
    // When the axis points at the camera more closely than the half-angle, the rounded cap is the
    // nearest part and dP - R stays. Otherwise the nearest point is the apex or the rim. A zero
    // direction makes K NaN, and the apex depth is used.
    if (F > -az) {
      const float y = dC - rEnd * K;
      lo = IsNaN(y) ? dP : (dP < y ? dP : y);
    }
    // The same choice for the far end. At depth 20, range 10, angle 90 and pointing straight away,
    // az is about 7.07 and F about 5, so hi stays 30 while lo becomes the apex depth 20.
    if (F > az) {
      const float y = (rEnd * K) - VC.z;
      hi = IsNaN(y) ? dP : (dP > y ? dP : y);
    }
  }
  // Clamping comes before the midpoint: depth 1 and range 3 give 0 to 4 and midpoint 2, not 1. A
  // NaN bound fails the comparison and becomes 0.
  lo = lo > 0.0f ? lo : 0.0f;
  hi = hi > 0.0f ? hi : 0.0f;
  *pair = {lo, hi};
  *midpoint = (hi + lo) * 0.5f;
}

// trunc(sqrt(d) x scale) - bias with x86 conversion rules (NaN and out of
// range give INT32_MIN) and a wrapping subtraction.
inline int32_t SliceOf(float d, float scale, int32_t bias) {
  // With scale 6.4, depth 25 falls in slice 5 x 6.4 = 32.
  const float x = std::sqrt(d) * scale;
  int32_t t = INT32_MIN;
  // The lower limit is the next float below -2^31, so -2^31 itself still converts. NaN fails both
  // comparisons, and the cast is never reached with a value it could not represent.
  if (x > -2147483904.0f && x < 2147483648.0f) t = static_cast<int32_t>(x);
  return static_cast<int32_t>(static_cast<uint32_t>(t) - static_cast<uint32_t>(bias));
}

// All slices of all DepthBinJobIndices(binCount) job indices, written in
// place: bins[0, binCount) from the lightCount pairs.
inline void BinsInto(const DepthPair* pairs, int32_t lightCount, DepthBin* bins, int32_t binCount, float scale,
                     int32_t bias) {
  // Works in the same groups of slices as the job indices; e is the last slice of the group, cut
  // short at binCount.
  for (int32_t c = 0; c < binCount; c += kDepthSlicesPerJobIndex) {
    const int32_t e = (c + kDepthSlicesPerJobIndex < binCount ? c + kDepthSlicesPerJobIndex : binCount) - 1;
    // 0xFFFF in both fields marks a slice no light has touched, and lets the first light win the
    // minimum below.
    for (int32_t k = c; k <= e; ++k) bins[k] = {0xFFFF, 0xFFFF};
    for (int32_t j = 0; j < lightCount; ++j) {
      int32_t lo = SliceOf(pairs[j].min, scale, bias), hi = SliceOf(pairs[j].max, scale, bias);
      // Clamping to the group leaves lo > hi for a light wholly outside it, so the loop below does
      // nothing.
      if (lo < c) lo = c;
      if (hi > e) hi = e;
      for (int32_t k = lo; k <= hi; ++k) {
        DepthBin& bin = bins[k];
        // j only rises, so lastLight ends as the highest index. A bin is an index range, not a
        // set: lights 2 and 7 give {2, 7} even if 3 to 6 miss the slice.
        if (static_cast<uint16_t>(j) < bin.firstLight) bin.firstLight = static_cast<uint16_t>(j);
        bin.lastLight = static_cast<uint16_t>(j);
      }
    }
  }
}

inline std::vector<DepthBin> Bins(const std::vector<DepthPair>& pairs, int32_t binCount, float scale, int32_t bias) {
  std::vector<DepthBin> bins(static_cast<size_t>(binCount));
  BinsInto(pairs.data(), static_cast<int32_t>(pairs.size()), bins.data(), binCount, scale, bias);
  return bins;
}

// Points x with Dot(n, x) = d, where n has unit length and points into the strip.
struct Plane {
  Vec3 n;
  float d;
};

// The plane through the eye and the strip edge at u, where -1 and 1 are the ends of stripAxis.
// `second` swaps the cross product, turning the normal round so that both planes of a strip face
// inward.
inline Plane EdgePlane(const StripMaskData& s, float u, bool second) {
  const Vec3 c{s.planeCenterOffset.x + s.eyePosition.x, s.planeCenterOffset.y + s.eyePosition.y,
               s.planeCenterOffset.z + s.eyePosition.z};
  const Vec3 P{u * s.stripAxis.x + c.x, u * s.stripAxis.y + c.y, u * s.stripAxis.z + c.z};
  const Vec3 e1{(P.x + s.crossAxis.x) - s.eyePosition.x, (P.y + s.crossAxis.y) - s.eyePosition.y,
                (P.z + s.crossAxis.z) - s.eyePosition.z};
  const Vec3 e2{(P.x - s.crossAxis.x) - s.eyePosition.x, (P.y - s.crossAxis.y) - s.eyePosition.y,
                (P.z - s.crossAxis.z) - s.eyePosition.z};
  const Vec3 n = second ? CrossOf(e2, e1) : CrossOf(e1, e2);
  const float inverse = 1.0f / std::sqrt(Dot(n, n));
  const Vec3 N{n.x * inverse, n.y * inverse, n.z * inverse};
  // The plane passes through the eye, so the eye's own projection on N is the offset.
  return {N, Dot(s.eyePosition, N)};
}

inline float Distance(const Plane& p, const Vec3& x) { return Dot(p.n, x) - p.d; }

// Whether light k reaches the strip between the two planes.
inline bool LightInStrip(const Plane planes[2], int32_t type, float R, const Vec3& W, const Vec3& L, float V) {
  // Rejects a light whose whole sphere lies outside one plane. Written this way round, a NaN
  // distance keeps the light.
  for (int j = 0; j < 2; ++j)
    if (-R > Distance(planes[j], L)) return false;
  if (type != kLightTypeSpot) return true;
  for (int j = 0; j < 2; ++j) {
    // Only an apex outside the plane needs the cone test; from inside, the light already reaches
    // that side.
    if (0.0f > Distance(planes[j], L)) {
      // T is perpendicular to the axis and points away from the inner side, so subtracting V x T
      // moves Q from the end centre inward. If Q is still outside, so is the light.
      const Vec3 T = CrossOf(CrossOf(planes[j].n, W), W);
      const Vec3 Q{(L.x + R * W.x) - V * T.x, (L.y + R * W.y) - V * T.y, (L.z + R * W.z) - V * T.z};
      if (0.0f > Distance(planes[j], Q)) return false;
    }
  }
  return true;
}

// ORs strip m's light bits into `masks`, as the strip job does.
inline void StripMask(const StripMaskData& s, int32_t m, uint32_t* masks) {
  const int32_t n = s.types.count;
  if (n <= 0) return;
  const float mf = static_cast<float>(m);
  // Maps strip m to u in -1 to 1: with scale 0.25, strip 1 runs from -0.5 to 0.
  const Plane planes[2] = {EdgePlane(s, 2.0f * (s.stripScale * mf) - 1.0f, false),
                           EdgePlane(s, 2.0f * ((mf + 1.0f) * s.stripScale) - 1.0f, true)};
  // First mask word of the strip: stride 64 and m = 3 give word 6, and light 37 then sets bit 5 of
  // word 7.
  const int32_t base = (s.maskStrideBits * m) / 32;
  for (int32_t k = 0; k < n; ++k) {
    if (LightInStrip(planes, s.types.data[k], s.ranges.data[k], s.directions.data[k], s.positions.data[k],
                     s.coneRadii.data[k]))
      masks[base + k / 32] |= 1u << (k % 32);
  }
}

// The whole chain evaluated light by light: scatter, extraction, bounds,
// bins, strip masks and tile masks, in the layout the jobs use.
struct ChainResult : LightColumnArrays {
  // Held in scattered order, which every light index and mask bit in this result refers to.
  std::vector<LightRecord> records;
  std::vector<float> midpoints;
  std::vector<DepthPair> depthBounds;
  std::vector<DepthBin> bins;
  std::vector<uint32_t> rowMasks, columnMasks, tileMasks;
};

template <class Trig>
ChainResult Chain(const std::vector<LightRecord>& records, const std::vector<int32_t>& destinationIndices,
                  const Mat4& worldToView, int32_t sliceCount, float sliceScale, int32_t sliceBias,
                  const StripGeometry& rowGeometry, int32_t rowCount, const StripGeometry& columnGeometry,
                  int32_t columnCount) {
  ChainResult r;
  const size_t n = records.size();
  r.records.resize(n);
  // destinationIndices must be a permutation of 0 to n - 1: a duplicate overwrites one record and
  // leaves another slot unfilled.
  for (size_t i = 0; i < n; ++i) r.records[static_cast<size_t>(destinationIndices[i])] = records[i];
  r.depthBounds.resize(n);
  r.midpoints.resize(n);
  for (size_t i = 0; i < n; ++i) {
    const LightRecord& light = r.records[i];
    r.types.push_back(light.type);
    r.ranges.push_back(light.range);
    r.directions.push_back(light.direction);
    r.positions.push_back(light.position);
    r.coneRadii.push_back(ConeRadius<Trig>(light));
    DepthBounds<Trig>(worldToView, light, &r.depthBounds[i], &r.midpoints[i]);
  }
  r.bins = Bins(r.depthBounds, sliceCount, sliceScale, sliceBias);
  const int32_t words = LightMaskWords(static_cast<int32_t>(n));
  // Must start at zero, since StripMask only ever sets bits.
  r.rowMasks.assign(static_cast<size_t>(words * rowCount), 0);
  r.columnMasks.assign(static_cast<size_t>(words * columnCount), 0);
  // Columns() hands out raw pointers, so the columns must be complete here and must not grow until
  // the strips are done.
  const StripMaskData rowStrips = StripMaskBlock(rowGeometry, r.Columns(), 32 * words);
  const StripMaskData columnStrips = StripMaskBlock(columnGeometry, r.Columns(), 32 * words);
  for (int32_t m = 0; m < rowCount; ++m) StripMask(rowStrips, m, r.rowMasks.data());
  for (int32_t m = 0; m < columnCount; ++m) StripMask(columnStrips, m, r.columnMasks.data());
  // Appends row by row, then column, then word. With 3 columns and 2 words, row 1, column 2, word
  // 1 lands at (3 + 2) x 2 + 1 = 11. A light's bit survives only if both its row and its column
  // strip have it.
  for (int32_t row = 0; row < rowCount; ++row)
    for (int32_t c = 0; c < columnCount; ++c)
      for (int32_t w = 0; w < words; ++w)
        r.tileMasks.push_back(r.rowMasks[static_cast<size_t>(row * words + w)] &
                              r.columnMasks[static_cast<size_t>(c * words + w)]);
  return r;
}

}  // namespace host::reference
