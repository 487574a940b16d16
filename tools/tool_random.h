#pragma once

#include <cstdint>

// A small seeded generator for content tools, so drawn content never depends on the C
// library and the same build writes the same bytes.
class tool_random
{
public:
    explicit tool_random(uint32_t seed) : m_state(seed) {}
    // 0 to 1.
    double unit()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return double(m_state >> 8) / double(1u << 24);
    }
    double range(double low, double high) { return low + (high - low) * unit(); }

private:
    uint32_t m_state;
};
