// The engine's vector slerp service, with a record of its calls so tests can
// see exactly what the library passed.
#pragma once

#include <cstdint>
#include <vector>

#include "gamekernels/types.h"

namespace host {

struct SlerpCall {
  gk::Vec3 a;
  gk::Vec3 b;
  float t;
  gk::Vec3 outOnEntry;  // what the result slot held when the call came in
};

std::vector<SlerpCall> SlerpCalls();
void ClearSlerpCalls();

// The spherical interpolation itself, in double precision, rounded once.
gk::Vec3 SlerpUnitVectors(const gk::Vec3& a, const gk::Vec3& b, float t);

}  // namespace host
