/*
 * Stacks a title, a rule, a label, a name field, a second rule and two buttons, and fades them
 * together. From the name label down, each row's y is derived from the one above it, and the last
 * one sets the dialog's height. The owner writes shown and the codes; update copies the codes to
 * the buttons, steps the float alpha towards shown and passes its byte form to set_alpha, which
 * spreads it over the children.
 */
#include "game/session/ui/c_ui_element_save_game_dialog.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/inputs/c_ui_element_editbox.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "engine/ui/widgets/visuals/c_ui_element_text.h"
#include "game/services/localisation/c_localisation_table.h"
#include "game/session/ui/session_screen_style.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t text_anchor_middle_left = 3;
constexpr uint32_t text_anchor_bottom_left = 6;
constexpr float field_height = 0.075f;
// Measured from the field's y, not from its lower edge: with the field 0.075 high, 0.05 stays free
// above the rule, the same as button_gap below it.
constexpr float rule_gap = 0.125f;
constexpr float button_gap = 0.05f;
constexpr uint32_t tooltip_below = 1;
constexpr uint32_t rule_colour = 0xFF27292A;
// "SAVE GAME", the heading of the save name that follows it.
constexpr uint32_t text_title = 1195;
constexpr uint32_t text_save_name = 1196;

} // namespace

c_ui_element_save_game_dialog::c_ui_element_save_game_dialog(float x_offset, float y_offset, float box_width,
                                                             float box_height, uint32_t anchor_kind, int32_t confirm,
                                                             int32_t cancel)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, mm_color8{}),
      confirm_code(confirm), cancel_code(cancel)
{
}

void c_ui_element_save_game_dialog::init(mm_ui_context& ctx)
{
    const mm_color8 accent = session_colour(session_panel_accent);
    title = add_child(ctx, new c_ui_element_text(0.0f, 0.0f, width, session_title_height, anchor_top_left,
                                                 localisation_get_text(text_title), text_anchor_bottom_left, accent,
                                                 session_title_glyph_scale, 0.8f, false));
    rule_top = add_child(ctx, new c_ui_element_rectangle(0.0f, session_rule_y, width, session_rule_height,
                                                         anchor_top_left, session_colour(rule_colour)));
    name_label =
        add_child(ctx, new c_ui_element_text(0.0f, session_first_row_y, width, session_label_height, anchor_top_left,
                                             localisation_get_text(text_save_name), text_anchor_middle_left, accent,
                                             session_label_glyph_scale, 0.8f, false));
    const float field_y = session_first_row_y - session_label_height;
    name_field = add_child(
        ctx, new c_ui_element_editbox(0.0f, field_y, width, field_height, anchor_top_left, mm_string("my save"), 0));
    const float second_rule_y = field_y - rule_gap;
    rule_bottom = add_child(ctx, new c_ui_element_rectangle(0.0f, second_rule_y, width, session_rule_height,
                                                            anchor_top_left, session_colour(rule_colour)));
    const float buttons_y = second_rule_y - button_gap;
    // Both buttons are placed from the middle, so their x values stay 0.28 apart at any width: a
    // dialog 1.0 wide puts them at 0.29 and 0.57.
    cancel_button = add_child(
        ctx, ui_make_icon_button_with_tooltip(ctx, anchor_top_left, width * 0.5f - 0.21f, buttons_y,
                                              mm_string("action_cross"), localisation_get_text(433), tooltip_below,
                                              uint32_t(cancel_code), session_tooltip_width, session_button_size));
    confirm_button = add_child(
        ctx, ui_make_icon_button_with_tooltip(ctx, anchor_top_left, width * 0.5f + 0.07f, buttons_y,
                                              mm_string("action_tick"), localisation_get_text(434), tooltip_below,
                                              uint32_t(confirm_code), session_tooltip_width, session_button_size));
    // buttons_y is negative, so negating it gives the depth of the button row: at -0.5 with
    // buttons 0.1 high the dialog becomes 0.6 high. This replaces the box_height given to the
    // constructor.
    height = -buttons_y + session_button_size;
    alpha = 0.0f;
    // Has to follow the last add_child, as set_alpha reaches just the children present at the
    // call.
    set_alpha(ctx, 0);
}

void c_ui_element_save_game_dialog::update(mm_platform& platform, mm_ui_context& ctx)
{
    c_ui_element_composite_ext::update(platform, ctx);
    // The codes are copied after the children's step, so a code the owner has changed is in force
    // from the children's next step onwards.
    if (confirm_button != nullptr)
        confirm_button->release_command = uint32_t(confirm_code);
    if (cancel_button != nullptr)
        cancel_button->release_command = uint32_t(cancel_code);
    // The result is fed back as the next step's input, so a change of shown in mid-fade carries on
    // from the current value.
    alpha = session_panel_fade_step(alpha, shown != 0);
    set_alpha(ctx, session_panel_alpha(alpha));
}

void c_ui_element_save_game_dialog::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    // static_cast checks nothing at run time, so each child added to this dialog must derive from
    // c_ui_element_composite_ext.
    for (mm_ui_element* child : children)
        static_cast<c_ui_element_composite_ext*>(child)->set_alpha(ctx, value);
}
