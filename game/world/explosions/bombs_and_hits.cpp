/*
 * Counts down lit bombs on the host and turns queued projectile hits into damage, fragments, sound
 * and effects. bombs_and_hits_tick runs the fuses first, then passes the hits one by one to
 * hit_process, which does the host's share before the part that every peer runs. Both queues
 * belong to the world and are reached through explosion_world. The hit's kind is compared by size
 * to choose the tier of sound and effects, so the numeric order of the projectile kinds matters
 * here, while its amount scales the result.
 */
#include "game/world/explosions/bombs_and_hits.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_inventory.h"
#include "game/vehicle/components/weapon/e_projectile_damage.h"
#include "game/world/creatures/projectile_types.h"
#include "game/world/dynamic/dynamic_object_store.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/effects/c_projectile_list.h"
#include "game/world/environment/ocean/c_scene_ocean.h"
#include "game/world/environment/sources/c_world_source_registry.h"
#include "game/world/explosions/explosion_fragments.h"
#include "game/world/explosions/hit_damage.h"
#include "game/world/explosions/explosion_world.h"

#include <cmath>

namespace
{

constexpr uint32_t hits_fragment_speed = 800;
constexpr uint32_t hits_fragment_owner = 0;
constexpr uint32_t hits_fragment_value = 0xFFFF;
// The heaviest kind throws this many kind-1 fragments per unit of amount, within bounds.
constexpr int32_t hits_heavy_fragments_min = 5;
constexpr int32_t hits_heavy_fragments_max = 20;

// Particle effects of the hits.
constexpr uint32_t hits_effect_small = 11;
constexpr uint32_t hits_effect_large = 18;
constexpr uint32_t hits_effect_large_smoke = 19;
constexpr uint32_t hits_effect_underwater_large = 20;
constexpr uint32_t hits_effect_heavy_a = 21;
constexpr uint32_t hits_effect_heavy_b = 22;
constexpr uint32_t hits_effect_underwater_small = 28;

// Sound bank slots: one for small blasts, three variants each for the medium and large.
constexpr uint32_t hits_sound_small = 129;
constexpr uint32_t hits_sounds_medium = 57;
constexpr uint32_t hits_sounds_large = 63;

const mm_vec3 hits_flash_colour = {24.0f, 22.0f, 16.0f};

// Takes the hit's `target`, which this code compares with the projectile_damage values.
bool hits_damage_type_blasts(uint32_t damage_type)
{
    return int32_t(damage_type) == projectile_damage_high_explosive ||
           int32_t(damage_type) == projectile_damage_fragmentation;
}

// A fuse of 5 is taken down to 0 in five ticks and found at 0 in the sixth, which announces the
// bomb. An entry at 0 leaves the queue whether or not its object could be announced, so a bomb
// that is gone, being destroyed or an iceberg drops out silently.
void fuses_tick(const explosion_world& world)
{
    if (!network_is_server() || world.bomb_fuses == nullptr)
        return;
    mm_queue<bomb_fuse>& fuses = *world.bomb_fuses;
    uint32_t i = 0;
    while (i < fuses.size())
    {
        bomb_fuse& entry = fuses.get(i);
        if (entry.fuse > 0)
        {
            --entry.fuse;
            ++i;
            continue;
        }
        const dynamic_object_data* record =
            world.dynamic_objects != nullptr ? world.dynamic_objects->find(entry.object_id) : nullptr;
        if (record != nullptr && !record->destroy_pending && record->type != dynamic_object_type_iceberg)
            world.send_to_players([&](c_server_to_client_event_list& list) {
                // Each player's list gets an event object of its own.
                auto* event = new c_server_to_client_event_detonate_bomb();
                event->object_id = entry.object_id;
                event->value = entry.tag;
                list.push(event);
            });
        // The index stays put, so that whichever entry takes this place is still handled in this
        // tick.
        fuses.erase(i);
    }
}

// Each direction is half the hit normal plus a draw from -1 to 1 on each axis, then scaled to the
// fixed speed. The fragments lean along the normal but may still fly against it.
void hit_throw_fragments(c_projectile_list& projectiles, const projectile_hit& hit, const mm_vec3_f64& at,
                         uint32_t kind, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
    {
        // The draws come from one shared state, so their number and order must be the same on
        // every peer. The first one goes to z and the last to x.
        const float u1 = explosion_fragment_draw();
        const float u2 = explosion_fragment_draw();
        const float u3 = explosion_fragment_draw();
        const mm_vec3 v = {0.5f * hit.normal.x + u3, 0.5f * hit.normal.y + u2, 0.5f * hit.normal.z + u1};
        const float length = math_vec3_length(v);
        const float speed = float(hits_fragment_speed);
        // A zero vector has no direction to scale, so it falls back to +x instead of dividing by
        // zero.
        const mm_vec3 velocity = length > 0.0f ? mm_vec3{speed * v.x / length, speed * v.y / length, speed * v.z / length}
                                               : mm_vec3{speed, 0.0f, 0.0f};
        projectiles.add_projectile(int32_t(kind), int32_t(hits_fragment_owner), at, velocity, hits_fragment_value);
    }
}

void hit_fragments(c_projectile_list& projectiles, const projectile_hit& hit, const mm_vec3_f64& at)
{
    const projectile_type* row = projectile_types_get(int32_t(hit.kind));
    // The projectile's row gives the fragment kind in `c` and their number in `d`.
    if (int32_t(hit.target) == projectile_damage_fragmentation && row != nullptr && row->d != 0)
        hit_throw_fragments(projectiles, hit, at, row->c, int32_t(row->d));
    if (hit.kind == projectile_type_bertha)
    {
        // Compared as a float first: an amount that is not a number throws the fewest.
        const float wanted = std::trunc(5.0f * hit.amount);
        // An amount of 2.5 gives 12.5, cut to 12; 1 or less gives 5, and 4 or more gives 20. The
        // conversion to an integer happens only between the bounds, where it cannot overflow.
        int32_t count = hits_heavy_fragments_min;
        if (wanted >= float(hits_heavy_fragments_max))
            count = hits_heavy_fragments_max;
        else if (wanted > float(hits_heavy_fragments_min))
            count = int32_t(wanted);
        hit_throw_fragments(projectiles, hit, at, 1, count);
    }
}

// Kinds 0 to 2 are silent, 3 to 8 small, 9 to 12 medium and the rest large. The radius grows with
// the logarithm of the amount: an amount of 1 is given about 347 for a small blast and 693 for the
// others.
void hit_blast_sound(c_projectile_list& projectiles, const projectile_hit& hit)
{
    const uint32_t kind = hit.kind;
    if (kind <= 2)
        return;
    const float amount = hit.amount;
    projectile_blast_sound sound;
    sound.position = hit.position;
    if (kind <= 8)
    {
        sound.radius = std::log(1.0f + amount) * 500.0f;
        sound.shake_strength = 0.5f * amount;
        sound.sound_index = hits_sound_small;
    }
    else
    {
        sound.radius = std::log(1.0f + amount) * 1000.0f;
        sound.shake_strength = amount;
        // The remainder picks one of three neighbouring slots, 57 to 59 or 63 to 65.
        sound.sound_index = (kind <= 12 ? hits_sounds_medium : hits_sounds_large) + uint32_t(mm_rand() % 3);
    }
    projectiles.blast_sounds.push_back(sound);
}

void hit_spawn(c_particle_system& particles, uint32_t effect, const mm_vec3_f64& at, const mm_vec3& spread,
               float scale, float size)
{
    // Every effect gets the world axes, so none is turned to the hit's normal.
    static const mm_vec3 axes[3] = {{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    particles.spawn_effect(effect, at, {0.0f, 0.0f, 0.0f}, spread, 1.0f, scale, axes, size);
}

// Under water the main effect shrinks to a quarter and a second, full-size one joins it. Kind 7
// with an amount of 1 spawns the small effect at 1.5 and the underwater one at 6; in air the small
// effect alone has size 6.
void hit_effects(c_particle_system& particles, const projectile_hit& hit, const mm_vec3_f64& at, bool underwater)
{
    const uint32_t kind = hit.kind;
    const float a = hit.amount;
    const float e = underwater ? 0.25f : 1.0f;
    if (kind <= 9)
    {
        const bool small = kind <= 5;
        const float v = small ? 0.05f : 1.0f;
        const float m = small ? 2.0f * a : 6.0f * a;
        hit_spawn(particles, hits_effect_small, at, {v, v, v}, 1.0f, m * e);
        if (underwater)
            hit_spawn(particles, hits_effect_underwater_small, at, {v, v, v}, 1.0f, m);
        // Kinds up to 5 give no flash.
        if (!small)
            particles.add_flash_light(at, hits_flash_colour, 40.0f * a, 4);
        return;
    }
    const mm_vec3 spread = {4.0f * a, 4.0f * a, a};
    hit_spawn(particles, hits_effect_large, at, spread, 0.5f, a * e);
    if (underwater)
    {
        hit_spawn(particles, hits_effect_underwater_large, at, spread, 1.0f, a);
    }
    else
    {
        // Above water the tiers add up: kinds 10 to 12 spawn one effect, 13 two, and 14 or more
        // four.
        if (kind >= 13)
            hit_spawn(particles, hits_effect_large_smoke, at, spread, 1.0f, a);
        if (kind >= 14)
        {
            hit_spawn(particles, hits_effect_heavy_a, at, spread, 1.0f, a);
            hit_spawn(particles, hits_effect_heavy_b, at, spread, 1.0f, a);
        }
    }
    particles.add_flash_light(at, hits_flash_colour, 200.0f * a, 8);
}

void hit_process(const explosion_world& world, const projectile_hit& hit)
{
    mm_vec3_f64 at = hit.position;
    // From kind 6 on, the point moves 0.2 against the normal. Fragments, effects and the
    // attraction point use the moved point; damage, sound and the water test keep the hit's own
    // position.
    if (hit.kind >= 6)
        at = {at.x - 0.2 * double(hit.normal.x), at.y - 0.2 * double(hit.normal.y), at.z - 0.2 * double(hit.normal.z)};
    if (world.sources != nullptr)
        world.sources->add_attraction_point(at, 500.0f * hit.amount);

    if (network_is_server())
    {
        // The struck object is dealt with here on its own, and the area blast then skips it.
        hit_apply_to_struck_object(world, hit);
        if (hits_damage_type_blasts(hit.target))
        {
            hit_apply_area_blast(world, hit);
            // An amount of 1 gives a radius of 66, and even an amount near 0 keeps 44.
            if (world.sources != nullptr)
                world.sources->add_blast_point(hit.position, (hit.amount + 2.0f) * 22.0f);
        }
        if (world.wildlife != nullptr)
            world.wildlife->add_disturbance(hit.position, 50.0f * hit.amount);
    }

    c_projectile_list& projectiles = *world.projectiles;
    hit_fragments(projectiles, hit, at);
    const bool underwater = world.ocean != nullptr && world.ocean->get_surface_height(hit.position) > hit.position.y;
    hit_blast_sound(projectiles, hit);
    if (world.particles != nullptr)
        hit_effects(*world.particles, hit, at, underwater);
}

} // namespace

void bombs_and_hits_tick(const explosion_world& world)
{
    fuses_tick(world);
    // The fuses above run even when there is no projectile list.
    if (world.projectiles == nullptr)
        return;
    // hit_process and the area blast hold references into this queue, so it is emptied only after
    // the last hit.
    mm_queue<projectile_hit>& hits = world.projectiles->hits;
    for (const projectile_hit& hit : hits)
        hit_process(world, hit);
    hits.clear();
}
