// Correctly rounded single-precision natural logarithm. x = 2^e * m with
// the bit pattern of m in [0x3F3504F3, 0x3FB504F3) (m in [sqrt(1/2),
// sqrt(2))); a table cell c near m gives t = m / c - 1 exactly (1/c has 20
// significant bits) with |t| < 2^-7, and
//   log x = (e * ln2_hi + log_hi(c)) + ((e * ln2_lo + log_lo(c)) + log1p(t))
// where the first sum is exact (multiples of 2^-44 below 2^7). Around 1 the
// cells have c = 1, so results near 0 keep their relative accuracy.
// log(+-0) = -inf, log(x < 0) = NaN, log(+inf) = +inf, NaN in gives a quiet
// NaN, log(1) = +0.
//
// Error before rounding: the double approximation lies within 1 unit of
// its last place of log x (sampled: every 7th positive float against
// __float128, worst 0.96); the rounding test's window is 64 units
// (correct_rounding.h). Correct rounding itself is exhaustive: gk_mathcheck
// checks all 2^32 inputs, and hard_cases.h lists the few undecided ones
// that round the other way.
#include "common/stdmath/correct_rounding.h"
#include "common/stdmath/stdmath.h"

// Computes log x in double from a table lookup and a short polynomial, then leaves the rounding to
// float to RoundCorrectly. Log first settles the inputs that have no ordinary logarithm and scales
// subnormals up. It then treats the bit pattern as an integer: one subtraction and shift give the
// exponent, another pair gives the table cell. The cell's three numbers and the polynomial in t
// are summed from small to large. The range bounds, the cell width, the table rows and the fit
// interval of the polynomial depend on one another, so none of them can change alone. Log reads
// only constants and its argument, and keeps no state between calls.
GK_VARIANT_BEGIN

namespace {

// One row serves 2^16 neighbouring values of m. The three fields belong to the same c: an error in
// inverse that the two log fields do not share goes straight into the result.
struct LogCell {
  // 20 bits times the 24 bits of a float significand need at most 44, so the product with m fits a
  // double's 53 bits without rounding.
  double inverse;  // 1/c, 20 significant bits
  // Has the same 2^-44 granularity as kLn2Hi, which is what lets the two be added without
  // rounding.
  double logHi;    // log c rounded to a multiple of 2^-44
  // Puts back what the rounding of logHi dropped, at most 2^-45 in size.
  double logLo;    // log c - logHi
};

// ln 2 cut to 44 significant bits. The exponent factor is at most 149 in size and needs 8 bits, so
// the product takes at most 52 and is exact.
constexpr double kLn2Hi = 0x1.62e42fefa3a00p-1;
// The rest of ln 2. It is negative because kLn2Hi was rounded up.
constexpr double kLn2Lo = -0x1.0ca86c3898d00p-49;

// (log1p t - t + t^2/2) / t^3 on [-0.004, 0.0079] (tools/mathcheck/gen_constants.py).
constexpr double kLog1pTail0 = 0x1.555555555514ap-2;
// This and the next three stay close to the series coefficients -1/4, 1/5, -1/6 and 1/7 but are
// fitted to the short interval above, so they should not be replaced by the plain fractions.
constexpr double kLog1pTail1 = -0x1.00000000160aep-2;
constexpr double kLog1pTail2 = 0x1.99999cac5bcbdp-3;
constexpr double kLog1pTail3 = -0x1.5555bfa883e0ap-3;
constexpr double kLog1pTail4 = 0x1.22192a56f85f7p-3;

// Starting the range here rather than at 1 gives values on both sides of 1 the exponent 0. With m
// in [1, 2), an x just below 1 would get exponent -1, and -ln2 would nearly cancel log m, losing
// the relative accuracy.
constexpr uint32_t kReducedLowBits = 0x3F3504F3u;  // sqrt(1/2) rounded up
constexpr uint32_t kFirstCellBits = 0x3F350000u;
// Fixes the table length: the largest reduced pattern 0x3FB504F2 lies 0x8004F2 above
// kFirstCellBits, which shifts down to index 128, hence 129 rows. The first and last cells are
// only partly used.
constexpr int kCellShift = 16;  // 2^16 bit patterns per cell

// Cell i holds the reduced patterns [kFirstCellBits + i 2^16, + 2^16).
constexpr LogCell kLogCells[129] = {
    {0x1.690f800000000p+0, -0x1.601efd9662400p-2, -0x1.5ec24e5024027p-46},
    {0x1.671a000000000p+0, -0x1.5a8cd1bbed400p-2, -0x1.80e1d0941eb21p-46},
    {0x1.6525000000000p+0, -0x1.54f447b7bdc00p-2, -0x1.e09559e665b14p-46},
    {0x1.6335600000000p+0, -0x1.4f635d7ba9000p-2, 0x1.26ecc553375c1p-47},
    {0x1.614b400000000p+0, -0x1.49da9abbcc000p-2, 0x1.c9b3117fe2fa9p-46},
    {0x1.5f66400000000p+0, -0x1.445914853a000p-2, 0x1.6bcac5b25c98ep-46},
    {0x1.5d86800000000p+0, -0x1.3edf513c16800p-2, 0x1.673e114840d15p-47},
    {0x1.5babc00000000p+0, -0x1.396cbed9bb400p-2, -0x1.d6c5bbf7b0e43p-47},
    {0x1.59d6200000000p+0, -0x1.3401e3eaecc00p-2, 0x1.b8f355526e728p-48},
    {0x1.5805600000000p+0, -0x1.2e9e2b8e12400p-2, 0x1.7a1e7dae5d9d1p-46},
    {0x1.5639800000000p+0, -0x1.2941bcb186c00p-2, 0x1.d630aaefe3545p-46},
    {0x1.5472600000000p+0, -0x1.23ec5e51ebc00p-2, 0x1.e4191204fff35p-46},
    {0x1.52b0000000000p+0, -0x1.1e9e367889000p-2, -0x1.f45475b87c132p-46},
    {0x1.50f2200000000p+0, -0x1.1956a8f9bb400p-2, -0x1.667d033edc263p-47},
    {0x1.4f39000000000p+0, -0x1.14169cf367000p-2, -0x1.ec080eeda7de4p-48},
    {0x1.4d84400000000p+0, -0x1.0edd128b78000p-2, 0x1.6f64a811a7574p-47},
    {0x1.4bd3e00000000p+0, -0x1.09aa2c6e6b800p-2, -0x1.1a10254413426p-47},
    {0x1.4a28000000000p+0, -0x1.047e70cde8000p-2, -0x1.b7be26fc852cep-46},
    {0x1.4880600000000p+0, -0x1.feb279be9e800p-3, -0x1.4963851755c5dp-46},
    {0x1.46dce00000000p+0, -0x1.f4749cb4df000p-3, -0x1.09360884a9ecep-48},
    {0x1.453da00000000p+0, -0x1.ea4455704a800p-3, -0x1.3825991c2937ep-46},
    {0x1.43a2800000000p+0, -0x1.e0211e6234000p-3, -0x1.c50220342ba25p-49},
    {0x1.420b600000000p+0, -0x1.d60a6e7901800p-3, 0x1.2d7b2993ff9ccp-50},
    {0x1.4078200000000p+0, -0x1.cbffb91db2000p-3, -0x1.161436d1c6e01p-47},
    {0x1.3ee9000000000p+0, -0x1.c202d6b17e000p-3, -0x1.923e6ac71954ep-46},
    {0x1.3d5da00000000p+0, -0x1.b8119f8b82000p-3, 0x1.f5196dee7c1abp-46},
    {0x1.3bd6000000000p+0, -0x1.ae2c4ef671000p-3, 0x1.35cb035570e9bp-46},
    {0x1.3a52400000000p+0, -0x1.a453f12e6a800p-3, -0x1.e877c0339c0a7p-48},
    {0x1.38d2200000000p+0, -0x1.9a87225eb9000p-3, 0x1.80e1d997991d0p-46},
    {0x1.3755c00000000p+0, -0x1.90c6ee9fcb800p-3, -0x1.b820a9ac3d2c1p-46},
    {0x1.35dce00000000p+0, -0x1.8711ebf50e000p-3, -0x1.be1ac6b68262dp-46},
    {0x1.3467a00000000p+0, -0x1.7d69264af5800p-3, 0x1.d65ab892c8a0fp-47},
    {0x1.32f5c00000000p+0, -0x1.73cb2d74fa800p-3, -0x1.81d51ed2d8dcap-46},
    {0x1.3187800000000p+0, -0x1.6a39e3abbc000p-3, -0x1.7d97f1c91e95bp-49},
    {0x1.301c800000000p+0, -0x1.60b2fe0b09000p-3, -0x1.98ea4caac1f96p-46},
    {0x1.2eb4e00000000p+0, -0x1.5737881017800p-3, -0x1.4489b55daa02ep-46},
    {0x1.2d50a00000000p+0, -0x1.4dc7b817bc000p-3, -0x1.c75b60ae1d464p-47},
    {0x1.2befa00000000p+0, -0x1.4462ea5c9a800p-3, -0x1.55c9e8cd14e88p-46},
    {0x1.2a91c00000000p+0, -0x1.3b0877757e000p-3, -0x1.94059aa896d0fp-46},
    {0x1.2937200000000p+0, -0x1.31b96d53a4800p-3, -0x1.6c875dc2b112fp-47},
    {0x1.27dfa00000000p+0, -0x1.287523411a800p-3, -0x1.4c6715fffebd9p-47},
    {0x1.268b400000000p+0, -0x1.1f3bcb5f25000p-3, -0x1.202cd1cf6fef1p-48},
    {0x1.2539e00000000p+0, -0x1.160cb8a4b1800p-3, -0x1.9c3a727b29d6dp-46},
    {0x1.23eb800000000p+0, -0x1.0ce81adccb800p-3, -0x1.2452ea979faacp-46},
    {0x1.22a0200000000p+0, -0x1.03ce22251c800p-3, 0x1.14f05994c497ep-47},
    {0x1.2157a00000000p+0, -0x1.f57c38d8ff000p-4, 0x1.8af23174bdd7fp-47},
    {0x1.2012000000000p+0, -0x1.e3706ee304000p-4, -0x1.fed09cb978024p-46},
    {0x1.1ecf400000000p+0, -0x1.d179428219000p-4, 0x1.26e62b7060999p-47},
    {0x1.1d8f600000000p+0, -0x1.bf971069fa000p-4, -0x1.5a11c600bdab2p-46},
    {0x1.1c52200000000p+0, -0x1.adc69be5a8000p-4, -0x1.79f28f94e1300p-46},
    {0x1.1b17c00000000p+0, -0x1.9c0bd4d4d1000p-4, -0x1.018fc77928c64p-46},
    {0x1.19e0200000000p+0, -0x1.8a6548a918000p-4, -0x1.b610e5a38546ep-46},
    {0x1.18ab000000000p+0, -0x1.78cfaa63d6000p-4, -0x1.acda997db437fp-46},
    {0x1.1778a00000000p+0, -0x1.674ef19366000p-4, 0x1.a3b9ad1811ea8p-46},
    {0x1.1648e00000000p+0, -0x1.55e1a150dd000p-4, -0x1.c65faa53931acp-49},
    {0x1.151ba00000000p+0, -0x1.4486353dbd000p-4, -0x1.90c71accaf452p-48},
    {0x1.13f0e00000000p+0, -0x1.333cfc8182000p-4, 0x1.1c8b361a0da83p-47},
    {0x1.12c8c00000000p+0, -0x1.220823c784000p-4, 0x1.82394bcf07e29p-47},
    {0x1.11a3000000000p+0, -0x1.10e4433cae000p-4, -0x1.c425b5a572e69p-46},
    {0x1.107fc00000000p+0, -0x1.ffa70d1ab8000p-5, -0x1.fe465f8137b9fp-48},
    {0x1.0f5ee00000000p+0, -0x1.dda8b7c67e000p-5, -0x1.c6aa73656a24dp-46},
    {0x1.0e40600000000p+0, -0x1.bbce1dc68e000p-5, 0x1.6030e72607d76p-47},
    {0x1.0d24400000000p+0, -0x1.9a17d7573c000p-5, -0x1.0de8c22e28786p-47},
    {0x1.0c0a800000000p+0, -0x1.78867da354000p-5, -0x1.953d3cf7d964fp-48},
    {0x1.0af3000000000p+0, -0x1.5716d4c038000p-5, -0x1.abb976786d0a2p-47},
    {0x1.09ddc00000000p+0, -0x1.35c96baa12000p-5, 0x1.8f209b50babc3p-46},
    {0x1.08cac00000000p+0, -0x1.149ed24004000p-5, -0x1.4a3ac35c609dbp-47},
    {0x1.07ba000000000p+0, -0x1.e72f328128000p-6, 0x1.d74b90ccda648p-49},
    {0x1.06ab600000000p+0, -0x1.a560d88c58000p-6, 0x1.50b805507de11p-48},
    {0x1.059ee00000000p+0, -0x1.63d3a38684000p-6, -0x1.687e9b1e2f229p-47},
    {0x1.0494a00000000p+0, -0x1.22907dfea0000p-6, -0x1.9d5c67bc16395p-46},
    {0x1.038c600000000p+0, -0x1.c311904c58000p-7, 0x1.06ed77e003d45p-46},
    {0x1.0286400000000p+0, -0x1.418acf9648000p-7, 0x1.da09910e85583p-47},
    {0x1.0182400000000p+0, -0x1.811dc14580000p-8, -0x1.0340d3d54fa95p-48},
    {0x1.0000000000000p+0, 0x0.0p+0, 0x0.0p+0},
    {0x1.0000000000000p+0, 0x0.0p+0, 0x0.0p+0},
    {0x1.fa11c00000000p-1, 0x1.7dc725f818000p-7, -0x1.f9213cd3b3cd1p-51},
    {0x1.f631000000000p-1, 0x1.3ceba43470000p-6, -0x1.e0b0fed853743p-46},
    {0x1.f25f600000000p-1, 0x1.b9fc8e7af8000p-6, 0x1.b29fbe25aa21ap-46},
    {0x1.ee9c800000000p-1, 0x1.1b0d90923e000p-5, -0x1.9c0f4d74ef881p-47},
    {0x1.eae8000000000p-1, 0x1.58a63afc90000p-5, -0x1.656e6d58c041cp-46},
    {0x1.e741a00000000p-1, 0x1.95c8deec90000p-5, 0x1.7c7dd367a2fd4p-49},
    {0x1.e3a9200000000p-1, 0x1.d2762aadb2000p-5, -0x1.f9dcacf78476fp-50},
    {0x1.e01e000000000p-1, 0x1.075993598e000p-4, 0x1.3c4c06e7eef39p-46},
    {0x1.dca0200000000p-1, 0x1.253f4ff0a1000p-4, 0x1.32de3eb6b06b0p-46},
    {0x1.d92f200000000p-1, 0x1.42eddeea64000p-4, 0x1.e92eeecb83024p-46},
    {0x1.d5cac00000000p-1, 0x1.6065d09376000p-4, -0x1.6a93814b1955ep-46},
    {0x1.d272c00000000p-1, 0x1.7da7c0d7b2000p-4, 0x1.4f423fea24caap-47},
    {0x1.cf26e00000000p-1, 0x1.9ab4576204000p-4, -0x1.cfa9021c2a05bp-46},
    {0x1.cbe6e00000000p-1, 0x1.b78c47bb0f000p-4, 0x1.1b620cc3ef673p-46},
    {0x1.c8b2600000000p-1, 0x1.d4317066cc000p-4, -0x1.e3886c6f86dc0p-46},
    {0x1.c589400000000p-1, 0x1.f0a3820118000p-4, -0x1.13cefec05b2c1p-47},
    {0x1.c26b600000000p-1, 0x1.067118aca6800p-3, -0x1.0ccb10f69756cp-46},
    {0x1.bf58400000000p-1, 0x1.1478534674000p-3, 0x1.62b450fd471fbp-46},
    {0x1.bc4fe00000000p-1, 0x1.2266c510a6000p-3, 0x1.43de9aa02c927p-46},
    {0x1.b951e00000000p-1, 0x1.303d7e0e48000p-3, 0x1.bcfa541914558p-49},
    {0x1.b65e200000000p-1, 0x1.3dfc6d8ecd800p-3, -0x1.1fea0f2e55615p-48},
    {0x1.b374800000000p-1, 0x1.4ba38539a5800p-3, -0x1.b52eb40dbcaf4p-50},
    {0x1.b094c00000000p-1, 0x1.5933509983000p-3, -0x1.e25a0850d188fp-48},
    {0x1.adbe800000000p-1, 0x1.66acfa272b000p-3, 0x1.7a6f78e007568p-46},
    {0x1.aaf1e00000000p-1, 0x1.740f50d404800p-3, -0x1.18f69bf9d0d44p-47},
    {0x1.a82e600000000p-1, 0x1.815c229435800p-3, 0x1.218b441cba20dp-46},
    {0x1.a574200000000p-1, 0x1.8e92426888000p-3, 0x1.c274e643554fbp-46},
    {0x1.a2c2a00000000p-1, 0x1.9bb38c67e0000p-3, 0x1.1ecaf7684cd87p-46},
    {0x1.a01a000000000p-1, 0x1.a8bed7c883000p-3, -0x1.4e7a3088f0db5p-48},
    {0x1.9d7a000000000p-1, 0x1.b5b4d1e8fc800p-3, 0x1.e46e107f739bap-47},
    {0x1.9ae2400000000p-1, 0x1.c296ce58c3000p-3, -0x1.372e3c8b64ec0p-46},
    {0x1.9853000000000p-1, 0x1.cf6308e09e000p-3, -0x1.c9dbd431ae023p-46},
    {0x1.95cbc00000000p-1, 0x1.dc1b7d0ac0000p-3, 0x1.d3301f3bfff48p-46},
    {0x1.934c600000000p-1, 0x1.e8c04daaa6000p-3, 0x1.90526acb3d24ap-48},
    {0x1.90d5000000000p-1, 0x1.f5505964b9000p-3, 0x1.c70688f62de53p-47},
    {0x1.8e65200000000p-1, 0x1.00e6d81ad5400p-2, -0x1.ae32d14a6ce70p-47},
    {0x1.8bfce00000000p-1, 0x1.071b9abcd5c00p-2, 0x1.a8f48aa8214f3p-48},
    {0x1.899c000000000p-1, 0x1.0d46dd79ac400p-2, -0x1.a6f978d37e018p-49},
    {0x1.8742800000000p-1, 0x1.136865293a800p-2, 0x1.a25ed7ceb9103p-46},
    {0x1.84f0000000000p-1, 0x1.1980f2dd42c00p-2, -0x1.21310c1d21842p-47},
    {0x1.82a4a00000000p-1, 0x1.1f8ffa248a400p-2, -0x1.0d527f7e66dbdp-46},
    {0x1.8060200000000p-1, 0x1.2595ebcdf7800p-2, 0x1.c10efc1517d51p-46},
    {0x1.7e22600000000p-1, 0x1.2b92e66b8a400p-2, -0x1.6213db6d8b0fbp-49},
    {0x1.7beb400000000p-1, 0x1.31870a1544400p-2, 0x1.8bd58873137c1p-49},
    {0x1.79baa00000000p-1, 0x1.3772786bfdc00p-2, -0x1.0aeda32aca985p-46},
    {0x1.7790800000000p-1, 0x1.3d54fd5c1f800p-2, -0x1.bcf1931c350e4p-47},
    {0x1.756ca00000000p-1, 0x1.432f13e04f000p-2, 0x1.6dab962f1a293p-47},
    {0x1.734f000000000p-1, 0x1.49008a0401400p-2, -0x1.2733cc592d476p-46},
    {0x1.7137800000000p-1, 0x1.4ec9862600400p-2, 0x1.3baf5eceef95bp-46},
    {0x1.6f26000000000p-1, 0x1.548a303add400p-2, -0x1.7d303389a70bbp-46},
    {0x1.6d1a600000000p-1, 0x1.5a42b1cf4d000p-2, 0x1.e5e289c46230cp-49},
    {0x1.6b14a00000000p-1, 0x1.5ff2dbca7a400p-2, -0x1.8f17f575394d5p-46},
    {0x1.6a0ee00000000p-1, 0x1.62d61dc3df800p-2, 0x1.7f0e051b9cba7p-46},
};

}  // namespace

// Example: x = 10 has the pattern 0x41200000, giving exponent 3 and m = 1.25 (0x3FA00000), cell
// 107 with 1/c about 0.797508. Then t is about -0.003115, and 3 ln2 + log c = 2.07944 + 0.22626,
// plus log1p(t) = -0.00312, gives 2.30258.
float Log(float x) {
  uint32_t bits = BitsOf(x);
  // Stays 0 for normal inputs; only the subnormal path sets it.
  int exponentAdjust = 0;
  // One unsigned comparison picks out positive normal floats: they map to 0 through 0x7EFFFFFF.
  // Zero and subnormals wrap around to large values, +inf lands exactly on 0x7F000000, and
  // patterns with the sign bit set land above it.
  if (bits - 0x00800000u >= 0x7F000000u) {
    // Zero, subnormal, negative, infinite or NaN.
    if ((bits & 0x7FFFFFFFu) == 0) return -__builtin_inff();
    // The addition quiets a signaling NaN. The test has to come before the scaling below: a
    // positive NaN passes the sign and infinity tests and would be reduced like a number, giving a
    // meaningless finite result.
    if (x != x) return x + x;
    // Zeros of either sign have already returned, so -0 does not end up here as a NaN.
    if ((bits >> 31) != 0) return (x - x) / (x - x);  // 0 / 0 or inf - inf
    // Only +inf and positive subnormals are left at this point.
    if (bits == 0x7F800000u) return x;
    // The smallest subnormal, 2^-149, becomes 2^-126, the smallest normal float, so the reduction
    // below always sees a normal pattern.
    bits = BitsOf(x * 0x1p23f);  // subnormal: exact scaling into the normal range
    // Undoes the factor 2^23 in the logarithm, as -23 ln2.
    exponentAdjust = -23;
  }
  // The signed shift rounds down, so patterns below the lower bound get negative exponents: x =
  // 0.5 gives -1 and m = 1, x = 1.5 gives 1 and m = 0.75. The range is -126 to 128.
  const int32_t exponent = (static_cast<int32_t>(bits - kReducedLowBits) >> 23);
  // Subtracts the exponent straight from the exponent field and leaves the significand bits alone.
  // The cast to unsigned makes this plain modular arithmetic for negative exponents too.
  const uint32_t reducedBits = bits - (static_cast<uint32_t>(exponent) << 23);
  // The reduced pattern is never below 0x3F3504F3, so the difference cannot wrap, and the index
  // stays within 0 to 128.
  const LogCell& cell = kLogCells[(reducedBits - kFirstCellBits) >> kCellShift];
  // The adjustment enters only here, because the reduction above must use the exponent of the
  // scaled pattern. With it e runs from -149 to 128.
  const double e = static_cast<double>(exponent + exponentAdjust);
  // m is widened before the multiplication; a float product would round. The product is close to
  // 1, so subtracting 1 is exact as well, and t carries no error into the polynomial.
  const double t = static_cast<double>(FloatOf(reducedBits)) * cell.inverse - 1.0;
  const double t2 = t * t;
  // The polynomial is evaluated in pairs instead of one long chain, so the parts can be computed
  // side by side. Regrouping it can change the last bits of the double that is later tested for
  // rounding.
  const double tail = (kLog1pTail0 + t * kLog1pTail1) + t2 * ((kLog1pTail2 + t * kLog1pTail3) + t2 * kLog1pTail4);
  // t is added last and unrounded, so errors in the polynomial are scaled down by t^2 or more. For
  // t = 0 the result is +0.
  const double log1p = t + t2 * (-0.5 + t * tail);
  // Both terms are multiples of 2^-44 and the sum stays below 104 in size, so it fits a double
  // exactly.
  const double hi = e * kLn2Hi + cell.logHi;
  // The product is below 2^-41 in size, so its own rounding error is far beneath the last place of
  // the result.
  const double lo = e * kLn2Lo + cell.logLo;
  // The small parts are added first, so that only the last addition rounds at the size of the
  // result. For x = 1 every term is zero and the sum is +0. After a subnormal input, bits holds
  // the pattern of x * 2^23, not of x, and that is the key passed along with the hard-case list.
  return RoundCorrectly(hi + (lo + log1p), bits, kLogHardCases);
}

GK_VARIANT_END
