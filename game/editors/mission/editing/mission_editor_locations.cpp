/*
 * Manages the addon's locations: adding, retiling, opening and removing them. The open location is
 * kept as a pointer and an id, and open_location keeps the two in step while it swaps the tile,
 * vehicle previews, camera and selection. The functions refer to locations by id and use 0 for
 * none. Changes to the list are passed on to the interface's location cards when a UI exists.
 */
#include "game/editors/mission/c_game_state_mission_editor.h"

#include "engine/foundation/system/mm_log_output.h"
#include "engine/platform/mm_platform.h"
#include "game/editors/mission/editing/mission_vehicle_previews.h"
#include "game/editors/mission_ui/c_ui_mission_editor_interface.h"
#include "game/world/addons/addon_component_type.h"

#include <string>

c_playlist_location* c_game_state_mission_editor::find_location(uint32_t location_id) const
{
    for (c_playlist_location* location : playlist.locations)
        if (location->id == location_id)
            return location;
    return nullptr;
}

// Returns the new location's id, or 0 when the addon is full. The location is not opened by this.
uint32_t c_game_state_mission_editor::add_location(mm_platform& platform, bool is_env_mod)
{
    // The bound the addon's reader keeps: a location past it would be lost at the next load.
    if (playlist.locations.size() >= c_playlist::max_locations)
    {
        log_output_write(log_level_file, ("No location added: an addon holds at most " +
                                          std::to_string(c_playlist::max_locations) + " locations")
                                             .c_str());
        return 0;
    }
    auto* location = new c_playlist_location;
    location->id = playlist.new_location_id();
    const uint32_t id = location->id;
    playlist.locations.push_back_owned(location);
    // The card is filed by the flag.
    location->is_env_mod = is_env_mod;
    add_location_thumbnail(platform, *location);
    // The first catalogue entry is the starting tile. With an empty catalogue null is passed,
    // set_location_tile returns at once, and the location stays without a tile or a name from the
    // catalogue.
    set_location_tile(platform, id, location_catalogue.empty() ? nullptr : &location_catalogue.get(0), is_env_mod);
    return id;
}

void c_game_state_mission_editor::set_location_tile(mm_platform& platform, uint32_t location_id,
                                                    const mission_location_entry* entry, bool is_env_mod)
{
    c_playlist_location* location = find_location(location_id);
    if (location == nullptr || entry == nullptr)
        return;
    location->tile = entry->tile_path;
    location->is_env_mod = is_env_mod;
    // The location is renamed after its new tile, replacing the name it had.
    location->name = entry->display_name.to_upper();
    if (ui_root != nullptr)
        ui_root->update_location_entry(platform, ui.ctx, *location, location_catalogue, is_env_mod);
    // A retiled location that is open must be reloaded to show the new tile. The camera restarts
    // with it, while the selection and placed components stay.
    if (location_id == current_location_id && current_location != nullptr)
    {
        load_location_preview(platform, location_id);
        reset_camera();
    }
}

void c_game_state_mission_editor::load_location_preview(mm_platform& platform, uint32_t location_id)
{
    if (const c_playlist_location* location = find_location(location_id))
        preview_world.load_tile(platform, *resource_manager_deferred, location->tile);
}

void c_game_state_mission_editor::reset_camera()
{
    // Target and current are set together, so no distance is left between them for the camera to
    // travel.
    camera_distance.target = camera_distance.current = camera_start_distance;
    camera_yaw.target = camera_yaw.current = camera_start_angle;
    camera_pitch.target = camera_pitch.current = camera_start_angle;
    camera_target.target = camera_target.current = mm_vec3_f64{};
}

void c_game_state_mission_editor::open_location(mm_platform& platform, uint32_t location_id)
{
    // Remembered before the members change; the comparisons below tell a real switch from opening
    // the same location again.
    const uint32_t previous_id = current_location_id;
    current_location = location_id != 0 ? find_location(location_id) : nullptr;
    // An id that names no location leaves none open.
    current_location_id = current_location != nullptr ? location_id : 0;
    // The selection points at a component of the location being left, so it is dropped on a
    // switch.
    if (current_location_id != previous_id)
        select_component(0);

    if (current_location == nullptr)
    {
        preview_world.clear_tile(*resource_manager_deferred);
        return;
    }
    // Opening the location that is already open keeps its previews, camera and selection.
    if (current_location_id == previous_id)
        return;

    // Another location on the same tile keeps the tile loaded, but not the vehicles of the
    // location left.
    while (!preview_world.placed_vehicles.empty())
        preview_world.remove_vehicle(*resource_manager_deferred, preview_world.placed_vehicles.get(0).key);
    load_location_preview(platform, current_location_id);
    reset_camera();

    for (c_playlist_location_component* component : current_location->components)
    {
        // A vehicle without a file has nothing to preview.
        if (component->component_type != addon_component_type_vehicle || component->vehicle_file_name.empty())
            continue;
        std::unique_ptr<c_scene_vehicle_group> vehicle =
            mission_load_vehicle_preview(platform.file_system, *resource_manager_deferred, preview_world,
                                         component->vehicle_file_name, int32_t(component->vehicle_file_store),
                                         *component);
        // A vehicle that fails to load is left out of the scene, but its component stays in the
        // location.
        if (vehicle != nullptr)
            preview_world.add_vehicle(*resource_manager_deferred, component->id, std::move(vehicle));
    }
}

// Works from the inside out: components first, then the list entry, the card and last the open
// state.
void c_game_state_mission_editor::remove_location(mm_platform& platform, uint32_t location_id, bool is_env_mod)
{
    c_playlist_location* location = find_location(location_id);
    if (location == nullptr)
        return;
    // delete_component takes the last component out of the list on each turn, which ends the loop.
    // The location must still be in the playlist and, if open, still be current_location, or the
    // components would not be found and their previews would remain.
    while (!location->components.empty())
        delete_component(platform, (*location->components.back())->id);
    for (uint32_t i = 0; i < playlist.locations.size(); ++i)
        if (playlist.locations.get(i) == location)
        {
            playlist.locations.remove_at(i);
            break;
        }
    // The pointer is cleared as soon as its location has left the list, but current_location_id is
    // kept. The test below needs it, and open_location must see a change from this id to 0 to drop
    // the selection.
    if (location_id == current_location_id)
        current_location = nullptr;
    if (ui_root != nullptr)
        ui_root->remove_location_entry(ui.ctx, location_id, is_env_mod);
    if (location_id == current_location_id)
        open_location(platform, 0);
}
