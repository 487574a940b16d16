/*
 * Gives the blast code its shared geometry, lookups and pushes. A physics object leads to its
 * contact record, and the record's kind decides whether the owner is read as a dynamic object or
 * looked up as a vehicle body. The lookups answer a missing link with null, so callers test the
 * result before going on. Pushes all end in explosion_push.
 */
#include "game/world/explosions/explosion_targets.h"

#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/dynamic/dynamic_object_instance.h"

#include <algorithm>
#include <cmath>
#include <limits>

mm_vec3 explosion_point_in_frame(const mm_mat4_f64& transform, const mm_vec3_f64& point)
{
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(transform, point);
    return {float(local.x), float(local.y), float(local.z)};
}

mm_vec3 explosion_unit_toward(const mm_vec3_f64& from, const mm_vec3_f64& to)
{
    const mm_vec3_f64 d = {to.x - from.x, to.y - from.y, to.z - from.z};
    const double length = math_vec3_f64_length(d);
    // Written as a negated test so that a NaN length also takes the fallback.
    if (!(length > 0.0))
        return {1.0f, 0.0f, 0.0f};
    return {float(d.x / length), float(d.y / length), float(d.z / length)};
}

mm_vec3_f64 explosion_position_of(const mm_physics_scene_object& object)
{
    return math_mat4_f64_translation(object.get_transform());
}

void explosion_push(mm_physics_scene& physics, mm_physics_scene_object* object, const mm_vec3& impulse,
                    const mm_vec3& relative_point)
{
    // The sizes are bounded by the rules themselves; the clamp only turns NaN into 0.
    physics.apply_impulse_clamped(object, impulse, relative_point, true, std::numeric_limits<float>::max(), 1.0f);
}

void explosion_push_from(mm_physics_scene& physics, mm_physics_scene_object& object, const mm_vec3_f64& point,
                         const mm_vec3& direction, float size)
{
    const mm_vec3_f64 centre = explosion_position_of(object);
    // The subtraction is done in double precision before narrowing, which keeps the offset exact
    // enough far from the world's origin. It stays in world axes and is not turned into the
    // object's frame.
    const mm_vec3 relative = {float(point.x - centre.x), float(point.y - centre.y), float(point.z - centre.z)};
    explosion_push(physics, &object, {direction.x * size, direction.y * size, direction.z * size}, relative);
}

const physics_user_record* explosion_contact_of(const mm_physics_scene_object* object)
{
    return object != nullptr ? static_cast<const physics_user_record*>(object->get_user_data()) : nullptr;
}

dynamic_object_data* explosion_record_of(const physics_user_record& record)
{
    // The cast is unchecked: call this only for a kind whose owner is a dynamic object, never for
    // a vehicle.
    return static_cast<dynamic_object_data*>(record.owner);
}

c_scene_object_character* explosion_live_character(const dynamic_object_data* record)
{
    return record != nullptr && record->instance != nullptr ? record->instance->character : nullptr;
}

mm_physics_scene_object* explosion_main_animal_body(const dynamic_object_data* record)
{
    if (record == nullptr || record->instance == nullptr)
        return nullptr;
    // A live animal decides the answer even if its body is null; the creature is then not tried.
    if (record->instance->animal != nullptr)
        return record->instance->animal->body;
    if (record->instance->creature != nullptr)
        return record->instance->creature->body;
    return nullptr;
}

bool explosion_character_damage_allowed(const dynamic_object_data& record, bool player_damage, bool npc_damage)
{
    return record.char_type != 0 ? npc_damage : player_damage;
}

// The result may be partly filled: an entry without a group, or a group without a body, so test
// `group` and `body` separately. The group pointer is borrowed from the entry and must not outlive
// it.
explosion_vehicle_body explosion_find_vehicle_body(c_vehicle_local_container* vehicles,
                                                   const physics_user_record& record)
{
    explosion_vehicle_body found;
    if (vehicles == nullptr)
        return found;
    found.entry = vehicles->find_entry(record.id);
    if (found.entry == nullptr || found.entry->group == nullptr)
        return found;
    found.group = found.entry->group.get();
    if (record.index < found.group->bodies.size())
        found.body = found.group->bodies.get(record.index);
    return found;
}

void explosion_light_bomb(mm_queue<bomb_fuse>* bomb_fuses, const dynamic_object_data* record)
{
    if (bomb_fuses == nullptr || record == nullptr || record->type != dynamic_object_type_c4 ||
        record->destroy_pending)
        return;
    // Searching first keeps one entry per bomb. A fuse of 300 drops to 5 while one of 2 stays at
    // 2, so further hits can never delay the detonation.
    for (bomb_fuse& entry : *bomb_fuses)
        if (entry.object_id == record->id)
        {
            entry.tag = bomb_fuse::lit_tag;
            entry.fuse = std::min(entry.fuse, bomb_fuse::lit_fuse);
            return;
        }
    bomb_fuses->push_back({record->id, bomb_fuse::lit_fuse, bomb_fuse::lit_tag});
}
