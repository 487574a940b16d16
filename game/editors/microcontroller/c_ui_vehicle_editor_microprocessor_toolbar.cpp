/*
 * Builds the top bar from one table: init walks main_buttons, makes a plain or toggle button for
 * each row, stores it in its field and adds it to the shelf with a tooltip. The table, the field
 * list in init and the list in button_at share one order, so a change to one needs the same change
 * in the others. The fade in apply_alpha reaches the buttons through button_at, and release sets
 * the pointers back to null, the state init starts from.
 */
#include "game/editors/microcontroller/c_ui_vehicle_editor_microprocessor_toolbar.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "engine/ui/widgets/visuals/c_ui_element_rectangle.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

struct microprocessor_toolbar_button
{
    const char* sprite;
    bool toggle;
    // A separator follows the button.
    bool group_end;
    uint32_t command;
    uint32_t title_id;
    uint32_t text_id;
};

// Row order is screen order. The group_end flags sit on rows 1, 5, 7 and 9, which gives groups of
// 2, 4, 2, 2 and 3 buttons.
constexpr microprocessor_toolbar_button main_buttons[c_ui_vehicle_editor_microprocessor_toolbar::button_count] = {
    {"action_cross", false, false, 101, 555, 811},
    {"spawn", false, true, 102, 812, 813},
    {"new", false, false, 120, 1554, 814},
    {"load", false, false, 111, 631, 815},
    {"save", false, false, 112, 633, 816},
    {"steam", false, true, 113, 817, 818},
    {"zone", true, false, 105, 819, 820},
    {"logic_02", true, true, 106, 821, 822},
    {"undo", false, false, 131, 1354, 1355},
    {"redo", false, true, 132, 1356, 1357},
    {"copy", false, false, 133, 1298, 1299},
    {"cut", false, false, 135, 1296, 1297},
    {"paste", false, false, 134, 1303, 1304},
};

constexpr uint32_t strip_color = 0xEB141616u;
constexpr float strip_width = 1000.0f;
constexpr int32_t toggle_indicator_side = 1;
// Below the button, pointing up at it.
constexpr float tooltip_x = 0.07f;
constexpr float tooltip_y = -0.119f;
constexpr uint32_t tooltip_side = 1;

} // namespace

c_ui_vehicle_editor_microprocessor_toolbar::c_ui_vehicle_editor_microprocessor_toolbar()
    : c_ui_vehicle_editor_toolbar(0)
{
}

void c_ui_vehicle_editor_microprocessor_toolbar::init(mm_ui_context& ctx)
{
    // The strip as every editor bar has it, but the shelf sits in a fixed-width row.
    hidden_offset = mm_vec2{0.0f, toolbar_height};
    // Calls the container's init directly and passes over that of c_ui_vehicle_editor_toolbar, so
    // hidden_offset, toolbar_background and tool_shelf are all set in this method.
    c_ui_element_view_container::init(ctx);
    toolbar_background = add_child(ctx, new c_ui_element_rectangle(0.0f, 0.0f, strip_width, toolbar_height, 1,
                                                                   math_color8_from_u32(strip_color)));
    auto* row = add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, row_width, 0.0f, 4, mm_color8{}));
    tool_shelf = row->add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, toolbar_height, 3));

    // Where each plain button is stored, by table index. Slots 6 and 7 are null because those rows
    // are toggles and never reach the write through fields; clearing their toggle flag alone would
    // write through null.
    c_ui_element_point_button** fields[button_count] = {
        &back_button, &update_button, &new_button, &load_button, &save_button, &workshop_button,
        nullptr,      nullptr,        &undo_button, &redo_button, &copy_button, &cut_button,
        &paste_button,
    };
    for (uint32_t i = 0; i < button_count; ++i)
    {
        const microprocessor_toolbar_button& b = main_buttons[i];
        const mm_string sprite(b.sprite);
        c_ui_element_point_button* button = nullptr;
        if (b.toggle)
        {
            // The first toggle row finds design_toggle null and takes it; the second finds it set
            // and takes logic_toggle. Row 6 is therefore DESIGN and row 7 LOGIC.
            c_ui_element_point_button_toggle* toggle =
                ui_make_icon_toggle_button(0, 0.0f, 0.0f, sprite, b.command, toggle_indicator_side, &mode_toggles);
            (design_toggle == nullptr ? design_toggle : logic_toggle) = toggle;
            button = toggle;
        }
        else
        {
            button = ui_make_icon_button(0.0f, 0.0f, sprite, b.command);
            *fields[i] = button;
        }
        ui_row_append_element(*tool_shelf, 0.0f, ctx, button, 0.0f);
        ui_vehicle_editor_set_tool_tooltip(
            ctx, *button, tooltip_x, tooltip_y, tooltip_side,
            new c_ui_vehicle_editor_basic_tool_tooltip(localisation_get_text(b.title_id),
                                                       localisation_get_text(b.text_id), tool_tooltip_width));
        if (b.group_end)
            tool_shelf->add_separator(ctx, separator_gap);
    }
    mode_toggles.set_toggled(ctx, design_toggle, true);
}

void c_ui_vehicle_editor_microprocessor_toolbar::release(mm_ui_context& ctx)
{
    c_ui_vehicle_editor_toolbar::release(ctx);
    // The group is a member of the bar and outlives its buttons, so it is emptied for the next
    // init.
    mode_toggles.members.clear();
    back_button = update_button = new_button = load_button = save_button = workshop_button = nullptr;
    undo_button = redo_button = copy_button = paste_button = cut_button = nullptr;
    // Init picks the toggle field by testing design_toggle for null; left set, a second init would
    // put both toggles in logic_toggle.
    design_toggle = logic_toggle = nullptr;
    toolbar_background = nullptr;
    tool_shelf = nullptr;
}

void c_ui_vehicle_editor_microprocessor_toolbar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_vehicle_editor_toolbar::apply_alpha(ctx, value);
    for (uint32_t i = 0; i < button_count; ++i)
        if (c_ui_element_point_button* button = button_at(i))
            button->set_alpha(ctx, value);
}

c_ui_element_point_button* c_ui_vehicle_editor_microprocessor_toolbar::button_at(uint32_t index) const
{
    // Built afresh on each call, so it follows the fields through init and release.
    c_ui_element_point_button* const in_order[button_count] = {
        back_button,   update_button, new_button,  load_button, save_button, workshop_button, design_toggle,
        logic_toggle,  undo_button,   redo_button, copy_button, cut_button,  paste_button,
    };
    // Index 12 gives paste_button; 13 and above give null, as does any slot before init.
    return index < button_count ? in_order[index] : nullptr;
}
