/*
 * Names a vehicle block by vehicle id, body index and voxel so that the link can be kept without a
 * pointer.
 */
#include "game/world/characters/attachments/vehicle_attachment_of.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/framework/c_scene_vehicle_component_base.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"

c_vehicle_attachment vehicle_attachment_of(const c_scene_vehicle_component_base& component)
{
    c_vehicle_attachment out;
    const c_scene_vehicle_body* body = component.body;
    if (body == nullptr || body->group == nullptr)
        return out;
    uint32_t index = 0;
    // A body its group does not list also gives the empty name, so the result is either complete
    // or unattached.
    if (!body->group->find_body_index(body, index))
        return out;
    out.vehicle_id = body->group->vehicle_id;
    out.body_index = index;
    out.voxel_position = component.voxel_position;
    out.is_attached = true;
    return out;
}
