#include "game/world/characters/c_scene_object_character.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/physics/physics_owner_record.h"

#include <cmath>

// The walk sets the foot sphere's spin anew every tick, far above the spin that rolls it
// along, and the friction (10 on the ground's 0.8) spends that surplus as a push of up to
// eight times the character's weight: walked into, a light car was carried along at walking
// pace, and a slab of blocks seven times the character's weight slid over the ground. While
// the character presses against a vehicle, the spin may pass the rolling spin only by what a
// person's push spends in a tick. On the ground, and on a deck the foot stands on alone
// (whose walls take back what the legs push them with), the walk is as before.

namespace
{
// About what a person leaning into a load pushes with.
constexpr float character_push_force = 300.0f;
constexpr float character_push_radius = 0.19f;
// The foot sphere's inertia (2/5 m r^2) over its radius.
constexpr float character_push_inertia_over_radius = 0.4f * 25.0f * character_push_radius;
// The spin above rolling that friction spends as that push over one tick of 1/60 s.
constexpr float character_push_spin_per_tick = character_push_force / 60.0f / character_push_inertia_over_radius;
// Contacts whose normal rises more steeply than this carry the foot.
constexpr float character_push_carried = 0.5f;

bool character_push_is_vehicle(const mm_physics_ghost_contact& contact)
{
    return contact.object != nullptr && physics_owner_of(contact.object->get_user_data()).kind == physics_owner_vehicle;
}

uint32_t character_push_vehicle_id(const mm_physics_ghost_contact& contact)
{
    return physics_owner_of(contact.object->get_user_data()).id;
}
} // namespace

mm_vec3 c_scene_object_character::walking_spin(mm_physics_scene& physics, const mm_vec3& walk) const
{
    if (walk.x * walk.x + walk.z * walk.z == 0.0f)
        return walk;
    mm_physics_scene_object* const foot[1] = {sphere};
    mm_physics_scene_object* const body[2] = {capsule, capsule_crouched};
    mm_queue<mm_physics_ghost_contact> under;
    mm_queue<mm_physics_ghost_contact> around;
    physics.touching_bodies(foot, under);
    physics.touching_bodies(body, around);

    const mm_physics_ghost_contact* ground = nullptr;
    bool one_vehicle = true;
    for (const mm_physics_ghost_contact& contact : under)
    {
        if (contact.normal.y < character_push_carried)
            continue;
        if (ground == nullptr)
            ground = &contact;
        one_vehicle = one_vehicle && character_push_is_vehicle(contact) &&
                      character_push_vehicle_id(contact) == character_push_vehicle_id(*ground);
    }
    const bool on_deck = ground != nullptr && one_vehicle;
    const auto presses = [&](const mm_physics_ghost_contact& contact) {
        return character_push_is_vehicle(contact) &&
               (!on_deck || character_push_vehicle_id(contact) != character_push_vehicle_id(*ground));
    };
    bool pressing = false;
    for (const mm_physics_ghost_contact& contact : under)
        pressing = pressing || presses(contact);
    for (const mm_physics_ghost_contact& contact : around)
        pressing = pressing || presses(contact);
    if (!pressing)
        return walk;

    // The spin that rolls the foot over its ground at its present speed.
    mm_vec3 v = sphere->linear_velocity;
    if (ground != nullptr && ground->object != nullptr)
    {
        const mm_vec3_f64 centre = math_mat4_f64_translation(ground->object->get_transform());
        const mm_vec3 moving = ground->object->get_velocity_at_point(
            {float(ground->point.x - centre.x), float(ground->point.y - centre.y), float(ground->point.z - centre.z)});
        v = {v.x - moving.x, v.y - moving.y, v.z - moving.z};
    }
    const mm_vec3 rolling = {v.z / character_push_radius, 0.0f, -v.x / character_push_radius};
    mm_vec3 surplus = {walk.x - rolling.x, 0.0f, walk.z - rolling.z};
    const float length = std::sqrt(surplus.x * surplus.x + surplus.z * surplus.z);
    if (length > character_push_spin_per_tick)
    {
        const float f = character_push_spin_per_tick / length;
        surplus = {surplus.x * f, 0.0f, surplus.z * f};
    }
    return {rolling.x + surplus.x, walk.y, rolling.z + surplus.z};
}
