/*
 * Flies the world's shots, one sixtieth of a second per call. For each shot a step is taken from
 * its velocity, a ray over that step finds what it strikes, and report_hit queues the results for
 * the damage code. Survivors are then moved, slowed and checked against the water, with their
 * sound, trail, hit sphere and splash kept up along the way. A shot that ends gives up those
 * effects before it leaves the list.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/audio/c_audio_sound_bank.h"
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/physics/mm_physics_ghost_object.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/body/hull/vehicle_bodies_compartment.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/vehicle/world/c_vehicle_world_ocean.h"
#include "game/vehicle/world/c_vehicle_world_weather.h"
#include "game/world/creatures/projectile_types.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/effects/c_water_splash.h"
#include "game/world/effects/effect_axes.h"
#include "game/world/effects/projectile_flight_args.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>
#include <cmath>

namespace
{
// In metres per second; slower shots end, apart from the kinds that update_flight exempts.
constexpr float projectile_flight_slowest = 50.0f;
constexpr uint32_t projectile_flight_ray_group = 127;
constexpr uint32_t projectile_flight_ray_mask = 0xC0F;
// A trigger volume (no contact response) of a creature does not stop shots.
constexpr uint32_t projectile_flight_no_contact_flag = 4;

mm_vec3 projectile_flight_to_f32(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3_f64 projectile_flight_along(const mm_vec3_f64& at, const mm_vec3_f64& step, double fraction)
{
    return {at.x + step.x * fraction, at.y + step.y * fraction, at.z + step.z * fraction};
}

// Must run before the record is removed, since the record holds the only pointer used here to
// destroy the ghost. The splash is only flagged, because its own list deletes it.
void projectile_flight_release(mm_physics_scene* physics, projectile_record& projectile)
{
    if (c_water_splash* splash = projectile.splash.get())
        splash->released = true;
    projectile.splash = {};
    projectile.trail.release();
    projectile.sound.remove_and_release();
    if (projectile.ghost != nullptr && physics != nullptr)
        physics->destroy_ghost(projectile.ghost);
    projectile.ghost = nullptr;
}
} // namespace

// The amount grows with the current speed: at 800 m/s and damage 10 it is 8, cut to 6 for armour
// piercing and 5.2 for incendiary. A fixed type ignores speed for two classes, giving 10 for high
// explosive and 4 for fragmentation. A kind without a table row gives 0.
void c_projectile_list::report_hit(const projectile_record& projectile, mm_physics_scene_object* object,
                                   const mm_vec3_f64& position, const mm_vec3& direction, const mm_vec3& normal)
{
    const projectile_type* row = projectile_types_get(int32_t(projectile.kind));
    const float damage = row != nullptr ? row->damage : 0.0f;
    const bool fixed = row != nullptr && row->fixed != 0;
    float amount = float(math_vec3_f64_length(projectile.velocity)) / 1000.0f * damage;
    switch (int32_t(projectile.owner))
    {
    case projectile_damage_high_explosive:
        if (fixed)
            amount = damage;
        break;
    case projectile_damage_fragmentation:
        if (fixed)
            amount = 0.4f * damage;
        break;
    case projectile_damage_armor_piercing:
        amount *= 0.75f;
        break;
    case projectile_damage_incendiary:
        amount *= 0.65f;
        break;
    default:
        break;
    }
    // The hit's target field carries the shot's hit class here, not the thing struck; that goes in
    // object.
    add_hit(projectile.kind, projectile.owner, 0, position, direction, normal, amount);
    // add_hit has just appended the hit, so back() is the right one as long as nothing is queued
    // in between.
    hits.back()->object = object;
}

void c_projectile_list::update_flight(const projectile_flight_args& args)
{
    mm_queue<mm_physics_ray_hit> ray_hits;
    uint32_t i = 0;
    while (i < projectiles.size())
    {
        projectile_record& p = projectiles.get(i);
        // A null row sets finished, and later uses of row in this function are all behind
        // !finished, so new code that reads row needs the same guard.
        const projectile_type* row = projectile_types_get(int32_t(p.kind));
        // A type no table row knows (from a peer) cannot fly.
        bool finished = row == nullptr;
        const int32_t type = int32_t(p.kind);
        const bool rocket = projectile_type_is_rocket(type);
        // Kept because age is raised further down, while the water test still needs to know
        // whether this was the first tick.
        const uint32_t start_age = p.age;

        // 600 m/s gives a step of 10 m. It is fixed before wind, thrust and drag change the
        // velocity, so the ray, the move and the water test all use the same path, and those
        // changes count from the next tick.
        mm_vec3_f64 step = p.velocity;
        math_vec3_f64_div_assign_scalar(step, 60.0);
        mm_vec3 dir = projectile_flight_to_f32(step);
        math_vec3_normalize(dir);
        // Stands in for the surface normal when a rocket goes off without striking anything.
        const mm_vec3 back{-dir.x, -dir.y, -dir.z};

        if (!finished && p.age == 0)
        {
            if (args.sources != nullptr)
                args.sources->add_noise_point(500.0f * row->damage, p.position);
            float level = 0.0f;
            if (vehicle_bodies_find_compartment(args.vehicle_bodies, p.position, level) != nullptr)
                p.started_inside = 1;
        }

        // Rockets go off at the end of their life, while other shots vanish without a hit. A
        // rocket that was shot down also ends here, because its age has been raised to its life.
        if (!finished && p.age >= row->life)
        {
            finished = true;
            if (rocket)
                report_hit(p, nullptr, p.position, dir, back);
        }

        // Type 3 and rockets may fly at any speed, and types 12 to 14 only until they enter the
        // water.
        const bool speed_limited = !(type == 3 || rocket || (type >= 12 && type <= 14 && p.in_water == 0));
        if (!finished && speed_limited && math_vec3_f64_length(p.velocity) < projectile_flight_slowest)
            finished = true;

        if (!finished && row->sound != projectile_type_no_sound && args.audio != nullptr && args.sounds != nullptr)
        {
            const double at[3] = {p.position.x, p.position.y, p.position.z};
            // The sound is started once, and while the handle holds it only its position is moved.
            if (!p.sound.holds_sound())
                p.sound = args.audio->play_sound(args.sounds->get_slot(row->sound), at, 20.0f, 250.0f, 0.5f, 1.0f,
                                                 1.0f, true, true);
            else
                std::copy(at, at + 3, p.sound.get()->position);
        }

        if (!finished && args.weather != nullptr)
        {
            const mm_vec3 wind = args.weather->sample_wind(p.position);
            // The share of the wind falls as drag nears 1: 0.91 or less takes all of it, 0.96 half
            // and 1.01 or more none. At half share a 12 m/s wind adds 0.1 m/s per tick.
            const float share = 1.0f - std::clamp((row->drag - 0.91f) / 0.1f, 0.0f, 1.0f);
            p.velocity.x += double(wind.x / 60.0f * share);
            p.velocity.y += double(wind.y / 60.0f * share);
            p.velocity.z += double(wind.z / 60.0f * share);
        }

        if (!finished && args.physics != nullptr)
        {
            ray_hits.clear();
            mm_segment_f64 segment;
            // The ray covers exactly this tick's path, so a fast shot cannot jump over a thin
            // object between two positions.
            segment.start = p.position;
            math_vec3_f64_add(segment.end, p.position, step);
            args.physics->ray_cast_all(segment, ray_hits, projectile_flight_ray_group, projectile_flight_ray_mask);
            // A shot that does not pierce ends at the first hit that is not skipped, so the order
            // of ray_hits decides what it strikes.
            for (const mm_physics_ray_hit& hit : ray_hits)
            {
                const void* user = hit.object != nullptr ? hit.object->get_user_data() : nullptr;
                const physics_owner_head owner = physics_owner_of(user);
                // Types up to 5 pass through the character of the player who fired them, matched
                // by the peer id in value. The cast relies on the owner kind having been checked
                // first.
                if (type <= 5 && owner.kind == physics_owner_character && args.is_players_character &&
                    args.is_players_character(*static_cast<const physics_user_record*>(user), p.value))
                    continue;
                if (owner.kind == physics_owner_creature &&
                    (hit.object->collision_flags & projectile_flight_no_contact_flag) != 0)
                    continue;
                if (owner.kind == projectile_ghost_record_kind)
                {
                    // Rockets pass through hit spheres, their own included, which lies around the
                    // start of their ray.
                    if (rocket)
                        continue;
                    // All spheres share one owner record, so the rocket that was struck has to be
                    // found by its ghost pointer.
                    for (projectile_record& other : projectiles)
                    {
                        const projectile_type* other_row = projectile_types_get(int32_t(other.kind));
                        // Raising the age to the life ends the other rocket on its next turn: in
                        // this pass if it stands later in the list, otherwise on the next tick.
                        // One aged 10 ticks or less is not set off, though the shot still reports
                        // its hit and stops as usual.
                        if (other_row != nullptr && other.ghost != nullptr &&
                            static_cast<mm_physics_scene_object*>(other.ghost) == hit.object && other.age > 10)
                            other.age = other_row->life;
                    }
                }
                // Reported before the velocity is cut below, so each object takes damage for the
                // speed at which it was reached.
                report_hit(p, hit.object, hit.point, dir, hit.normal);
                if (p.owner != uint32_t(projectile_damage_armor_piercing))
                {
                    finished = true;
                    break;
                }
                // With a keep of 0.5, a shot at 300 m/s goes on at 150, then 75, then 37.5, where
                // the loop stops and further hits of this tick are not reported.
                math_vec3_f64_mul_assign_scalar(p.velocity, double(row->keep));
                if (math_vec3_f64_length(p.velocity) < projectile_flight_slowest)
                    break;
            }
        }

        if (!finished && rocket)
        {
            // A rocket that enters the water before age 31 keeps flying until then; a later one
            // goes off on the tick after it enters.
            if (p.age > 30 && p.in_water != 0)
            {
                report_hit(p, nullptr, p.position, dir, back);
                finished = true;
            }
            else
            {
                // Thrust adds 10 m/s along the flight direction on ages 0 to 59, before drag.
                if (p.age < 60)
                {
                    p.velocity.x += double(dir.x * 10.0f);
                    p.velocity.y += double(dir.y * 10.0f);
                    p.velocity.z += double(dir.z * 10.0f);
                }
                if (p.age < 90 && args.particles != nullptr)
                {
                    // An emitter may have died while the handle still names it, so both are tested
                    // before a new one is made.
                    if (p.trail.get() == nullptr || !p.trail.get()->alive)
                    {
                        p.trail.release();
                        p.trail = args.particles->create_emitter(particle_effect_exhaust_strip);
                    }
                    mm_vec3 axes[3] = {dir, {}, {}};
                    effect_axes_across(dir, axes[1], axes[2]);
                    p.trail.get()->emit(p.position, {-50.0f * dir.x, -50.0f * dir.y, -50.0f * dir.z},
                                        {0.1f, 0.0f, 0.1f}, 0.2f, 0.05f, axes, 0.5f);
                }
            }
        }

        if (!finished && row->ghost_radius > 0.0f && args.physics != nullptr)
        {
            if (p.ghost == nullptr)
            {
                auto* sphere = new btSphereShape(btScalar(row->ghost_radius));
                sphere->setMargin(btScalar(0.04));
                p.ghost = args.physics->create_ghost(sphere, projectile_flight_ray_group, 0xFFFFFFFFu);
                // Spheres point at this list's member, so the list must stay at the same address
                // while any of them exists.
                p.ghost->user_data = &ghost_record;
            }
            mm_mat4_f64 at;
            // The sphere is placed before the move below, so it marks where the shot stood at the
            // start of the tick.
            math_mat4_f64_translation(at) = p.position;
            args.physics->set_transform_ghost(p.ghost, at);
        }

        if (!finished)
        {
            p.age += 1;
            math_vec3_f64_add_assign(p.position, step);
            // Per tick, so the pull is 30 m/s² in air and 12 in water.
            p.velocity.y -= p.in_water != 0 ? 0.2 : 0.5;
            // With a drag of 0.99, 600 m/s becomes 594 in air and 475.2 in water. The water flag
            // is still that of the last tick here, so a shot entering now is slowed from the next
            // one.
            const double water = p.in_water == 0 ? 1.0 : (type == 3 ? 0.98 : 0.8);
            math_vec3_f64_mul_assign_scalar(p.velocity, double(row->drag) * water);
        }

        bool entered_now = false;
        if (!finished && p.in_water == 0)
        {
            // The shot has already moved, so the old position is found by taking the step back
            // off.
            const mm_vec3_f64 previous{p.position.x - step.x, p.position.y - step.y, p.position.z - step.z};
            // Heights above the water at the previous position and now.
            double above_before = 0.0;
            double above_now = 0.0;
            bool decided = false;
            float level = 0.0f;
            // The compartment's water counts for two ticks at most: the flag outlasts the first
            // tick and is cleared on the second if the shot is still dry. After that the ocean
            // decides.
            if (p.started_inside != 0 &&
                vehicle_bodies_find_compartment(args.vehicle_bodies, p.position, level) != nullptr)
            {
                // Inside a hull its own water decides, whatever the sea outside.
                decided = true;
                above_now = p.position.y - double(level);
                above_before = previous.y - double(level);
            }
            else if (args.ocean != nullptr)
            {
                decided = true;
                above_now = p.position.y - args.ocean->get_surface_height(p.position);
                above_before = previous.y - args.ocean->get_surface_height(previous);
            }
            // Without a compartment or an ocean nothing is decided, and the zero heights must not
            // pass for a crossing.
            if (decided && above_now <= 0.0)
            {
                entered_now = true;
                p.in_water = 1;
                // From 3 m above to 1 m below, the surface lies about 0.75 along the step. The
                // small term avoids dividing by zero when both heights are 0, and the clamp keeps
                // the entry on the step when the shot was already under water.
                const double fraction = std::clamp(above_before / (above_before - above_now + 0.0002), 0.0, 1.0);
                const mm_vec3_f64 entry = projectile_flight_along(previous, step, fraction);
                const float speed = float(math_vec3_f64_length(p.velocity));
                if (args.splashes != nullptr)
                {
                    p.splash = water_splash_create(args.resources, entry, *args.splashes, speed * row->damage * 0.1f);
                    // Covers only the wet part of this tick's path, from the entry point to the
                    // present position.
                    if (c_water_splash* splash = p.splash.get())
                        splash->add_bubbles_along(speed * 0.001f, entry, p.position, row->size * 0.2f);
                }
            }
            else if (start_age != 0)
                p.started_inside = 0;
        }

        c_water_splash* splash = p.splash.get();
        // The entry tick is left out because its bubbles were laid above. The splash is looked up
        // anew each tick, since its list may have deleted it.
        if (!finished && !entered_now && splash != nullptr)
        {
            const float speed = float(math_vec3_f64_length(p.velocity));
            mm_vec3_f64 ahead;
            math_vec3_f64_add(ahead, p.position, step);
            splash->add_bubbles_along(speed * 0.001f, p.position, ahead, row->size * 0.2f);
        }

        if (finished)
        {
            // Release comes first, because p no longer names this shot once it is removed. The
            // index stays, as another shot now has this place.
            projectile_flight_release(args.physics, p);
            projectiles.remove_at(i);
            continue;
        }
        ++i;
    }
}
