#pragma once

#include <cstdint>

// A 32-bit mask, as taken by physics queries for their collision group and mask.
struct mm_bit_mask
{
    uint32_t value = 0;

    mm_bit_mask() = default;
    constexpr explicit mm_bit_mask(uint32_t bits) : value(bits) {}

    constexpr bool operator==(const mm_bit_mask&) const = default;
};
