// Little-endian fields appended one byte at a time, as the Windows picture formats store them.
#pragma once

#include <cstdint>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

inline void PutU8(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

inline void PutU16(Bytes& out, unsigned value) {
    PutU8(out, value & 0xFFu);
    PutU8(out, (value >> 8) & 0xFFu);
}

inline void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, (value >> 16) & 0xFFFFu);
}
