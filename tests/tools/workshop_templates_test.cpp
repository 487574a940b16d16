/*
 * Reads each template PNG from the rom folder as raw bytes to check its header, then decodes it
 * and checks the texels. A single pass counts stray, soft and white texels and records the white
 * ones in a mask, which is then compared with the masks of the earlier templates.
 */
#include "engine/foundation/files/mm_file_system.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace
{

// The six Workshop templates the build draws: 512 x 512 RGBA files, clear but for a banner
// in the top-right corner, in the accent colour with a soft edge and a white pictogram of
// its own.
TEST(workshop_templates, each_is_a_clear_picture_with_a_corner_banner_and_its_own_pictogram)
{
    const char* names[] = {"template_env",     "template_mission",    "template_mission_env",
                           "template_vehicle", "template_controller", "template_language"};
    // Lives outside the loop so that a mask meets those of all templates before it.
    std::set<std::vector<bool>> pictograms;
    mm_file_system files;
    for (const char* name : names)
    {
        SCOPED_TRACE(name);
        const std::string path = std::string("graphics/") + name + ".png";
        mm_byte_buffer bytes;
        ASSERT_FALSE(files.read_file(mm_file_path(mm_file_root_rom, path.c_str()), bytes)) << "read";
        // Guards the two header reads: in a PNG, byte 24 is the bit depth and byte 25 the colour
        // type, after the signature, chunk head, width and height.
        ASSERT_GT(bytes.size, 26u);
        EXPECT_EQ(bytes.data[24], 8u) << "8 bits a channel";
        EXPECT_EQ(bytes.data[25], 6u) << "RGBA, not a palette";

        mm_byte_buffer pixels;
        uint32_t w = 0;
        uint32_t h = 0;
        // True means success here, unlike read_file above.
        ASSERT_TRUE(user_file_read_png(files, mm_string(path.c_str()), pixels, w, h, mm_file_root_rom));
        ASSERT_EQ(w, 512u);
        ASSERT_EQ(h, 512u);
        // Rows bottom first: (x, y) with y up.
        auto texel = [&](uint32_t x, uint32_t y) { return pixels.data + (size_t(y) * w + x) * 4; };
        uint32_t outside_banner = 0;
        uint32_t soft = 0;
        uint32_t white = 0;
        std::vector<bool> mask(size_t(w) * h, false);
        for (uint32_t y = 0; y < h; ++y)
            for (uint32_t x = 0; x < w; ++x)
            {
                const uint8_t* p = texel(x, y);
                // Clear texels are skipped, so whatever colour they hold counts for nothing.
                if (p[3] == 0)
                    continue;
                // The banner's limit is the diagonal x + y = 754: (511, 243) lies on it and
                // passes, (511, 242) counts as outside.
                outside_banner += x + y < 2 * 512 - 270 ? 1 : 0;
                soft += p[3] < 255 ? 1 : 0;
                // The accent colour, 192, 120, 86, stays far below 250, so the banner's ground
                // does not enter the mask.
                if (p[0] > 250 && p[1] > 250 && p[2] > 250)
                {
                    ++white;
                    mask[size_t(y) * w + x] = true;
                }
            }
        EXPECT_EQ(outside_banner, 0u) << "clear away from the corner";
        EXPECT_EQ(texel(0, 0)[3], 0);
        EXPECT_EQ(texel(256, 256)[3], 0);
        const uint8_t* corner = texel(511, 511);
        EXPECT_EQ(corner[0], 192);
        EXPECT_EQ(corner[1], 120);
        EXPECT_EQ(corner[2], 86);
        EXPECT_EQ(corner[3], 255);
        EXPECT_GT(soft, 500u) << "the banner fades out at its edge";
        EXPECT_GT(white, 800u) << "a pictogram";
        // insert reports false when an equal mask is already in the set.
        EXPECT_TRUE(pictograms.insert(mask).second) << "a pictogram of its own";
    }
}

} // namespace
