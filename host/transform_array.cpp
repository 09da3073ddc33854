/*
 * Serves transform data from plain vectors behind the engine's handle and access records. The
 * handle is the array's own address, and the constructor writes that address and a sorted position
 * into each record, so a getter finds its value from the record alone. Each getter first goes
 * through Enter, which counts the call, checks the caller's record and out-slot, and logs the call
 * while recording is on.
 */
#include "host/transform_array.h"

#include <cstring>

#include "host/services.h"

namespace host {
namespace {

// What an access record holds in this host: the array and the transform.
struct AccessRecord {
  TransformArray* array;
  int32_t transform;
  uint32_t check;
};
// Records are copied bytewise into gk::TransformAccess and read back through a cast, so the sizes
// must agree.
static_assert(sizeof(AccessRecord) == sizeof(gk::TransformAccess));
constexpr uint32_t kAccessCheck = 0x7A11A77Eu;

TransformArray* ArrayOf(gk::TransformArrayHandle handle) { return reinterpret_cast<TransformArray*>(handle); }

// Compares bytes, so a float holding -0.0 counts as not zero.
template <class T>
bool IsZero(const T& value) {
  unsigned char zero[sizeof(T)] = {};
  return std::memcmp(&value, zero, sizeof(T)) == 0;
}

// Decodes the record and checks the caller's duties before the call.
template <class Out>
const AccessRecord& Enter(const gk::TransformAccess* access, const Out* out, TransformService service) {
  const auto& record = *reinterpret_cast<const AccessRecord*>(access);
  TransformArray& array = *record.array;
  array.CountServiceCall();
  const auto* first = array.access.data();
  // An address inside the table means the caller passed the shared record instead of its own copy.
  if (access >= first && access < first + array.access.size())
    array.callsWithTableRecord.fetch_add(1, std::memory_order_relaxed);
  // This has to run before the getter writes its result, while the slot still holds what the
  // caller left there.
  if (!IsZero(*out)) array.callsWithDirtyOutSlot.fetch_add(1, std::memory_order_relaxed);
  array.Record(service, record.transform);
  return record;
}

}  // namespace

TransformArray::TransformArray(int32_t count)
    : positions(static_cast<size_t>(count), gk::Vec3{0, 0, 0}),
      rotations(static_cast<size_t>(count), gk::Quat{0, 0, 0, 1}),
      localScales(static_cast<size_t>(count), gk::Vec3{1, 1, 1}),
      localToWorld(static_cast<size_t>(count), gk::Mat4{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}),
      sortedToUser(static_cast<size_t>(count)),
      access(static_cast<size_t>(count)) {
  for (int32_t i = 0; i < count; ++i) {
    sortedToUser[static_cast<size_t>(i)] = i;
    // The record keeps this array's address, so the array must outlive its records and stay in
    // place.
    const AccessRecord record{this, i, kAccessCheck};
    std::memcpy(&access[static_cast<size_t>(i)], &record, sizeof record);
  }
}

void TransformArray::StartRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
  calls_.clear();
  recording_.store(true, std::memory_order_release);
}

std::vector<TransformCall> TransformArray::StopRecording() {
  std::lock_guard<std::mutex> lock(mutex_);
  recording_.store(false, std::memory_order_release);
  // Hands the log over without copying; StartRecording clears the vector before it is used again.
  return std::move(calls_);
}

void TransformArray::Record(TransformService service, int32_t transform) {
  // The test without the lock keeps calls cheap while recording is off. It is repeated under the
  // lock because StopRecording may have taken the log in between.
  if (!recording_.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(mutex_);
  if (recording_.load(std::memory_order_relaxed)) calls_.push_back({service, transform});
}

void TransformArray::CountServiceCall() {
  static std::atomic<int> nextShard{0};
  // A thread draws its number once and uses it for every array. The 65th thread gets 64 % 64 = 0
  // and shares a shard with the first, which the atomic add allows.
  thread_local const int shard = nextShard.fetch_add(1, std::memory_order_relaxed) % kCounterShards;
  callCounters_[shard].calls.fetch_add(1, std::memory_order_relaxed);
}

int64_t TransformArray::serviceCalls() const {
  int64_t total = 0;
  for (const CounterShard& counter : callCounters_) total += counter.calls.load(std::memory_order_relaxed);
  return total;
}

const int32_t* GetSortedToUserIndex(gk::TransformArrayHandle handle) { return ArrayOf(handle)->sortedToUser.data(); }

const gk::TransformAccess* GetSortedTransformAccess(gk::TransformArrayHandle handle) {
  return ArrayOf(handle)->access.data();
}

void GetPosition(const gk::TransformAccess* access, gk::Vec3* out) {
  const AccessRecord& r = Enter(access, out, TransformService::Position);
  *out = r.array->positions[static_cast<size_t>(r.transform)];
}

void GetRotation(const gk::TransformAccess* access, gk::Quat* out) {
  const AccessRecord& r = Enter(access, out, TransformService::Rotation);
  *out = r.array->rotations[static_cast<size_t>(r.transform)];
}

void GetLocalScale(const gk::TransformAccess* access, gk::Vec3* out) {
  const AccessRecord& r = Enter(access, out, TransformService::LocalScale);
  *out = r.array->localScales[static_cast<size_t>(r.transform)];
}

void GetLocalToWorldMatrix(const gk::TransformAccess* access, gk::Mat4* out) {
  const AccessRecord& r = Enter(access, out, TransformService::LocalToWorldMatrix);
  *out = r.array->localToWorld[static_cast<size_t>(r.transform)];
}

}  // namespace host
