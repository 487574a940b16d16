/*
 * Keeps drill rod strings and the oil rigs holding them joined as events arrive. A string is
 * reached through a dynamic object's record, a rig through its vehicle, body and voxel address.
 * When both are live the joints are made or cut at once; otherwise the link is added to or taken
 * from the string's holder list. Removal only marks a string for destruction and drops the
 * record's reference to it.
 */
#include "game/session/states/c_game_state_logic.h"

#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{

// The rig block at the address, found by its body's unique id; null for any other block.
c_scene_vehicle_component_oil_rig* drill_rig_at(const c_scene& world, uint32_t vehicle_id, uint32_t body_id,
                                                const mm_vec3_s32& voxel)
{
    c_scene_vehicle_component_base* block =
        world.vehicles.find_component(vehicle_id, body_id, voxel.x, voxel.y, voxel.z);
    return block != nullptr ? block->as_oil_rig() : nullptr;
}

// A record can exist without an instance, and an instance without an object, so both are tested
// before joints are made.
bool holds_live_rod(const dynamic_object_data& record)
{
    return record.instance != nullptr && record.instance->object != nullptr;
}

} // namespace

void c_game_state_logic::apply_update_drill_rod_constraints(dynamic_object_data& record)
{
    if (record.drill_rod_data == nullptr)
        return;
    // The current segment count is applied again first, so the joints below are rebuilt against
    // the rod as it stands afterwards.
    record.set_amount(&scene->physics, record.drill_segments);
    // Only the rigs that still hold this very string make their joints again.
    for (const vehicle_drill_rod_holder& holder : record.drill_rod_data->holders)
    {
        // A holder stores an address, not a pointer. The block there may be gone or may hold
        // another string by now, and both cases are skipped.
        c_scene_vehicle_component_oil_rig* rig =
            drill_rig_at(*scene, holder.vehicle_id, holder.body_id, holder.voxel_position);
        if (rig != nullptr && rig->held_string == record.drill_rod_data)
            rig->rebuild_constraints(scene->physics);
    }
}

void c_game_state_logic::apply_component_drill_rod_constraint(uint32_t kind, uint32_t object_id, uint32_t vehicle_id,
                                                              uint32_t body_id, const mm_vec3_s32& voxel_position,
                                                              bool flag)
{
    c_scene_vehicle_component_oil_rig* rig = drill_rig_at(*scene, vehicle_id, body_id, voxel_position);
    dynamic_object_data* record = scene->dynamic_objects.find(object_id);
    if (record == nullptr || record->drill_rod_data == nullptr)
        return;
    if (rig != nullptr && rig->body != nullptr && holds_live_rod(*record))
    {
        c_scene_vehicle_body& body = *rig->body;
        // Kinds 0 and 1 both attach and kind 2 detaches; other kinds do nothing. The difference
        // between 0 and 1 counts only for a stored link, where it sets first_hold.
        if (kind == 0 || kind == 1)
            rig->create_constraints(scene->physics, body.physics_object, body.center_of_mass, vehicle_id, body_id,
                                    record->drill_rod_data, flag, &scene->sources);
        else if (kind == 2)
            rig->detach_from_assembly(scene->physics, &scene->sources, body.physics_object, body.center_of_mass);
        return;
    }
    // Without the block or the live rod only the link is kept, for when both are present.
    mm_queue<vehicle_drill_rod_holder>& holders = record->drill_rod_data->holders;
    if (kind == 0 || kind == 1)
    {
        vehicle_drill_rod_holder& link = *holders.emplace_back();
        link.voxel_position = voxel_position;
        link.vehicle_id = vehicle_id;
        link.body_id = body_id;
        link.reversed = flag;
        link.first_hold = kind == 0;
        return;
    }
    if (kind != 2)
        return;
    // Each stored attach adds one entry, and a detach takes out the first one with the same
    // vehicle, body and voxel. Returning straight after the erase keeps the loop and its reference
    // off the changed queue.
    for (uint32_t i = 0; i < holders.size(); ++i)
    {
        const vehicle_drill_rod_holder& link = holders.get(i);
        if (link.vehicle_id == vehicle_id && link.body_id == body_id && link.voxel_position.x == voxel_position.x &&
            link.voxel_position.y == voxel_position.y && link.voxel_position.z == voxel_position.z)
        {
            holders.erase(i);
            return;
        }
    }
}

void c_game_state_logic::apply_remove_drill_rod_data(uint32_t object_id)
{
    // The world update deletes the strings marked for destruction, on every peer.
    if (dynamic_object_data* record = scene->dynamic_objects.find(object_id))
        if (record->drill_rod_data != nullptr)
        {
            // The flag has to be set before the reset, because this pointer is the way to the
            // string. Other shared owners still see the flag afterwards.
            record->drill_rod_data->destroy = 1;
            record->drill_rod_data.reset();
        }
    // The scene's list is searched by id as well, so a string is also marked when its record is
    // gone or no longer refers to it. Marking the same string twice just leaves the flag at 1.
    for (const std::shared_ptr<vehicle_drill_rod_string>& rod : scene->sources.drill_rods)
        if (rod != nullptr && rod->string_id == object_id)
        {
            rod->destroy = 1;
            return;
        }
}
