/*
 * Runs the noise writer as a separate tool, decodes the PNG files it draws and measures their
 * texels. The fixture has one helper for pictures described channel by channel and one for the
 * grey kinds, and both keep the tool's error text in a shared member. The tests compare runs with
 * the same seed, then check statistics such as range, level counts and the mean step between
 * neighbours. Bad arguments must fail with a message.
 */
#include "support/build_paths.h"
#include "support/run_tool.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <lodepng.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
struct noise_writer_picture
{
    std::vector<unsigned char> rgba;
    unsigned width = 0;
    unsigned height = 0;

    // Texels lie row by row with four bytes each. The result is an int so that differences can go
    // below zero, and the index is not checked, so x and y must lie inside the picture.
    int at(unsigned x, unsigned y, unsigned channel) const { return rgba[(size_t(y) * width + x) * 4 + channel]; }
};

class noise_writer_tool : public testing::Test
{
protected:
    bool draw(const std::string& name, const std::vector<std::string>& arguments, noise_writer_picture* out = nullptr)
    {
        std::vector<std::string> all{folder.file(name)};
        all.insert(all.end(), arguments.begin(), arguments.end());
        if (!test_run_tool(build_path::noise_writer, all, &errors))
            return false;
        if (out != nullptr)
        {
            // lodepng decodes to 8-bit RGBA by default, whatever the file holds, and appends to
            // the vector, so the picture must come in empty. A failed decode marks the test as
            // failed, but draw still returns true.
            EXPECT_EQ(lodepng::decode(out->rgba, out->width, out->height, folder.file(name)), 0u);
        }
        return true;
    }

    // The grey kinds take the kind before the output file.
    bool draw_grey(const std::string& kind, const std::string& name, const std::string& size, const std::string& seed,
                   noise_writer_picture* out)
    {
        if (!test_run_tool(build_path::noise_writer, {kind, folder.file(name), size, seed}, &errors))
            return false;
        EXPECT_EQ(lodepng::decode(out->rgba, out->width, out->height, folder.file(name)), 0u);
        return true;
    }

    // Mean absolute step between horizontal neighbours, wrapping.
    static double mean_step(const noise_writer_picture& p)
    {
        double sum = 0.0;
        // The wrap gives every texel one right-hand neighbour, so there are width * height steps
        // to divide by. The picture must not be empty.
        for (unsigned y = 0; y < p.height; ++y)
            for (unsigned x = 0; x < p.width; ++x)
                sum += std::abs(p.at(x, y, 0) - p.at((x + 1) % p.width, y, 0));
        return sum / double(p.width * p.height);
    }

    test_temp_folder folder;
    std::string errors;
};

TEST_F(noise_writer_tool, draws_seamless_spread_noise_the_same_every_time)
{
    // After the size and the seed comes one argument per channel: noise for red and green,
    // constants for blue and alpha. Green's last three numbers are its range, 0.2 to 0.6, and its
    // power, 2.
    const std::vector<std::string> arguments{"64", "9", "3,2,0,1,1", "2,1,0.2,0.6,2", "40", "255"};
    noise_writer_picture first;
    noise_writer_picture again;
    ASSERT_TRUE(draw("a.png", arguments, &first));
    ASSERT_TRUE(draw("b.png", arguments, &again));
    ASSERT_EQ(first.width, 64u);
    ASSERT_EQ(first.height, 64u);
    EXPECT_EQ(first.rgba, again.rgba);

    // Across the wrapping edges the red channel steps no more than it does inside.
    int inside = 0;
    int across = 0;
    for (unsigned i = 0; i < 64; ++i)
    {
        // Stops one short of the edge, because the pair 63 and 0 belongs to the wrapping steps
        // measured below.
        for (unsigned k = 0; k + 1 < 64; ++k)
            inside = std::max({inside, std::abs(first.at(k, i, 0) - first.at(k + 1, i, 0)),
                               std::abs(first.at(i, k, 0) - first.at(i, k + 1, 0))});
        across = std::max({across, std::abs(first.at(63, i, 0) - first.at(0, i, 0)),
                           std::abs(first.at(i, 63, 0) - first.at(i, 0, 0))});
    }
    EXPECT_LE(across, inside);

    // Ranked values span their range evenly; a power pushes them low; constants stay put.
    int red_low = 255, red_high = 0, green_low = 255, green_high = 0;
    unsigned green_below_middle = 0;
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x)
        {
            red_low = std::min(red_low, first.at(x, y, 0));
            red_high = std::max(red_high, first.at(x, y, 0));
            green_low = std::min(green_low, first.at(x, y, 1));
            green_high = std::max(green_high, first.at(x, y, 1));
            // The middle of green's range is 0.4 * 255 = 102.
            green_below_middle += first.at(x, y, 1) < 102 ? 1 : 0;
            EXPECT_EQ(first.at(x, y, 2), 40);
            EXPECT_EQ(first.at(x, y, 3), 255);
        }
    EXPECT_LE(red_low, 1);
    EXPECT_GE(red_high, 254);
    // Green's range in bytes is 0.2 * 255 = 51 to 0.6 * 255 = 153, with one level left for
    // rounding.
    EXPECT_NEAR(green_low, 51, 1);
    EXPECT_NEAR(green_high, 153, 1);
    // q^2 < 0.5 for about 71 % of the texels.
    EXPECT_NEAR(double(green_below_middle) / 4096.0, 0.707, 0.02);

    noise_writer_picture other_seed;
    // Only the seed differs from the first picture, 10 instead of 9.
    ASSERT_TRUE(draw("c.png", {"64", "10", "3,2,0,1,1", "2,1,0.2,0.6,2", "40", "255"}, &other_seed));
    EXPECT_NE(first.rgba, other_seed.rgba);
}

// Blue noise ranks every texel once, so each grey level appears equally often, and puts
// neighbours far apart in value (white noise of the same levels steps about 85 on average);
// white noise is uniform. Both repeat for a seed.
TEST_F(noise_writer_tool, draws_blue_and_white_noise_of_even_levels)
{
    noise_writer_picture blue, blue_again, white;
    ASSERT_TRUE(draw_grey("blue", "blue.png", "64", "7", &blue)) << errors;
    ASSERT_TRUE(draw_grey("blue", "blue_again.png", "64", "7", &blue_again));
    ASSERT_TRUE(draw_grey("white", "white.png", "64", "7", &white)) << errors;
    ASSERT_EQ(blue.width, 64u);
    EXPECT_EQ(blue.rgba, blue_again.rgba);
    std::vector<int> levels(256, 0);
    double white_sum = 0.0;
    for (unsigned y = 0; y < 64; ++y)
        for (unsigned x = 0; x < 64; ++x)
        {
            ++levels[size_t(blue.at(x, y, 0))];
            EXPECT_EQ(blue.at(x, y, 1), blue.at(x, y, 0));
            EXPECT_EQ(blue.at(x, y, 3), 255);
            white_sum += white.at(x, y, 0);
        }
    // 64 * 64 = 4096 texels over 256 levels make exactly 16 of each.
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 16), 256);
    EXPECT_GT(mean_step(blue), 100.0);
    EXPECT_NEAR(white_sum / 4096.0, 127.5, 5.0);
    // Two independent uniform values from 0 to 255 differ by a third of the range on average, 255
    // / 3 = 85.
    EXPECT_NEAR(mean_step(white), 85.0, 5.0);
    EXPECT_FALSE(draw_grey("blue", "big.png", "257", "7", &white));
}

TEST_F(noise_writer_tool, refuses_bad_arguments)
{
    // In order: a zero size, a negative seed, a constant above 255, four noise numbers instead of
    // five, a range end above 1, a word for a number, and a channel too few.
    const std::vector<std::vector<std::string>> cases{
        {"0", "1", "0", "0", "0", "0"},
        {"64", "-1", "0", "0", "0", "0"},
        {"64", "1", "256", "0", "0", "0"},
        {"64", "1", "3,2,0,1", "0", "0", "0"},
        {"64", "1", "3,2,0,1.5,1", "0", "0", "0"},
        {"64", "1", "x", "0", "0", "0"},
        {"64", "1", "0", "0", "0"},
    };
    for (const auto& arguments : cases)
    {
        // The member outlives each run, so an old message would satisfy the check below for a tool
        // that failed silently.
        errors.clear();
        EXPECT_FALSE(draw("bad.png", arguments)) << arguments.size() << " " << arguments[0] << " " << arguments[2];
        EXPECT_FALSE(errors.empty());
    }
}
} // namespace
