// Job-block views (gk::ArrayView) of the host's own arrays: a whole vector,
// or `count` elements from a pointer; the unused word is zero.
#pragma once

#include <cstdint>
#include <vector>

#include "gamekernels/types.h"

namespace host {

template <class T>
gk::ArrayView<T> ViewOf(T* data, int32_t count) {
  return {data, count, 0};
}
template <class T>
gk::ArrayView<const T> ConstViewOf(const T* data, int32_t count) {
  return {data, count, 0};
}
template <class T>
gk::ArrayView<T> ViewOf(std::vector<T>& v) {
  return ViewOf(v.data(), static_cast<int32_t>(v.size()));
}
template <class T>
gk::ArrayView<const T> ConstViewOf(const std::vector<T>& v) {
  return ConstViewOf(v.data(), static_cast<int32_t>(v.size()));
}

}  // namespace host
