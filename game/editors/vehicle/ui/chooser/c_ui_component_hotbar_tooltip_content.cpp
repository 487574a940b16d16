/*
 * Fills and lays out the tooltip of a hotbar slot. init creates the parts with empty texts, fill
 * picks the texts by the entry's kind and hands the entry to the price line, and update shows the
 * price again when the money setting flips. All three end in stack, which places each part by the
 * heights of those above it, so a change to a text or a height has to be followed by stack.
 */
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_hotbar.h"
#include "game/editors/vehicle/ui/chooser/c_ui_component_stock_indicator.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/logic/microprocessor_definition.h"
#include "game/logic/microprocessor_node_description.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

using content_t = c_ui_component_hotbar::hotbar_slot::hotbar_tooltip_content;

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_hint = 787;
constexpr uint32_t text_no_description = 788;
constexpr float line_height = 0.075f;
constexpr float part_gap = 0.025f;

// y stays 0 here because stack sets it.
c_ui_element_text* make_text(float x, float w, float h, const mm_string& value, uint32_t color)
{
    return new c_ui_element_text(x, 0.0f, w, h, anchor_top_left, value, anchor_top_left, math_color8_from_u32(color),
                                 0.0005f, 0.8f, true);
}

// Lays a text out again only when it changed.
void show_text(mm_ui_context& ctx, c_ui_element_text& element, const mm_string& value)
{
    if (element.text == value)
        return;
    element.text = value;
    element.refresh_text(ctx);
}

// The setting is inverted: infinite money gives 0, otherwise 1.
uint8_t money_counts_now()
{
    return game_settings_get_game_mode_settings().infinite_money ? 0 : 1;
}

} // namespace

content_t::hotbar_tooltip_content()
    : c_ui_element_composite_ext(0.0f, 0.0f, content_width, 0.0f, anchor_top_left, mm_color8{})
{
}

void content_t::init(mm_ui_context& ctx)
{
    // With a margin of 0.0425 on both sides, 0.615 of the 0.7 width is left for the parts.
    const float inner = width - 2.0f * margin;
    title = add_child(ctx, make_text(margin, inner, line_height, mm_string(), 0xFF5678C0u));
    separator = add_child(ctx, new c_ui_element_rectangle(margin, 0.0f, inner, 0.0025f, anchor_top_left,
                                                          math_color8_from_u32(0x32FFFFFFu)));
    description = add_child(ctx, make_text(margin, inner, line_height, mm_string(), 0xFFE6E6E6u));
    hint = add_child(ctx, make_text(margin, inner, line_height, localisation_get_text(text_hint), 0xFF4F5152u));
    cost = add_child(ctx, new c_ui_component_stock_indicator(margin, 0.0f, inner));
    // Recorded now, so update reacts only to changes made after the tooltip was built.
    money_counts = money_counts_now();
    stack();
}

void content_t::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    const uint8_t now = money_counts_now();
    if (now == money_counts)
        return;
    // The cost line is shown either way: the price still tells what a block is worth.
    money_counts = now;
    cost->show_entry(ctx);
    stack();
}

// The parts are used unchecked, so init has to come first.
void content_t::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    title->set_alpha(ctx, value);
    separator->set_alpha(ctx, value);
    description->set_alpha(ctx, value);
    hint->set_alpha(ctx, value);
    cost->set_alpha(ctx, value);
}

void content_t::fill(mm_ui_context& ctx, const component_chooser_entry* entry)
{
    // Each branch checks the kind together with the pointer that kind relies on. A null entry, or
    // one whose pointer is missing, matches none of them and leaves the earlier texts and price in
    // place.
    bool described = true;
    if (entry != nullptr && entry->kind == component_chooser_entry_component && entry->definition != nullptr)
    {
        show_text(ctx, *title, entry->get_display_name().to_upper());
        show_text(ctx, *description, entry->definition->get_short_description());
    }
    else if (entry != nullptr && entry->kind == component_chooser_entry_node_type && entry->node_type != nullptr)
    {
        show_text(ctx, *title, entry->node_type->name.to_upper());
        // Node types get one shared localised text instead of a description of their own.
        show_text(ctx, *description, localisation_get_text(text_no_description));
    }
    else if (entry != nullptr && entry->kind == component_chooser_entry_microcontroller && entry->design != nullptr)
    {
        show_text(ctx, *title, entry->design->name.to_upper());
        show_text(ctx, *description, entry->design->description);
    }
    else
        described = false;
    if (described)
    {
        // show_entry reads the price from this field, so it is set first.
        cost->entry = entry;
        cost->show_entry(ctx);
    }
    stack();
}

// y falls going down, so every part lies at a negative y. With texts 0.075 high and a price line
// of 0.14, the title sits at -0.0425, the separator at -0.1425, the description at -0.1675, the
// price at -0.2425 and the hint at -0.3825, and the height comes to 0.5.
void content_t::stack()
{
    title->y = -margin;
    separator->y = title->y - title->height - part_gap;
    description->y = separator->y - part_gap;
    float below = description->y - description->height;
    // The price line has no pill before its own init, and then no room is kept for it.
    if (cost->text_icon != nullptr)
    {
        cost->y = below;
        below -= cost->height;
    }
    hint->y = below;
    height = -(hint->y - hint->height) + margin;
}
