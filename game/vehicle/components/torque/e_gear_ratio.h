#pragma once

#include <cstdint>

// The speed ratios of a shaft coupling, saved as a 32-bit integer. The first port of a
// coupling drives its partner toward factor × its own speed; the partner drives back with
// the reciprocal.
enum e_gear_ratio : int32_t
{
    gear_ratio_reverse = 0, // "1:-1"
    gear_ratio_1_1 = 1,     // "1:1"
    gear_ratio_6_5 = 2,     // "6:5"
    gear_ratio_3_2 = 3,     // "3:2"
    gear_ratio_9_5 = 4,     // "9:5"
    gear_ratio_2_1 = 5,     // "2:1"
    gear_ratio_5_2 = 6,     // "5:2"
    gear_ratio_3_1 = 7,     // "3:1"
};

constexpr uint32_t gear_ratio_count = 8;

// The factor of the first port: 1 for a value outside the table.
constexpr float gear_ratio_factor(int32_t ratio)
{
    switch (ratio)
    {
    case gear_ratio_reverse:
        return -1.0f;
    case gear_ratio_6_5:
        return 5.0f / 6.0f;
    case gear_ratio_3_2:
        return 2.0f / 3.0f;
    case gear_ratio_9_5:
        return 5.0f / 9.0f;
    case gear_ratio_2_1:
        return 0.5f;
    case gear_ratio_5_2:
        return 0.4f;
    case gear_ratio_3_1:
        return 1.0f / 3.0f;
    default:
        return 1.0f;
    }
}

// The panel's label, as the player reads the ratio; empty outside the table.
constexpr const char* gear_ratio_label(int32_t ratio)
{
    constexpr const char* labels[gear_ratio_count] = {"1:-1", "1:1", "6:5", "3:2", "9:5", "2:1", "5:2", "3:1"};
    return ratio >= 0 && uint32_t(ratio) < gear_ratio_count ? labels[ratio] : "";
}
