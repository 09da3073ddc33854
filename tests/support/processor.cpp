/*
 * Requires AVX2, F16C and POPCNT together; one missing gives false.
 */
#include "support/processor.h"

namespace gk::test {

bool ProcessorRunsAvx2Group() {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("f16c") && __builtin_cpu_supports("popcnt");
}

}  // namespace gk::test
