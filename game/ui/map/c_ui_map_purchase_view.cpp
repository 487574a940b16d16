/*
 * Shows an offer as three rows, the balance, the cost and the remainder, and decides whether it
 * can be confirmed. init builds the parts and hides the view; set_values then fills the rows and
 * stores the verdict in can_purchase. apply_alpha reads that flag to choose the confirm button's
 * alpha, which is why set_values ends by calling it. Until set_values accepts an offer the flag is
 * 0 and the confirm button gets alpha 0.
 */
#include "game/ui/map/c_ui_map_purchase_view.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/visuals/c_ui_element_circle.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "engine/ui/widgets/visuals/c_ui_element_text_icon.h"
#include "game/services/game_rules/game_settings.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/ui/map/map_panel_style.h"

#include <string>

using namespace map_panel_style;

namespace
{

constexpr uint32_t text_infinite = 428;
constexpr uint32_t text_question = 429;
constexpr uint32_t text_cannot_afford = 430;

// A label takes the left third of the view and make_row_value the other two thirds, so both need
// the same y to form one row.
c_ui_element_text* make_row_label(mm_ui_context& ctx, c_ui_element_view_container& view, float y, uint32_t text_id)
{
    return view.add_child(ctx, new c_ui_element_text(0.0f, y, view.width / 3.0f, 0.075f, 0,
                                                     localisation_get_text(text_id), 3, light_text, 0.0005f, 0.8f,
                                                     false));
}

// The text is a single space until set_values writes the amount.
c_ui_element_text_icon* make_row_value(mm_ui_context& ctx, c_ui_element_view_container& view, float y)
{
    return view.add_child(ctx, new c_ui_element_text_icon(view.width / 3.0f, y, 2.0f * view.width / 3.0f, 0.075f, 0,
                                                          mm_string("money"), mm_string(" "),
                                                          c_ui_element_circle::style_none, dark, light_text, 0.0005f,
                                                          0.8f, 5));
}

// The total's label and icon share one colour.
void color_total(mm_ui_context& ctx, c_ui_map_purchase_view& view, mm_color8 color)
{
    // The label's own text is passed back in, so this call can change only the colour.
    set_text_and_color(ctx, *view.total_label, view.total_label->text, color);
    c_ui_element_text_icon& value = *view.total_value;
    // The icon is written only when its colour differs, so repeated offers with the same verdict
    // leave it alone.
    if (value.icon != nullptr && !same_color(value.icon->color, color))
        value.icon->set_colors(ctx, color, value.icon->background_color);
    value.accent_color = color;
}

} // namespace

c_ui_map_purchase_view::c_ui_map_purchase_view(float x_offset, float y_offset, float box_width, float box_height,
                                               uint32_t anchor_kind)
{
    x = x_offset;
    y = y_offset;
    width = box_width;
    height = box_height;
    anchor = anchor_kind;
}

void c_ui_map_purchase_view::init(mm_ui_context& ctx)
{
    c_ui_element_view_container::init(ctx);
    hidden_offset = {0.0f, -0.14f};
    set_shown(false, true);
    const float w = width;
    const float h = height;
    title = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, w, 0.14f, 0, localisation_get_text(1515), 6, accent,
                                                 0.0006f, 0.9f, false));
    separator_1 = add_child(ctx, new c_ui_element_rectangle(0.0f, -0.165f, w, 0.0025f, 0, dark));
    bank_label = make_row_label(ctx, *this, -0.19f, 1516);
    bank_value = make_row_value(ctx, *this, -0.19f);
    cost_label = make_row_label(ctx, *this, -0.315f, 712);
    cost_value = make_row_value(ctx, *this, -0.315f);
    total_label = make_row_label(ctx, *this, -0.44f, 1517);
    total_value = make_row_value(ctx, *this, -0.44f);
    // Each of these two lines sits midway in the 0.05 gap between two rows: the bank row ends at
    // -0.265, the cost row starts at -0.315, and the line is at -0.29.
    separator_2 = add_child(ctx, new c_ui_element_rectangle(0.14f, -0.29f, w - 0.28f, 0.0025f, 0, dark));
    separator_3 = add_child(ctx, new c_ui_element_rectangle(0.14f, -0.415f, w - 0.28f, 0.0025f, 0, dark));
    // The question gets the height left after 0.565 above it, a 0.05 gap and 0.14 at the bottom,
    // so h has to exceed 0.755. At h = 1.2 it is 0.445 high.
    question = add_child(ctx, new c_ui_element_text(0.0f, -0.565f, w, h - 0.565f - 0.05f - 0.14f, 0,
                                                    localisation_get_text(text_question), 3, light_text, 0.0006f,
                                                    0.9f, false));
    // The height is read back from the question, so the line follows it. With h = 1.2 and a height
    // of 0.445, y0 is -1.06 and the separator lands at -1.035.
    const float y0 = -0.565f - (question->height + 0.05f);
    separator_4 = add_child(ctx, new c_ui_element_rectangle(0.0f, y0 + 0.025f, w, 0.0025f, 0, dark));
    cancel_button = add_child(ctx, make_panel_button(ctx, w / 2.0f - 0.21f, "action_cross", 433, cancel_command));
    confirm_button = add_child(ctx, make_panel_button(ctx, w / 2.0f + 0.07f, "action_tick", 434, confirm_command));
}

void c_ui_map_purchase_view::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_element_composite_ext* parts[] = {cancel_button, title,     separator_1, separator_2, separator_3,
                                           separator_4,   cost_label, bank_label, total_label, question,
                                           cost_value,    bank_value, total_value};
    for (c_ui_element_composite_ext* part : parts)
        if (part != nullptr)
            part->set_alpha(ctx, value);
    // The confirm button is kept out of the list above because its alpha depends on the verdict;
    // in the list, a fade would bring it back for a refused offer.
    if (confirm_button != nullptr)
        confirm_button->set_alpha(ctx, can_purchase != 0 ? value : 0);
}

void c_ui_map_purchase_view::set_values(mm_ui_context& ctx, int32_t cost, int32_t bank)
{
    // title stands for all the children, which init makes together. Before that the call does
    // nothing, and the offer is not remembered.
    if (title == nullptr)
        return;
    const char* format = "%d";
    cost_value->set_text(ctx, mm_string::construct_format_int(cost, format));
    bool affordable = true;
    // With infinite money no total is worked out and affordable stays true, whatever the cost.
    if (game_settings_get_game_mode_settings().infinite_money)
    {
        bank_value->set_text(ctx, localisation_get_text(text_infinite));
        total_value->set_text(ctx, localisation_get_text(text_infinite));
    }
    else
    {
        // The difference of two signed 32-bit amounts may not fit in one.
        const int64_t total = int64_t(bank) - int64_t(cost);
        bank_value->set_text(ctx, mm_string::construct_format_int(bank, format));
        // The total is 64 bits wide, so it goes through std::to_string and not through the %d
        // format.
        total_value->set_text(ctx, mm_string(std::to_string(total).c_str()));
        // A remainder of exactly 0 is enough: bank 500 and cost 500 pass, while bank 300 and cost
        // 500 leave -200 and are refused.
        affordable = total >= 0;
    }
    color_total(ctx, *this, affordable ? green : red);
    // The text is written for both outcomes, so an affordable offer undoes an earlier refusal. The
    // colour passed is the question's own and stays as it is.
    set_text_and_color(ctx, *question, localisation_get_text(affordable ? text_question : text_cannot_afford),
                       question->color);
    // The lone button's offset of -0.07 is halfway between the pair's offsets, -0.21 and +0.07.
    // The pair's place is the one init gave it.
    cancel_button->x = affordable ? width / 2.0f - 0.21f : width / 2.0f - 0.07f;
    can_purchase = affordable ? 1 : 0;
    // A refused purchase leaves nothing to confirm, not even a press on the hidden button.
    confirm_button->set_enabled(ctx, affordable);
    // This has to follow the change of can_purchase: without it the confirm button would keep the
    // alpha of the previous offer until the next apply_alpha.
    apply_alpha(ctx, effective_alpha());
}
