#pragma once

#include "support/golden_file.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Compares an RGBA picture (rows top first) with the reference a person looked at, the test
// data's `name`: at most 1 % of the pixels may differ by more than 8 in a colour channel.
// TIDEHOLLOW_WRITE_FIXTURES=1 writes the picture as the new reference first.
inline void expect_judged_picture(const std::vector<uint8_t>& picture, unsigned width, unsigned height,
                                  const std::string& name)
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
            if (std::abs(int(picture[p + c]) - int(expected[p + c])) > 8)
            {
                ++off;
                break;
            }
    EXPECT_LE(off, picture.size() / 4 / 100) << "pixels off the judged picture";
}
