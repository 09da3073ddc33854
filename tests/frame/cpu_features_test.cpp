// Processor detection on synthetic registers: every FeatureWord bit from its
// source, the operating-system conditions on AVX and AVX-512 state, missing
// leaves, the vendor code, the ISA levels and the group rule. Then the real
// detection's caching.
#include <gtest/gtest.h>

#include <cstdint>

#include "frame/cpu_features.h"

namespace gk {
namespace {

// The shift is done on an unsigned one, so bit 31 is well defined; the argument must stay within 0
// to 31. It serves register bits and FeatureWord positions alike, and these are different
// numberings: AVX2 is bit 5 of leaf 7 EBX but bit 10 of the word.
constexpr uint32_t B(uint32_t bit) { return 1u << bit; }
constexpr uint64_t kXcr0Avx = 0x7;             // x87, SSE, AVX state
constexpr uint64_t kXcr0Avx512 = 0x7 | 0xE0;   // and opmask, ZMM0-15 high, ZMM16-31
// The two bits are named apart from the other leaf-1 bits because AVX counts only when both are
// set, and the tests clear them one at a time.
constexpr uint32_t kOsxsave = B(27), kCpuAvx = B(28);

// Leaf-1 bits of a processor with everything up to AVX2 (no OS conditions).
constexpr uint32_t kHaswellLeaf1Edx = B(15) | B(23) | B(25) | B(26);  // CMOV MMX SSE SSE2
// By the source table below these are SSE3, PCLMULQDQ, SSSE3, FMA, SSE4.1, SSE4.2, POPCNT and AES,
// then OSXSAVE, AVX and F16C. Together with SSE2 and leaf 7 they reach level 6, from which the
// level tests take single bits away.
constexpr uint32_t kHaswellLeaf1Ecx =
    B(0) | B(1) | B(9) | B(12) | B(19) | B(20) | B(23) | B(25) | kOsxsave | kCpuAvx | B(29);
constexpr uint32_t kHaswellLeaf7Ebx = B(3) | B(5) | B(8);  // BMI1 AVX2 BMI2

CpuidRegisters Haswell() {
  CpuidRegisters r{};
  r.maxBasicLeaf = 13;
  r.vendorEbx = 0x756E6547;  // "Genu"
  r.leaf1Ecx = kHaswellLeaf1Ecx;
  r.leaf1Edx = kHaswellLeaf1Edx;
  r.xcr0 = kXcr0Avx;
  r.leaf7Ebx = kHaswellLeaf7Ebx;
  r.maxExtendedLeaf = 0x80000008u;
  return r;
}

// Every leaf present and every OS condition met, no feature bit set.
CpuidRegisters AllLeavesNoFeatures() {
  CpuidRegisters r{};
  // The two leaf limits are the lowest that still reach leaf 7 and leaf 0x80000001, so lowering
  // either by one makes its leaf disappear, as MissingLeavesLeaveTheirBitsClear does.
  r.maxBasicLeaf = 7;
  // These two bits and the XCR0 state are conditions for other features, but together they also
  // yield AVX itself. The condensed word of this processor is therefore B(kAvx), not zero.
  r.leaf1Ecx = kOsxsave | kCpuAvx;
  r.xcr0 = kXcr0Avx512;
  r.maxExtendedLeaf = 0x80000001u;
  return r;
}

enum class Source { Leaf1Ecx, Leaf1Edx, Leaf7Ebx, Leaf7Ecx, Leaf7Edx, Ext1Ecx };
enum class Needs { Nothing, OsAvx, OsAvx512 };

// One row ties a position in the condensed word to a register and a bit in it. feature is the
// position in the word and bit the position in the register; for SSE2 the latter is 26 of leaf 1
// EDX, while the word has it at 4.
struct FeatureSource {
  FeatureBit feature;
  Source source;
  uint32_t bit;
  Needs needs;
};

// There are 31 rows for the 32 bits of the word. AVX has none because it comes from the OSXSAVE,
// AVX and XCR0 conditions together rather than from a single source bit; the tests add B(kAvx)
// themselves.
constexpr FeatureSource kFeatureSources[] = {
    {kCmov, Source::Leaf1Edx, 15, Needs::Nothing},
    {kMmx, Source::Leaf1Edx, 23, Needs::Nothing},
    {kPopcnt, Source::Leaf1Ecx, 23, Needs::Nothing},
    {kSse, Source::Leaf1Edx, 25, Needs::Nothing},
    {kSse2, Source::Leaf1Edx, 26, Needs::Nothing},
    {kSse3, Source::Leaf1Ecx, 0, Needs::Nothing},
    {kSsse3, Source::Leaf1Ecx, 9, Needs::Nothing},
    {kSse41, Source::Leaf1Ecx, 19, Needs::Nothing},
    {kSse42, Source::Leaf1Ecx, 20, Needs::Nothing},
    {kAvx2, Source::Leaf7Ebx, 5, Needs::OsAvx},
    {kSse4a, Source::Ext1Ecx, 6, Needs::Nothing},
    {kFma4, Source::Ext1Ecx, 16, Needs::Nothing},
    {kXop, Source::Ext1Ecx, 11, Needs::Nothing},
    {kFma, Source::Leaf1Ecx, 12, Needs::Nothing},
    {kF16c, Source::Leaf1Ecx, 29, Needs::Nothing},
    {kAvx512F, Source::Leaf7Ebx, 16, Needs::OsAvx512},
    {kBmi1, Source::Leaf7Ebx, 3, Needs::Nothing},
    {kBmi2, Source::Leaf7Ebx, 8, Needs::Nothing},
    {kAes, Source::Leaf1Ecx, 25, Needs::Nothing},
    {kPclmulqdq, Source::Leaf1Ecx, 1, Needs::Nothing},
    {kAvx512Vl, Source::Leaf7Ebx, 31, Needs::OsAvx512},
    {kAvx512Bw, Source::Leaf7Ebx, 30, Needs::OsAvx512},
    {kAvx512Dq, Source::Leaf7Ebx, 17, Needs::OsAvx512},
    {kAvx512Cd, Source::Leaf7Ebx, 28, Needs::OsAvx512},
    {kAvx512Er, Source::Leaf7Ebx, 27, Needs::OsAvx512},
    {kAvx512Pf, Source::Leaf7Ebx, 26, Needs::OsAvx512},
    {kAvx512Vbmi, Source::Leaf7Ecx, 1, Needs::OsAvx512},
    {kAvx512Ifma, Source::Leaf7Ebx, 21, Needs::OsAvx512},
    {kAvx5124Vnniw, Source::Leaf7Edx, 2, Needs::OsAvx512},
    {kAvx5124Fmaps, Source::Leaf7Edx, 3, Needs::OsAvx512},
    {kAvx512Vpopcntdq, Source::Leaf7Ecx, 14, Needs::OsAvx512},
};

// Returns a reference so that callers can set bits in place with |=. A new Source value needs a
// case here; without one it would fall through to the final return and change leaf 1 ECX instead.
uint32_t& SourceWord(CpuidRegisters& r, Source source) {
  switch (source) {
    case Source::Leaf1Ecx: return r.leaf1Ecx;
    case Source::Leaf1Edx: return r.leaf1Edx;
    case Source::Leaf7Ebx: return r.leaf7Ebx;
    case Source::Leaf7Ecx: return r.leaf7Ecx;
    case Source::Leaf7Edx: return r.leaf7Edx;
    case Source::Ext1Ecx: return r.extLeaf1Ecx;
  }
  return r.leaf1Ecx;
}

constexpr uint32_t kLeaf7Features = B(kAvx2) | B(kAvx512F) | B(kBmi1) | B(kBmi2) | 0xFFE00000u;  // bits 10, 16-18, 21-31
constexpr uint32_t kAvx512Features = B(kAvx512F) | 0xFFE00000u;

TEST(FeatureWord, EachBitComesFromItsOwnSourceBit) {
  // Everything is measured against a processor that has only the conditions. Each row then sets
  // one source bit on a fresh copy, and comparing the whole word shows both that the right bit
  // appears and that no other moves.
  const uint32_t base = CondenseFeatureWord(AllLeavesNoFeatures());
  EXPECT_EQ(B(kAvx), base) << "OS AVX alone sets only the AVX bit";
  uint32_t covered = B(kAvx);
  for (const FeatureSource& row : kFeatureSources) {
    CpuidRegisters r = AllLeavesNoFeatures();
    SourceWord(r, row.source) |= B(row.bit);
    EXPECT_EQ(base | B(row.feature), CondenseFeatureWord(r)) << kFeatureNames[row.feature];
    covered |= B(row.feature);
  }
  // The rows and AVX must fill the word completely. A forgotten row, or two rows naming the same
  // feature, would leave a hole here even though each single comparison passed.
  EXPECT_EQ(0xFFFFFFFFu, covered);
}

// With every source bit set, a condition that fails takes away exactly the
// bits that depend on it, and nothing else.
TEST(FeatureWord, OperatingSystemConditions) {
  CpuidRegisters all = AllLeavesNoFeatures();
  for (const FeatureSource& row : kFeatureSources) SourceWord(all, row.source) |= B(row.bit);
  ASSERT_EQ(0xFFFFFFFFu, CondenseFeatureWord(all));
  // AVX-512 is included because it cannot be used without the AVX state beneath it. FMA and F16C
  // are not: their word bits follow leaf 1 alone and stay set when the operating system lacks AVX
  // support.
  const uint32_t needsOsAvx = B(kAvx) | B(kAvx2) | kAvx512Features;

  struct Case {
    const char* what;
    uint32_t clearLeaf1Ecx;
    uint64_t xcr0;
    uint32_t lost;
  };
  const Case cases[] = {
      {"OSXSAVE clear", kOsxsave, kXcr0Avx512, needsOsAvx},
      {"processor without AVX", kCpuAvx, kXcr0Avx512, needsOsAvx},
      {"XCR0 bit 1 (SSE state) clear", 0, kXcr0Avx512 & ~uint64_t{0x2}, needsOsAvx},
      {"XCR0 bit 2 (AVX state) clear", 0, kXcr0Avx512 & ~uint64_t{0x4}, needsOsAvx},
      {"XCR0 bit 5 (opmask) clear", 0, kXcr0Avx512 & ~uint64_t{0x20}, kAvx512Features},
      {"XCR0 bit 6 (ZMM0-15 upper halves) clear", 0, kXcr0Avx512 & ~uint64_t{0x40}, kAvx512Features},
      {"XCR0 bit 7 (ZMM16-31) clear", 0, kXcr0Avx512 & ~uint64_t{0x80}, kAvx512Features},
      {"XCR0 with AVX state only", 0, kXcr0Avx, kAvx512Features},
      {"XCR0 zero", 0, 0, needsOsAvx},
  };
  for (const Case& c : cases) {
    CpuidRegisters r = all;
    r.leaf1Ecx &= ~c.clearLeaf1Ecx;
    r.xcr0 = c.xcr0;
    // The starting word is all ones, so what must remain is exactly the complement of what is
    // lost. Without opmask state, for example, kAvx512F and bits 21 to 31 go, while AVX and AVX2
    // stay.
    EXPECT_EQ(~c.lost, CondenseFeatureWord(r)) << c.what;
  }
}

TEST(FeatureWord, BmiComesFromLeaf7Alone) {
  // Leaf 1 and XCR0 stay zero, so no AVX state is available. The AVX2 and AVX-512F source bits set
  // below must then vanish, while BMI1 and BMI2, which use general registers only, must survive.
  CpuidRegisters r{};
  r.maxBasicLeaf = 7;
  r.leaf7Ebx = B(3) | B(8) | B(5) | B(16);  // BMI1 BMI2, AVX2 and AVX-512F without OS state
  EXPECT_EQ(B(kBmi1) | B(kBmi2), CondenseFeatureWord(r));
}

TEST(FeatureWord, MissingLeavesLeaveTheirBitsClear) {
  CpuidRegisters r = AllLeavesNoFeatures();
  // The registers are filled with ones and stay filled when a leaf is put out of reach below. The
  // bits can therefore disappear only because the leaf limit is honoured, not because the register
  // happens to be zero.
  r.leaf7Ebx = r.leaf7Ecx = r.leaf7Edx = r.extLeaf1Ecx = 0xFFFFFFFFu;
  ASSERT_EQ(B(kAvx) | kLeaf7Features | B(kSse4a) | B(kFma4) | B(kXop), CondenseFeatureWord(r));

  CpuidRegisters noLeaf7 = r;
  noLeaf7.maxBasicLeaf = 6;
  EXPECT_EQ(B(kAvx) | B(kSse4a) | B(kFma4) | B(kXop), CondenseFeatureWord(noLeaf7));

  CpuidRegisters noExtended = r;
  noExtended.maxExtendedLeaf = 0x80000000u;
  EXPECT_EQ(B(kAvx) | kLeaf7Features, CondenseFeatureWord(noExtended));
}

TEST(FeatureWord, Leaf7BelowReachIsAtMostLevel5) {
  CpuidRegisters r = Haswell();
  ASSERT_EQ(6u, IsaLevelOf(CondenseFeatureWord(r)));
  // Leaf 7 is now one beyond the limit. AVX2 goes with it and caps the level at 5, while AVX,
  // which depends on leaf 1 and XCR0, is still reported.
  r.maxBasicLeaf = 6;
  const uint32_t word = CondenseFeatureWord(r);
  EXPECT_EQ(0u, word & kLeaf7Features);
  EXPECT_EQ(5u, IsaLevelOf(word));
}

TEST(FeatureWord, NoBasicLeavesIsVendorOtherWordZeroLevelZero) {
  CpuidRegisters r = Haswell();
  // Only the limit changes: the vendor word still spells "Genu" and leaf 1 is still full. With no
  // basic leaf beyond 0, both must be ignored.
  r.maxBasicLeaf = 0;
  EXPECT_EQ(0u, CondenseFeatureWord(r));
  EXPECT_EQ(kVendorOther, VendorCodeOf(r));
  EXPECT_EQ(0u, IsaLevelOf(CondenseFeatureWord(r)));
  EXPECT_FALSE(BindsAvx2Group(IsaLevelOf(CondenseFeatureWord(r))));
}

// Only the leaf-0 EBX word (the first four vendor characters) counts.
TEST(VendorCode, FromTheFirstFourCharactersOnly) {
  struct Case {
    uint32_t ebx;
    uint32_t vendor;
  };
  // The characters sit in the register with the first one in the lowest byte: 0x756E6547 is 47 65
  // 6E 75 in memory, which reads "Genu".
  const Case cases[] = {
      {0x756E6547, kVendorIntel},  // "Genu": GenuineIntel, and any other "Genu..."
      {0x68747541, kVendorAmd},    // "Auth": AuthenticAMD
      {0x6F677948, kVendorOther},  // "Hygo": HygonGenuine
      {0x746E6543, kVendorOther},  // "Cent": CentaurHauls
      {0x6E65470A, kVendorOther},  // "Genu" shifted by a byte
      {0, kVendorOther},
  };
  for (const Case& c : cases) {
    CpuidRegisters r = Haswell();
    r.vendorEbx = c.ebx;
    EXPECT_EQ(c.vendor, VendorCodeOf(r)) << std::hex << c.ebx;
    r.leaf1Ecx = r.leaf1Edx = 0;  // nothing but EBX decides
    EXPECT_EQ(c.vendor, VendorCodeOf(r)) << std::hex << c.ebx;
  }
}

TEST(IsaLevel, ProcessorsOfTheEdgeCases) {
  struct Case {
    const char* what;
    uint32_t clearLeaf1Ecx;
    uint32_t clearLeaf7Ebx;
    uint64_t xcr0;
    uint32_t level;
  };
  // Levels build on each other, so one missing feature caps the level however much lies above it:
  // without SSE4.1 the processor drops to 2 despite its AVX2. Of the raw XCR0 values, 0x5 is x87
  // and AVX state without SSE, and 0x3 is x87 and SSE without AVX; either costs AVX and leaves
  // level 4.
  const Case cases[] = {
      {"AVX2 processor", 0, 0, kXcr0Avx, 6},
      {"AVX2 processor, OSXSAVE clear", kOsxsave, 0, kXcr0Avx, 4},
      {"AVX2 processor, XCR0 without SSE state", 0, 0, 0x5, 4},
      {"AVX2 processor, XCR0 without AVX state", 0, 0, 0x3, 4},
      {"AVX and AVX2 without FMA", B(12), 0, kXcr0Avx, 5},
      {"AVX and AVX2 without F16C", B(29), 0, kXcr0Avx, 5},
      {"AVX without AVX2", 0, B(5), kXcr0Avx, 5},
      {"no POPCNT", B(23), 0, kXcr0Avx, 3},
      {"no SSE4.2", B(20), 0, kXcr0Avx, 3},
      {"no SSE4.1", B(19), 0, kXcr0Avx, 2},
      {"no SSE3", B(0), 0, kXcr0Avx, 1},
      {"no SSSE3 (required by no level)", B(9), 0, kXcr0Avx, 6},
  };
  for (const Case& c : cases) {
    CpuidRegisters r = Haswell();
    r.leaf1Ecx &= ~c.clearLeaf1Ecx;
    r.leaf7Ebx &= ~c.clearLeaf7Ebx;
    r.xcr0 = c.xcr0;
    EXPECT_EQ(c.level, IsaLevelOf(CondenseFeatureWord(r))) << c.what;
  }
}

TEST(IsaLevel, FromTheFeatureWordBits) {
  struct Case {
    const char* what;
    uint32_t word;
    uint32_t level;
  };
  // The masks are built up level by level from the named bits, and include combinations that no
  // real processor reports, since the level must depend on the word alone.
  const uint32_t sse2 = B(kSse2), sse3 = B(kSse3), sse41 = B(kSse41), sse42 = B(kSse42), popcnt = B(kPopcnt);
  const uint32_t level4 = sse2 | sse3 | sse41 | sse42 | popcnt;
  const uint32_t level5 = level4 | B(kAvx);
  const uint32_t level6 = level5 | B(kAvx2) | B(kFma) | B(kF16c);
  // The literal masks at the end pin the bit positions themselves, which the named constants
  // cannot do. 0xC7B4 less 0x3B4 is 0xC400, bits 10, 14 and 15: the AVX2, FMA and F16C that
  // separate level 6 from level 5.
  const Case cases[] = {
      {"nothing", 0, 0},
      {"everything but SSE2", ~sse2, 0},
      {"SSE2", sse2, 1},
      {"SSE2 SSE4.1 without SSE3", sse2 | sse41, 1},
      {"SSE2 SSE3", sse2 | sse3, 2},
      {"SSE3 SSE4.1 without SSE2", sse3 | sse41, 0},
      {"SSE2 SSE3 SSE4.1", sse2 | sse3 | sse41, 3},
      {"SSE2 SSE3 SSE4.1 SSE4.2 without POPCNT", sse2 | sse3 | sse41 | sse42, 3},
      {"level 4", level4, 4},
      {"level 5", level5, 5},
      {"level 6", level6, 6},
      {"level 6 without FMA", level6 & ~B(kFma), 5},
      {"level 6 without F16C", level6 & ~B(kF16c), 5},
      {"level 6 without AVX", level6 & ~B(kAvx), 4},
      {"level 6 with every other bit", 0xFFFFFFFFu, 6},
      {"level 6 mask 0xC7B4", 0xC7B4u, 6},
      {"level 5 mask 0x3B4", 0x3B4u, 5},
      {"level 4 mask 0x1B4", 0x1B4u, 4},
      {"level 3 mask 0xB0", 0xB0u, 3},
      {"level 2 mask 0x30", 0x30u, 2},
      {"level 1 mask 0x10", 0x10u, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(c.level, IsaLevelOf(c.word)) << c.what;
}

// Detection reports at most 6; 7 is the other level inside the rule's
// two-level window, and 8 and up fall outside it.
TEST(IsaLevel, AVX2GroupAtLevels6And7Only) {
  for (uint32_t level = 0; level <= 7; ++level) EXPECT_EQ(level >= 6, BindsAvx2Group(level)) << level;
  EXPECT_FALSE(BindsAvx2Group(8));
  EXPECT_FALSE(BindsAvx2Group(0xFFFFFFFFu));
}

// The process's own processor: detection runs once, reports what the
// registers say, and a second call changes nothing.
TEST(Detection, RunsOnceAndCaches) {
  // The registers are read here separately from the cached detection, so the cached values are
  // checked against a fresh computation rather than against themselves.
  const CpuidRegisters r = ReadCpuidRegisters();
  ASSERT_NE(0u, r.maxBasicLeaf) << "this processor reports no basic leaves";
  EXPECT_EQ(0, DetectProcessor());
  const uint32_t vendor = CachedVendorCode(), word = CachedFeatureWord();
  EXPECT_EQ(VendorCodeOf(r), vendor);
  EXPECT_EQ(CondenseFeatureWord(r), word);
  EXPECT_EQ(0, DetectProcessor());
  EXPECT_EQ(vendor, CachedVendorCode());
  EXPECT_EQ(word, CachedFeatureWord());
  EXPECT_EQ(IsaLevelOf(word), GetIsaLevel());
  EXPECT_NE(0u, word & B(kSse2)) << "x86-64 always has SSE2";
}

}  // namespace
}  // namespace gk
