/*
 * Runs the live side of a tile: it binds the logic nodes to their targets, updates the objects,
 * spreads fire between neighbours and passes object state through a stream. Binding hands each
 * node this definition, and the updates that follow run the logic nodes before the meshes, bodies,
 * lights and other plain objects, with the fires last. The wind reaches the rotation nodes as a
 * factor computed once per update. State goes through the stream purely by position, so list order
 * matters there.
 */
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/serialise/mm_stream.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/environment/sources/world_fire_follow_vehicle.h"
#include "game/world/tiles/definition/c_scene_tile_definition.h"

#include <cmath>

void c_scene_tile_definition::bind_logic_targets(mm_physics_scene* physics, mm_file_system* files,
                                                 c_audio_sound_bank* bank, c_audio_positional_manager* pool)
{
    for (c_scene_object_logic_two_pos* mover : door_logic_nodes)
        mover->bind_targets(*this, physics);
    for (c_scene_object_logic_rotation* rotation : rotation_logic_nodes)
        rotation->bind_targets(*this);
    for (c_scene_object_logic_light* light : light_logic_nodes)
        light->bind_targets(*this);
    for (c_scene_object_logic_multi_switch* hub : hangar_door_logic_nodes)
        hub->bind_targets(*this);
    // Sounds are bound only when both the file system and the bank are given; without them the
    // audio nodes stay unbound while the other logic nodes are still bound. The pool is passed on
    // as it is, null included.
    if (files != nullptr && bank != nullptr)
        for (c_scene_object_logic_audio* audio : audio_logic_nodes)
            audio->bind_sounds(*files, *bank, pool);
}

void c_scene_tile_definition::update(mm_physics_scene* physics, const mm_vec2& wind,
                                     const c_vehicle_local_container_base* vehicles)
{
    for (c_scene_object_logic_two_pos* mover : door_logic_nodes)
        mover->update(physics);
    for (c_scene_object_logic_light* light : light_logic_nodes)
        light->update(physics);
    for (c_scene_object_logic_audio* audio : audio_logic_nodes)
        audio->update(physics);
    // Wind speed as a fraction of 60, with no upper clamp: wind (36, 48) has length 60 and gives
    // 1.0, and wind twice as strong gives 2.0.
    const float wind_factor = std::sqrt(wind.x * wind.x + wind.y * wind.y) / 60.0f;
    for (c_scene_object_logic_rotation* rotation : rotation_logic_nodes)
    {
        // Set before the node's own update, so that update works with this frame's wind and not
        // the last one's.
        rotation->wind_factor = wind_factor;
        rotation->update(physics);
    }
    auto update_all = [physics](auto& list) {
        for (auto* object : list)
            object->update(physics);
    };
    update_all(hangar_door_logic_nodes);
    update_all(meshes);
    update_all(physics_objects);
    update_all(physics_meshes);
    update_all(physics_dynamics);
    update_all(lights_omni);
    update_all(lights_spot);
    update_all(lights_tube);
    update_all(screens);
    update_all(edit_areas);
    update_all(tile_markers);
    update_all(mission_zones);
    update_all(interactables);
    update_fires(physics, vehicles);
}

void c_scene_tile_definition::update(mm_physics_scene* physics, const c_scene_ocean& ocean,
                                     const c_vehicle_local_container_base* vehicles)
{
    // The ocean's horizontal wind is x and z; z travels in the y member of the 2D vector.
    update(physics, mm_vec2{ocean.wind_x, ocean.wind_z}, vehicles);
}

void c_scene_tile_definition::update_fires(mm_physics_scene* physics,
                                           const c_vehicle_local_container_base* vehicles)
{
    for (c_scene_object_fire* fire : fires)
    {
        // Only fires without a parent push transforms down to their children. This comes before
        // the transform is read below, so the centre is current.
        if (fire->parent == nullptr)
            fire->propagate_child_transforms(physics);
        const mm_vec3_f64 centre = math_mat4_f64_translation(fire->transform);
        if (world_fire_source* record = fire->fire_source.get())
        {
            record->position = centre;
            record->radius = fire->size;
            record->magnitude = fire->magnitude;
            // Called after the copies above, so whatever it changes in the record stands until the
            // next update. The spreading test below uses the fire's own centre, not the record's
            // position.
            if (record->vehicle_id != 0 && vehicles != nullptr)
                world_fire_follow_vehicle(*record, *vehicles);
        }
        // Only a fire above 0.5 can light others, so one just lit at 0.001 does not pass the flame
        // on in the same pass.
        if (fire->magnitude <= 0.5f)
            continue;
        for (c_scene_object_fire* other : fires)
        {
            // Only a fire that never caught (exactly 0) is lit by its neighbour.
            if (other == fire || other->magnitude != 0.0f)
                continue;
            const mm_vec3_f64 at = math_mat4_f64_translation(other->transform);
            const double dx = at.x - centre.x;
            const double dy = at.y - centre.y;
            const double dz = at.z - centre.z;
            // Fires of size 2 and 3 reach 2 + 3 + 5 = 10, so the second is lit when the squared
            // distance between the centres is below 100. Comparing squares avoids a square root
            // for each pair.
            const double reach = double(other->size) + double(fire->size) + 5.0;
            // Any value other than 0 takes the fire out of the test above, so it is lit once and
            // later neighbours leave its magnitude alone.
            if (dx * dx + dy * dy + dz * dz < reach * reach)
                other->magnitude = 0.001f;
        }
    }
}

void c_scene_tile_definition::serialise_object_states(mm_physics_scene* physics, mm_stream& stream)
{
    // No count, name or list marker is written here. Both ends of the stream must therefore hold
    // the same objects in the same order, and moving a call below changes the layout.
    auto serialise_all = [physics, &stream](auto& list) {
        for (auto* object : list)
            object->serialise_state(physics, stream);
    };
    serialise_all(interactables);
    serialise_all(meshes);
    serialise_all(physics_objects);
    serialise_all(physics_meshes);
    serialise_all(physics_dynamics);
    serialise_all(lights_omni);
    serialise_all(lights_spot);
    serialise_all(lights_tube);
    serialise_all(door_logic_nodes);
    serialise_all(light_logic_nodes);
    serialise_all(rotation_logic_nodes);
    serialise_all(hangar_door_logic_nodes);
    serialise_all(audio_logic_nodes);
    serialise_all(fires);
}
