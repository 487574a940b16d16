/*
 * Builds three bottom bars of the mission editor: for placing a component, for choosing its parent
 * vehicle and for working on a selected one. Each init runs the shared bar's init first, then adds
 * buttons that carry a command code and fade with the bar. The selected-object bar has a further
 * step after init: enable_for_component asks a plain function which tools suit the kind and
 * switches the buttons to match, so the rules stay apart from the widgets.
 */
#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_object_bars.h"

#include "engine/ui/widgets/buttons/c_ui_element_point_button.h"
#include "engine/ui/widgets/containers/c_ui_element_tool_shelf.h"
#include "game/editors/mission_ui/playlist/c_ui_mission_editor_warning_button.h"
#include "game/services/localisation/c_localisation_table.h"

namespace
{

constexpr uint32_t anchor_top_left = 0;
constexpr uint32_t anchor_centre = 4;
constexpr uint32_t anchor_bottom_centre = 7;
constexpr uint32_t tooltip_side = 0;
constexpr uint32_t text_done = 660;

} // namespace

// A kind not named below gets rotate alone, since that is the one test written as an exclusion.
// Kind 3 gives rotate and replace_vehicle, while kind 0 with zone_type 2 gives resize and parent
// but no rotate.
mission_editor_selected_object_tools mission_editor_selected_object_tools_for(uint32_t kind, uint32_t zone_type)
{
    const bool zone = kind == 0 || kind == 10;
    mission_editor_selected_object_tools tools{};
    tools.resize = zone;
    tools.rotate = kind != 7 && !(kind == 0 && zone_type == 2);
    tools.parent = kind == 0 || kind == 5 || kind == 7 || kind == 10;
    tools.link = kind == 11;
    tools.replace_vehicle = kind == 3;
    return tools;
}

c_ui_mission_editor_toolbar_placing_object::c_ui_mission_editor_toolbar_placing_object()
    : c_ui_mission_editor_bar(anchor_bottom_centre)
{
}

void c_ui_mission_editor_toolbar_placing_object::init(mm_ui_context& ctx)
{
    c_ui_mission_editor_bar::init(ctx);
    // With no shelf, the tick is a direct child of the bar and sits at its centre.
    done_button = make_plain_button(ctx, nullptr, anchor_centre, "action_tick", 2, text_done, tooltip_side);
}

c_ui_mission_editor_toolbar_set_vehicle_parent::c_ui_mission_editor_toolbar_set_vehicle_parent()
    : c_ui_mission_editor_bar(anchor_bottom_centre)
{
}

void c_ui_mission_editor_toolbar_set_vehicle_parent::init(mm_ui_context& ctx)
{
    c_ui_mission_editor_bar::init(ctx);
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, bar_height, anchor_centre));
    fade_with_bar(shelf);
    done_button = make_plain_button(ctx, shelf, anchor_top_left, "action_tick", 2, text_done, tooltip_side);
    clear_parent_button = make_plain_button(ctx, shelf, anchor_top_left, "vehicle_control", 54, 661, tooltip_side);
}

c_ui_mission_editor_toolbar_selected_object::c_ui_mission_editor_toolbar_selected_object()
    : c_ui_mission_editor_bar(anchor_bottom_centre)
{
}

void c_ui_mission_editor_toolbar_selected_object::init(mm_ui_context& ctx)
{
    c_ui_mission_editor_bar::init(ctx);
    shelf = add_child(ctx, new c_ui_element_tool_shelf(0.0f, 0.0f, bar_height, anchor_centre));
    fade_with_bar(shelf);
    auto plain = [&](const char* sprite, uint32_t code, uint32_t tooltip_id) {
        return make_plain_button(ctx, shelf, anchor_top_left, sprite, code, tooltip_id, tooltip_side);
    };
    properties_button = plain("mechanics", 46, 662);
    // This is another widget class, so make_plain_button cannot build it. Its icon, tooltip,
    // command and warning flag are filled in before it joins the shelf, and it needs its own
    // fade_with_bar call.
    auto* parent = new c_ui_mission_editor_warning_button(0.0f, 0.0f, bar_height, anchor_top_left);
    parent->icon = mm_string("vehicle_control");
    parent->tooltip = localisation_get_text(663);
    parent->command = 53;
    parent->warning_active = true;
    parent_button = ui_row_append_element(*shelf, 0.0f, ctx, parent, 0.0f);
    fade_with_bar(parent_button);
    link_button = plain("graph_link", 61, 2028);
    replace_vehicle_button = plain("load", 55, 664);
    shelf->add_separator(ctx, separator_gap);
    move_button = plain("move_axis", 47, 665);
    rotate_button = plain("rotate", 48, 666);
    resize_button = plain("resize", 49, 667);
    shelf->add_separator(ctx, separator_gap);
    delete_button = plain("trash", 50, 668);
}

void c_ui_mission_editor_toolbar_selected_object::enable_for_component(mm_ui_context& ctx, uint32_t kind,
                                                                       uint32_t zone_type)
{
    const mission_editor_selected_object_tools tools = mission_editor_selected_object_tools_for(kind, zone_type);
    // Needs init to have run, as the button pointers are null before it. Each tool is set on or
    // off every time, so nothing carries over from the last selection.
    rotate_button->set_enabled(ctx, tools.rotate);
    resize_button->set_enabled(ctx, tools.resize);
    // The parent widget wraps an inner button, and that is the part to switch; while there is
    // none, this step is skipped.
    if (parent_button->button != nullptr)
        parent_button->button->set_enabled(ctx, tools.parent);
    link_button->set_enabled(ctx, tools.link);
    replace_vehicle_button->set_enabled(ctx, tools.replace_vehicle);
}
