// The puzzle's pseudo-random generator: the same seed gives the same draws with any compiler.
#pragma once

#include <cstdint>
#include <random>

class RandomGenerator {
public:
    void Seed(std::uint32_t seed);

    // A uniform draw over 0 .. n-1; n must be at least 1.
    std::int32_t Draw(std::int32_t n);

private:
    // The sequence of std::mt19937 is fixed by the C++ standard, unlike the distributions of the
    // standard library, so the bounded draw below is our own.
    std::mt19937 engine_;
};
