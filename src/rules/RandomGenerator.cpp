// Seeding and unbiased bounded draws over the standard Mersenne Twister.
#include "RandomGenerator.h"

#include <stdexcept>

void RandomGenerator::Seed(std::uint32_t seed) {
    engine_.seed(seed);
}

std::int32_t RandomGenerator::Draw(std::int32_t n) {
    if (n < 1) {
        throw std::invalid_argument("Draw needs n >= 1");
    }
    const std::uint64_t range = std::uint64_t{1} << 32;
    const auto bound = static_cast<std::uint64_t>(n);
    // Values at or above the largest multiple of n would favour the low residues: draw again.
    const std::uint64_t limit = range - range % bound;
    std::uint64_t value;
    do {
        value = engine_();
    } while (value >= limit);
    return static_cast<std::int32_t>(value % bound);
}
