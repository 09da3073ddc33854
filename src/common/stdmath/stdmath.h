// The library's own standard functions (it links no C runtime). The
// single-precision transcendental ones are correctly rounded (to nearest,
// ties to even) for every input, so both variant groups, both platforms and
// every rebuild agree with each other and with any correctly rounded library.
#pragma once

#include <stdint.h>

#include "frame/variant.h"

GK_VARIANT_BEGIN
#include "common/stdmath/stdmath_decls.inc"
GK_VARIANT_END
