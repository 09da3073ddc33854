/*
 * Runs DoubleCross and ComponentProduct, each along with the alternate entry named through
 * GK_SLOT, over tables of inputs and bit-exact results. One helper drives any entry of the shared
 * signature. Each case runs three times, with a separate output, with the output over a and with
 * it over b, so an entry must not overwrite a component it still has to read.
 */
#include "support/groups.h"

GK_TEST_SUITE(VectorProducts);

GK_VARIANT_BEGIN

namespace {

using test::kInf;
using test::kNaN;

using ProductEntry = void (*)(const Vec3*, const Vec3*, Vec3*);

struct ProductCase {
  const char* what;
  Vec3 a, b, expected;
};

// First row: |a|^2 = 14 and a.b = -2 + 1 + 12 = 11, so the result is (-28, 7, 56) - (11, 22, 33) =
// (-39, -15, 23).
const ProductCase kDoubleCrossCases[] = {
    {"b |a|^2 - a (a.b)", {1, 2, 3}, {-2, 0.5f, 4}, {-39, -15, 23}},
    {"parallel inputs give exact zeros", {1, 2, 3}, {2, 4, 6}, {0, 0, 0}},
    {"zero a", {0, 0, 0}, {5, -6, 7}, {0, -0.0f, 0}},
    {"zero b", {5, -6, 7}, {0, 0, 0}, {0, 0, 0}},
    {"already perpendicular: b scaled by |a|^2", {0, 0, 2}, {1, 0, 0}, {4, 0, 0}},
    {"infinite component", {kInf, 0, 0}, {0, 1, 0}, {kNaN, kInf, kNaN}},
    {"NaN component", {kNaN, 0, 0}, {0, 1, 0}, {kNaN, kNaN, kNaN}},
};

const ProductCase kComponentProductCases[] = {
    {"per component", {1, 2, 3}, {-2, 0.5f, 4}, {-2, 1, 12}},
    {"signs of zero", {-0.0f, 0, -0.0f}, {3, -3, -3}, {-0.0f, -0.0f, 0}},
    {"zero times infinity", {0, kInf, 1e30f}, {kInf, -2, 1e30f}, {kNaN, -kInf, kInf}},
};

void CheckCases(ProductEntry entry, const ProductCase* begin, const ProductCase* end) {
  for (const ProductCase* c = begin; c != end; ++c) {
    SCOPED_TRACE(c->what);
    // No expected value contains a 7, so a component left unwritten fails the check.
    Vec3 out{7, 7, 7};
    entry(&c->a, &c->b, &out);
    EXPECT_VEC3_BITS(c->expected, out);
    // out over a, then over b.
    Vec3 a = c->a, b = c->b;
    entry(&a, &b, &a);
    EXPECT_VEC3_BITS(c->expected, a);
    // The call before wrote its result into a, so the input must be restored first.
    a = c->a;
    entry(&a, &b, &b);
    EXPECT_VEC3_BITS(c->expected, b);
  }
}

}  // namespace

GK_TEST(VectorProducts, DoubleCrossBothEntries) {
  for (ProductEntry entry : {&DoubleCross, GK_SLOT(DoubleCrossAlt)})
    CheckCases(entry, std::begin(kDoubleCrossCases), std::end(kDoubleCrossCases));
}

GK_TEST(VectorProducts, ComponentProductBothEntries) {
  for (ProductEntry entry : {&ComponentProduct, GK_SLOT(ComponentProductAlt)})
    CheckCases(entry, std::begin(kComponentProductCases), std::end(kComponentProductCases));
}

GK_VARIANT_END
