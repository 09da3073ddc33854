// The reference for RadixSortKeys: the source positions of `keys` in the
// stable order of (key & mask). With mask 0xFFFFFFFF that is the first
// halves' order, with 0x00FFFFFF the second halves'.
#pragma once

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

namespace host {

inline std::vector<int32_t> StableOrder(const std::vector<uint32_t>& keys, uint32_t mask) {
  std::vector<int32_t> order(keys.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int32_t a, int32_t b) {
    return (keys[static_cast<size_t>(a)] & mask) < (keys[static_cast<size_t>(b)] & mask);
  });
  return order;
}

}  // namespace host
