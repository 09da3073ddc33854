// The three routines that need nothing but the frame.
#include "frame/float_control.h"
#include "frame/routines.h"

GK_VARIANT_BEGIN

int32_t AlwaysOne(void) { return 1; }

// Loads the calling thread's MXCSR exactly as given: rounding mode,
// flush-to-zero, denormals-are-zero, exception masks and flags. Reserved
// bits 16-31 must be clear; the processor faults otherwise.
void SetFloatControlWord(uint32_t value) { __asm__ volatile("ldmxcsr %0" : : "m"(value) : "memory"); }

uint32_t GetFloatControlWord(void) { return ReadFloatControlWord(); }

GK_VARIANT_END
