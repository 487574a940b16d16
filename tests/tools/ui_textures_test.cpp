#include "engine/foundation/files/mm_file_system.h"
#include "engine/render/mm_texture_data.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace
{

// One of the widget textures the build draws into "rom/": RGBA texels, rows bottom first.
class widget_texture
{
public:
    explicit widget_texture(const char* path)
    {
        mm_file_system files;
        EXPECT_FALSE(data.load(files, mm_file_path(mm_file_root_rom, path))) << path;
        EXPECT_EQ(data.kind, mm_texture_kind_rgba8) << path;
    }

    uint32_t edge() const { return data.width; }
    const uint8_t* texel(uint32_t x, uint32_t y) const
    {
        return data.levels.get(0).data + (size_t(y) * data.width + x) * 4;
    }
    uint8_t alpha(uint32_t x, uint32_t y) const { return texel(x, y)[3]; }

    mm_texture_data data;
};

TEST(widget_textures, the_round_sprites_and_the_frame_are_white_shapes_on_clear_texels)
{
    struct probe
    {
        uint32_t x, y;
        uint8_t alpha;
    };
    struct texture_case
    {
        const char* path;
        std::vector<probe> probes;
    };
    const texture_case cases[] = {
        // A disc touching the edges' middles: opaque inside, clear in the corners.
        {"graphics/main_ui/main_ui_circle_d.txtr", {{64, 64, 255}, {64, 126, 255}, {1, 64, 255}, {0, 0, 0},
                                                    {127, 127, 0}, {10, 10, 0}}},
        // A ring: clear in the middle, opaque near the rim.
        {"graphics/main_ui/main_ui_circle_outline_d.txtr", {{64, 64, 0}, {64, 124, 255}, {3, 64, 255}, {0, 0, 0}}},
        // A frame along the edges.
        {"graphics/main_ui/main_ui_rectangle_outline_d.txtr",
         {{64, 64, 0}, {2, 64, 255}, {64, 125, 255}, {0, 0, 255}, {127, 127, 255}, {20, 20, 0}}}};
    for (const texture_case& c : cases)
    {
        SCOPED_TRACE(c.path);
        widget_texture texture(c.path);
        ASSERT_EQ(texture.edge(), 128u);
        for (const probe& p : c.probes)
            EXPECT_EQ(texture.alpha(p.x, p.y), p.alpha) << p.x << ", " << p.y;
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(texture.texel(64, 126)), 3), "\xff\xff\xff");
    }

    // The disc's rim is smoothed: some texels are partly covered.
    widget_texture disc("graphics/main_ui/main_ui_circle_d.txtr");
    int partial = 0;
    for (uint32_t y = 0; y < 128; ++y)
        for (uint32_t x = 0; x < 128; ++x)
            partial += disc.alpha(x, y) != 0 && disc.alpha(x, y) != 255;
    EXPECT_GT(partial, 100);
}

TEST(widget_textures, the_grid_cell_repeats_without_a_seam_and_the_placeholder_is_opaque_grey)
{
    widget_texture grid("graphics/ui/grid_d.txtr");
    const uint32_t n = grid.edge();
    ASSERT_GT(n, 2u);
    // Opposite edges match, so cells side by side join; lines on the edges, clear inside.
    for (uint32_t i = 0; i < n; ++i)
    {
        EXPECT_EQ(grid.alpha(0, i), grid.alpha(n - 1, i)) << i;
        EXPECT_EQ(grid.alpha(i, 0), grid.alpha(i, n - 1)) << i;
        EXPECT_EQ(grid.alpha(0, i), 255) << i;
    }
    EXPECT_EQ(grid.alpha(n / 2, n / 2), 0);

    widget_texture placeholder("graphics/placeholder_file.txtr");
    for (uint32_t y = 0; y < placeholder.edge(); ++y)
        for (uint32_t x = 0; x < placeholder.edge(); ++x)
        {
            const uint8_t* t = placeholder.texel(x, y);
            ASSERT_EQ(t[3], 255);
            ASSERT_TRUE(t[0] == t[1] && t[1] == t[2]) << x << ", " << y;
        }
}

// The spot lamps' beam profiles: opaque grey, full at the centre, falling to black at the
// edge of the cone; the narrow profile's core is smaller than the default's, the wide one's
// larger.
TEST(widget_textures, the_beam_profiles_fall_from_the_centre_to_the_edge)
{
    const auto level_at = [](const widget_texture& t, uint32_t x) { return t.texel(x, t.edge() / 2)[0]; };
    widget_texture narrow("graphics/ies/ies_narrow.txtr");
    widget_texture normal("graphics/ies/ies_default.txtr");
    widget_texture wide("graphics/ies/ies_wide.txtr");
    for (const widget_texture* t : {&narrow, &normal, &wide})
    {
        const uint32_t n = t->edge();
        ASSERT_GT(n, 8u);
        EXPECT_GT(level_at(*t, n / 2), 250);
        EXPECT_LT(t->texel(0, 0)[0], 5);
        for (uint32_t x = n / 2; x + 1 < n; ++x)
            EXPECT_GE(level_at(*t, x), level_at(*t, x + 1)) << x;
        EXPECT_EQ(t->alpha(n / 4, n / 3), 255);
        EXPECT_EQ(t->texel(n / 4, n / 3)[0], t->texel(n / 4, n / 3)[2]);
    }
    const uint32_t mid = narrow.edge() / 2 + narrow.edge() / 6;
    EXPECT_LT(level_at(narrow, mid), level_at(normal, mid));
    EXPECT_LT(level_at(normal, mid), level_at(wide, mid));
}

} // namespace

namespace
{

TEST(widget_textures, the_slider_track_is_a_white_bar_across_the_middle)
{
    widget_texture bar("graphics/ui/slider/slider_bar_d.txtr");
    ASSERT_EQ(bar.edge(), 512u);
    struct probe
    {
        uint32_t x, y;
        uint8_t alpha;
    };
    const probe probes[] = {{16, 236, 255}, {495, 259, 255}, {256, 248, 255}, {15, 248, 0},
                            {496, 248, 0},  {256, 235, 0},   {256, 260, 0}};
    for (const probe& p : probes)
        EXPECT_EQ(bar.alpha(p.x, p.y), p.alpha) << p.x << ", " << p.y;
}

// The title screen lays its button row and two lines over the logo's lowest 0.1875 (3/16): the
// product name must stand above them, under the emblem, to be read.
TEST(widget_textures, the_logos_name_stands_above_the_title_screens_button_row)
{
    widget_texture logo("graphics/ui/logo_d.txtr");
    ASSERT_EQ(logo.edge(), 512u);
    constexpr uint32_t band_top = 96;
    uint32_t covered_in_band = 0;
    for (uint32_t y = 0; y < band_top; ++y)
        for (uint32_t x = 0; x < 512; ++x)
            covered_in_band += logo.alpha(x, y) != 0 ? 1 : 0;
    EXPECT_EQ(covered_in_band, 0u);
    // The name's white letters between the band and the emblem's ring, across most of the width.
    uint32_t left = 512;
    uint32_t right = 0;
    for (uint32_t y = band_top; y < 160; ++y)
        for (uint32_t x = 0; x < 512; ++x)
        {
            const uint8_t* t = logo.texel(x, y);
            if (t[3] == 255 && t[0] == 255 && t[1] == 255 && t[2] == 255)
            {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    EXPECT_LT(left, 100u);
    EXPECT_GT(right, 412u);
}

TEST(widget_textures, every_box_icon_has_its_region_and_a_shape_in_its_cell)
{
    mm_file_system files;
    mm_string text;
    // False means read.
    ASSERT_FALSE(files.read_text(mm_file_path(mm_file_root_rom, "graphics/ui/boxes/atlas_box_icon.xml"), text));
    const std::string xml = text.c_str();
    widget_texture page("graphics/ui/boxes/box_icon_d.txtr");
    ASSERT_EQ(page.edge(), 512u);
    const char* names[] = {"network", "mainmenu", "save",  "load",        "mechanics",     "camera", "wake",
                           "mission", "video_logic", "bugs", "steam", "outfit_fire", "community_chat"};
    for (uint32_t i = 0; i < std::size(names); ++i)
    {
        SCOPED_TRACE(names[i]);
        EXPECT_NE(xml.find(std::string("name=\"") + names[i] + "\""), std::string::npos);
        // Cells fill the page from the top-left corner, eight to a row.
        const uint32_t left = (i % 8) * 64;
        const uint32_t bottom = 512 - (i / 8 + 1) * 64;
        int opaque = 0;
        for (uint32_t y = bottom; y < bottom + 64; ++y)
            for (uint32_t x = left; x < left + 64; ++x)
                opaque += page.alpha(x, y) == 255;
        EXPECT_GT(opaque, 100);
    }
    EXPECT_NE(xml.find("graphics/ui/boxes/box_icon_d.txtr"), std::string::npos);
}

// The editors' key hints: the two rotation arrows are mirror images of each other, the flip
// icon is its own mirror image, and all three are white shapes on clear corners.
TEST(widget_textures, the_rotation_arrows_mirror_each_other_and_the_flip_icon_itself)
{
    widget_texture right("graphics/ui/rotate_right_d.txtr");
    widget_texture left("graphics/ui/rotate_left_d.txtr");
    widget_texture flip("graphics/ui/flip_d.txtr");
    for (const widget_texture* t : {&right, &left, &flip})
    {
        ASSERT_EQ(t->edge(), 128u);
        EXPECT_EQ(t->alpha(0, 0), 0);
        EXPECT_EQ(t->alpha(127, 127), 0);
    }
    int opaque = 0;
    int asymmetric = 0;
    for (uint32_t y = 0; y < 128; ++y)
        for (uint32_t x = 0; x < 128; ++x)
        {
            opaque += right.alpha(x, y) == 255;
            ASSERT_EQ(right.alpha(x, y), left.alpha(127 - x, y)) << x << ", " << y;
            ASSERT_EQ(flip.alpha(x, y), flip.alpha(127 - x, y)) << x << ", " << y;
            asymmetric += right.alpha(x, y) != right.alpha(127 - x, y);
        }
    EXPECT_GT(opaque, 1000);
    // The arrow turns one way: it is not its own mirror image.
    EXPECT_GT(asymmetric, 500);
}

} // namespace
