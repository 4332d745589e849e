// Little-endian fields appended one byte at a time, as the Windows picture formats store them.
#include "ByteWriter.h"

// Out of line on purpose: inlined into the encoders, GCC 14 follows the vector's growth into a
// path it wrongly believes frees a pointer into the middle of a block (-Wfree-nonheap-object).

void PutU8(Bytes& out, unsigned value) {
    out.push_back(static_cast<std::uint8_t>(value));
}

void PutU16(Bytes& out, unsigned value) {
    PutU8(out, value & 0xFFu);
    PutU8(out, (value >> 8) & 0xFFu);
}

void PutU32(Bytes& out, std::uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, (value >> 16) & 0xFFFFu);
}
