/*
 * Connects a vehicle's rig blocks with the world's drill rod strings. One method queues a request
 * to the host for each storage block flagged to spawn a rod; the other goes through the strings'
 * recorded holders and has this vehicle's blocks take hold again. Holders are matched by vehicle
 * id, body id and voxel position, not by pointer.
 */
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/world/c_vehicle_world_drill_rods.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"

void c_scene_vehicle_group::request_drill_rod_storage(c_client_to_server_request_queue& requests) const
{
    for (const c_scene_vehicle_body* body : bodies)
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
        {
            const c_scene_vehicle_component_oil_rig* rig = component->as_oil_rig();
            // Three conditions must hold: the component is a rig, its kind is storage and its
            // spawn_rod flag is set. The flag is only read here, so another call would queue the
            // same requests again.
            if (rig == nullptr || rig->get_kind() != c_scene_vehicle_component_oil_rig::kind_storage ||
                !rig->spawn_rod)
                continue;
            auto* request = new c_client_to_server_request_spawn_drill_rod_storage();
            request->vehicle_id = vehicle_id;
            // The host finds the body by its unique id, which outlives body reordering.
            request->body_index = body->unique_id;
            request->voxel_position = rig->voxel_position;
            requests.push(request);
        }
}

void c_scene_vehicle_group::rejoin_drill_rod_strings(mm_physics_scene& scene,
                                                     const c_vehicle_world_drill_rods& drill_rods)
{
    const uint32_t count = drill_rods.get_string_count();
    for (uint32_t s = 0; s < count; ++s)
    {
        // The shared pointer keeps the string alive while its holders are walked.
        const std::shared_ptr<vehicle_drill_rod_string> string = drill_rods.get_string(s);
        if (string == nullptr)
            continue;
        // Taking hold may append to the holder list: walk by index over a copy of each entry.
        for (uint32_t h = 0; h < string->holders.size(); ++h)
        {
            const vehicle_drill_rod_holder holder = string->holders.get(h);
            // A string can be held by blocks of several vehicles; entries of the others are left
            // to them.
            if (holder.vehicle_id != vehicle_id)
                continue;
            c_scene_vehicle_body* body = find_body_by_id(holder.body_id);
            // A holder whose body or block can't be found is passed over, and its entry stays in
            // the list.
            if (body == nullptr)
                continue;
            c_scene_vehicle_component_base* component = body->find_component_at_voxel(holder.voxel_position);
            c_scene_vehicle_component_oil_rig* rig = component != nullptr ? component->as_oil_rig() : nullptr;
            // The recorded direction is passed on, so the block grips the string the same way
            // round as before.
            if (rig != nullptr)
                rig->create_constraints(scene, body->physics_object, body->center_of_mass, vehicle_id,
                                        body->unique_id, string, holder.reversed);
        }
    }
}
