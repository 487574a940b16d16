#include "game/session/states/c_game_state_logic.h"

#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The vehicle when it is spawned: a vehicle still loading belongs to its load task.
c_scene_vehicle_group* spawned_vehicle(const c_scene& world, uint32_t vehicle_id)
{
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(vehicle_id);
    if (entry == nullptr || entry->state != c_vehicle_local_container_entry::state_spawned)
        return nullptr;
    return entry->group.get();
}

// The spawned vehicle's body of that unique id.
c_scene_vehicle_body* spawned_body_by_id(const c_scene& world, uint32_t vehicle_id, uint32_t body_id)
{
    c_scene_vehicle_group* vehicle = spawned_vehicle(world, vehicle_id);
    return vehicle != nullptr ? vehicle->find_body_by_id(body_id) : nullptr;
}

} // namespace

void c_game_state_logic::apply_update_transponder_locator(const mm_vec3_s32& voxel_position, uint32_t vehicle_id,
                                                          uint32_t body_id)
{
    c_scene_vehicle_component_base* block =
        scene->vehicles.find_component(vehicle_id, body_id, voxel_position.x, voxel_position.y, voxel_position.z);
    c_scene_vehicle_component_logic_gate* gate = block != nullptr ? block->as_logic_gate() : nullptr;
    // Only a locator shows a pulse; an address naming another logic block changes nothing.
    if (gate == nullptr || gate->get_logic_type() != logic_gate_transponder_locator)
        return;
    // The pulse flag, which the locator's own next tick turns into its output: the output
    // itself would be overwritten by that tick before anything read it.
    gate->output_bool_val = true;
}

void c_game_state_logic::apply_activate_radar_detector(uint32_t vehicle_id)
{
    c_scene_vehicle_group* vehicle = spawned_vehicle(*scene, vehicle_id);
    if (vehicle == nullptr)
        return;
    // Each detector shows the pulse for its next tick.
    for (c_scene_vehicle_body* body : vehicle->bodies)
        for (c_scene_vehicle_component_base* block : body->components)
            if (c_scene_vehicle_component_logic_gate* gate = block->as_logic_gate())
                if (gate->get_logic_type() == logic_gate_radar_detector)
                    gate->radar_detector_pulse = true;
}

void c_game_state_logic::apply_extinguish_vehicle_body_fire(uint32_t vehicle_id, uint32_t body_id)
{
    c_scene_vehicle_body* body = spawned_body_by_id(*scene, vehicle_id, body_id);
    if (body != nullptr)
        body->clear_fires();
}
