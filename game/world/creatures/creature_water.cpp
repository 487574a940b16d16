/*
 * Works out how deep a creature sits in water and pushes it accordingly. update_water takes the
 * surface from a flooded vehicle compartment, else from the sea, and turns it into a submersion
 * between 0 and 1. A creature neither carried nor seated then gets buoyancy and drag towards the
 * water's flow, on its single body or, when it has ragdoll entries, bone by bone through
 * apply_ragdoll_buoyancy, which relies on the surface stored just before. Both routes share one
 * splash; the wet and dry tick counters, advanced last, govern its start and release.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/scene/vehicle_compartment_water.h"

#include <algorithm>

namespace
{

// Forces are momentum changes per tick, handed to the physics per second.
constexpr float creature_water_rate = 60.0f;
// A splash is only made by a creature that has been dry this long, and fed this long.
constexpr uint32_t creature_splash_dry_ticks = 30;
constexpr uint32_t creature_splash_wet_ticks = 60;
// Below this depth the sea's current no longer reaches a creature.
constexpr float creature_current_depth = 10.0f;

} // namespace

// Marks the splash as released and forgets it without deleting it; with none held it does nothing,
// so callers need no check.
void c_scene_object_creature::release_splash()
{
    if (splash != nullptr)
        splash->released = true;
    splash = nullptr;
}

void c_scene_object_creature::update_water(mm_physics_scene& physics, const creature_water_context& water)
{
    // Cleared on every call, so a creature that has left a compartment keeps no link to that
    // vehicle.
    in_vehicle_water = false;
    water_vehicle_id = 0;
    water_body = nullptr;
    water_compartment = nullptr;
    water_surface_height = 0.0f;
    water_surface_y = 0.0f;
    if (type_info == nullptr)
        return;

    const float r = type_info->body_radius * size;
    const float mass = type_info->mass * size;
    const float half = 0.5f * r;
    const float deep = 0.8f * r;
    const mm_vec3_f64 at = math_mat4_f64_translation(transform);

    // A flooded compartment of a vehicle comes before the sea; its water moves with the hull.
    mm_vec3 flow = {0.0f, 0.0f, 0.0f};
    double level = 0.0;
    if (c_scene_vehicle_body* vehicle =
            vehicle_compartment_water_at(water.vehicle_bodies, at, level, flow, &water_compartment))
    {
        in_vehicle_water = true;
        water_vehicle_id = vehicle->user_record.id;
        water_body = vehicle;
        // Filled for compartments only and left at 0 at sea; the steps below read water_surface_y,
        // which both cases set.
        water_surface_height = float(level);
        water_surface_y = water_surface_height;
    }
    else if (water.ocean != nullptr)
    {
        mm_vec3_f64 surface;
        water.ocean->sample_surface(surface, at, flow, water_surface_y);
    }
    else
    {
        // Without a sea there is no water to be in.
        water_surface_y = -1.0e9f;
    }

    const float f = float(at.y - double(water_surface_y));
    // Rises from 0 at half a radius above the surface to 1 at half a radius below: with r = 1, f =
    // 0.25 gives 0.25.
    submersion = std::clamp((f - half) / (-2.0f * half), 0.0f, 1.0f);
    // A higher ramp for the damping: with r = 1 it is 0 at f = 1.8 and 1 at f = 0.2, so damping
    // grows before submersion starts at 0.5.
    const float q = std::clamp((f - 1.0f - deep) / (-2.0f * deep), 0.0f, 1.0f);
    if (!in_vehicle_water)
    {
        // At a depth of 4 the reach is 0.6; above the surface it is held at 1 and submersion alone
        // fades the current.
        const float reach = std::clamp(1.0f - (water_surface_y - float(at.y)) / creature_current_depth, 0.0f, 1.0f);
        const float share = reach * submersion;
        flow = {flow.x * share, flow.y * share, flow.z * share};
    }

    // A carried or seated creature gets no push, yet its submersion and tick counters still
    // advance.
    if (carrier == nullptr && seat == nullptr)
    {
        if (ragdoll.entries.size() != 0)
        {
            apply_ragdoll_buoyancy(physics, water, flow);
        }
        else if (body != nullptr)
        {
            const mm_vec3 v = body->linear_velocity;
            const float s = submersion;
            const float k = has_type_flag(creature_flag_swimmer) ? 0.35f : 0.4f;
            // Positive when the body falls faster than the water moves, so it both brakes the fall
            // and measures the impact.
            const float lift = (flow.y - v.y) * 2.0f * s;
            const float w = creature_water_rate;
            // Fully under and at rest in still water, a mass of 10 is pushed up by (0.4 * 10 +
            // 0.1) * 60 = 246, a swimmer by 216.
            physics.apply_impulse(body,
                                  {(flow.x - v.x) * 2.0f * s * w, ((k * mass + 0.1f) * s + lift) * w,
                                   (flow.z - v.z) * 2.0f * s * w},
                                  {0.0f, 0.0f, 0.0f}, true);
            physics.set_damping(body, 0.0f, 0.05f + 0.9f * q);
            // The dry counter still holds the value from before this step, so only the first wet
            // step after a dry spell can start a splash.
            if (lift > 0.5f && ticks_out_of_water > creature_splash_dry_ticks && water.splashes != nullptr)
            {
                release_splash();
                splash = water_splash_create(water.resources, at, *water.splashes, lift - 2.0f);
            }
            if (splash != nullptr && lift > 0.5f)
                splash->add_bubbles(lift - 2.0f, 0.5f, at);
        }
    }

    if (submersion > 0.0f)
    {
        ++ticks_in_water;
        ticks_out_of_water = 0;
        // Keeps the splash through wet tick 60; tick 61, or any dry tick, falls through to the
        // release.
        if (ticks_in_water <= creature_splash_wet_ticks)
            return;
    }
    else
    {
        ++ticks_out_of_water;
        ticks_in_water = 0;
    }
    release_splash();
}

void c_scene_object_creature::apply_ragdoll_buoyancy(mm_physics_scene& physics, const creature_water_context& water,
                                                     const mm_vec3& flow)
{
    // The first bone must have a body, since its velocity stands for the whole ragdoll in the pull
    // computed below.
    if (type_info == nullptr || ragdoll.entries.size() == 0 || ragdoll.entries.get(0).body == nullptr)
        return;
    const float r = type_info->body_radius * size;
    const float mass = type_info->mass * size;
    const float half = 0.5f * r;
    const float w = creature_water_rate;
    const mm_vec3 first = ragdoll.entries.get(0).body->linear_velocity;
    const float a = (flow.x - first.x) * 8.0f;
    const float b = (flow.y - first.y) * 8.0f + 0.3f * mass;
    const float c = (flow.z - first.z) * 8.0f;
    const float dv = flow.y - first.y;
    for (uint32_t i = 0; i < ragdoll.entries.size(); ++i)
    {
        mm_physics_scene_object_capsule* bone = ragdoll.entries.get(i).body;
        if (bone == nullptr)
            continue;
        const mm_vec3_f64 at = math_mat4_f64_translation(bone->get_transform());
        // The same ramp as submersion, taken at the bone's own height, so a half-sunk ragdoll is
        // lifted only by its wet bones.
        const float t = std::clamp((float(at.y) - water_surface_y - half) / -r, 0.0f, 1.0f);
        // Each bone carries its share of the lift by its mass.
        const float u = mass > 0.0f ? bone->mass / mass : 0.0f;
        physics.apply_impulse(bone, {a * t * u * w, b * t * u * w, c * t * u * w}, {0.0f, 0.0f, 0.0f}, false);
        if (t > 0.1f)
            physics.activate(bone);
        const float impact = 4.0f * t * dv;
        // Only the first bone may start a splash: t = 0.5 and dv = 3 give an impact of 6, and the
        // splash is created with 1.
        if (i == 0 && impact > 4.0f && ticks_out_of_water > creature_splash_dry_ticks && water.splashes != nullptr)
        {
            release_splash();
            splash = water_splash_create(water.resources, at, *water.splashes, dv - 2.0f);
        }
        // Later bones feed the splash the first one started, each at its own position.
        if (splash != nullptr && impact > 0.5f)
            splash->add_bubbles((dv - 2.0f) * 0.25f, 0.5f, at);
    }
}
