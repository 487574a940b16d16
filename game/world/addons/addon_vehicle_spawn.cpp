/*
 * Creates the spawn record for an addon's vehicle file and then fills it from the playlist
 * component that asked for it. `addon_vehicle_add_file` comes first, since
 * `addon_vehicle_apply_component` writes into an existing record and copies its id into the
 * transponder.
 */
#include "game/world/addons/addon_vehicle_spawn.h"

#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/vehicle/group/spawning/vehicle_spawn_list_add_text.h"
#include "game/world/addons/addon_folder_files.h"
#include "game/world/addons/c_playlist.h"

c_vehicle_spawn_record* addon_vehicle_add_file(c_vehicle_spawn_list& spawns, mm_file_system& files,
                                               const mm_string& path, int32_t store, const mm_mat4_f64& transform)
{
    if (store == addon_store_user)
        return spawns.add_from_file(files, path, uint8_t(store), transform);
    const int32_t slash = path.rfind("/", 0);
    mm_string text;
    bool read = false;
    // A slash at index 0 would leave an empty folder, so such a path counts as unread.
    // "/w/12/playlist/vehicle_1.xml" splits into the folder "/w/12/playlist" and the leaf
    // "vehicle_1.xml".
    if (slash > 0)
    {
        const mm_string leaf = path.substr(uint32_t(slash) + 1);
        read = addon_folder_read_text(files, path.substr(0, slash), store, leaf.c_str(), text);
    }
    // A null text tells the list that the read failed, which differs from a file that was read and
    // is empty.
    return vehicle_spawn_list_add_text(spawns, files, read ? &text : nullptr, path, transform);
}

void addon_vehicle_apply_component(c_vehicle_spawn_record& vehicle, const c_playlist_location_component& component,
                                   const mm_vec3_f64& transponder_position)
{
    vehicle.bounds = component.spawn_bounds;
    vehicle.is_editable = component.vehicle_is_editable;
    vehicle.is_invulnerable = component.vehicle_is_invulnerable;
    vehicle.on_map = component.vehicle_is_show_on_map;
    vehicle.is_static = component.vehicle_is_static;
    vehicle.is_no_sleep = component.vehicle_is_no_sleep;
    vehicle.player_created = false;
    vehicle.edit_grid_id.assign_c_string("any_workbench");
    vehicle.addon_tags = component.name;
    vehicle.is_mission = true;
    if (component.vehicle_is_transponder_active)
    {
        active_transponder transponder;
        transponder.vehicle_global_id = vehicle.id;
        // The same value as `vehicle_world_transponder::whole_vehicle`, so the entry belongs to no
        // single body.
        transponder.body_id = 0xFFFFFFFFu;
        transponder.is_transmitting = true;
        transponder.position = transponder_position;
        vehicle.active_transponders.push_back(transponder);
    }
}
