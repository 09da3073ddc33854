// Processor detection: what cpuid and xgetbv report, condensed into the
// FeatureWord and VendorCode that the loader binds a variant group by.
#pragma once

#include <stdint.h>

namespace gk {

// The registers detection looks at. A field whose leaf was not executed
// (leaf 7 below a highest basic leaf of 7, the extended leaf below
// 0x80000001, xgetbv without OSXSAVE and AVX) is zero and is ignored anyway.
struct CpuidRegisters {
  uint32_t maxBasicLeaf;     // leaf 0 EAX
  uint32_t vendorEbx;        // leaf 0 EBX: the first four vendor characters
  uint32_t leaf1Ecx;
  uint32_t leaf1Edx;
  uint64_t xcr0;             // xgetbv with ECX = 0
  uint32_t leaf7Ebx;         // leaf 7, subleaf 0
  uint32_t leaf7Ecx;
  uint32_t leaf7Edx;
  uint32_t maxExtendedLeaf;  // leaf 0x80000000 EAX
  uint32_t extLeaf1Ecx;      // leaf 0x80000001 ECX
};

// FeatureWord bits.
enum FeatureBit : uint32_t {
  kCmov = 0, kMmx, kPopcnt, kSse, kSse2, kSse3, kSsse3, kSse41, kSse42, kAvx, kAvx2,
  kSse4a, kFma4, kXop, kFma, kF16c, kAvx512F, kBmi1, kBmi2, kAes, kPclmulqdq,
  kAvx512Vl, kAvx512Bw, kAvx512Dq, kAvx512Cd, kAvx512Er, kAvx512Pf, kAvx512Vbmi,
  kAvx512Ifma, kAvx5124Vnniw, kAvx5124Fmaps, kAvx512Vpopcntdq,
};

// Display names of the 32 FeatureWord bits, bit 0 first.
extern const char* const kFeatureNames[32];

enum VendorCode : uint32_t { kVendorUndetected = 0, kVendorIntel = 1, kVendorAmd = 2, kVendorOther = 3 };

// Pure functions of the registers: everything detection decides.
uint32_t CondenseFeatureWord(const CpuidRegisters& registers);
uint32_t VendorCodeOf(const CpuidRegisters& registers);
// 0 to 6 from the first level mask, from the top, that the word wholly holds;
// 6 (AVX2) is the highest level this detection reports.
uint32_t IsaLevelOf(uint32_t featureWord);
// The group rule of the engine's loading convention: the AVX2 group where
// the unsigned difference level - 6 is below 2, the SSE2 group elsewhere.
// The rule's window is two levels wide, so it admits 7 as well as 6; level 7
// comes only from that window, never from IsaLevelOf, so on a real processor
// the AVX2 group binds at level 6.
bool BindsAvx2Group(uint32_t isaLevel);

// Executes cpuid and xgetbv in the order and under the conditions detection
// allows (xgetbv only when the OS has enabled XSAVE and AVX is present).
CpuidRegisters ReadCpuidRegisters();

// Runs detection on the first call and caches the words for the process.
// Returns -1 only from that first call, and only when the processor reports
// no basic leaves (the words then stay at vendor Other, features 0); every
// other call returns 0, a later one without looking at the processor again,
// since the cached vendor code is already non-zero. No caller acts on it.
int32_t DetectProcessor();
uint32_t GetIsaLevel();
uint32_t CachedVendorCode();
uint32_t CachedFeatureWord();

}  // namespace gk
