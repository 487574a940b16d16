/*
 * Moves transforms between the network, the physics bodies and the game objects.
 * apply_motion_states pushes received motion into the bodies, and read_back_physics copies the
 * bodies' results to their owners. Vehicles are smoothed on host and client alike, while other
 * objects are interpolated from snapshots on clients only. get_terrain_height stands apart and
 * answers from the loaded tiles.
 */
#include "game/world/scene/c_scene.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/tiles/cells/c_pseudo_data_tile.h"
#include "game/world/tiles/cells/c_world_tile.h"

void c_scene::apply_motion_states(uint32_t network_tick)
{
    for (c_vehicle_local_container_entry* entry : vehicles.entries)
    {
        // An entry can be listed without being spawned or having a group; neither has bodies to
        // move.
        if (entry->state != c_vehicle_local_container_entry::state_spawned || entry->group == nullptr)
            continue;
        for (c_scene_vehicle_body* body : entry->group->bodies)
            if (body->physics_object != nullptr)
                body->smooth_to_network_transform(physics, body->physics_object, network_tick);
    }
    // The host simulates the remaining objects itself, so playing snapshots into their bodies
    // would overwrite its own results.
    if (network_is_server())
        return;

    // A client plays back what the host sent of its objects.
    for (dynamic_object_data* record : dynamic_objects.live_records)
    {
        dynamic_object_instance* instance = record->instance;
        // A record without an instance has no body in the world yet.
        if (instance == nullptr)
            continue;
        if (instance->object != nullptr && instance->object->body != nullptr)
            interpolate_motion_state(instance->object->motion_record.snapshots, instance->object->body);
        if (instance->animal != nullptr && instance->animal->body != nullptr)
            interpolate_motion_state(instance->animal->motion_record.snapshots, instance->animal->body);
        if (instance->creature != nullptr && instance->creature->body != nullptr)
            interpolate_motion_state(instance->creature->motion.snapshots, instance->creature->body);
    }
    for (wildlife_fish* fish : wildlife.fish)
        if (fish->capsule != nullptr)
            interpolate_motion_state(fish->motion_state.snapshots, fish->capsule);
}

void c_scene::read_back_physics(c_resource_manager_deferred& resources, c_script_operators_base* script_operators)
{
    (void)script_operators;
    vehicles.sync_transforms(container_tick_args(&resources, network_is_server()));
    dynamic_objects.sync_from_physics(physics);
    const bool host = network_is_server();
    for (wildlife_fish* fish : wildlife.fish)
    {
        // A fish without a capsule keeps its last transform.
        if (fish->capsule == nullptr)
            continue;
        fish->transform = fish->capsule->get_transform();
        // Only the host writes the motion state from physics; a client's fish are driven by the
        // snapshots in that same state.
        if (host)
            fish->motion_state.transform = fish->transform;
    }
}

float c_scene::get_terrain_height(const mm_vec3_f64& position) const
{
    // Tiles are found by x and z alone; the height of the given position plays no part.
    const c_pseudo_data_tile* cell = tile_layout.find_tile_at(position.x, position.z);
    // Without a loaded tile the answer is 0, which a caller cannot tell from ground that really
    // lies at 0.
    if (cell == nullptr || cell->tile == nullptr)
        return 0.0f;
    return tile_get_terrain_height(*cell->tile, position.x, position.z);
}
