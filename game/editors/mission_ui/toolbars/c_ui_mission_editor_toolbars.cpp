/*
 * Fills the two main bars of the mission editor with their buttons. The top bar adds them one by
 * one to a shelf inside a centred, see-through holder, while the bottom bar walks a table that
 * pairs each button field with a component kind, a code and two text ids. Both run the shared init
 * first and use the base class helpers, which also enter the buttons in the fade list.
 */
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_toolbars.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "game/world/addons/addon_component_type.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_top_centre = 1;
constexpr uint32_t anchor_top_right = 2;
constexpr uint32_t anchor_bottom_centre = 7;
constexpr uint32_t plain_tooltip_side = 2;

// Below a top button, pointing up at it; above a bottom button, pointing down.
constexpr float top_tooltip_x = 0.07f;
// The bar is 0.14 high and y falls downwards, so -0.119 lies 0.021 above its lower edge, and the
// bottom bar's -0.021 lies as far below its upper edge. The x of 0.07 is half of 0.14.
constexpr float top_tooltip_y = -0.119f;
constexpr uint32_t top_tooltip_side = 1;
constexpr float bottom_tooltip_x = 0.07f;
constexpr float bottom_tooltip_y = -0.021f;
constexpr uint32_t bottom_tooltip_side = 0;

struct tool_button
{
    // A pointer to member, so that the loop in init can store each new button in its own named
    // field.
    c_ui_element_point_button* c_ui_mission_editor_bottom_toolbar::*field;
    // Used here just to look up the icon; the button itself is given code, not the kind.
    uint32_t component_kind;
    uint32_t code;
    uint32_t title_id;
    uint32_t text_id;
};

// Row order is button order on the shelf. The length is fixed by button_count: an extra row fails
// to compile, but a missing one leaves a row with a null field that init would write through, so
// change both together.
constexpr tool_button bottom_buttons[c_ui_mission_editor_bottom_toolbar::button_count] = {
    {&c_ui_mission_editor_bottom_toolbar::character_button, 2, 36, 640, 641},
    {&c_ui_mission_editor_bottom_toolbar::object_button, 1, 43, 642, 643},
    {&c_ui_mission_editor_bottom_toolbar::zone_button, 10, 56, 645, 646},
    {&c_ui_mission_editor_bottom_toolbar::vehicle_button, 3, 41, 648, 649},
    {&c_ui_mission_editor_bottom_toolbar::flare_button, 4, 39, 652, 653},
    {&c_ui_mission_editor_bottom_toolbar::fire_button, 5, 40, 654, 655},
    {&c_ui_mission_editor_bottom_toolbar::loot_button, 6, 38, 656, 657},
    {&c_ui_mission_editor_bottom_toolbar::animal_button, 8, 44, 658, 659},
    {&c_ui_mission_editor_bottom_toolbar::creature_button, 12, 62, 2229, 2230},
    {&c_ui_mission_editor_bottom_toolbar::graph_node_button, 11, 60, 2026, 2027},
};

} // namespace

c_ui_mission_editor_top_toolbar::c_ui_mission_editor_top_toolbar() : c_ui_mission_editor_bar(anchor_top_centre) {}

void c_ui_mission_editor_top_toolbar::init(mm_ui_context& ctx)
{
    c_ui_mission_editor_bar::init(ctx);
    // The buttons stay on a centred strip however wide the screen is.
    row_holder = add_child(ctx, new c_ui_element_composite_ext(0.0f, 0.0f, strip_width, 0.0f, anchor_top_centre,
                                                               mm_color8{0, 0, 0, 0}));
    // The holder's top left is the left end of the centred 2.4-wide area, not of the screen. The
    // holder has no height and an alpha of 0, and it is not entered in the fade list.
    shelf = row_holder->add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, bar_height, anchor_top_left));
    fade_with_bar(shelf);
    auto tool = [&](const char* sprite, uint32_t code, uint32_t title_id, uint32_t text_id) {
        return append_tool_button(ctx, *shelf, sprite, code, title_id, text_id, top_tooltip_x, top_tooltip_y,
                                  top_tooltip_side);
    };
    exit_button = tool("action_cross", 1, 627, 628);
    shelf->add_separator(ctx, separator_gap);
    new_button = tool("new", 19, 1519, 630);
    load_button = tool("load", 3, 631, 632);
    save_button = tool("save", 5, 633, 634);
    shelf->add_separator(ctx, separator_gap);
    overview_button = tool("playlist", 21, 635, 636);
    location_button = tool("location", 58, 637, 638);
    // Anchored top right in the shelf, these two sit at the strip's right end.
    ocean_button = make_plain_button(ctx, shelf, anchor_top_right, "tsunami", 59, 156, plain_tooltip_side);
    script_button = make_plain_button(ctx, shelf, anchor_top_right, "lua", 57, 622, plain_tooltip_side);
}

c_ui_mission_editor_bottom_toolbar::c_ui_mission_editor_bottom_toolbar()
    : c_ui_mission_editor_bar(anchor_bottom_centre)
{
}

void c_ui_mission_editor_bottom_toolbar::init(mm_ui_context& ctx)
{
    c_ui_mission_editor_bar::init(ctx);
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, bar_height, anchor_top_centre));
    fade_with_bar(shelf);
    for (const tool_button& b : bottom_buttons)
    {
        // Kept in a local so that the text behind c_str() lives until append_tool_button has made
        // its own mm_string from it.
        const mm_string sprite = addon_component_type_icon_name(b.component_kind);
        this->*b.field = append_tool_button(ctx, *shelf, sprite.c_str(), b.code, b.title_id, b.text_id,
                                            bottom_tooltip_x, bottom_tooltip_y, bottom_tooltip_side);
    }
}
