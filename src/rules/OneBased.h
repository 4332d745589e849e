// A fixed-size array indexed from 1, as the game counts its rows, columns and rungs.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>

template <class T, std::size_t N>
class OneBased {
public:
    constexpr T& operator[](int i) { return items_[Slot(i)]; }
    constexpr const T& operator[](int i) const { return items_[Slot(i)]; }

    constexpr bool operator==(const OneBased&) const = default;

    static constexpr int Low = 1;
    static constexpr int High = static_cast<int>(N);

private:
    // With N = 3, index 3 gives position 2, while 0 and 4 throw.
    static constexpr std::size_t Slot(int i) {
        if (i < Low || i > High) {
            throw std::out_of_range("index " + std::to_string(i) + " outside 1.." +
                                    std::to_string(High));
        }
        return static_cast<std::size_t>(i - 1);
    }

    // The braces start numbers at 0.
    std::array<T, N> items_{};
};
