# The numeric rules every kernel and frame source is built with: one rounded
# single-precision operation at a time, in source order. No contraction into
# fused multiply-add, no fast-math reassociation, sqrt inline (no errno).
set(GK_NUMERIC_FLAGS -ffp-contract=off -fno-fast-math -fno-math-errno)

# The library links no C runtime: no builtin library calls assumed, no
# exceptions, RTTI, stack protector, stack probes or static constructors.
# It throws nothing, yet it carries unwind tables for every function
# (.eh_frame with .eh_frame_hdr; .pdata/.xdata on Windows, with no handler
# and no personality routine): an engine service it calls may throw through
# it, and crash reporters, debuggers and profilers walk its frames.
set(GK_FREESTANDING_FLAGS
  -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-stack-protector
  -fasynchronous-unwind-tables -fvisibility=hidden -fvisibility-inlines-hidden)
if(WIN32)
  list(APPEND GK_FREESTANDING_FLAGS -mno-stack-arg-probe)
else()
  list(APPEND GK_FREESTANDING_FLAGS -fno-stack-clash-protection -fno-plt)
endif()

# The compiler's call-graph report with every frame's size (a .ci file beside
# each object), from which tests/binary/stack_usage.sh bounds the stack a
# call needs.
list(APPEND GK_FREESTANDING_FLAGS -fcallgraph-info=su)

# Instruction sets of the two variant groups. The AVX2 group gets F16C and
# POPCNT but never FMA: results must match the SSE2 group bit for bit.
set(GK_SSE2_FLAGS -msse2 -mno-sse3 -mno-avx -mno-fma)
set(GK_AVX2_FLAGS -mavx2 -mf16c -mpopcnt -mno-fma -mno-fma4 -mno-avx512f)

# gk_add_variant_group(<target> <SSE2|AVX2> <sources...>): an object library
# holding one compilation of the kernel sources into gk::sse2 or gk::avx2.
function(gk_add_variant_group target group)
  add_library(${target} OBJECT ${ARGN})
  target_include_directories(${target} PRIVATE "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}/include")
  target_compile_definitions(${target} PRIVATE GK_VARIANT_${group}=1)
  target_compile_options(${target} PRIVATE ${GK_NUMERIC_FLAGS} ${GK_FREESTANDING_FLAGS} ${GK_DEBUG_INFO_FLAGS}
    ${GK_${group}_FLAGS} -O2)
endfunction()
