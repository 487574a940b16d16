/*
 * Turns a block of a vehicle into the address a request names it by, and queues the requests that
 * act on that block. The address comes first: its vehicle id and body index go into press and door
 * requests alike, together with a voxel. A press only queues a request, while a door flip also
 * changes the block here before it queues one.
 */
#include "game/session/vehicles/vehicle_block_requests.h"

#include "engine/net/requests/client_to_server_requests_vehicle.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual.h"
#include "game/vehicle/components/door/c_scene_vehicle_component_door_manual_sliding.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/scene/c_scene.h"

bool vehicle_block_address_of(const c_scene& world, const c_scene_vehicle_component_base& block,
                              vehicle_block_address& out)
{
    if (block.body == nullptr)
        return false;
    // The entry is looked up by the id in the body's user record; when it has no entry or no
    // group, `out` is left untouched.
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(block.body->user_record.id);
    if (entry == nullptr || entry->group == nullptr)
        return false;
    out.vehicle_id = entry->vehicle_id;
    out.body_index = 0;
    for (uint32_t i = 0; i < entry->group->bodies.size(); ++i)
        if (entry->group->bodies.get(i) == block.body)
            out.body_index = i;
    return true;
}

void push_use_vehicle_button(mm_network_api& network, const vehicle_block_address& address, const mm_vec3_s32& voxel,
                             bool pressed, const mm_vec3& point, bool is_release,
                             const c_scene_vehicle_component_base& named)
{
    auto* request = new c_client_to_server_request_use_vehicle_button();
    request->vehicle_id = address.vehicle_id;
    request->body_index = address.body_index;
    request->voxel_position = voxel;
    request->is_pressed = pressed;
    request->press_point = point;
    request->is_release = is_release;
    // The name is asked of `named`, which may be another component than the one the address and
    // voxel point to.
    named.get_name_at(request->button_name, point);
    network.outgoing_requests.push(request);
}

bool push_flip_manual_door(mm_network_api& network, const vehicle_block_address& address,
                           c_scene_vehicle_component_base& block)
{
    uint8_t* open = nullptr;
    bool sliding = false;
    uint8_t locked = 0;
    if (c_scene_vehicle_component_door_manual* door = block.as_door_manual())
    {
        open = &door->is_open;
        locked = door->is_on;
    }
    else if (c_scene_vehicle_component_door_manual_sliding* door = block.as_door_manual_sliding())
    {
        open = &door->is_open;
        locked = door->is_on;
        sliding = true;
    }
    // The lock refuses only the opening: a locked door that stands open still flips shut, and the
    // next flip then returns false.
    if (open == nullptr || (locked != 0 && *open == 0))
        return false;
    *open = *open != 0 ? 0 : 1;
    // Sends the state after the flip rather than a toggle: a door that was shut goes out as open =
    // true.
    network.outgoing_requests.push_set_manual_door(address.vehicle_id, address.body_index, block.voxel_position,
                                                   sliding, *open != 0);
    return true;
}
