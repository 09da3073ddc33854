// The inputs where a function's fast path lands inside the undecided window
// and would round the wrong way, with their correctly rounded results. They
// hold for this compiler and these flags (both groups compute the same
// doubles); gk_mathcheck --table finds them. One home for the functions that
// look them up, the checker that sweeps their neighbourhoods and the tests.
// Compiled into neither group: plain data.
#pragma once

#include <stdint.h>

namespace gk {

// One input and its correctly rounded result. Lists are sorted by input and
// end with a sentinel (input 0xFFFFFFFF, a NaN pattern that never reaches a
// lookup).
struct HardCase {
  uint32_t input;
  uint32_t output;
};

constexpr uint32_t kHardCaseSentinel = 0xFFFFFFFFu;

// |x| (bit pattern) -> correctly rounded sin|x|.
inline constexpr HardCase kSinHardCases[] = {
    {0x46199998u, 0xBEB1FA5Du},  // 9830.39844 -> -0.347613245
    {kHardCaseSentinel, 0},
};

// |x| (bit pattern) -> correctly rounded cos|x|.
inline constexpr HardCase kCosHardCases[] = {
    {0x5F18B878u, 0x3F7F14BBu},  // 1.10046776e+19 -> 0.996410072
    {0x6115CB11u, 0x3F78142Fu},  // 1.72699834e+20 -> 0.969057977
    {kHardCaseSentinel, 0},
};

// |x| (bit pattern) -> correctly rounded tan|x|.
inline constexpr HardCase kTanHardCases[] = {
    {kHardCaseSentinel, 0},
};

// x (bit pattern) -> correctly rounded acos(x).
inline constexpr HardCase kAcosHardCases[] = {
    {0x328885A3u, 0x3FC90FDBu},  // 1.58932547e-08 -> 1.57079637
    {0x39826222u, 0x3FC907B5u},  // 0.000248686469 -> 1.5705477
    {kHardCaseSentinel, 0},
};

// x (bit pattern) -> correctly rounded log(x).
inline constexpr HardCase kLogHardCases[] = {
    {0x3C413D3Au, 0xC08E158Fu},  // 0.0117943827 -> -4.44013166
    {0x41178FEBu, 0x400FE5E7u},  // 9.47263622 -> 2.24840713
    {0x4C5D65A5u, 0x418F034Bu},  // 58037908 -> 17.8766079
    {0x65D890D3u, 0x4254D1F9u},  // 1.27837837e+23 -> 53.2050514
    {0x6F31A8ECu, 0x42845A89u},  // 5.49830608e+28 -> 66.1768265
    {kHardCaseSentinel, 0},
};

}  // namespace gk
