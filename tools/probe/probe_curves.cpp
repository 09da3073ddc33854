// The five curve-driven followers, each run once as a single-run job on a
// worker. All share one path: progress 51 (t = 0.2) on the three-sample
// curve (0, 0.25, 1) gives x = 0.1, so the target is from + 0.1 (to - from)
// and, at follow rate 0.5, the result lies half way from current to it.
// Every value is chosen so that each step is exact.
#include <cstring>

#include "tools/probe/entry_checks.h"

namespace probe {
namespace {

using gk::Vec4;

const float kSamples[] = {0, 0.25f, 1};
const gk::SampledCurve kCurve{{kSamples, 3, 0}, 0, 0};

constexpr Vec4 kFrom{2, -4, 0, 8};
constexpr Vec4 kTo{12, 6, 40, 8};
constexpr Vec4 kCurrent{1, -3, 0, 0};
constexpr Vec4 kFollowed{2, -3, 2, 4};  // target (3, -3, 4, 8)
constexpr uint8_t kProgress = 51;
constexpr float kRate = 0.5f;

// One float past the result is a sentinel: a follower writes exactly its
// component type.
constexpr float kSentinel = -123.5f;

template <class T>
T Take(const Vec4& v) {
  T out;
  std::memcpy(&out, &v, sizeof out);
  return out;
}

// Fills the shared fields of any follower block, runs it and compares the
// first `sizeof(T) / 4` components with `want`.
template <class Block, class T>
void RunFollower(Check& c, Block& block, const Vec4& want) {
  float output[5] = {kSentinel, kSentinel, kSentinel, kSentinel, kSentinel};
  block.from = Take<T>(kFrom);
  block.to = Take<T>(kTo);
  block.progress = kProgress;
  block.curve = kCurve;
  block.current = Take<T>(kCurrent);
  block.followRate = kRate;
  block.output = reinterpret_cast<T*>(output);
  unsigned char before[sizeof block];
  std::memcpy(before, &block, sizeof block);
  c.pool().RunOnce(c.Entry<void (*)(const Block*, void*, void*, gk::WorkRanges*, int32_t)>(), &block);
  constexpr int kCount = sizeof(T) / sizeof(float);
  static const char* const kLanes[] = {"output.x", "output.y", "output.z", "output.w"};
  float expected[4];
  std::memcpy(expected, &want, sizeof expected);
  for (int i = 0; i < kCount; ++i) c.Bits(kLanes[i], expected[i], output[i]);
  c.Bits("the float after the output", kSentinel, output[kCount]);
  c.True("the block is left as it was", std::memcmp(before, &block, sizeof block) == 0);
}

// A follower block with nothing but the shared fields: it follows to kFollowed.
template <class Block, class T>
void PlainFollower(Check& c) {
  Block block{};
  RunFollower<Block, T>(c, block, kFollowed);
}

}  // namespace

std::vector<EntryCheck> CurveChecks() {
  return {
      {gk::EntryId::FollowCurveScalar, PlainFollower<gk::FollowScalarData, float>},
      {gk::EntryId::FollowCurveVec2, PlainFollower<gk::FollowVec2Data, gk::Vec2>},
      {gk::EntryId::FollowCurveVec3, PlainFollower<gk::FollowVec3Data, gk::Vec3>},
      {gk::EntryId::FollowCurveVec4, PlainFollower<gk::FollowVec4Data, Vec4>},
      {gk::EntryId::FollowCurveVec4Anchored,
       [](Check& c) {
         // Mode 1: the path is relative to the anchor and scaled, target =
         // (3, -3, 4, 8) x 2 + (1, 1, 1, 1) = (7, -5, 9, 17).
         gk::FollowVec4AnchoredData block{};
         block.anchor = Vec4{1, 1, 1, 1};
         block.anchorMode = 1;
         block.anchorFactor = 2;
         RunFollower<gk::FollowVec4AnchoredData, Vec4>(c, block, Vec4{4, -4, 4.5f, 8.5f});
         // Mode 0 ignores anchor and factor.
         block.anchorMode = 0;
         RunFollower<gk::FollowVec4AnchoredData, Vec4>(c, block, kFollowed);
       }},
  };
}

}  // namespace probe
