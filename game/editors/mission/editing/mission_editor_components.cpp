#include "game/editors/mission/c_game_state_mission_editor.h"

#include "game/editors/mission/views/e_mission_editor_view.h"
#include "game/world/addons/addon_component_type.h"

void c_game_state_mission_editor::delete_component(mm_platform& platform, uint32_t component_id)
{
    if (selected_component != nullptr && selected_component->id == component_id)
    {
        select_component(0);
        set_view(platform, mission_editor_view_location, false);
    }

    if (current_location != nullptr)
    {
        c_playlist_location_component* doomed = nullptr;
        for (c_playlist_location_component* component : current_location->components)
            if (component->id == component_id)
            {
                doomed = component;
                break;
            }
        if (doomed != nullptr && doomed->component_type == addon_component_type_vehicle)
            preview_world.remove_vehicle(*resource_manager_deferred, component_id);
        // Links from other locations' nodes stay: a node links only within its location.
        if (doomed != nullptr && doomed->component_type == addon_component_type_graph_node)
            for (c_playlist_location_component* component : current_location->components)
                for (uint32_t i = component->graph_links.size(); i-- > 0;)
                    if (component->graph_links.get(i) == component_id)
                        component->graph_links.erase(i);
    }

    for (c_playlist_location* location : playlist.locations)
    {
        for (uint32_t i = location->components.size(); i-- > 0;)
            if (location->components.get(i)->id == component_id)
                location->components.remove_at(i);
        for (c_playlist_location_component* component : location->components)
            if (component->vehicle_parent_id == component_id)
                component->vehicle_parent_id = 0;
    }
}
