#include "game/editors/mission/c_game_state_mission_editor.h"

#include "game/editors/mission/views/e_mission_editor_view.h"

void c_game_state_mission_editor::start_placing(mm_platform& platform, uint32_t kind)
{
    placing_kind = kind;
    set_view(platform, mission_editor_view_place_component, false);
}

void c_game_state_mission_editor::toggle_properties()
{
    if (selected_component == nullptr)
        return;
    properties_open = !properties_open;
    // Shown again while shown, the drawer starts once more from beyond the screen's edge.
    property_panel.show_drawer(properties_open);
}
