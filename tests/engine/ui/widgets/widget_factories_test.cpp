/*
 * Checks the sprite registry and the functions that build ready-made widgets. The registry test
 * fills a fresh context and follows its pages back to texture files loaded from the rom root. The
 * tooltip test hands its widgets to the fixture through made(), which runs init and leaves the
 * release to the fixture's destructor. The plain factory test owns its widgets itself and, apart
 * from the version label, only reads fields the factories have set.
 */
#include "engine/render/mm_texture_data.h"
#include "engine/ui/elements/mm_ui_element_text.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/buttons/c_ui_toggle_group.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/ui_sprite_registry.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "support/widget_context.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

constexpr float factories_tolerance = 1e-6f;

using widget_factories = widget_context_test;

TEST_F(widget_factories, the_registry_finds_every_built_in_sprite_and_icon_on_the_builds_textures)
{
    // A context separate from the fixture's ctx, which already holds the round sprites: what is
    // found and counted here comes from build_ui_sprite_registry alone.
    mm_ui_context registry;
    build_ui_sprite_registry(files, registry);

    const mm_ui_sprite* cross = registry.find_sprite(mm_string("cross"));
    ASSERT_NE(cross, nullptr);
    // The sprite covers its page from 0 to 1 on both axes, with v growing from the bottom edge to
    // the top.
    EXPECT_EQ(cross->u_left, 0.0f);
    EXPECT_EQ(cross->u_right, 1.0f);
    EXPECT_EQ(cross->v_bottom, 0.0f);
    EXPECT_EQ(cross->v_top, 1.0f);
    EXPECT_STREQ(registry.atlases.get(cross->atlas).name.c_str(), "graphics/main_ui/main_ui_fail_d.txtr");

    // Every page the registry names is a texture of the build, square, of its declared size
    // (the atlas pages of their description's size).
    EXPECT_EQ(registry.atlases.size(), 34u);
    for (const mm_ui_atlas_texture& page : registry.atlases)
    {
        SCOPED_TRACE(page.name.c_str());
        mm_texture_data texture;
        // load answers true on failure, hence ASSERT_FALSE; a failed load ends the test before the
        // sizes of an unfilled texture are compared.
        ASSERT_FALSE(texture.load(files, mm_file_path(mm_file_root_rom, page.name.c_str())));
        EXPECT_EQ(texture.width, page.width);
        EXPECT_EQ(texture.height, page.height);
    }

    // The icon names the widgets and screens use.
    const char* icons[] = {"activate", "trash",    "resume",     "new",        "action_cross", "action_tick",
                           "info_icon", "loading", "calendar",   "messages",   "group_none",   "group_atoz",
                           "move_axis", "rotate",  "lua",        "highlight_arrow", "main_ui_logo", "arrow_left",
                           "arrow_right", "checkbox_empty", "checkbox_tick", "warning", "action_dots",
                           "rotate_right", "rotate_left", "flip", "component"};
    for (const char* name : icons)
    {
        SCOPED_TRACE(name);
        const mm_ui_sprite* sprite = registry.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        EXPECT_GT(sprite->u_right, sprite->u_left);
        EXPECT_GT(sprite->v_top, sprite->v_bottom);
    }

    // The loading screen's circles.
    mm_ui_context circles;
    circles.load_atlas(files, mm_string("graphics/ui/circles/atlas_circle_icon.xml"));
    for (const char* name : {"c3s1", "c3s2"})
    {
        SCOPED_TRACE(name);
        const mm_ui_sprite* sprite = circles.find_sprite(mm_string(name));
        ASSERT_NE(sprite, nullptr);
        // A height of 1 for a width of 1 means that the circle keeps a square shape.
        EXPECT_FLOAT_EQ(sprite->height_for_width(1.0f), 1.0f);
    }
    mm_texture_data page;
    EXPECT_FALSE(page.load(files, mm_file_path(mm_file_root_rom, circles.atlases.get(0).name.c_str())));
}

TEST_F(widget_factories, a_buttons_tooltip_points_just_inside_the_disc_on_its_side)
{
    struct side_case
    {
        uint32_t side;
        float x, y;
    };
    // With a size of 0.14 the middle is at 0.07, and the point lies 15 percent of the size in from
    // the edge: 0.15 * 0.14 = 0.021 for sides 0 and 2, and 0.14 - 0.021 = 0.119 for sides 1 and 3.
    // y is negative because it runs down from the button's top edge.
    const side_case cases[] = {{0, 0.07f, -0.021f}, {1, 0.07f, -0.119f}, {2, 0.021f, -0.07f}, {3, 0.119f, -0.07f}};
    for (const side_case& c : cases)
    {
        SCOPED_TRACE(c.side);
        auto* button = made(ui_make_icon_button_with_tooltip(ctx, 2, 0.1f, -0.2f, mm_string("trash"),
                                                             mm_string("Delete"), c.side, 17, 0.3f, 0.14f));
        EXPECT_EQ(button->anchor, 2u);
        EXPECT_EQ(button->release_command, 17u);
        c_ui_element_capsule_tooltip* tooltip = button->tooltip;
        ASSERT_NE(tooltip, nullptr);
        EXPECT_NEAR(tooltip->point.x, c.x, factories_tolerance);
        EXPECT_NEAR(tooltip->point.y, c.y, factories_tolerance);
        EXPECT_EQ(tooltip->side, c.side);
        EXPECT_FALSE(tooltip->visible);
        EXPECT_EQ(tooltip->handler, button);
        // content is held as a more general type, so the cast both proves that the label is a text
        // widget and gives access to its text.
        auto* label = dynamic_cast<c_ui_element_text*>(tooltip->content);
        ASSERT_NE(label, nullptr);
        EXPECT_STREQ(label->text.c_str(), "Delete");
        EXPECT_EQ(label->width, 0.3f);
        EXPECT_EQ(math_color8_to_u32(tooltip->color), math_color8_to_u32(mm_color8{192, 120, 86, 255}));
    }

    // A toggle is always 0.14 across and top-left anchored; the size only places the tooltip.
    c_ui_toggle_group group;
    // The tooltip point follows the size passed in, 0.2, and not the toggle's own 0.14: x is 0.2 /
    // 2 = 0.1 and y is -0.15 * 0.2 = -0.03.
    auto* toggle = made(ui_make_icon_toggle_button_with_tooltip(ctx, 0.3f, 0.0f, mm_string("new"),
                                                                 mm_string("New"), 0, 4, 1, &group, 0.2f, 0.2f));
    EXPECT_EQ(toggle->anchor, 0u);
    EXPECT_EQ(toggle->width, 0.14f);
    EXPECT_EQ(toggle->group, &group);
    EXPECT_EQ(toggle->indicator_side, 1);
    EXPECT_NEAR(toggle->tooltip->point.x, 0.1f, factories_tolerance);
    EXPECT_NEAR(toggle->tooltip->point.y, -0.03f, factories_tolerance);
    // The group goes before the fixture releases the toggle.
    ASSERT_EQ(group.members.size(), 1u);
    // Cutting the link keeps the toggle's release, which runs in the fixture's destructor, from
    // reaching into a group that went out of scope with the test body.
    toggle->group = nullptr;
}

TEST_F(widget_factories, the_plain_factories_give_the_standard_sizes_and_colours)
{
    // Held by a unique_ptr and not passed to made(), so the test never calls init: the values read
    // here are those the factory leaves.
    std::unique_ptr<c_ui_element_point_button> button(ui_make_icon_button(0.2f, -0.1f, mm_string("resume"), 8));
    EXPECT_EQ(button->width, 0.14f);
    EXPECT_EQ(button->anchor, 0u);
    EXPECT_STREQ(button->sprite_name.c_str(), "resume");

    std::unique_ptr<c_ui_element_point_button_toggle> toggle(
        ui_make_icon_toggle_button(4, 0.0f, 0.0f, mm_string("rotate"), 9, 3, nullptr));
    EXPECT_EQ(toggle->anchor, 4u);
    EXPECT_EQ(toggle->indicator_side, 3);

    std::unique_ptr<c_ui_element_text_icon> chip(ui_make_text_icon(7, 0.0f, 0.1f, 0.5f, mm_string("calendar"),
                                                                   mm_string("today"), 2));
    EXPECT_EQ(chip->height, 0.14f);
    EXPECT_EQ(math_color8_to_u32(chip->color), math_color8_to_u32(mm_color8{42, 41, 39, 255}));
    EXPECT_EQ(math_color8_to_u32(chip->accent_color), math_color8_to_u32(mm_color8{230, 230, 230, 255}));
    EXPECT_EQ(chip->text_anchor, 5u);

    std::unique_ptr<mm_ui_element_composite> label(ui_make_version_label(ctx, mm_string("v1.8.5 64Bit")));
    EXPECT_EQ(label->anchor, 6u);
    ASSERT_EQ(label->children.size(), 1u);
    auto* text = dynamic_cast<mm_ui_element_text*>(label->children.get(0));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->text.c_str(), "v1.8.5 64Bit");
    EXPECT_EQ(text->anchor, 6u);
    EXPECT_EQ(text->glyph_scale, 0.00035f);
    EXPECT_NE(text->layout.geometry, nullptr);
    // The label is not in the fixture's widget list, so the test has to release it itself, while
    // ctx is alive and before the unique_ptr deletes it.
    label->release(ctx);
}

} // namespace
