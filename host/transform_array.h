// An engine transform array held in memory the test controls. The library
// sees it only through the transform services: a handle, the sorted-to-user
// table and 16-byte access records in sorted order.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

#include "gamekernels/engine.h"

namespace host {

enum class TransformService : uint8_t { Position, Rotation, LocalScale, LocalToWorldMatrix };

struct TransformCall {
  TransformService service;
  int32_t transform;  // sorted position named by the access record
};

class TransformArray {
 public:
  // `count` transforms at the identity, sorted position i serving user index i.
  explicit TransformArray(int32_t count);

  gk::TransformArrayHandle handle() const { return reinterpret_cast<gk::TransformArrayHandle>(this); }
  int32_t count() const { return static_cast<int32_t>(positions.size()); }

  // Per transform, by sorted position.
  std::vector<gk::Vec3> positions;
  std::vector<gk::Quat> rotations;
  std::vector<gk::Vec3> localScales;
  std::vector<gk::Mat4> localToWorld;
  // Sorted position to the caller's own index.
  std::vector<int32_t> sortedToUser;
  // Access records in sorted order, filled by the constructor.
  std::vector<gk::TransformAccess> access;

  // Checks of what callers must do: pass their own copy of an access record
  // and zero every out-slot before each call. Counted across all threads;
  // these only move when a caller breaks a rule, so they cost nothing else.
  std::atomic<int64_t> callsWithTableRecord{0};
  std::atomic<int64_t> callsWithDirtyOutSlot{0};

  // Service calls so far, summed over all threads. Each thread counts in its
  // own cache line so that many workers calling at once do not contend.
  int64_t serviceCalls() const;
  void CountServiceCall();

  // While recording, every service call is logged in call order.
  void StartRecording();
  std::vector<TransformCall> StopRecording();
  void Record(TransformService service, int32_t transform);

 private:
  static constexpr int kCounterShards = 64;
  struct alignas(64) CounterShard {
    std::atomic<int64_t> calls{0};
  };
  CounterShard callCounters_[kCounterShards];

  std::mutex mutex_;
  std::atomic<bool> recording_{false};  // read without the lock on every call
  std::vector<TransformCall> calls_;
};

}  // namespace host
