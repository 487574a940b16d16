/*
 * Runs blast waves that spread from a point at the speed of sound. meteor_impact_make queues a
 * wave, and meteor_impacts_tick then ages each queued wave, derives its radius from its age and
 * pushes the objects in the thin shell the front crossed during that tick. The first tick also
 * adds a projectile hit and two flashes, and while the front is still near the centre it affects
 * trees and fires. All progress is kept in the queued meteor_impact, whose countdown both marks
 * the first tick and ends the wave.
 */
#include "game/world/explosions/meteor_impacts.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/vehicle/components/weapon/e_projectile_type.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/objects/movables/c_scene_object_movable.h"
#include "game/world/trees/c_tree_manager.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/dynamic/dynamic_object_instance.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/explosions/explosion_targets.h"
#include "game/world/explosions/explosion_world.h"

#include <algorithm>
#include <cmath>

namespace
{

// Seconds per tick as the front counts them, and the speed of sound.
constexpr float meteor_tick_seconds = 0.01666f;
// Times meteor_tick_seconds this is the shell thickness below: 343 × 0.01666 = 5.71438. Change one
// and the thickness must follow, or successive shells leave gaps or overlap.
constexpr float meteor_front_speed = 343.0f;
// How far the front travels in one tick: the thickness of the shell it pushes.
constexpr float meteor_shell_thickness = 5.71438f;

void meteor_first_tick(const explosion_world& world, const meteor_impact& impact)
{
    if (world.projectiles != nullptr)
    {
        world.projectiles->add_hit(projectile_type_bertha, projectile_damage_high_explosive, 0, impact.position,
                                   {0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, 3.0f * impact.magnitude);
    }
    if (world.particles != nullptr)
    {
        world.particles->add_flash_light(impact.position, {2400.0f, 2200.0f, 1600.0f}, 250.0f * impact.magnitude, 10);
        world.particles->add_flash_light(impact.position, {2400.0f, 1400.0f, 400.0f}, 50.0f * impact.magnitude, 30);
    }
}

void meteor_push_objects(const explosion_world& world, const meteor_impact& impact, float inner_squared,
                         float outer_squared)
{
    if (world.dynamic_objects == nullptr || world.physics == nullptr)
        return;
    for (dynamic_object_data* record : world.dynamic_objects->live_records)
    {
        const dynamic_object_instance* live = record->instance;
        if (live == nullptr)
            continue;
        // One record can yield several bodies; each one present is tested against the shell by
        // itself.
        mm_physics_scene_object* const objects[4] = {
            live->object != nullptr ? live->object->body : nullptr,
            live->animal != nullptr ? live->animal->body : nullptr,
            live->creature != nullptr ? live->creature->body : nullptr,
            live->character != nullptr ? live->character->capsule : nullptr,
        };
        for (mm_physics_scene_object* object : objects)
            if (object != nullptr)
                meteor_impact_push_object(*world.physics, object, impact, inner_squared, outer_squared);
    }
}

// Trees within the front fall or catch fire, and fires within it flare up.
void meteor_ignite(const explosion_world& world, const meteor_impact& impact)
{
    if (world.trees != nullptr && world.physics != nullptr)
        world.trees->apply_explosion(impact.position, impact.radius, impact.magnitude, world.players, world.physics,
                                     world.particles != nullptr ? &world.particles->forest_fire_lists : nullptr);
    if (world.sources == nullptr)
        return;
    const double reach_squared = double(impact.radius) * double(impact.radius);
    for (const mm_shared_data<world_fire_source>& handle : world.sources->fires)
    {
        world_fire_source* fire = handle.get();
        // Written as a negated "less than" so that a distance that is not a number also skips the
        // fire.
        if (fire == nullptr || !(math_vec3_f64_distance_squared(fire->position, impact.position) < reach_squared))
            continue;
        fire->lit = 1;
        fire->burning_level = 1.0f;
        // Adds 0.4 to 0.6 in each tick the fire is inside the radius, so fires near the centre
        // gain most. At magnitude 1 the calls come at radii 5.7, 11.4 and 17.1, and a fire 10 away
        // grows in the last two.
        fire->magnitude += 0.4f + 0.20000002f * float(mm_rand() & 0x7FFF) / 32767.0f;
    }
}

} // namespace

meteor_impact* meteor_impact_make(mm_queue<meteor_impact>& impacts, c_world_source_registry* sources,
                                  const mm_vec3_f64& position, float magnitude, float base_strength)
{
    // Checked before the cap, because std::min would pass a NaN through.
    if (!std::isfinite(magnitude))
        return nullptr;
    meteor_impact impact;
    impact.position = position;
    impact.magnitude = std::min(magnitude, meteor_impact::max_magnitude);
    impact.base_strength = base_strength;
    // The near and far sound are two recordings of one blast: one draw picks both.
    const uint32_t variant = uint32_t(mm_rand() % 3);
    // A draw of 1 gives slots 64 and 67, which belong together.
    impact.near_sound = meteor_impact_near_sounds + variant;
    impact.far_sound = meteor_impact_far_sounds + variant;
    impacts.push_back(impact);
    // A magnitude of 12 gives 14 × 22 = 308 here, while the wave itself runs with 10.
    if (sources != nullptr)
        sources->add_blast_point(position, (magnitude + 2.0f) * 22.0f);
    // Points to the queue's own entry, which meteor_impacts_tick erases when the wave ends, so it
    // must not be kept beyond that.
    return impacts.back();
}

bool meteor_impact_push_object(mm_physics_scene& physics, mm_physics_scene_object* object,
                               const meteor_impact& impact, float inner_squared, float outer_squared)
{
    const mm_vec3_f64 at = explosion_position_of(*object);
    // Subtracted in double and only then narrowed, so that positions far from the origin keep
    // their precision.
    const mm_vec3 d = {float(at.x - impact.position.x), float(at.y - impact.position.y),
                       float(at.z - impact.position.z)};
    const float d_squared = math_vec3_dot(d, d);
    if (!(inner_squared < d_squared && d_squared < outer_squared))
        return false;
    // Weakens as the radius grows, with a cap by mass for light objects: magnitude 2 at radius 10
    // gives 100000, but a mass of 2 allows only 60000. The radius must be above 0 here.
    const float size = std::min(impact.magnitude / impact.radius * 500000.0f, object->mass * 30000.0f);
    const float length = std::sqrt(d_squared);
    const mm_vec3 direction = length > 0.0f ? mm_vec3{d.x / length, d.y / length, d.z / length}
                                            : mm_vec3{1.0f, 0.0f, 0.0f};
    explosion_push(physics, object, {direction.x * size, direction.y * size, direction.z * size},
                   {0.0f, 0.0f, 0.0f});
    return true;
}

void meteor_impacts_tick(const explosion_world& world)
{
    if (world.meteor_impacts == nullptr)
        return;
    mm_queue<meteor_impact>& impacts = *world.meteor_impacts;
    uint32_t i = 0;
    // The index moves on only when a wave is kept; after an erase the next wave sits at the same
    // index.
    while (i < impacts.size())
    {
        meteor_impact& impact = impacts.get(i);
        if (impact.countdown == meteor_impact::start_countdown)
            meteor_first_tick(world, impact);

        // Aged before anything uses the radius, so even the first tick has a front, at about 5.7,
        // and the push never divides by 0.
        impact.age += meteor_tick_seconds;
        impact.radius = meteor_front_speed * impact.age;
        // Fades in a straight line to 0 at 250 × magnitude: with magnitude 2, radius 125 leaves
        // 0.75 of the base strength and radius 500 none.
        impact.shake_strength =
            (1.0f - std::clamp(impact.radius / (250.0f * impact.magnitude), 0.0f, 1.0f)) * impact.base_strength;
        const float inner = std::max(0.0f, impact.radius - meteor_shell_thickness);

        if (world.wildlife != nullptr)
            world.wildlife->add_disturbance(impact.position, impact.radius);
        meteor_push_objects(world, impact, inner * inner, impact.radius * impact.radius);
        if (impact.radius < 20.0f * impact.magnitude)
            meteor_ignite(world, impact);

        if (impact.countdown > 0)
        {
            --impact.countdown;
            ++i;
            continue;
        }
        impacts.erase(i);
    }
}
