#pragma once

namespace gk::test {

// Whether this processor can execute the AVX2 group's instructions.
bool ProcessorRunsAvx2Group();

}  // namespace gk::test
