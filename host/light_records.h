// Light records as game code stores them, built from the fields the light
// jobs read.
#pragma once

#include <cstdint>
#include <cstring>

#include "gamekernels/records.h"

namespace host {

// A light of `type` (gk::LightType) at `position`, cone axis `direction`,
// `range` world units and a full cone angle of `spotAngle` degrees. The game
// words no job reads hold gameWordMark + their word index (0 when the mark
// is 0), so that a test can see they are carried unchanged.
inline gk::LightRecord MakeLight(int32_t type, gk::Vec3 position, gk::Vec3 direction, float range, float spotAngle,
                                 uint32_t gameWordMark = 0) {
  uint32_t words[sizeof(gk::LightRecord) / 4];
  for (uint32_t w = 0; w < sizeof words / 4; ++w) words[w] = gameWordMark ? gameWordMark + w : 0;
  gk::LightRecord r;
  std::memcpy(&r, words, sizeof r);
  r.type = type;
  r.position = position;
  r.direction = direction;
  r.range = range;
  r.spotAngle = spotAngle;
  return r;
}

}  // namespace host
