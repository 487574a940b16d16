/*
 * Lays out a question with a confirm and a cancel button, while the view container base does the
 * showing and hiding. init starts the base, hides the view and then adds the texts, separators and
 * buttons; the buttons carry command numbers, and nothing here acts on them. apply_alpha spreads
 * one alpha over the parts.
 */
#include "game/ui/map/c_ui_map_fast_travel_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/map_panel_style.h"

using namespace map_panel_style;

c_ui_map_fast_travel_view::c_ui_map_fast_travel_view(float x_offset, float y_offset, float box_width,
                                                     float box_height, uint32_t anchor_kind)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_map_fast_travel_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    // This runs before the children exist, so a call that reaches apply_alpha from here finds null
    // parts, which its check skips.
    set_shown(false, true);
    const float w = width;
    title = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w, 0.14f, 0, localisation_get_text(431), 6, accent,
                                                 0.0006f, 0.9f, false));
    separator_1 = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.165f, w, 0.0025f, 0, dark));
    // The question keeps 0.19 free above and 0.19 below, so a view 1.0 high gives it 0.62.
    question = add_child(ctx, new c_ui_element_text(0.0f, -0.19f, w, height - 0.38f, 0, localisation_get_text(432), 3,
                                                    light_text, 0.0006f, 0.9f, false));
    separator_2 = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.17f, w, 0.0025f, 6, dark));
    // The buttons start 0.21 left and 0.07 right of the middle; with a button 0.14 wide the pair
    // is centred.
    cancel_button = add_child(ctx, make_panel_button(ctx, w / 2.0f - 0.21f, "action_cross", 433, cancel_command));
    confirm_button = add_child(ctx, make_panel_button(ctx, w / 2.0f + 0.07f, "action_tick", 434, confirm_command));
}

void c_ui_map_fast_travel_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {title, question, confirm_button, cancel_button, separator_1, separator_2};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
}
