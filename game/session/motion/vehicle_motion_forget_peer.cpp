/*
 * Drops one peer's sent-state records from a vehicle: each body's own directly, those of the wheel
 * heads in a second loop after every component has listed its heads.
 */
#include "game/session/motion/vehicle_motion_forget_peer.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/framework/tick/vehicle_motion_head_list.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

void vehicle_motion_forget_peer(c_scene_vehicle_group& vehicle, uint16_t peer_id)
{
    // Local to the call, so it holds this vehicle's heads alone.
    vehicle_motion_head_list heads;
    for (c_scene_vehicle_body* body : vehicle.bodies)
    {
        body->motion_replication.remove_peer_state(peer_id);
        for (c_scene_vehicle_component_dynamic_base* component : body->dynamic_components)
            component->collect_physics_states(heads);
    }
    for (c_body_network_state* head : heads.heads)
        head->remove_peer_state(peer_id);
}
