/*
 * Passes happenings in the world on to the playlist scripts through the scene's script manager,
 * and lets a few requests act on the scene itself. Arguments are widened or split into plain
 * numbers on the way, and nothing is kept here. Each method tests the scene pointer first, so a
 * call without a scene does nothing, or returns 0 where a value is due.
 */
#include "game/script/c_script_operators.h"

#include "game/world/addons/addon_component_type.h"
#include "game/world/characters/attachments/vehicle_unseat_all_characters.h"
#include "game/world/scene/c_scene.h"

// A zero amount raises no callback, while a negative one goes through with its sign. The voxel is
// handed over as three doubles, which hold any 32-bit integer exactly.
void c_script_operators::on_vehicle_damaged(uint32_t vehicle_id, int32_t amount, const mm_vec3_s32& voxel,
                                            uint32_t body_index)
{
    if (scene == nullptr || amount == 0)
        return;
    scene->playlist_scripts.dispatch_on_vehicle_damaged(vehicle_id, double(amount), double(voxel.x), double(voxel.y),
                                                        double(voxel.z), body_index);
}

// A vehicle with a spawn record raises two callbacks, first the vehicle spawn and then the
// component spawn. Another component type, or a vehicle id without a record, raises just the
// second.
void c_script_operators::on_spawn_addon_component(uint32_t id, const mm_string& display_name, uint32_t component_type,
                                                  uint32_t addon_index)
{
    if (scene == nullptr)
        return;
    if (component_type == addon_component_type_vehicle)
        if (const c_vehicle_spawn_record* record = scene->vehicle_spawns.find(id))
        {
            // Transponders come back before the scripts hear of the spawn, so a callback that
            // looks at the vehicle finds them already restored.
            scene->restore_vehicle_transponders(*record);
            const mm_vec3_f64& at = math_mat4_f64_translation(record->transform);
            // No player stands behind an addon's vehicle, hence no_peer and a cost of 0.
            scene->playlist_scripts.dispatch_on_vehicle_spawn(id, c_playlist_script_manager::no_peer, at.x, at.y, at.z,
                                                              0);
        }
    scene->playlist_scripts.dispatch_on_spawn_addon_component(id, display_name,
                                                              addon_component_type_name(component_type), addon_index);
}

// The request is only queued, so the caller gets no result from this call.
void c_script_operators::http_get(uint32_t port, const mm_string& request)
{
    if (scene != nullptr)
        scene->playlist_scripts.queue_http_get(port, request);
}

void c_script_operators::on_http_reply(const mm_string& callback_name, const mm_string& reply, uint32_t port,
                                       const mm_string& request)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_http_reply(callback_name, reply, port, request);
}

// The first argument is ignored; scripts know the fire by its objective. The cast to unsigned
// turns an objective_id of -1 into 4294967295.
void c_script_operators::on_forest_fire_spawned(int32_t, const mm_vec3_f64& position, int32_t objective_id)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_forest_fire_spawned(uint32_t(objective_id), position.x, position.y,
                                                                position.z);
}

// Takes the same arguments as the spawn callback, so a script can match the two by objective id.
void c_script_operators::on_forest_fire_extinguished(int32_t, const mm_vec3_f64& position, int32_t objective_id)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_forest_fire_extinguished(uint32_t(objective_id), position.x, position.y,
                                                                     position.z);
}

// The position is a pair of cell indices, not world coordinates. source_id stays a 64-bit integer,
// as a double would lose exactness above 2^53.
void c_script_operators::on_oil_spill(int32_t cell_x, int32_t cell_z, float added, float amount, int64_t source_id)
{
    if (scene != nullptr)
        scene->playlist_scripts.dispatch_on_oil_spill(double(cell_x), double(cell_z), double(added), double(amount),
                                                      source_id);
}

void c_script_operators::unseat_all_characters(uint32_t vehicle_id)
{
    if (scene == nullptr)
        return;
    // An entry can exist without a group, so both are tested before the group is dereferenced.
    c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(vehicle_id);
    if (entry != nullptr && entry->group != nullptr)
        vehicle_unseat_all_characters(scene->physics, *entry->group);
}

// A result of 0 can mean either no scene or a tick count that is still 0.
uint32_t c_script_operators::get_game_ticks()
{
    return scene != nullptr ? scene->update_task.tick_count : 0;
}
