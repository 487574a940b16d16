/*
 * Builds the top toolbar from a table: each row of top_buttons becomes a button on the shelf that
 * the base class made, with a tooltip whose title and text are looked up by id. Toggles are tied
 * to toggle_group, while push buttons stand alone. The finished buttons are kept in the buttons
 * array in table order, where apply_alpha reaches them until release clears the pointers.
 */
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_top_toolbar.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/buttons/c_ui_element_point_button_toggle.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "engine/ui/widgets/ui_widget_factories.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_basic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/c_ui_vehicle_editor_logic_tool_tooltip.h"
#include "game/editors/vehicle/ui/toolbars/ui_vehicle_editor_tool_tooltip.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

enum class button_kind
{
    push,
    toggle,
    // A push button, then a separator after it.
    push_then_separator,
};

// One row of the table: the icon, how the button behaves, the command it pushes, and the
// localisation ids of its tooltip's title and text.
struct toolbar_button
{
    const char* sprite;
    button_kind kind;
    uint32_t command;
    uint32_t title_id;
    uint32_t text_id;
};

// The order here is both the order on screen and the index into buttons, so moving a row moves
// both. The array has button_count entries: a row too many does not compile, but a row too few
// leaves a null sprite at the end, so change the count together with the table. The three
// separators split the sixteen buttons into groups of 2, 4, 2 and 8.
constexpr toolbar_button top_buttons[c_ui_vehicle_editor_top_toolbar::button_count] = {
    {"action_cross", button_kind::push, 28, 627, 1347},
    {"spawn", button_kind::push_then_separator, 27, 1348, 1349},
    {"new", button_kind::push, 25, 1553, 1350},
    {"load", button_kind::push, 2, 631, 1351},
    {"save", button_kind::push, 3, 633, 1352},
    {"steam", button_kind::push_then_separator, 14, 817, 1353},
    {"undo", button_kind::push, 55, 1354, 1355},
    {"redo", button_kind::push_then_separator, 56, 1356, 1357},
    {"select", button_kind::toggle, 29, 1358, 1359},
    {"erase", button_kind::toggle, 30, 1360, 1361},
    {"paint_mode", button_kind::toggle, 34, 1362, 1363},
    {"move_axis", button_kind::toggle, 31, 1364, 1365},
    {"logic_02", button_kind::toggle, 32, 821, 1366},
    {"component", button_kind::toggle, 33, 1367, 1368},
    {"selection", button_kind::toggle, 35, 1369, 1370},
    {"microprocessor_editor", button_kind::toggle, 36, 1371, 1372},
};

// The logic button is found by its command, not its position, so its special tooltip follows it if
// the table is reordered.
constexpr uint32_t logic_command = 32;
// The toggles' bar runs along their lower edge, towards the workbench.
constexpr int32_t toggle_indicator_side = 1;
// Wider than the 0.56 of the other tooltips.
constexpr float logic_tooltip_width = 0.7f;
// Below the button, pointing up at it.
constexpr float tooltip_x = 0.07f;
constexpr float tooltip_y = -0.119f;
constexpr uint32_t tooltip_side = 1;

} // namespace

c_ui_vehicle_editor_top_toolbar::c_ui_vehicle_editor_top_toolbar() : c_ui_vehicle_editor_toolbar(0) {}

void c_ui_vehicle_editor_top_toolbar::init(mm_ui_context& ctx)
{
    // Must come first, since it creates the tool_shelf that the loop fills.
    c_ui_vehicle_editor_toolbar::init(ctx);
    for (uint32_t i = 0; i < button_count; ++i)
    {
        const toolbar_button& b = top_buttons[i];
        const mm_string sprite(b.sprite);
        // A toggle is given the address of this toolbar's own group, so the group has to stay in
        // place as long as the button uses it.
        c_ui_element_point_button* button =
            b.kind == button_kind::toggle
                ? ui_make_icon_toggle_button(0, 0.0f, 0.0f, sprite, b.command, toggle_indicator_side, &toggle_group)
                : ui_make_icon_button(0.0f, 0.0f, sprite, b.command);
        ui_row_append_element(*tool_shelf, 0.0f, ctx, button, 0.0f);
        const mm_string title = localisation_get_text(b.title_id);
        const mm_string text = localisation_get_text(b.text_id);
        c_ui_element_composite_ext* content =
            b.command == logic_command
                ? static_cast<c_ui_element_composite_ext*>(
                      new c_ui_vehicle_editor_logic_tool_tooltip(title, text, logic_tooltip_width))
                : new c_ui_vehicle_editor_basic_tool_tooltip(title, text, tool_tooltip_width);
        ui_vehicle_editor_set_tool_tooltip(ctx, *button, tooltip_x, tooltip_y, tooltip_side, content);
        buttons[i] = button;
        // Added after the button, so the bar lands between it and the next one.
        if (b.kind == button_kind::push_then_separator)
            tool_shelf->add_separator(ctx, separator_gap);
    }
}

void c_ui_vehicle_editor_top_toolbar::release(mm_ui_context& ctx)
{
    // The base releases the parts first; the pointers are then set to null so that a later
    // apply_alpha, here or in the base, skips them instead of using released elements.
    c_ui_vehicle_editor_toolbar::release(ctx);
    for (c_ui_element_point_button*& button : buttons)
        button = nullptr;
    toolbar_background = nullptr;
    tool_shelf = nullptr;
}

void c_ui_vehicle_editor_top_toolbar::apply_alpha(mm_ui_context& ctx, uint8_t value)
{
    c_ui_vehicle_editor_toolbar::apply_alpha(ctx, value);
    for (c_ui_element_point_button* button : buttons)
        if (button != nullptr)
            button->set_alpha(ctx, value);
}
