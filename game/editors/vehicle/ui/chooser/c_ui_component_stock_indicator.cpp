/*
 * Shows an entry's price as a pill with an icon. init builds the pill with a placeholder sprite
 * and text and leaves it clear; the owner then sets entry, calls show_entry to put in the real
 * price and raises the alpha through set_alpha. show_entry does not watch the entry, so it has to
 * be called again whenever entry changes.
 */
#include "game/editors/vehicle/ui/chooser/c_ui_component_stock_indicator.h"

#include "engine/ui/widgets/visuals/c_ui_element_capsule.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/editors/vehicle/ui/chooser/component_chooser_entry.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/vehicle/definitions/component_definition.h"

#include <cstdio>

namespace
{

constexpr uint32_t text_each = 710;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t dark_text = 0xFF27292Au;
constexpr uint32_t priced_color = 0xFF82F43Cu;

} // namespace

c_ui_component_stock_indicator::c_ui_component_stock_indicator(float x_offset, float y_offset, float box_width)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, line_height, 0, mm_color8{})
{
}

void c_ui_component_stock_indicator::init(mm_ui_context& ctx)
{
    text_icon = add_child(ctx, new c_ui_element_text_icon(0.0f, 0.0f, width, line_height, 0, mm_string("component"),
                                                          mm_string("Stock"), 0, math_color8_from_u32(0xFF5678C0u),
                                                          math_color8_from_u32(dark_text), 0.0005f, 0.8f,
                                                          anchor_centre));
    set_alpha(ctx, 0);
}

void c_ui_component_stock_indicator::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // An alpha given before init is dropped, not stored; init sets 0 anyway.
    if (text_icon != nullptr)
        text_icon->set_alpha(ctx, value);
}

void c_ui_component_stock_indicator::show_entry(mm_ui_context& ctx)
{
    if (text_icon == nullptr || entry == nullptr)
        return;
    // Only a component entry with a definition has its value read; others fall back to 0.
    const int32_t value = entry->kind == component_chooser_entry_component && entry->definition != nullptr
                              ? int32_t(entry->definition->value)
                              : 0;
    char price[32];
    // The longest int32_t makes 13 characters here, so 32 bytes are enough. The trailing space
    // parts the number from the localised word: a value of 50 gives "$50 " and then that word.
    std::snprintf(price, sizeof price, "$%d ", value);
    mm_string text(price);
    text.append(localisation_get_text(text_each));
    // The capsule and the icon hold colours of their own, so the new ones are also passed on to
    // them below.
    text_icon->color = math_color8_from_u32(priced_color);
    text_icon->accent_color = math_color8_from_u32(dark_text);
    text_icon->sprite_name = mm_string("blueprint");
    text_icon->set_text(ctx, text);
    // A disc backdrop: the sprite in the pill's colour on a disc of the text colour.
    text_icon->capsule->color = text_icon->color;
    text_icon->icon->set_sprite(ctx, text_icon->sprite_name);
    text_icon->icon->set_colors(ctx, text_icon->color, text_icon->accent_color);
}
