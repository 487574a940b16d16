#pragma once

#include "game/editors/mission_ui/toolbars/c_ui_mission_editor_bar.h"

class c_ui_element_composite_ext;

// The strip along the top edge of the mission editor: exit, new, load, save, the addon
// overview and the location editor from the left of a centred 2.4-wide strip, the ocean
// toggle and the Lua editor at its right end. Every button only pushes its code.
class c_ui_mission_editor_top_toolbar : public c_ui_mission_editor_bar
{
public:
    static constexpr float strip_width = 2.4f;

    c_ui_element_composite_ext* row_holder = nullptr;
    c_ui_element_tool_shelf* shelf = nullptr;
    c_ui_element_point_button* exit_button = nullptr;
    c_ui_element_point_button* new_button = nullptr;
    c_ui_element_point_button* load_button = nullptr;
    c_ui_element_point_button* save_button = nullptr;
    c_ui_element_point_button* overview_button = nullptr;
    c_ui_element_point_button* location_button = nullptr;
    c_ui_element_point_button* script_button = nullptr;
    c_ui_element_point_button* ocean_button = nullptr;

    c_ui_mission_editor_top_toolbar();

    void init(mm_ui_context& ctx) override;
};

// The strip along the bottom edge while a location is edited: one button per kind of
// component that can be added, centred, each pushing its add code.
class c_ui_mission_editor_bottom_toolbar : public c_ui_mission_editor_bar
{
public:
    static constexpr uint32_t button_count = 10;

    c_ui_element_tool_shelf* shelf = nullptr;
    c_ui_element_point_button* character_button = nullptr;
    c_ui_element_point_button* object_button = nullptr;
    c_ui_element_point_button* vehicle_button = nullptr;
    c_ui_element_point_button* flare_button = nullptr;
    c_ui_element_point_button* fire_button = nullptr;
    c_ui_element_point_button* loot_button = nullptr;
    c_ui_element_point_button* animal_button = nullptr;
    c_ui_element_point_button* creature_button = nullptr;
    c_ui_element_point_button* zone_button = nullptr;
    c_ui_element_point_button* graph_node_button = nullptr;

    c_ui_mission_editor_bottom_toolbar();

    void init(mm_ui_context& ctx) override;
};
