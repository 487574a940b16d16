/*
 * Saves the world's sources as named lists, and hands out heat volumes and fires as shared
 * handles. The registry keeps one handle to each, so a fire's reference count tells whether anyone
 * else still holds it.
 */
#include "game/world/environment/c_world_source_registry.h"

void meteor_state::serialise(mm_document&, mm_xml_node*)
{
}

void fallout_point::serialise(mm_document& document, mm_xml_node* node)
{
    // The default for a position must be an object that can be referred to, so one constant zero
    // serves every call.
    static const mm_vec3_f64 zero;
    document.serialise_vec3_f64(node, "pos", pos, zero);
    document.serialise_float(node, "radius", radius, 0.0f);
    document.serialise_float(node, "rad", rad, 0.0f);
}

void oil_spill_source::serialise(mm_document&, mm_xml_node*)
{
}

void vehicle_constraint_ref::serialise(mm_document& document, mm_xml_node* node)
{
    static const mm_vec3_s32 origin;
    document.serialise_vec3_s32(node, "voxel_position", voxel_position, origin);
    document.serialise_u32(node, "vehicle_id", vehicle_id, 0u);
    document.serialise_u32(node, "body_id", body_id, 0u);
    document.serialise_bool(node, "invert_alignment", invert_alignment, false);
    document.serialise_bool(node, "storage_constraint", storage_constraint, false);
}

void drill_rod_state::serialise(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "vehicle_constraints", "c", vehicle_constraints);
}

void c_world_source_registry::serialise_env_data(mm_document& document, mm_xml_node* node)
{
    document.serialise_queue(node, "meteors", "m", meteors);
    document.serialise_queue(node, "fallout_data", "f", fallout);
    document.serialise_queue(node, "oil_data", "o", oil_deposits);
    document.serialise_queue(node, "drill_rod_data", "d", drill_rods);
}

mm_shared_data<c_heat_volume> c_world_source_registry::add_heat_volume()
{
    mm_shared_data<c_heat_volume> volume;
    volume.reset(new c_heat_volume());
    heat_volumes.push_back(volume);
    return volume;
}

mm_shared_data<world_fire_source> c_world_source_registry::add_fire(float radius)
{
    mm_shared_data<world_fire_source> handle;
    auto* fire = new world_fire_source();
    fire->radius = radius;
    handle.reset(fire);
    // The list's handle and the returned one make two; if the caller drops its own, the next
    // clean-up removes the fire.
    fires.push_back(handle);
    return handle;
}

void c_world_source_registry::remove_released_fires()
{
    uint32_t i = 0;
    while (i < fires.size())
    {
        // A count of 1 is the list's own handle, while a fire with one owner counts 2. After an
        // erase the index stays, because the next fire has moved into that place.
        if (fires.get(i).get_block()->count.load(std::memory_order_acquire) == 1)
            fires.erase(i);
        else
            ++i;
    }
}
