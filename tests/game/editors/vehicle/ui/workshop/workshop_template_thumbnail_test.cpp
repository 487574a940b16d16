#include "engine/foundation/image/mm_image.h"
#include "engine/foundation/image/mm_png_file.h"
#include "engine/foundation/memory/mm_byte_buffer.h"
#include "game/editors/vehicle/ui/workshop/workshop_template_thumbnail.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace
{

mm_queue<mm_string> tag_list(std::initializer_list<const char*> tags)
{
    mm_queue<mm_string> out;
    for (const char* tag : tags)
        out.push_back(mm_string(tag));
    return out;
}

// The kinds' tags add up to the template; other sums, other spellings and tags of no kind
// choose none.
TEST(workshop_template_choice, the_tags_sum_chooses_the_template)
{
    const struct
    {
        std::initializer_list<const char*> tags;
        const char* file;
    } rows[] = {
        {{"Environment Mod"}, "template_env.png"},
        {{"Mission"}, "template_mission.png"},
        {{"Mission", "Environment Mod"}, "template_mission_env.png"},
        {{"Land", "Vehicle", "Sea"}, "template_vehicle.png"},
        {{"Microcontroller"}, "template_controller.png"},
        {{"Language", "v1.2"}, "template_language.png"},
        {{"Vehicle", "Mission"}, ""},
        {{"vehicle"}, ""},
        {{"Mission "}, ""},
        {{}, ""},
        {{"Land"}, ""},
    };
    for (const auto& r : rows)
        EXPECT_STREQ(workshop_template_file(tag_list(r.tags)).c_str(), r.file) << *r.tags.begin();
}

class workshop_template_stamp : public test_data_files
{
protected:
    // A 512 x 512 template of (t, t, t, t) everywhere but the first pixels of the bottom
    // row, which carry the alphas of `alphas` with channel value `t`.
    void put_template(const char* file, uint8_t t, std::initializer_list<uint8_t> alphas)
    {
        mm_image image;
        image.allocate(mm_image_format_rgba, 512, 512);
        image.fill(mm_color8{t, t, t, t});
        uint32_t x = 0;
        for (uint8_t a : alphas)
        {
            uint8_t* p = image.pixels.data + x * 4;
            p[0] = p[1] = p[2] = t;
            p[3] = a;
            ++x;
        }
        mm_byte_buffer png;
        image_encode_png(image, png);
        put(std::string("rom/graphics/") + file, std::string(reinterpret_cast<const char*>(png.data), png.size));
    }

    static mm_image preview(uint8_t value)
    {
        mm_image image;
        image.allocate(mm_image_format_rgba, 512, 512);
        image.fill(mm_color8{value, value, value, value});
        return image;
    }
};

// Alpha 0 leaves a pixel, 255 replaces it, and between the step towards the template is
// truncated, up and down; every channel, alpha too, blends.
TEST_F(workshop_template_stamp, each_pixel_moves_towards_the_template_by_its_alpha)
{
    const struct
    {
        uint8_t image;
        uint8_t t;
        uint8_t expected[4];
    } rows[] = {
        // Alphas 0, 255, 128, 1 at x 0 to 3.
        {10, 200, {10, 200, 105, 10}}, // 190 * 128 / 255 = 95.4; 190 / 255 = 0.7
        {200, 10, {200, 10, 105, 200}}, // -95.4 and -0.7 truncate towards 0
        {0, 255, {0, 255, 128, 1}},     // the smallest alpha still moves a full step
    };
    for (const auto& r : rows)
    {
        put_template("template_vehicle.png", r.t, {0, 255, 128, 1});
        mm_image image = preview(r.image);
        ASSERT_TRUE(workshop_template_thumbnail_path(m_files, image, tag_list({"Vehicle"})));
        for (uint32_t x = 0; x < 4; ++x)
        {
            const uint8_t* p = image.pixels.data + x * 4;
            const uint8_t a = x == 0 ? 0 : x == 1 ? 255 : x == 2 ? 128 : 1;
            for (uint32_t c = 0; c < 3; ++c)
                EXPECT_EQ(p[c], r.expected[x]) << "pixel " << x << " channel " << c;
            // The alpha channel blends with the template's alpha as its value.
            const int32_t expected_alpha = int32_t(r.image) + (int32_t(a) - int32_t(r.image)) * a / 255;
            EXPECT_EQ(p[3], a == 0 ? r.image : uint8_t(expected_alpha)) << "pixel " << x;
        }
        // The rest of the template is opaque at t's alpha: far pixels move the same way.
        const uint8_t* far = image.pixels.data + (511u * image.stride) + 511u * 4;
        EXPECT_EQ(far[0], uint8_t(int32_t(r.image) + (int32_t(r.t) - int32_t(r.image)) * r.t / 255));
    }
}

// Without a template for the tags, with a missing template or one of another size, and for
// a preview that is not 512 x 512 RGBA, nothing changes.
TEST_F(workshop_template_stamp, no_usable_template_leaves_the_preview)
{
    put_template("template_mission.png", 255, {255});
    mm_image small;
    small.allocate(mm_image_format_rgba, 256, 256);
    small.fill(mm_color8{7, 7, 7, 7});
    EXPECT_FALSE(workshop_template_thumbnail_path(m_files, small, tag_list({"Mission"})));
    EXPECT_EQ(small.pixels.data[0], 7);

    mm_image image = preview(7);
    EXPECT_FALSE(workshop_template_thumbnail_path(m_files, image, tag_list({"Vehicle", "Mission"})));
    EXPECT_FALSE(workshop_template_thumbnail_path(m_files, image, tag_list({"Language"}))) << "no file";
    mm_image wrong_size;
    wrong_size.allocate(mm_image_format_rgba, 64, 64);
    wrong_size.fill(mm_color8{255, 255, 255, 255});
    mm_byte_buffer png;
    image_encode_png(wrong_size, png);
    put("rom/graphics/template_env.png", std::string(reinterpret_cast<const char*>(png.data), png.size));
    EXPECT_FALSE(workshop_template_thumbnail_path(m_files, image, tag_list({"Environment Mod"})));
    EXPECT_EQ(image.pixels.data[0], 7);

    EXPECT_TRUE(workshop_template_thumbnail_path(m_files, image, tag_list({"Mission"})));
    EXPECT_EQ(image.pixels.data[0], 255);
}

} // namespace
