#pragma once

#include "support/golden_file.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Compares an RGBA picture (rows top first) with the reference a person looked at, the test
// data's `name`: at most `percent_off` % of the pixels may differ by more than
// `channel_tolerance` in a colour channel (by default 1 % and 8).
// TIDEHOLLOW_WRITE_FIXTURES=1 writes the picture as the new reference first.
inline void expect_judged_picture(const std::vector<uint8_t>& picture, unsigned width, unsigned height,
                                  const std::string& name, int channel_tolerance = 8, unsigned percent_off = 1)
{
    const std::string reference = test_data_path(name);
    if (std::getenv("TIDEHOLLOW_WRITE_FIXTURES") != nullptr)
    {
        ASSERT_EQ(lodepng::encode(reference, picture, width, height), 0u);
    }
    std::vector<uint8_t> expected;
    unsigned w = 0, h = 0;
    ASSERT_EQ(lodepng::decode(expected, w, h, reference), 0u) << reference;
    ASSERT_EQ(w, width);
    ASSERT_EQ(h, height);
    size_t off = 0;
    for (size_t p = 0; p < picture.size(); p += 4)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(picture[p + c]) - int(expected[p + c])) > channel_tolerance)
            {
                ++off;
                break;
            }
    EXPECT_LE(off, picture.size() / 4 * percent_off / 100) << "pixels off the judged picture";
}
