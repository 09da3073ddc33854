// Compiled alone, as C11 and as C++17, pedantic with warnings as errors: the
// C header needs nothing but itself, the generated headers beside it and the
// standard headers, and every layout assertion in it holds in both languages.
#include "gamekernels/gamekernels.h"
