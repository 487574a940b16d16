#pragma once

#include "support/golden_file.h"

#include <gtest/gtest.h>
#include <lodepng.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

// Keeps a picture a test failed on beside the temporary files, as "failed_<name>" (slashes in
// the name made underscores), to be looked at after a run; the path, or empty when it could
// not be written.
inline std::string keep_failed_picture(const std::string& name, const std::vector<uint8_t>& picture, unsigned width,
                                       unsigned height)
{
    std::string kept = name;
    for (char& c : kept)
        if (c == '/')
            c = '_';
    const char* temp = std::getenv("TMPDIR");
    kept = std::string(temp != nullptr && *temp != '\0' ? temp : "/tmp") + "/failed_" + kept;
    return lodepng::encode(kept, picture, width, height) == 0 ? kept : std::string();
}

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
    // Where the pixels off lie, for a failure seen only in a log.
    unsigned left = width, top = height, right = 0, bottom = 0;
    long long brighter = 0;
    for (size_t p = 0; p < picture.size(); p += 4)
    {
        for (size_t c = 0; c < 3; ++c)
            brighter += int(picture[p + c]) - int(expected[p + c]);
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(picture[p + c]) - int(expected[p + c])) > channel_tolerance)
            {
                ++off;
                const unsigned x = unsigned(p / 4 % width), y = unsigned(p / 4 / width);
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
    }
    if (off <= picture.size() / 4 * percent_off / 100)
        return;
    // The picture that failed is kept, to be looked at against the reference.
    const std::string kept = keep_failed_picture(name, picture, width, height);
    ADD_FAILURE() << off << " pixels off the judged picture, more than " << percent_off << " %, within x " << left
                  << ".." << right << " y " << top << ".." << bottom << " (from the top), "
                  << double(brighter) / double(picture.size() / 4 * 3) << " brighter on average"
                  << (!kept.empty() ? "; the picture is kept at " + kept : std::string());
}
