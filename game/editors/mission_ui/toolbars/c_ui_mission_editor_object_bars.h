#pragma once

#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_bar.h"

class c_ui_mission_editor_warning_button;

// Shown while a new component follows the cursor: a single tick in the middle of the bar.
class c_ui_mission_editor_toolbar_placing_object : public c_ui_mission_editor_bar
{
public:
    c_ui_element_point_button* done_button = nullptr;

    c_ui_mission_editor_toolbar_placing_object();

    void init(mm_ui_context& ctx) override;
};

// Shown while the player picks the vehicle a component is attached to.
class c_ui_mission_editor_toolbar_set_vehicle_parent : public c_ui_mission_editor_bar
{
public:
    c_ui_element_tool_shelf* shelf = nullptr;
    c_ui_element_point_button* done_button = nullptr;
    c_ui_element_point_button* clear_parent_button = nullptr;

    c_ui_mission_editor_toolbar_set_vehicle_parent();

    void init(mm_ui_context& ctx) override;
};

// Shown while a component is selected: properties, parent, link, replace, the gizmo modes
// and delete. The editor enables the buttons that suit the selected kind.
class c_ui_mission_editor_toolbar_selected_object : public c_ui_mission_editor_bar
{
public:
    c_ui_element_tool_shelf* shelf = nullptr;
    c_ui_element_point_button* move_button = nullptr;
    c_ui_element_point_button* rotate_button = nullptr;
    c_ui_element_point_button* resize_button = nullptr;
    c_ui_element_point_button* properties_button = nullptr;
    c_ui_element_point_button* delete_button = nullptr;
    c_ui_mission_editor_warning_button* parent_button = nullptr;
    c_ui_element_point_button* link_button = nullptr;
    c_ui_element_point_button* replace_vehicle_button = nullptr;

    c_ui_mission_editor_toolbar_selected_object();

    void init(mm_ui_context& ctx) override;
    // Enables the buttons that act on a component of `kind`; `zone_type` matters only for
    // kind 0. Properties, move and delete are never changed.
    void enable_for_component(mm_ui_context& ctx, uint32_t kind, uint32_t zone_type);
};

// Which of the selected-object bar's changing buttons act on a component kind.
struct mission_editor_selected_object_tools
{
    bool rotate;
    bool resize;
    bool parent;
    bool link;
    bool replace_vehicle;
};
mission_editor_selected_object_tools mission_editor_selected_object_tools_for(uint32_t kind, uint32_t zone_type);
