/*
 * Lets scripts create and change fires, explosions, vehicle damage and oil in the scene. A fire
 * has two sides: the dynamic object record, and a live source that exists only while the object
 * has an instance with a fire. Writes go to the record and also to the live source if there is
 * one, while reads prefer the live source. Changes to whether a fire is lit are also sent on to
 * players, and damage is left as a contact record in the scene.
 */
#include "game/script/c_script_operators.h"

#include "engine/net/events/server_to_client_events_world.h"
#include "engine/net/transport/mm_network_api.h"
#include "game/script/script_api_addressing.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/scene/c_scene.h"

namespace
{

// Walks from the record through its instance to the fire's handle. Null means there is no live
// source, and callers then work with the record alone. The pointer is borrowed and must not be
// deleted.
world_fire_source* live_fire(const dynamic_object_data& record)
{
    if (record.instance == nullptr || record.instance->fire == nullptr)
        return nullptr;
    return record.instance->fire->handle.get();
}

} // namespace

// Only the translation of the transform is used; its rotation has no effect.
void c_script_operators::spawn_explosion(const mm_mat4_f64& transform, float magnitude)
{
    if (scene != nullptr)
        scene->particles.queue_explosion(math_mat4_f64_translation(transform), magnitude, 1.0f, 1);
}

// Returns the new record, or null without a scene. The fields are filled in after the object has
// been added, so they are not yet set while add_object runs.
dynamic_object_data* c_script_operators::spawn_fire(const mm_mat4_f64& transform, float size, float magnitude,
                                                    bool is_lit, bool is_explosive, uint32_t parent_vehicle_id,
                                                    float ignition_point, float explosion_magnitude)
{
    if (scene == nullptr)
        return nullptr;
    dynamic_object_data* fire = scene->dynamic_objects.add_object(transform, dynamic_object_type_fire);
    fire->fire_size = size;
    fire->fire_magnitude = magnitude;
    fire->is_fire_lit = is_lit;
    fire->is_explosion = is_explosive;
    fire->fire_vehicle_parent_id = parent_vehicle_id;
    fire->explosion_ignition_point = ignition_point;
    fire->explosion_magnitude = explosion_magnitude;
    fire->is_explosion_detonated = false;
    // The fire follows its vehicle from where it was put; an unknown vehicle leaves it free
    // (the id is kept).
    mm_mat4_f64 vehicle_transform;
    // An id of 0 means no parent. The offset is the inverse of the vehicle's transform times the
    // fire's: unrotated, a vehicle at x = 100 and a fire at x = 103 give 3. The product is taken
    // in doubles and narrowed afterwards, so large world coordinates cancel before precision
    // drops.
    if (parent_vehicle_id != 0 && scene->vehicles.get_vehicle_transform(parent_vehicle_id, vehicle_transform))
        fire->parent_relative_transform =
            math_mat4_from_mat4_f64(math_mat4_f64_mul(math_mat4_f64_inverse(vehicle_transform), transform));
    return fire;
}

// An unknown object is ignored and nothing is sent. Without a live source the record still changes
// and players are still told.
void c_script_operators::set_fire_data(lua_State* state, uint32_t object_id, bool is_lit, bool is_explosive)
{
    dynamic_object_data* record = find_object(object_id);
    if (record == nullptr)
        return;
    world_fire_source* live = live_fire(*record);
    if (live != nullptr)
        c_world_source_registry::set_fire_lit(*live, is_lit);
    record->is_fire_lit = is_lit;
    // Once explosive, a fire stays so.
    if (is_explosive && !record->is_explosion)
    {
        // Runs only on the first change to explosive; later calls leave the magnitudes alone. The
        // live magnitude is zeroed after set_fire_lit, so zero is the value that stands whatever
        // that call did to it.
        record->fire_magnitude = 0.0f;
        record->is_explosion = true;
        if (live != nullptr)
            live->magnitude = 0.0f;
    }
    // A player's copy takes whether the fire is lit whole: an update keeps the addon's last.
    const bool lit = record->is_fire_lit;
    // The object id is the merge key, so fires do not replace each other's updates. The event
    // carries only the id and the lit flag, not the change to explosive. Each run of the callback
    // allocates its own event and hands it to the list.
    script_api_deliver_merged(state, false, object_id, [&](c_server_to_client_event_list& events) {
        auto* event = new c_server_to_client_event_set_fire_lit();
        event->object_id = object_id;
        event->is_lit = lit;
        events.push(event);
    });
}

bool c_script_operators::get_fire_data(uint32_t object_id, bool& is_lit)
{
    // Cleared first, so the output is defined even when the object is not found; the return value
    // tells that case from an unlit fire.
    is_lit = false;
    const dynamic_object_data* record = find_object(object_id);
    if (record == nullptr)
        return false;
    const world_fire_source* live = live_fire(*record);
    // The live magnitude outranks the stored flag: a record marked lit whose live source is at 0
    // reads as unlit.
    is_lit = live != nullptr ? live->magnitude > 0.0f : record->is_fire_lit;
    return true;
}

// Queues a contact record instead of changing the vehicle here. A voxel that belongs to no body of
// the vehicle's group does nothing.
void c_script_operators::add_damage(uint32_t vehicle_id, float damage, const mm_vec3_s32& voxel, float radius)
{
    if (scene == nullptr)
        return;
    c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(vehicle_id);
    if (entry == nullptr || entry->group == nullptr)
        return;
    uint32_t body_index = 0;
    if (!entry->group->find_body_index_at_voxel(voxel.x, voxel.y, voxel.z, body_index))
        return;
    const c_scene_vehicle_body& body = *entry->group->bodies.get(body_index);
    // Body frames are centred on the mass; voxels are a quarter metre.
    vehicle_contact_record contact;
    contact.vehicle_id = vehicle_id;
    contact.body_index = body_index;
    // The record's damage field takes the radius, and raw_value takes the amount of damage.
    contact.damage = radius;
    contact.raw_value = damage;
    // Voxel 8 lies at 8 * 0.25 = 2 metres; with the centre of mass at 0.5, the contact sits at 1.5
    // in the body's frame.
    contact.position = {0.25f * float(voxel.x) - body.center_of_mass.x, 0.25f * float(voxel.y) - body.center_of_mass.y,
                        0.25f * float(voxel.z) - body.center_of_mass.z};
    scene->contact_damage_records.push_back(contact);
}

void c_script_operators::set_oil_spill(const mm_mat4_f64& transform, float amount)
{
    if (scene == nullptr)
        return;
    const mm_vec3_f64& at = math_mat4_f64_translation(transform);
    scene->oil_spill.set_oil(at.x, at.y, at.z, amount);
}

// Without a scene the answer is 0, the same as for a place with no oil.
float c_script_operators::get_oil_spill(const mm_mat4_f64& transform)
{
    if (scene == nullptr)
        return 0.0f;
    const mm_vec3_f64& at = math_mat4_f64_translation(transform);
    return scene->oil_spill.get_oil_at(at.x, at.y, at.z);
}

// Without a scene the base class answers, so what the Lua state then receives is decided there.
void c_script_operators::get_oil_deposits(lua_State* state)
{
    if (scene != nullptr)
        scene->sources.push_oil_deposit_table(state);
    else
        c_script_operators_base::get_oil_deposits(state);
}
