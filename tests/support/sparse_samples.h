// A float array of any length a view allows (up to 2^31 - 1 elements, 8 GiB)
// that costs only the pages it uses. Its whole span is reserved without
// access, together with as much again before it and a page after it; its
// last element ends flush against that page. Only the pages of elements
// that are set become readable (the others on them hold 0). Reading any
// other element, one past the end or up to `count` elements before the
// start faults.
#pragma once

#include <cstddef>
#include <cstdint>

namespace gk::test {

class SparseSamples {
 public:
  explicit SparseSamples(int32_t count);
  ~SparseSamples();
  SparseSamples(const SparseSamples&) = delete;
  SparseSamples& operator=(const SparseSamples&) = delete;

  // Makes the page holding element `index` readable and stores `value`.
  void Set(int64_t index, float value);

  const float* data() const { return data_; }
  int32_t count() const { return count_; }

 private:
  int32_t count_;
  size_t reserved_ = 0;
  unsigned char* base_ = nullptr;
  float* data_ = nullptr;
};

}  // namespace gk::test
