#pragma once

#include <cstdint>

// Bit i of a 32-bit set; the index is taken modulo 32.
inline bool math_bits32_test(uint32_t word, uint32_t i)
{
    return ((word >> (i & 31)) & 1u) != 0;
}

inline void math_bits32_set(uint32_t& word, uint32_t i, bool on)
{
    uint32_t bit = 1u << (i & 31);
    word = on ? (word | bit) : (word & ~bit);
}

// 128 bits: 0 to 63 in low, 64 to 127 in high. Indices from 128 up read as clear and are
// never written.
struct mm_bits128
{
    uint64_t low = 0;
    uint64_t high = 0;
};

inline bool math_bits128_test(const mm_bits128& set, uint32_t i)
{
    if (i < 64)
        return ((set.low >> i) & 1u) != 0;
    if (i < 128)
        return ((set.high >> (i - 64)) & 1u) != 0;
    return false;
}

inline void math_bits128_set(mm_bits128& set, uint32_t i, bool on)
{
    if (i >= 128)
        return;
    uint64_t& word = i < 64 ? set.low : set.high;
    uint64_t bit = uint64_t(1) << (i & 63);
    word = on ? (word | bit) : (word & ~bit);
}
