// CullAndBatchInstances: one pass over the candidates, no allocation. Kept
// instances are written contiguously and cut into batches of at most
// kMaxBatchInstances, one instanced draw call each.
#include "common/scalar.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN
namespace {

// 1 from fadeStart x limit inwards, 0 at the limit (NaN, e.g. from a zero
// fade span, counts as 1), times the instance's opacity.
float DistanceFade(float limit, float dist, float fadeStart, float opacity) {
  const float fade = (limit - dist) / ((1.0f - fadeStart) * limit);
  return ClampToUnitInterval(fade) * opacity;
}

}  // namespace

void CullAndBatchInstances(const InstanceCullData* job, void* /*arg1*/, void* /*arg2*/, WorkRanges* /*ranges*/,
                           int32_t /*jobIndex*/) {
  const InstanceCullData& data = *job;
  const Vec3 camera = data.cameraPosition;
  const uint32_t layerMask = data.layerMask;
  const float maxDistance = data.maxDistance;
  const int32_t* candidates = data.candidateIndices.data;
  const int32_t candidateCount = data.candidateCount;
  const Mat4* sourceMatrices = data.sourceMatrices.data;
  const Mat4* basisMatrices = data.basisMatrices.data;
  const FadeRange* fadeRanges = data.fadeRanges.data;
  const Vec2* instanceParams = data.instanceParams.data;
  const Vec4* instanceVectors = data.instanceVectors.data;
  const LayerRecord* layerRecords = data.layerRecords.data;
  const float* opacities = data.opacities.data;
  const Vec4* boundingSpheres = data.boundingSpheres.data;
  Mat4* __restrict visibleMatrices = data.visibleMatrices.data;
  PackedInstance* __restrict visibleInstances = data.visibleInstances.data;
  InstanceBatch* __restrict batches = data.batches.data;

  int32_t kept = 0;        // j: output count
  int32_t batchStart = 0;  // c: start of the open batch
  int32_t batchCount = 0;  // b
  for (int32_t k = 0; k < candidateCount; ++k) {
    const int32_t d = candidates[k];
    const uint32_t layer = layerRecords[d].layer;
    if (((layerMask >> (layer & 31u)) & 1u) == 0) continue;

    const Vec4 sphere = boundingSpheres[d];
    const float dx = camera.x - sphere.x, dy = camera.y - sphere.y, dz = camera.z - sphere.z;
    const float dist = Sqrt((dy * dy + dx * dx) + dz * dz);
    const FadeRange range = fadeRanges[d];
    // The nearer of the instance's own limit and the global one.
    const float limit = MinIgnoringNaN(maxDistance, range.cullDistance) + sphere.w;
    // Ordered: a NaN distance or limit keeps the instance.
    if (dist > limit) continue;

    visibleMatrices[kept] = sourceMatrices[d];
    const Mat4& basis = basisMatrices[d];
    const Vec4 vector = instanceVectors[d];
    const Vec2 params = instanceParams[d];
    PackedInstance& packed = visibleInstances[kept];
    packed.column0 = {basis.c0.x, basis.c0.y, basis.c0.z, vector.x};
    packed.column1 = {basis.c1.x, basis.c1.y, basis.c1.z, vector.y};
    packed.column2 = {basis.c2.x, basis.c2.y, basis.c2.z, vector.z};
    packed.fade = DistanceFade(limit, dist, range.fadeStart, opacities[d]);
    packed.params = params;
    packed.vectorW = vector.w;

    ++kept;
    if (kept - batchStart >= kMaxBatchInstances) {
      batches[batchCount++] = {batchStart, kept};
      batchStart = kept;
    }
  }
  if (kept != batchStart) batches[batchCount++] = {batchStart, kept};
  *data.batchCount = batchCount;
}

GK_VARIANT_END
