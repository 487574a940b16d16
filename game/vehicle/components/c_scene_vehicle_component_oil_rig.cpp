/*
 * Keeps a rig part and the drill rod string it holds pointing at each other. create_constraints
 * stores a shared reference to the string and writes plain pointers to this part into the string's
 * end slots and holder list. forget_held_string takes those pointers out again, and the destructor
 * calls it, because the string can outlive the part. The one saved key, spawn_rod, belongs to the
 * design and not to the running state.
 */
#include "game/vehicle/components/c_scene_vehicle_component_oil_rig.h"

#include "engine/foundation/mm_document.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/vehicle_drill_rod_string.h"
#include "game/vehicle/framework/vehicle_serialise_context.h"

void c_scene_vehicle_component_oil_rig::serialise(const vehicle_serialise_context& context, mm_document& document,
                                                  mm_xml_node* node)
{
    c_scene_vehicle_component_extended_base::serialise(context, document, node);
    if (context.has(vehicle_serialise_context::flag_structure))
        document.serialise_bool(node, "spawn_rod", spawn_rod, true);
}

int32_t c_scene_vehicle_component_oil_rig::get_kind() const
{
    // Without a definition the kind is 0, which matches none of the named kinds.
    return definition != nullptr ? definition->oil_component_type : 0;
}

void c_scene_vehicle_component_oil_rig::create_constraints(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                           const mm_vec3& center_of_mass, uint32_t vehicle_id,
                                                           uint32_t body_id,
                                                           const std::shared_ptr<vehicle_drill_rod_string>& string,
                                                           bool reversed)
{
    (void)body_object, (void)center_of_mass;
    if (string == nullptr || string->lock != 0)
        return;
    if (string->body != nullptr)
        scene.set_active(string->body);
    // forget_held_string finds the pointers to clear through this reference, so a part should let
    // go of one string before it takes another.
    held_string = string;

    const int32_t kind = get_kind();
    if (kind == kind_swivel || kind == kind_well_head)
    {
        // The first swivel or well head to arrive takes first_end and the next takes second_end.
        // The check against first_end stops one part from filling both slots when it is called
        // again, and a third part gets no slot.
        if (string->first_end == nullptr)
            string->first_end = this;
        else if (string->second_end == nullptr && string->first_end != this)
            string->second_end = this;
        // The marks wait until both ends are known: if a swivel came first and a well head second,
        // the swivel gets true and the well head false.
        if (string->first_end != nullptr && string->second_end != nullptr)
        {
            string->first_end->end_mark = true;
            string->second_end->end_mark = false;
        }
    }

    // Vehicle, body and voxel together identify a holder. A block that comes back finds its old
    // entry and only refreshes the pointer, so the list gains no duplicate and the entry keeps its
    // reversed and storage values.
    for (vehicle_drill_rod_holder& holder : string->holders)
        if (holder.vehicle_id == vehicle_id && holder.body_id == body_id &&
            holder.voxel_position.x == voxel_position.x && holder.voxel_position.y == voxel_position.y &&
            holder.voxel_position.z == voxel_position.z)
        {
            holder.rig = this;
            return;
        }
    vehicle_drill_rod_holder holder;
    holder.voxel_position = voxel_position;
    holder.vehicle_id = vehicle_id;
    holder.body_id = body_id;
    holder.reversed = reversed;
    holder.storage = kind == kind_storage;
    holder.rig = this;
    string->holders.push_back(holder);
}

void c_scene_vehicle_component_oil_rig::forget_held_string()
{
    if (held_string == nullptr)
        return;
    if (held_string->first_end == this)
        held_string->first_end = nullptr;
    if (held_string->second_end == this)
        held_string->second_end = nullptr;
    // The entry stays in the list with a null rig, so code that walks the holders must expect
    // null, and the same block can claim it again later.
    for (vehicle_drill_rod_holder& holder : held_string->holders)
        if (holder.rig == this)
            holder.rig = nullptr;
    // Released last, because this may be the final reference and the string is still used above.
    held_string.reset();
}
