// The generator behind new puzzles: repeatable for a seed, and fair over every bound.
#include "RandomGenerator.h"

#include <cmath>
#include <gtest/gtest.h>
#include <stdexcept>
#include <vector>

namespace {

TEST(RandomGenerator, SameSeedSameDraws) {
    RandomGenerator a;
    RandomGenerator b;
    a.Seed(20061);
    b.Seed(99);
    b.Draw(8);
    b.Seed(20061);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.Draw(8), b.Draw(8)) << "draw " << i;
    }
}

TEST(RandomGenerator, DrawsStayInRange) {
    RandomGenerator g;
    g.Seed(0);
    for (const std::int32_t n : {1, 2, 3, 7, 8, 1000, 0x7fffffff}) {
        for (int i = 0; i < 2000; ++i) {
            const std::int32_t v = g.Draw(n);
            ASSERT_GE(v, 0);
            ASSERT_LT(v, n);
        }
    }
}

TEST(RandomGenerator, RefusesAnEmptyRange) {
    RandomGenerator g;
    EXPECT_THROW(g.Draw(0), std::invalid_argument);
    EXPECT_THROW(g.Draw(-3), std::invalid_argument);
}

// Chi-square over fixed seeds: deterministic, so it cannot flake, yet a biased or
// stuck draw fails it by far.
TEST(RandomGenerator, EveryValueEquallyLikely) {
    for (const std::int32_t n : {3, 7, 8}) {
        for (const std::uint32_t seed : {1u, 86'399'999u}) {
            RandomGenerator g;
            g.Seed(seed);
            const int draws = 80'000;
            std::vector<int> counts(static_cast<std::size_t>(n));
            for (int i = 0; i < draws; ++i) {
                ++counts[static_cast<std::size_t>(g.Draw(n))];
            }
            const double expected = static_cast<double>(draws) / n;
            double chi2 = 0;
            for (const int c : counts) {
                chi2 += std::pow(c - expected, 2) / expected;
            }
            // The 99.99th percentile of chi-square with at most 7 degrees of freedom is 29.9.
            EXPECT_LT(chi2, 29.9) << "n=" << n << " seed=" << seed;
        }
    }
}

// A large bound that does not divide the generator's 2^32 values: with a modulo and no
// rejection, 2^32 = 2n + 2n/3, so the lower two thirds of the values would come up three
// times for every two of the upper third.
TEST(RandomGenerator, NoModuloBiasForLargeBounds) {
    RandomGenerator g;
    g.Seed(5);
    const std::int32_t n = 0x60000000; // 1.5 * 2^30, 3/8 of 2^32
    int low = 0;
    const int draws = 60'000;
    for (int i = 0; i < draws; ++i) {
        if (g.Draw(n) < n / 2) {
            ++low;
        }
    }
    // Fair: half below n/2. Plain modulo would put 9/16 of the draws there.
    EXPECT_NEAR(static_cast<double>(low) / draws, 0.5, 0.02);
}

} // namespace
