/*
 * Creates, places, links and deletes components, and swaps the vehicle file behind one.
 * add_component is the common start for placing and pasting: it gives the component its id, name
 * and default box, and for a vehicle also a working copy and a preview. Vehicles thus live in
 * three places that are kept in step by component id: the playlist entry, the working copy in the
 * user store and the model in preview_world. The preview world holds the open location's vehicles,
 * while the playlist covers all locations.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/foundation/text/mm_log_text.h"
#include "engine/platform/mm_platform.h"
#include "game/editors/mission/editing/mission_component_placement.h"
#include "game/editors/mission/editing/mission_vehicle_previews.h"
#include "game/editors/mission/editing/mission_working_copies.h"
#include "game/editors/mission/views/e_mission_editor_view.h"
#include "engine/foundation/system/mm_log_output.h"
#include "game/world/addons/addon_component_type.h"

#include <cstdio>
#include <string>

// The location's list owns the new component; the returned pointer is for filling it in. Its
// transform is left to the caller, as place_component and the paste code each stand it on the
// placement point.
c_playlist_location_component* c_game_state_mission_editor::add_component(mm_platform& platform, uint32_t kind)
{
    if (current_location == nullptr)
        return nullptr;
    // The bounds the addon's reader keeps: a component past them would be lost at the next load.
    if (current_location->components.size() >= c_playlist_location::max_components ||
        playlist.component_count() >= c_playlist::max_components)
    {
        log_output_write(log_level_file, ("No component added: a location holds at most " +
                                          std::to_string(c_playlist_location::max_components) +
                                          " components and an addon " + std::to_string(c_playlist::max_components))
                                             .c_str());
        return nullptr;
    }
    auto* component = new c_playlist_location_component;
    current_location->components.push_back_owned(component);
    component->id = playlist.new_component_id();
    // "id_" with the ten digits of the largest 32-bit id and the terminator takes 14 characters,
    // so the name fits. Id 17 becomes "id_17".
    char name[24];
    std::snprintf(name, sizeof name, "id_%u", unsigned(component->id));
    component->name = mm_string(name);
    component->component_type = kind;
    component->spawn_bounds = addon_component_type_default_bounds(kind);
    if (kind != addon_component_type_vehicle)
        return component;

    // The path is derived from the component's id, so each vehicle component has a file of its own
    // to edit, apart from the file it was picked from.
    component->vehicle_file_name = mission_working_vehicle_path(component->id);
    component->vehicle_file_store = mission_user_store;
    // A file that cannot be read leaves no working copy rather than an empty one.
    mm_string text;
    if (mission_read_vehicle_text(platform.file_system, pending_vehicle_path, pending_vehicle_store, text))
        mission_write_working_copy(platform.file_system, component->id, text);
    if (pending_vehicle != nullptr)
    {
        // The bounds must be read before the next line, which moves the pending vehicle away. They
        // replace the default box of the kind, so place_component centres and lifts the component
        // by the real vehicle's size.
        component->spawn_bounds = mission_vehicle_bounds(*pending_vehicle);
        preview_world.add_vehicle(*resource_manager_deferred, component->id, std::move(pending_vehicle));
    }
    return component;
}

c_playlist_location_component* c_game_state_mission_editor::place_component(mm_platform& platform)
{
    c_playlist_location_component* component = add_component(platform, placing_kind);
    if (component == nullptr)
        return nullptr;
    // Both steps depend on the box, which add_component has settled by now: the offset centres it
    // on the component, and the position is then raised by half its height.
    component->spawn_local_offset = mission_centre_offset(component->spawn_bounds);
    mission_stand_on_point(*component, placement_point);
    return component;
}

void c_game_state_mission_editor::replace_component_vehicle(mm_platform& platform, uint32_t component_id,
                                                            const mm_string& path, int32_t root_kind)
{
    // Searched in the whole playlist, so the component may belong to a location that is not open.
    // The preview further down is for the open location alone.
    c_playlist_location_component* component = playlist.find_component(component_id);
    if (component == nullptr || component->component_type != addon_component_type_vehicle)
        return;
    mm_string text;
    // Read before anything is changed, so a failed read leaves path, store and working copy as
    // they were.
    if (!mission_read_vehicle_text(platform.file_system, path, root_kind, text))
    {
        // The component keeps the vehicle it had rather than an empty one.
        const std::string line = "Vehicle file not read: " + log_text_escaped(path);
        log_output_write(log_level_file, line.c_str());
        return;
    }
    component->vehicle_file_name = mission_working_vehicle_path(component_id);
    component->vehicle_file_store = mission_user_store;
    mission_write_working_copy(platform.file_system, component_id, text);

    if (current_location == nullptr)
        return;
    // Null when the component stands in another location: its file has been replaced, and
    // open_location loads the preview from it later.
    c_playlist_location_component* shown = mission_location_component(*current_location, component_id);
    if (shown == nullptr)
        return;
    std::unique_ptr<c_scene_vehicle_group> vehicle = mission_load_vehicle_preview(
        platform.file_system, *resource_manager_deferred, preview_world, path, root_kind, *shown);
    // The old preview is removed only once a new one has loaded, so a failed load does not leave a
    // gap in the scene.
    if (vehicle == nullptr)
        return;
    preview_world.remove_vehicle(*resource_manager_deferred, component_id);
    preview_world.add_vehicle(*resource_manager_deferred, component_id, std::move(vehicle));
}

// Links the selected graph node with the picked one, or unlinks them if they are linked. Both must
// be graph nodes of the open location.
void c_game_state_mission_editor::toggle_graph_link(uint32_t picked_component_id)
{
    if (current_location == nullptr || selected_component == nullptr)
        return;
    c_playlist_location_component* picked = mission_location_component(*current_location, picked_component_id);
    if (picked == nullptr || picked->component_type != addon_component_type_graph_node ||
        selected_component->component_type != addon_component_type_graph_node)
        return;
    // One link, kept once: by the node with the greater id, naming the other (a node linked
    // to itself names itself).
    c_playlist_location_component* holder = picked->id > selected_component->id ? picked : selected_component;
    // With nodes 7 and 12, node 12 holds the link and stores 7, whichever of the two was selected.
    // A second toggle therefore finds the same entry and erases it, even when made from the other
    // end.
    const uint32_t other = holder == picked ? selected_component->id : picked->id;
    for (uint32_t i = 0; i < holder->graph_links.size(); ++i)
        if (holder->graph_links.get(i) == other)
        {
            holder->graph_links.erase(i);
            return;
        }
    holder->graph_links.push_back(other);
}

// An id of 0 means no parent, the value delete_component also writes when a parent goes.
void c_game_state_mission_editor::set_selected_vehicle_parent(uint32_t vehicle_component_id)
{
    if (selected_component != nullptr)
        selected_component->vehicle_parent_id = vehicle_component_id;
}

// Removes the component along with what refers to it: the selection, its preview, links to it in
// the open location and parent ids in all locations. The id is passed by value, so it stays valid
// after the component that held it is gone.
void c_game_state_mission_editor::delete_component(mm_platform& platform, uint32_t component_id)
{
    if (selected_component != nullptr && selected_component->id == component_id)
    {
        // Done first, while the component still exists, because selected_component and the
        // property panel point at it.
        select_component(0);
        set_view(platform, mission_editor_view_location, false);
    }

    if (current_location != nullptr)
    {
        // Looked up before the removal below, since its kind decides which preview or links go
        // with it.
        c_playlist_location_component* doomed = mission_location_component(*current_location, component_id);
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
        // Runs from the end so that removing an entry does not shift one still to be visited.
        for (uint32_t i = location->components.size(); i-- > 0;)
            if (location->components.get(i)->id == component_id)
                location->components.remove_at(i);
        // Runs after the removal, so it visits the components that remain. Each location is
        // searched, and a child whose parent is deleted stays in place without one.
        for (c_playlist_location_component* component : location->components)
            if (component->vehicle_parent_id == component_id)
                component->vehicle_parent_id = 0;
    }
}
