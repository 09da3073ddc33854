// The two jobs that work on whole light records: ScatterLightRecords moves
// records to the positions an index array gives (reordering the lights), and
// ExtractLightData splits records into the packed per-field arrays that the
// strip mask job walks.
#include <immintrin.h>

#include "common/angle_units.h"
#include "common/stdmath/stdmath.h"
#include "frame/routines.h"
#include "frame/services.h"
#include "jobs/lights/light_blocks.h"

GK_VARIANT_BEGIN

namespace {

// Copies bit patterns unchanged: a memcpy compiles to integer or SSE moves,
// which keep every bit (a signalling NaN included) and, unlike a copy through
// uint32_t lvalues, are defined for float and Vec3 objects.
inline void CopyWords(void* destination, const void* source, int words) {
  __builtin_memcpy(destination, source, static_cast<size_t>(words) * 4);
}

// Four lights' Vec3 field (the member at fieldOffset of each record) packed
// into out[0, 4): a 16-byte load per record (FieldQuad), three shuffles
// into x0 y0 z0 x1 | y1 z1 x2 y2 | z2 x3 y3 z3 and three 16-byte stores. Shuffles and moves keep every bit.
inline void CopyVec3Quad(Vec3* out, const LightRecord* lights, size_t fieldOffset) {
  __m128 v[4];
  FieldQuad(lights, fieldOffset, v);
  const __m128 v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3];
  const __m128 z0x1 = _mm_shuffle_ps(v0, v1, _MM_SHUFFLE(0, 0, 2, 2));  // z0 z0 x1 x1
  const __m128 z2x3 = _mm_shuffle_ps(v2, v3, _MM_SHUFFLE(0, 0, 2, 2));  // z2 z2 x3 x3
  float* o = &out->x;
  _mm_storeu_ps(o, _mm_shuffle_ps(v0, z0x1, _MM_SHUFFLE(2, 0, 1, 0)));      // x0 y0 z0 x1
  _mm_storeu_ps(o + 4, _mm_shuffle_ps(v1, v2, _MM_SHUFFLE(1, 0, 2, 1)));    // y1 z1 x2 y2
  _mm_storeu_ps(o + 8, _mm_shuffle_ps(z2x3, v3, _MM_SHUFFLE(2, 1, 2, 0)));  // z2 x3 y3 z3
}

// The cone's half-angle, (spotAngle x 0.5) x 0.017453292 radians, for every
// light whatever its type.
inline float ConeHalfAngle(const LightRecord& light) { return (light.spotAngle * 0.5f) * kRadiansPerDegree; }

// All 116 bytes in the widest integer moves of the group (the record is
// 4-byte aligned, so the moves are unaligned ones).
inline void CopyRecord(LightRecord* destination, const LightRecord* source) {
  auto* d = reinterpret_cast<unsigned char*>(destination);
  const auto* s = reinterpret_cast<const unsigned char*>(source);
  int offset = 0;
#if GK_LANES == 8
  for (; offset + 32 <= static_cast<int>(sizeof(LightRecord)); offset += 32)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + offset), _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + offset)));
#endif
  for (; offset + 16 <= static_cast<int>(sizeof(LightRecord)); offset += 16)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + offset), _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + offset)));
  CopyWords(d + offset, s + offset, (static_cast<int>(sizeof(LightRecord)) - offset) / 4);
}

}  // namespace

void ExtractLightData(const LightExtractData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  ForEachLightBlock(ranges, jobIndex, [&](int32_t first, int32_t count) {
    const LightRecord* lights = job->lights.data + first;
    // The radius of the cone's base at distance range along its axis:
    // tan(half-angle) x range, in lanes.
    float tangents[kBlockLights];
    for (int32_t j = 0; j < count; ++j) tangents[j] = ConeHalfAngle(lights[j]);
    const int32_t padded = PadToDoubleLanes(count);
    for (int32_t j = count; j < padded; ++j) tangents[j] = 1.0f;  // a fast-path argument
    TanEach(tangents, tangents, padded);
    // The outputs through local pointers: a store through one cannot change
    // the job block's views.
    int32_t* types = job->types.data + first;
    float* lightRanges = job->ranges.data + first;
    Vec3* directions = job->directions.data + first;
    Vec3* positions = job->positions.data + first;
    float* coneRadii = job->coneRadii.data + first;
    int32_t j = 0;
    for (; j + 4 <= count; j += 4) {
      CopyVec3Quad(directions + j, lights + j, offsetof(LightRecord, direction));
      CopyVec3Quad(positions + j, lights + j, offsetof(LightRecord, position));
      _mm_storeu_ps(reinterpret_cast<float*>(types + j), WordQuad(lights + j, offsetof(LightRecord, type)));
      const __m128 quadRanges = WordQuad(lights + j, offsetof(LightRecord, range));
      _mm_storeu_ps(lightRanges + j, quadRanges);
      _mm_storeu_ps(coneRadii + j, _mm_mul_ps(_mm_loadu_ps(tangents + j), quadRanges));
    }
    for (; j < count; ++j) {
      CopyWords(&types[j], &lights[j].type, 1);
      CopyWords(&lightRanges[j], &lights[j].range, 1);
      CopyWords(&directions[j], &lights[j].direction, 3);
      CopyWords(&positions[j], &lights[j].position, 3);
      coneRadii[j] = tangents[j] * lights[j].range;
    }
  });
}

void ScatterLightRecords(const LightScatterData* job, void*, void*, WorkRanges* ranges, int32_t jobIndex) {
  ForEachWorkIndex(ranges, jobIndex, [&](int32_t i) {
    const int32_t d = job->destinationIndices.data[i];
    CopyRecord(&job->destination.data[d], &job->source.data[i]);
  });
}

GK_VARIANT_END
