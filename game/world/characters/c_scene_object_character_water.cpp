/*
 * Works out how deep a character is in water and turns that into impulses on its physics bodies.
 * update_water picks the surface, a vehicle compartment's or the ocean's, derives submersion from
 * it, then pushes the capsule or hands over to apply_ragdoll_buoyancy. That method reads the
 * water_surface_height stored just before, so the surface must be settled first. Both create
 * splashes through the one splash pointer.
 */
#include "game/world/characters/c_scene_object_character.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float character_water_rate = 60.0f;
} // namespace

void c_scene_object_character::release_splash()
{
    // The flag has to be set before the pointer is dropped, as the character cannot reach the
    // splash afterwards.
    if (splash != nullptr)
        splash->released = true;
    splash = nullptr;
}

void c_scene_object_character::update_water(c_resource_manager_deferred* resources, mm_physics_scene& physics,
                                            const c_scene_ocean* ocean, c_water_splash_list* splashes,
                                            const mm_queue<c_scene_vehicle_body*>& vehicle_bodies)
{
    const float w = character_water_rate;
    // Cleared on every call, so a character that has left a vehicle does not keep its old ids or
    // water level.
    in_compartment = false;
    compartment_vehicle_id = compartment_body_id = compartment_index = 0;
    compartment_water_height = 0.0f;
    mm_vec3 u = {0.0f, 0.0f, 0.0f};
    const float previous = submersion;
    const mm_vec3_f64 at = math_mat4_f64_translation(transform);

    // Compartments are looked up at the view position, while depth is measured from the
    // character's own origin. The first body that contains the view ends the loop.
    const mm_vec3_f64 view = get_view_position(first_person, true);
    for (uint32_t i = 0; i < vehicle_bodies.size(); ++i)
    {
        const c_scene_vehicle_body* body = *vehicle_bodies.at(i);
        int32_t index = 0;
        float level = 0.0f;
        if (body == nullptr || body->get_compartment_at_position(view, index, level) == nullptr)
            continue;
        in_compartment = true;
        compartment_vehicle_id = body->user_record.id;
        compartment_body_id = body->user_record.index;
        compartment_index = uint32_t(index);
        compartment_water_height = level;
        if (const mm_physics_scene_object* object = body->physics_object; object != nullptr)
        {
            const mm_vec3_f64 centre = math_mat4_f64_translation(object->get_transform());
            // Subtracting in double before narrowing keeps precision far from the world origin.
            // The water moves as the body does at this point: linear velocity plus angular
            // velocity crossed with r.
            const mm_vec3 r = {float(at.x - centre.x), float(at.y - centre.y), float(at.z - centre.z)};
            const mm_vec3 a = object->angular_velocity;
            u = {object->linear_velocity.x + a.y * r.z - a.z * r.y, object->linear_velocity.y + a.z * r.x - a.x * r.z,
                 object->linear_velocity.z + a.x * r.y - a.y * r.x};
        }
        break;
    }

    float d = 0.0f;
    if (in_compartment)
    {
        water_surface_height = compartment_water_height;
        d = float(at.y) + 0.25f - water_surface_height;
    }
    else
    {
        float h = 0.0f;
        mm_vec3 u0 = {0.0f, 0.0f, 0.0f};
        if (ocean != nullptr)
        {
            mm_vec3_f64 surface;
            ocean->sample_surface(surface, {at.x, at.y + 0.25, at.z}, u0, h);
        }
        else
            h = -1.0e9f;
        water_surface_height = h;
        const float y = float(at.y) + 0.25f;
        d = y - h;
        // The current fades to nothing 10 units under the surface. At 5 units deep c is 0.5 and
        // the submersion factor is 1, so half of the ocean's velocity counts.
        const float c = std::clamp(1.0f - (h - y) / 10.0f, 0.0f, 1.0f);
        const float f = std::clamp((d - 0.2f) / -0.4f, 0.0f, 1.0f) * c;
        u = {u0.x * f, u0.y * f, u0.z * f};
    }
    // Runs from 0 at d = 0.2 to 1 at d = -0.2; d = 0 gives 0.5.
    submersion = std::clamp((d - 0.2f) / -0.4f, 0.0f, 1.0f);
    const float head = std::clamp((d - 1.8f) / -1.6f, 0.0f, 1.0f);
    if ((submersion > 0.0f) != (previous > 0.0f))
        apply_physics_mode_flags(physics);

    // A carried character has its water state updated above but receives no impulses.
    if (attachment_state == character_attachment_being_carried)
        return;
    if (ragdoll_bodies.size() != 0)
        apply_ragdoll_buoyancy(resources, physics, splashes, u);
    else
    {
        const float r = is_diving ? 9.0f : 12.0f;
        const mm_vec3 v = capsule->linear_velocity;
        // Positive when the capsule sinks relative to the water, so it brakes the fall and also
        // gauges the splash. Half submerged, not diving and falling at 4 in still water, q is 4
        // and the upward impulse is (6 + 4) * 60 = 600.
        const float q = 2.0f * submersion * (u.y - v.y);
        buoyancy_factor = r;
        physics.apply_impulse(capsule,
                              {(u.x - v.x) * 2.0f * submersion * w, (submersion * r + q) * w,
                               (u.z - v.z) * 2.0f * submersion * w},
                              {0.0f, 0.0f, 0.0f}, true);
        physics.set_damping(capsule, 0.0f, 0.05f + 0.9f * head);
        if (q > 1.0f && dry_ticks > 30 && splashes != nullptr)
        {
            release_splash();
            splash = water_splash_create(resources, at, *splashes, q - 2.0f);
        }
        if (splash != nullptr && q > 1.0f)
            splash->add_bubbles(q - 2.0f, 0.5f, at);
    }
    if (attachment_state != character_attachment_held && submersion > 0.25f)
    {
        // A swim_slowdown of 0 gives full thrust, 0.5 gives 0.625 and 1 leaves a quarter.
        const float m = 0.25f + 0.75f * (1.0f - swim_slowdown);
        physics.apply_impulse(capsule,
                              {move_vector.x * 3.5f * m * w, move_vector.y * 12.0f * m * w, move_vector.z * 3.5f * m * w},
                              {0.0f, 0.0f, 0.0f}, true);
    }
}

void c_scene_object_character::apply_ragdoll_buoyancy(c_resource_manager_deferred* resources,
                                                      mm_physics_scene& physics, c_water_splash_list* splashes,
                                                      const mm_vec3& u)
{
    const float w = character_water_rate;
    // The force is shared out over the bodies, so the total does not grow with their number. At
    // least one body is needed; update_water checks that.
    const float n = float(ragdoll_bodies.size());
    const mm_vec3 b0 = ragdoll_bodies.at(0)->body->linear_velocity;
    const mm_vec3 f = {(u.x - b0.x) * 8.0f, (u.y - b0.y) * 8.0f + 26.0f, (u.z - b0.z) * 8.0f};
    const float q = u.y - b0.y;
    const double h = water_surface_height;
    for (uint32_t i = 0; i < ragdoll_bodies.size(); ++i)
    {
        mm_physics_scene_object_capsule* body = ragdoll_bodies.at(i)->body;
        const mm_vec3_f64 at = math_mat4_f64_translation(body->get_transform());
        // 0 from half a unit above the surface, 1 from half a unit below it.
        const float l = float(std::clamp(h + 0.5 - at.y, 0.0, 1.0));
        physics.apply_impulse(body, {f.x * l / n * w, f.y * l / n * w, f.z * l / n * w}, {0.0f, 0.0f, 0.0f}, false);
        if (l > 0.1f)
            physics.activate(body);
        if (i == 0 && q * 4.0f * l > 8.0f && dry_ticks > 30 && splashes != nullptr)
        {
            release_splash();
            splash = water_splash_create(resources, at, *splashes, q - 2.0f);
        }
        if (splash != nullptr && q * 4.0f * l > 1.0f)
            splash->add_bubbles((q - 2.0f) * 0.25f, 0.5f, at);
    }
}
