/*
 * Reads the processor's cpuid leaves and XCR0 into a register record, then condenses that record
 * into a 32-bit feature word, a vendor code and an instruction set level. Only the reading step
 * executes cpuid and xgetbv; the condensing functions depend on nothing but their arguments. The
 * first detection caches both words in globals, and the vendor code doubles as the done flag.
 * GetIsaLevel triggers detection itself, while the two cached getters do not and return 0 before
 * it has run.
 */
#include "frame/cpu_features.h"

#include "frame/export.h"

namespace gk {
namespace {

GK_HIDDEN uint32_t g_vendorCode;   // 0 until detection has run; written last
GK_HIDDEN uint32_t g_featureWord;

constexpr uint32_t Bit(uint32_t word, uint32_t bit) { return (word >> bit) & 1u; }

// XCR0: SSE and AVX register state enabled by the OS.
constexpr uint64_t kXcr0AvxState = (1u << 1) | (1u << 2);
// XCR0: opmask and both halves of the ZMM state as well.
constexpr uint64_t kXcr0Avx512State = kXcr0AvxState | (1u << 5) | (1u << 6) | (1u << 7);

constexpr uint32_t kLeaf1EcxOsxsave = 27;
constexpr uint32_t kLeaf1EcxAvx = 28;

// EBX holds the characters lowest byte first: 0x41 is 'A', 0x75 is 'u'.
constexpr uint32_t kVendorAuth = 0x68747541;  // "Auth"
constexpr uint32_t kVendorGenu = 0x756E6547;  // "Genu"

// Also guards the xgetbv call, since that instruction faults when OSXSAVE is clear.
bool CpuAndOsHaveAvx(const CpuidRegisters& r) {
  return Bit(r.leaf1Ecx, kLeaf1EcxOsxsave) && Bit(r.leaf1Ecx, kLeaf1EcxAvx);
}

void Cpuid(uint32_t leaf, uint32_t subleaf, uint32_t out[4]) {
  __asm__ volatile("cpuid" : "=a"(out[0]), "=b"(out[1]), "=c"(out[2]), "=d"(out[3]) : "a"(leaf), "c"(subleaf));
}

uint64_t Xgetbv0() {
  uint32_t low, high;
  __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(0));
  return (static_cast<uint64_t>(high) << 32) | low;
}

}  // namespace

// Position is the only link to FeatureBit, so a bit and its name must move together.
const char* const kFeatureNames[32] = {
    "CMOV", "MMX", "POPCNT", "SSE", "SSE2", "SSE3", "SSSE3", "SSE4.1", "SSE4.2", "AVX", "AVX2",
    "SSE4A", "FMA4", "XOP", "FMA", "F16C", "AVX-512F", "BMI1", "BMI2", "AES", "PCLMULQDQ",
    "AVX-512VL", "AVX-512BW", "AVX-512DQ", "AVX-512CD", "AVX-512ER", "AVX-512PF", "AVX-512VBMI",
    "AVX-512IFMA", "AVX-512-4VNNIW", "AVX-512-4FMAPS", "AVX-512VPOPCNTDQ",
};

uint32_t CondenseFeatureWord(const CpuidRegisters& r) {
  if (r.maxBasicLeaf == 0) return 0;
  const uint32_t c1 = r.leaf1Ecx, d1 = r.leaf1Edx;
  uint32_t w = 0;
  w |= Bit(d1, 15) << kCmov;
  w |= Bit(d1, 23) << kMmx;
  w |= Bit(c1, 23) << kPopcnt;
  w |= Bit(d1, 25) << kSse;
  w |= Bit(d1, 26) << kSse2;
  w |= Bit(c1, 0) << kSse3;
  w |= Bit(c1, 9) << kSsse3;
  w |= Bit(c1, 19) << kSse41;
  w |= Bit(c1, 20) << kSse42;
  w |= Bit(c1, 12) << kFma;
  w |= Bit(c1, 29) << kF16c;
  w |= Bit(c1, 25) << kAes;
  w |= Bit(c1, 1) << kPclmulqdq;

  // The processor having AVX is not enough; the OS must also save the wider registers. An XCR0 of
  // 0x07 holds the AVX mask 0x06 but not the AVX-512 mask 0xE6, while 0xE7 holds both.
  const bool osAvx = CpuAndOsHaveAvx(r) && (r.xcr0 & kXcr0AvxState) == kXcr0AvxState;
  const bool osAvx512 = osAvx && (r.xcr0 & kXcr0Avx512State) == kXcr0Avx512State;
  w |= uint32_t{osAvx} << kAvx;

  if (r.maxBasicLeaf >= 7) {
    const uint32_t b7 = r.leaf7Ebx, c7 = r.leaf7Ecx, d7 = r.leaf7Edx;
    const uint32_t avx = osAvx, avx512 = osAvx512;
    w |= (Bit(b7, 5) & avx) << kAvx2;
    w |= (Bit(b7, 16) & avx512) << kAvx512F;
    // BMI1 and BMI2 work on general registers, so they need no OS state check.
    w |= Bit(b7, 3) << kBmi1;
    w |= Bit(b7, 8) << kBmi2;
    w |= (Bit(b7, 31) & avx512) << kAvx512Vl;
    w |= (Bit(b7, 30) & avx512) << kAvx512Bw;
    w |= (Bit(b7, 17) & avx512) << kAvx512Dq;
    w |= (Bit(b7, 28) & avx512) << kAvx512Cd;
    w |= (Bit(b7, 27) & avx512) << kAvx512Er;
    w |= (Bit(b7, 26) & avx512) << kAvx512Pf;
    w |= (Bit(c7, 1) & avx512) << kAvx512Vbmi;
    w |= (Bit(b7, 21) & avx512) << kAvx512Ifma;
    w |= (Bit(d7, 2) & avx512) << kAvx5124Vnniw;
    w |= (Bit(d7, 3) & avx512) << kAvx5124Fmaps;
    w |= (Bit(c7, 14) & avx512) << kAvx512Vpopcntdq;
  }
  if (r.maxExtendedLeaf >= 0x80000001u) {
    const uint32_t e = r.extLeaf1Ecx;
    w |= Bit(e, 6) << kSse4a;
    w |= Bit(e, 16) << kFma4;
    w |= Bit(e, 11) << kXop;
  }
  return w;
}

uint32_t VendorCodeOf(const CpuidRegisters& r) {
  if (r.maxBasicLeaf == 0) return kVendorOther;
  if (r.vendorEbx == kVendorAuth) return kVendorAmd;
  if (r.vendorEbx == kVendorGenu) return kVendorIntel;
  return kVendorOther;
}

uint32_t IsaLevelOf(uint32_t featureWord) {
  const uint32_t missing = ~featureWord;
  // The masks are nested, so the largest must be tested first. A word that lacks only F16C (bit
  // 15) leaves 0x8000 here, fails level 6 and gets 5.
  if ((missing & 0xC7B4u) == 0) return 6;  // AVX2: + AVX2, FMA, F16C
  if ((missing & 0x3B4u) == 0) return 5;   // AVX
  if ((missing & 0x1B4u) == 0) return 4;   // SSE4.2: POPCNT, SSE2, SSE3, SSE4.1, SSE4.2
  if ((missing & 0xB0u) == 0) return 3;    // SSE4.1: SSE2, SSE3, SSE4.1
  if ((missing & 0x30u) == 0) return 2;    // SSE3: SSE2, SSE3
  return (featureWord >> kSse2) & 1u;      // SSE2 or nothing
}

// Unsigned wrap closes the window from below: level 5 gives 0xFFFFFFFF and fails, level 6 gives 0
// and passes.
bool BindsAvx2Group(uint32_t isaLevel) { return isaLevel - 6u < 2u; }

CpuidRegisters ReadCpuidRegisters() {
  CpuidRegisters r{};
  uint32_t out[4];
  Cpuid(0, 0, out);
  r.maxBasicLeaf = out[0];
  r.vendorEbx = out[1];
  if (r.maxBasicLeaf == 0) return r;
  Cpuid(1, 0, out);
  r.leaf1Ecx = out[2];
  r.leaf1Edx = out[3];
  if (CpuAndOsHaveAvx(r)) r.xcr0 = Xgetbv0();
  // Asking for a leaf above the highest can return another leaf's data, so the fields stay zero
  // instead.
  if (r.maxBasicLeaf >= 7) {
    Cpuid(7, 0, out);
    r.leaf7Ebx = out[1];
    r.leaf7Ecx = out[2];
    r.leaf7Edx = out[3];
  }
  Cpuid(0x80000000u, 0, out);
  r.maxExtendedLeaf = out[0];
  if (r.maxExtendedLeaf >= 0x80000001u) {
    Cpuid(0x80000001u, 0, out);
    r.extLeaf1Ecx = out[2];
  }
  return r;
}

int32_t DetectProcessor() {
  if (g_vendorCode != kVendorUndetected) return 0;
  const CpuidRegisters r = ReadCpuidRegisters();
  g_featureWord = CondenseFeatureWord(r);
  // VendorCodeOf never yields 0, so this store ends detection even for an unknown vendor.
  g_vendorCode = VendorCodeOf(r);
  return r.maxBasicLeaf == 0 ? -1 : 0;
}

uint32_t GetIsaLevel() {
  // The result can be ignored: without basic leaves the feature word is 0, which maps to level 0.
  DetectProcessor();
  return IsaLevelOf(g_featureWord);
}

uint32_t CachedVendorCode() { return g_vendorCode; }
uint32_t CachedFeatureWord() { return g_featureWord; }

}  // namespace gk
