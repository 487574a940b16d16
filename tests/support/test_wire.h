#pragma once

#include <cstdint>
#include <vector>

// Bytes built by hand in little-endian wire form, for datagrams a conforming peer would
// never send.
struct test_wire
{
    std::vector<uint8_t> bytes;

    test_wire& put(uint64_t value, int width)
    {
        for (int i = 0; i < width; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
        return *this;
    }

    // A transport packet with the header fields as given and `payload` bytes of 0x5A.
    test_wire& packet(uint16_t total, uint8_t kind, uint8_t channel, uint16_t sequence, uint32_t index,
                      uint32_t count, uint32_t payload)
    {
        put(total, 2).put(kind, 1).put(channel, 1).put(sequence, 2).put(index, 4).put(count, 4);
        bytes.insert(bytes.end(), payload, 0x5A);
        return *this;
    }
};
