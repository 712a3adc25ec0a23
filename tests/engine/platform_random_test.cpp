/*
 * Fixes what callers may rely on from the random source: equal seeds repeat their draws, integer
 * ranges leave out the upper end, and float ranges stay within both ends in either order. The
 * range tests draw many times and check each value, while the mapping test compares against exact
 * numbers.
 */
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "engine/platform/Random.h"

namespace {

TEST(Random, SameSeedSameDraws) {
    eng::Random a(42), b(42), c(43);
    std::vector<int> first, second, other;
    for (int i = 0; i < 50; ++i) {
        first.push_back(a.Range(0, 1000));
        second.push_back(b.Range(0, 1000));
        other.push_back(c.Range(0, 1000));
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    a.seed(42);
    EXPECT_EQ(a.Range(0, 1000), first[0]);
}

// The generator's first output for its standard default seed is 3499211612; pinning the
// mapped values keeps a seed's runs the same whatever library the game is built with.
TEST(Random, DrawsAreMappedFromTheRawOutputByFixedArithmetic) {
    eng::Random r;
    // The raw output modulo the span: 3499211612 % 1000 is 612.
    EXPECT_EQ(r.Range(0, 1000), 612);
    r.seed(5489);
    // The same raw output divided by 2^32 is about 0.814724; the float range below scales it as 10
    // + 10 * 0.814724 = 18.14724.
    EXPECT_FLOAT_EQ(r.Value(), 0.81472368f);
    r.seed(5489);
    EXPECT_FLOAT_EQ(r.Range(10.f, 20.f), 18.147237f);
}

TEST(Random, IntegerRangeExcludesItsUpperEnd) {
    eng::Random r(7);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = r.Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{-3, -2, -1, 0, 1, 2}));

    // An empty or reversed integer range gives its first argument.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(5, 2), 5);
    for (int i = 0; i < 100; ++i) {
        // This span is 4294967295, which overflows a signed int, so it has to be computed in a
        // wider or unsigned type.
        const int v = r.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
    }
}

TEST(Random, FloatRangesStayWithinBothEnds) {
    eng::Random r(9);
    for (int i = 0; i < 2000; ++i) {
        const float u = r.Value();
        ASSERT_GE(u, 0.f);
        ASSERT_LE(u, 1.f);
        const float v = r.Range(-1.5f, 2.5f);
        ASSERT_GE(v, -1.5f);
        ASSERT_LE(v, 2.5f);
        const float w = r.Range(2.5f, -1.5f);
        ASSERT_GE(w, -1.5f);
        ASSERT_LE(w, 2.5f);
    }
    EXPECT_EQ(r.Range(3.25f, 3.25f), 3.25f);
}

}  // namespace
