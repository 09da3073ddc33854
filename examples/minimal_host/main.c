// A minimal engine for the gamekernels library, in C11. It loads the library
// by path, answers the resolver with its eleven engine services, and calls
// three entries: a direct routine (ProjectOnPlane), a job that allocates
// through the engine (RadixSortKeys) and a parallel job that asks the engine
// for ranges (ScatterByIndex).
//
//   minimal_host [library path]    (default: the installed library)
#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#if defined(_WIN32)
#include <windows.h>
#else
#include <dlfcn.h>
#endif

#include "gamekernels/gamekernels.h"

// ---------------------------------------------------------------------------
// Loading: the library is an ordinary shared object / DLL with named exports.

static void* OpenLibrary(const char* path) {
#if defined(_WIN32)
  return (void*)LoadLibraryA(path);
#else
  return dlopen(path, RTLD_NOW | RTLD_LOCAL);
#endif
}

static void* FindExport(void* library, const char* name) {
#if defined(_WIN32)
  return (void*)GetProcAddress((HMODULE)library, name);
#else
  return dlsym(library, name);
#endif
}

// ---------------------------------------------------------------------------
// The engine services. The library calls them from inside its routines.

// The engine's side of a job: a job over `itemCount` items, cut into
// `jobCount` job indices. GK_WorkRanges comes first, so the pointer the
// library hands back to the range service is the pointer to the whole job.
typedef struct ExampleJob {
  GK_WorkRanges ranges;
  int32_t itemCount;
  int32_t jobCount;
  int32_t lastServedIndex;  // the job index that already got its range
} ExampleJob;

// Single-threaded range service: each job index gets one range, its share
// of the items, and is told "no work left" when it asks again. A real engine
// hands out smaller ranges to several workers and lets idle ones steal.
static uint8_t GetWorkStealingRange(GK_WorkRanges* ranges, int32_t jobIndex, int32_t* begin, int32_t* end) {
  ExampleJob* job = (ExampleJob*)ranges;
  if (jobIndex == job->lastServedIndex) return 0;
  job->lastServedIndex = jobIndex;
  const int32_t share = (job->itemCount + job->jobCount - 1) / job->jobCount;
  *begin = jobIndex * share;
  *end = *begin + share < job->itemCount ? *begin + share : job->itemCount;
  return 1;
}

// Malloc and Free take an alignment and an allocator kind, so they cannot be
// malloc and free themselves. The library asks for a small alignment (4),
// which malloc always meets, and frees every block before its call returns.
// Null is an allowed answer: the sort then works on its own stack.
static int liveBlocks = 0;
static int mallocCalls = 0;

static void* Malloc(uint64_t size, int32_t alignment, int32_t kind) {
  (void)kind;
  ++mallocCalls;
  if (alignment > (int32_t)_Alignof(max_align_t)) return NULL;
  void* block = malloc((size_t)size);
  if (block) ++liveBlocks;
  return block;
}

static void Free(void* block, int32_t kind) {
  (void)kind;
  --liveBlocks;
  free(block);
}

// Resolved, but no routine calls it.
static void Abort(void) { abort(); }

// Spherical interpolation of two unit vectors (AimBallisticVelocity asks
// for it).
static void SlerpVectors(const GK_Vec3* a, const GK_Vec3* b, float t, GK_Vec3* out) {
  float cosine = a->x * b->x + a->y * b->y + a->z * b->z;
  cosine = cosine > 1 ? 1 : cosine < -1 ? -1 : cosine;
  const float angle = acosf(cosine);
  const float sine = sinf(angle);
  // Nearly parallel: the straight blend is as good and does not divide by 0.
  const float wa = sine < 1e-6f ? 1 - t : sinf((1 - t) * angle) / sine;
  const float wb = sine < 1e-6f ? t : sinf(t * angle) / sine;
  *out = (GK_Vec3){wa * a->x + wb * b->x, wa * a->y + wb * b->y, wa * a->z + wb * b->z};
}

// This engine has no transform arrays (it never schedules
// SyncInstanceTransforms); these services answer with identities so that
// every name has an address.
static const int32_t* GetSortedToUserIndex(GK_TransformArrayHandle handle) {
  (void)handle;
  return NULL;
}
static const GK_TransformAccess* GetSortedTransformAccess(GK_TransformArrayHandle handle) {
  (void)handle;
  return NULL;
}
static void GetPosition(const GK_TransformAccess* access, GK_Vec3* out) {
  (void)access;
  *out = (GK_Vec3){0, 0, 0};
}
static void GetRotation(const GK_TransformAccess* access, GK_Quat* out) {
  (void)access;
  *out = (GK_Quat){0, 0, 0, 1};
}
static void GetLocalScale(const GK_TransformAccess* access, GK_Vec3* out) {
  (void)access;
  *out = (GK_Vec3){1, 1, 1};
}
static void GetLocalToWorldMatrix(const GK_TransformAccess* access, GK_Mat4* out) {
  (void)access;
  *out = (GK_Mat4){{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
}

// The resolver: the library asks for each of the eleven names (many times
// over, always getting the same answer) while the initialize export runs.
// GK_ENGINE_SERVICES lists (service, name, function type); each service
// here is the function of the same name.
static void* ResolveEngineName(const char* name) {
#define EXAMPLE_ANSWER(service, serviceName, type) \
  if (strcmp(name, serviceName) == 0) return (void*)(type)&service;
  GK_ENGINE_SERVICES(EXAMPLE_ANSWER)
#undef EXAMPLE_ANSWER
  return NULL;
}

// ---------------------------------------------------------------------------

int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : GAMEKERNELS_LIBRARY;
  void* library = OpenLibrary(path);
  if (!library) {
    fprintf(stderr, "cannot load %s\n", path);
    return 1;
  }

  // Load once, on one thread, before any entry is called.
  GK_InitializeFn initialize = (GK_InitializeFn)FindExport(library, GK_INITIALIZE_EXPORT);
  GK_ProjectOnPlaneFn projectOnPlane = (GK_ProjectOnPlaneFn)FindExport(library, GK_HASH_ProjectOnPlane);
  GK_RadixSortKeysFn radixSortKeys = (GK_RadixSortKeysFn)FindExport(library, GK_HASH_RadixSortKeys);
  GK_ScatterByIndexFn scatterByIndex = (GK_ScatterByIndexFn)FindExport(library, GK_HASH_ScatterByIndex);
  if (!initialize || !projectOnPlane || !radixSortKeys || !scatterByIndex) {
    fprintf(stderr, "%s lacks an export\n", path);
    return 1;
  }
  initialize(&ResolveEngineName);
  printf("gamekernels %s loaded\n", GK_VERSION_STRING);

  // A direct routine: pointers to inputs and to the out-slot.
  const GK_Vec3 vector = {1, 2, 3};
  const GK_Vec3 normal = {0, 1, 0};
  GK_Vec3 projected;
  projectOnPlane(&vector, &normal, &projected);
  printf("ProjectOnPlane: (%g, %g, %g)\n", projected.x, projected.y, projected.z);

  // A single-run job. Both arrays are twice the key count: keys in the
  // first half, the sort's scratch space in the second. The job reads only
  // its block; its histogram comes from Malloc and goes back through Free.
  // Printed: each sorted key with the position it came from.
  enum { kKeys = 5 };
  uint32_t keys[2 * kKeys] = {500, 3, 0xFFFFFFFFu, 3, 256};
  int32_t order[2 * kKeys];
  GK_RadixSortData sort = {{keys, 2 * kKeys, 0}, {order, 2 * kKeys, 0}};
  radixSortKeys(&sort, NULL, NULL, NULL, 0);
  printf("RadixSortKeys:");
  for (int i = 0; i < kKeys; ++i) printf(" %lu@%d", (unsigned long)keys[i], (int)order[i]);
  printf("  (Malloc calls %d, blocks still live %d)\n", mallocCalls, liveBlocks);

  // A parallel job: three job indices share six elements, each asking the
  // range service for its part. The indices must be distinct.
  enum { kElements = 6, kJobIndices = 3 };
  int32_t indices[kElements] = {5, 3, 1, 0, 2, 4};
  uint64_t source[kElements] = {10, 20, 30, 40, 50, 60};
  uint64_t target[kElements] = {0};
  GK_ScatterData scatter = {{indices, kElements, 0}, {source, kElements, 0}, {target, kElements, 0}};
  ExampleJob job = {{{0}, NULL}, kElements, kJobIndices, -1};
  for (int32_t jobIndex = 0; jobIndex < kJobIndices; ++jobIndex)
    scatterByIndex(&scatter, NULL, NULL, &job.ranges, jobIndex);
  printf("ScatterByIndex:");
  for (int i = 0; i < kElements; ++i) printf(" %lu", (unsigned long)target[i]);
  printf("\n");
  return 0;
}
