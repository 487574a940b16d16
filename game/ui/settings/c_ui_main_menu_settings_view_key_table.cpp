/*
 * Lays out the whole bindings list from top to bottom and passes refreshes, alpha and clicks on to
 * its rows. build has to run first, since it creates the headings and rows that the other methods
 * loop over. A click stores the row in selected before it travels further up, so later handlers
 * know which action is meant.
 */
#include "game/ui/settings/c_ui_main_menu_settings_view_key_table.h"

#include "engine/ui/widgets/visuals/c_ui_element_heading.h"
#include "game/services/input/c_input_bindings.h"
#include "game/services/input/input_binding_names.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t category_count = 9;
constexpr float row_height = 0.075f;
constexpr float row_gap = 0.01f;
constexpr float category_gap = 0.05f;
constexpr float heading_scale = 0.0005f;
constexpr uint32_t keyboard_heading_text = 2092;
constexpr uint32_t gamepad_heading_text = 2093;

} // namespace

c_ui_main_menu_settings_view::key_table::key_table(float x_offset, float y_offset, float box_width,
                                                   float box_height, uint32_t anchor_kind)
    : c_ui_element_composite_ext(x_offset, y_offset, box_width, box_height, anchor_kind, {})
{
}

// Appends to headings and rows without clearing them, so it is meant to run once per table. The
// bindings and pads must outlive the rows, which keep pointers to both.
void c_ui_main_menu_settings_view::key_table::build(mm_ui_context& ctx, const mm_platform_pad* pads,
                                                    c_input_bindings& bindings)
{
    const float w = width;
    float y = 0.0f;
    // A category without actions still gets its headings, while an action whose category is 9 or
    // higher gets no row.
    for (uint32_t category = 0; category < category_count; ++category)
    {
        if (category > 0)
            y -= category_gap;
        auto* name = new c_ui_element_heading(w * 0.25f, ui_ascii_upper(input_category_name(category)),
                                              heading_scale, 0.0f);
        name->x = 0.0f;
        name->y = y;
        name->anchor = 0;
        auto* keyboard = new c_ui_element_heading(w / 3.0f, localisation_get_text(keyboard_heading_text),
                                                  heading_scale, 0.0f);
        keyboard->x = -(w / 3.0f) - 0.1f;
        keyboard->y = y;
        keyboard->anchor = 2;
        auto* gamepad = new c_ui_element_heading(w / 3.0f, localisation_get_text(gamepad_heading_text),
                                                 heading_scale, 0.0f);
        gamepad->x = -0.025f;
        gamepad->y = y;
        gamepad->anchor = 2;
        for (c_ui_element_heading* heading : {name, keyboard, gamepad})
        {
            add_child(ctx, heading);
            headings.push_back(heading);
        }
        y -= name->height;

        // Iterates by reference because each row stores the address of its action; the actions
        // must not be moved in memory afterwards.
        for (c_input_action& input : bindings.actions)
        {
            if (input.category != category)
                continue;
            action* row = nullptr;
            if (input.is_axis)
                row = new key_action_axis(0.0f, y, w, row_height, 0, &input, pads);
            else
                row = new key_action(0.0f, y, w, row_height, 0, &input);
            add_child(ctx, row);
            rows.push_back(row);
            row->refresh(ctx);
            // y runs downwards into negative values: each row takes 0.075 + 0.01, so two rows
            // lower it by 0.17.
            y -= row_height + row_gap;
        }
    }
    // Turns the final offset into a positive height, including the gap after the last row.
    height = -y;
}

void c_ui_main_menu_settings_view::key_table::refresh_rows(mm_ui_context& ctx)
{
    // Refreshes all rows, because one rebinding can also take the key away from another action.
    for (action* row : rows)
        row->refresh(ctx);
}

void c_ui_main_menu_settings_view::key_table::set_alpha(mm_ui_context& ctx, uint8_t value)
{
    for (action* row : rows)
        row->set_alpha(ctx, value);
    for (c_ui_element_heading* heading : headings)
        heading->set_alpha(ctx, value);
}

void c_ui_main_menu_settings_view::key_table::on_child_click(mm_ui_context& ctx, c_ui_element_composite_ext* sender,
                                                             uint32_t arg)
{
    // Only a direct child row matches; a click from any other sender leaves the earlier selection
    // in place.
    for (action* row : rows)
        if (row == sender)
            selected = row;
    c_ui_element_composite_ext::on_child_click(ctx, sender, arg);
}
