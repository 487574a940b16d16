/*
 * Damages and pushes the physics objects around a hit, on the host. hit_apply_area_blast collects
 * the objects in a sphere, and the owner kind in each contact record picks the function that
 * handles it. These functions share one area_blast, whose radius and greatest force are fixed for
 * the hit, while its list of met characters grows as the loop runs. Damage goes out as events to
 * the players, whereas pushes go straight to the host's physics scene.
 */
#include "game/world/explosions/hit_damage.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/group/c_scene_vehicle_group.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/vehicle/group/spawning/c_vehicle_spawn_list.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/projectile_types.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/explosions/explosion_targets.h"
#include "game/world/explosions/explosion_world.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Projectile kinds from this one on destroy a vehicle their blast holds whole.
constexpr uint32_t blast_destroying_kind = 10;
// Reached at a damage of 8000, which is an amount of 1.6.
constexpr float blast_contact_strength_max = 4.0f;

// Lives for one hit only: it refers to the world and the hit without owning them.
struct area_blast
{
    const explosion_world& world;
    const projectile_hit& hit;
    mm_physics_scene& physics;
    // 7.5 × amount and 50000 × amount.
    float radius;
    float force_max;
    // Characters already met through one of their physics objects.
    std::vector<const c_scene_object_character*> characters_met;
};

// (3 − 2t) × t², with t = 1 − d / R clamped at 0 unless `unclamped`.
float blast_falloff(const area_blast& b, double distance, bool unclamped = false)
{
    float t = 1.0f - float(distance) / b.radius;
    // An object can touch the sphere while its centre lies outside. The clamp gives it a weight of
    // 0; without it the square would make the weight grow again, to 1 at t = -0.5.
    if (!unclamped)
        t = std::max(0.0f, t);
    // With a radius of 7.5, a distance of 3.75 gives t = 0.5 and a weight of 0.5; the centre
    // weighs 1.
    return (3.0f - 2.0f * t) * t * t;
}

double blast_distance_to(const area_blast& b, const mm_vec3_f64& position)
{
    return std::sqrt(math_vec3_f64_distance_squared(b.hit.position, position));
}

// The impulse acts at the blast point along the line to the object's position, so it has no lever
// arm about that position. When the two coincide the push goes along +x.
void blast_push_toward(area_blast& b, mm_physics_scene_object& object, float size)
{
    explosion_push_from(b.physics, object, b.hit.position,
                        explosion_unit_toward(b.hit.position, explosion_position_of(object)), size);
}

// Every body but the set-apart ones lies within r5 of the blast, its box's half largest
// side included. A body not in the physics world cannot be placed, so it keeps the vehicle.
bool blast_holds_vehicle(const area_blast& b, const c_scene_vehicle_group& group, float r5)
{
    // Bodies set apart or without bounds are passed over, and a group with no other bodies counts
    // as held.
    for (const c_scene_vehicle_body* body : group.bodies)
    {
        if (body->excluded != 0)
            continue;
        mm_aabb_f64 box{};
        if (!body->get_local_bounds(box))
            continue;
        if (body->physics_object == nullptr)
            return false;
        // The body's frame sits at its centre of mass.
        const mm_vec3_f64 centre = {(box.min.x + box.max.x) * 0.5 - double(body->center_of_mass.x),
                                    (box.min.y + box.max.y) * 0.5 - double(body->center_of_mass.y),
                                    (box.min.z + box.max.z) * 0.5 - double(body->center_of_mass.z)};
        const mm_vec3_f64 c = math_mat4_f64_transform_point(body->physics_object->get_transform(), centre);
        // Half the longest side stands in for the box's reach, so corners may stick out a little.
        // A box of 2 by 1 by 4 adds 2: with an amount of 2 the limit is 10, and its centre must
        // lie within 8.
        const double half_side =
            0.5 * std::max({box.max.x - box.min.x, box.max.y - box.min.y, box.max.z - box.min.z});
        // The negated test makes a NaN distance keep the vehicle.
        if (!(blast_distance_to(b, c) + half_side <= double(r5)))
            return false;
    }
    return true;
}

// Only marks the vehicle and lists it; nothing is removed here, because blast_vehicle_body goes on
// to use the body afterwards.
void blast_destroy_vehicle(area_blast& b, c_vehicle_local_container_entry& entry)
{
    const uint32_t id = entry.vehicle_id;
    if (b.world.vehicle_spawns != nullptr)
        if (c_vehicle_spawn_record* record = b.world.vehicle_spawns->find(id))
            record->is_discard = true;
    entry.unload_request = 1;
    entry.teleport_request = 1;
    if (b.world.despawned_vehicles == nullptr)
        return;
    // Several bodies of one vehicle may be in the blast: the vehicle goes once.
    for (uint32_t listed : *b.world.despawned_vehicles)
        if (listed == id)
            return;
    b.world.despawned_vehicles->push_back(id);
}

// Damage to a vehicle does not fall off with distance: every body met takes the full 5000 per unit
// of amount. An amount of 1 sends 5000 with a contact strength of 2.5.
void blast_vehicle_body(area_blast& b, const physics_user_record& record)
{
    const explosion_vehicle_body found = explosion_find_vehicle_body(b.world.vehicles, record);
    if (found.group == nullptr)
        return;
    // This also holds back the push, not just the damage.
    if (!b.world.get_settings().vehicle_damage || found.entry->is_invulnerable != 0)
        return;
    // Tested before the body is checked, so a record whose body cannot be found may still destroy
    // the vehicle.
    if (b.hit.kind >= blast_destroying_kind && blast_holds_vehicle(b, *found.group, 5.0f * b.hit.amount))
        blast_destroy_vehicle(b, *found.entry);
    if (found.body == nullptr || found.body->physics_object == nullptr)
        return;
    mm_physics_scene_object& object = *found.body->physics_object;
    const mm_vec3 local = explosion_point_in_frame(object.get_transform(), b.hit.position);
    const float damage = 5000.0f * b.hit.amount;
    b.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_add_vehicle_physics_contact(0, record.id, record.index, local, {0.0f, 0.0f, 0.0f}, damage, false,
                                              std::min(damage / 2000.0f, blast_contact_strength_max));
    });
    // The cap by mass keeps light bodies from being flung too hard. With an amount of 1, a mass of
    // 1 gets 30000, and from about 1.67 up the full 50000 applies.
    blast_push_toward(b, object, std::min(b.force_max, object.mass * 30000.0f));
}

// Distance and push use the character as a whole, not the physics object that was met, so the
// result does not depend on which of its objects comes first.
void blast_character(area_blast& b, const physics_user_record& record)
{
    const dynamic_object_data* owner = explosion_record_of(record);
    c_scene_object_character* character = explosion_live_character(owner);
    if (character == nullptr)
        return;
    // A character can have several physics objects in the sphere; without this check each would
    // hurt it again.
    if (std::find(b.characters_met.begin(), b.characters_met.end(), character) != b.characters_met.end())
        return;
    b.characters_met.push_back(character);
    const game_settings::difficulty& settings = b.world.get_settings();
    if (!explosion_character_damage_allowed(*owner, settings.player_damage, settings.npc_damage))
        return;
    const float w = blast_falloff(b, blast_distance_to(b, character->get_position()));
    // An amount of 1 does 100 at the centre and 50 at half the radius.
    const float damage = w * b.hit.amount * 100.0f;
    // A character without a capsule is still damaged, only not pushed.
    if (mm_physics_scene_object* main = character->capsule)
        blast_push_toward(b, *main, std::min(w * b.force_max, main->mass * 30000.0f));
    b.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_damage_character(owner->id, damage, false, false, true, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    });
}

// Movable objects take no damage event, only a push, and a bomb among them is lit. That lets one
// blast set off the next some ticks later.
void blast_movable(area_blast& b, const physics_user_record& record, mm_physics_scene_object& object)
{
    const mm_vec3_f64 at = explosion_position_of(object);
    const float w = blast_falloff(b, blast_distance_to(b, at));
    const mm_vec3_f64 d = {at.x - b.hit.position.x, at.y - b.hit.position.y, at.z - b.hit.position.z};
    const double length = math_vec3_f64_length(d);
    // An object exactly at the blast point gets no push, unlike the other owners, which fall back
    // to +x.
    if (length > 0.0)
    {
        const mm_vec3 direction = {float(d.x / length), float(d.y / length), float(d.z / length)};
        explosion_push_from(b.physics, object, b.hit.position, direction,
                            std::min(w * b.force_max, object.mass * 30000.0f));
    }
    explosion_light_bomb(b.world.bomb_fuses, explosion_record_of(record));
}

void blast_animal(area_blast& b, const physics_user_record& record, mm_physics_scene_object& object)
{
    const dynamic_object_data* owner = explosion_record_of(record);
    const mm_physics_scene_object* main = explosion_main_animal_body(owner);
    // Also covers a null owner, so `owner` can be used below.
    if (main == nullptr)
        return;
    const float w = blast_falloff(b, blast_distance_to(b, explosion_position_of(object)));
    float damage = w * b.hit.amount * 100.0f;
    // Each body met does its own damage and gets its own push. A part other than the main body
    // counts half: a weight of 0.5 and an amount of 1 give 25 instead of 50.
    if (&object != main)
        damage *= 0.5f;
    blast_push_toward(b, object, std::min(w * b.force_max, object.mass * 30000.0f));
    b.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_damage_character(owner->id, damage, false, false, false, {0.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f});
    });
}

void blast_fish(area_blast& b, const physics_user_record& record)
{
    explosion_fish fish;
    if (b.world.wildlife == nullptr || !b.world.wildlife->find_fish(record, fish))
        return;
    const float w = blast_falloff(b, blast_distance_to(b, math_mat4_f64_translation(fish.transform)), true);
    const float damage = w * b.hit.amount * 100.0f;
    // A fish without a body cannot be pushed but still takes the damage.
    if (fish.capsule != nullptr)
    {
        const mm_vec3 local = explosion_point_in_frame(fish.transform, b.hit.position);
        const mm_vec3 n = explosion_unit_toward(b.hit.position, explosion_position_of(*fish.capsule));
        // Fish get half the push that the same weight and mass would give other targets.
        const float size = 0.5f * std::min(w * b.force_max, fish.capsule->mass * 30000.0f);
        explosion_push(b.physics, fish.capsule, {n.x * size, n.y * size, n.z * size}, local);
    }
    b.world.send_to_players([&](c_server_to_client_event_list& list) {
        list.push_damage_fish(fish.uid, damage, damage > 50.0f, {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f});
    });
}

} // namespace

void hit_apply_area_blast(const explosion_world& world, const projectile_hit& hit)
{
    // Peers other than the host stop here and learn of the damage through the events.
    if (!network_is_server() || world.physics == nullptr)
        return;
    const projectile_type* row = projectile_types_get(int32_t(hit.kind));
    // A kind without a row, or whose row has `fixed` at 0, makes no area blast.
    if (row == nullptr || row->fixed == 0)
        return;
    // An amount of 2 gives a radius of 15 and a greatest force of 100000.
    area_blast b{world, hit, *world.physics, 7.5f * hit.amount, 50000.0f * hit.amount, {}};
    mm_queue<mm_physics_scene_object*> objects;
    world.physics->sphere_overlap(b.radius, hit.position, objects);
    for (mm_physics_scene_object* object : objects)
    {
        // hit_process has already applied the hit to this object. Other bodies of the same vehicle
        // or character are still handled.
        if (object == hit.object)
            continue;
        const physics_user_record* record = explosion_contact_of(object);
        // Objects without a contact record have no known owner and are left alone.
        if (record == nullptr)
            continue;
        switch (record->kind)
        {
        case physics_owner_vehicle:
            blast_vehicle_body(b, *record);
            break;
        case physics_owner_character:
            blast_character(b, *record);
            break;
        case physics_owner_scene_object:
            blast_movable(b, *record, *object);
            break;
        case physics_owner_animal:
        case physics_owner_creature:
            blast_animal(b, *record, *object);
            break;
        case physics_owner_fish:
            blast_fish(b, *record);
            break;
        default:
            break;
        }
    }
}
