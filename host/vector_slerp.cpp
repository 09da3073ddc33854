/*
 * Interpolates between unit vectors along the arc, computing in double and rounding to float at
 * the end. The service entry point logs its inputs under a mutex, then calls the same function
 * that can be used directly without logging.
 */
#include "host/vector_slerp.h"

#include <cmath>
#include <mutex>

#include "host/services.h"

namespace host {
namespace {

std::mutex g_mutex;
std::vector<SlerpCall> g_calls;

}  // namespace

gk::Vec3 SlerpUnitVectors(const gk::Vec3& a, const gk::Vec3& b, float t) {
  const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z;
  double dot = ax * bx + ay * by + az * bz;
  // Rounding can push the dot product just past 1, where acos would return NaN.
  dot = dot > 1 ? 1 : (dot < -1 ? -1 : dot);
  const double theta = std::acos(dot);
  const double s = std::sin(theta);
  double wa, wb;
  if (s < 1e-9) {  // (anti)parallel: blend straight and renormalise below
    wa = 1 - t;
    wb = t;
  } else {
    // For perpendicular inputs at t = 0.5, both weights are sin(45°) / 1, about 0.707.
    wa = std::sin((1 - t) * theta) / s;
    wb = std::sin(t * theta) / s;
  }
  double x = wa * ax + wb * bx, y = wa * ay + wb * by, z = wa * az + wb * bz;
  if (s < 1e-9) {
    const double length = std::sqrt(x * x + y * y + z * z);
    // Exactly opposite inputs at t = 0.5 cancel out, and the zero vector is returned.
    if (length > 0) {
      x /= length;
      y /= length;
      z /= length;
    }
  }
  return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

void SlerpVectors(const gk::Vec3* a, const gk::Vec3* b, float t, gk::Vec3* out) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Copies *out before the result overwrites it.
    g_calls.push_back({*a, *b, t, *out});
  }
  *out = SlerpUnitVectors(*a, *b, t);
}

std::vector<SlerpCall> SlerpCalls() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_calls;
}

void ClearSlerpCalls() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_calls.clear();
}

}  // namespace host
