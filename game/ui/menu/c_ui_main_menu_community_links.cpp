/*
 * Builds a column of icon buttons from a table and fades it in step with the title screen. init
 * stacks the buttons and derives the column's height from them. Each update moves alpha toward the
 * shown flag, which the main menu's show_view sets, and passes the result to the buttons.
 */
#include "game/ui/menu/c_ui_main_menu_community_links.h"

#include "engine/ui/widgets/buttons/c_ui_element_text_icon_button.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/menu/c_ui_main_menu_default_view.h"

namespace
{

constexpr float link_height = 0.14f;
constexpr float link_margin = 0.025f;

struct link_entry
{
    const char* sprite;
    uint32_t text;
    uint32_t command;
};

// One row per button, from top to bottom: sprite, text id, command.
constexpr link_entry link_table[c_ui_main_menu_community_links::link_count] = {
    {"bugs", 570, 25}, {"community_chat", 571, 26}, {"steam", 572, 27}, {"video_logic", 573, 28},
    {"outfit_fire", 2399, 71},
};

} // namespace

// No height is taken: the base gets 0 until init has stacked the buttons.
c_ui_main_menu_community_links::c_ui_main_menu_community_links(float x_offset, float y_offset, float box_width,
                                                               uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, 0.0f, anchor_kind, {})
{
}

void c_ui_main_menu_community_links::init(mm_ui_context& ctx)
{
    c_ui_element_composite_ext::init(ctx);
    float stacked = 0.0f;
    for (uint32_t i = 0; i < link_count; ++i)
    {
        // y grows upward, so the negative offset places each button under the last. With heights
        // of 0.14 the fifth lies at -0.56 and the column ends up 0.725 high.
        links[i] = add_child(ctx, new c_ui_element_text_icon_button(
                                      link_margin, -stacked, width - 2.0f * link_margin, link_height, 0,
                                      localisation_get_text(link_table[i].text), mm_string(link_table[i].sprite),
                                      link_table[i].command));
        stacked += links[i]->height;
    }
    height = stacked + link_margin;
}

void c_ui_main_menu_community_links::update(mm_platform& platform, mm_ui_context& ctx)
{
    alpha = main_menu_fade_step(alpha, shown);
    set_alpha(ctx, main_menu_fade_byte(alpha));
    c_ui_element_composite_ext::update(platform, ctx);
}

void c_ui_main_menu_community_links::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // The links are null until init has made them.
    for (c_ui_element_text_icon_button* link : links)
        if (link != nullptr)
            link->set_alpha(ctx, value);
}

mm_ui_element* c_ui_main_menu_community_links::hit_test(float x, float y)
{
    // The flag changes at once, so clicks stop landing here while the buttons are still fading
    // out.
    return shown ? c_ui_element_composite_ext::hit_test(x, y) : nullptr;
}
