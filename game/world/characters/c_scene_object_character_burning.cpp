/*
 * Scatters fire and particles along a character's posed skeleton. The bone tree is flattened into
 * parent-to-child segments in model space, and random points on them are carried into the world by
 * the character's transform. Both effects run only while effects_armed is set, and update_burning
 * clears it at its end. In an armed pass update_particle_effects must therefore come before
 * update_held_effects, or it emits nothing.
 */
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"

namespace
{
void burning128_collect(const c_anim_rig& rig, const mm_mat4* model, uint32_t count, uint32_t bone,
                        mm_queue<character_bone_segment>& list, uint32_t depth)
{
    // A damaged skeleton may loop; it is never deeper than its bone count.
    if (depth > count)
        return;
    // The segment runs from this bone to each valid child, so a bone without children adds nothing
    // itself.
    const mm_vec3& from = math_mat4_translation(model[bone]);
    const mm_array<uint32_t>& children = rig.bones.data[bone].children;
    for (uint32_t i = 0; i < children.count; ++i)
    {
        // A child at or past count has no evaluated matrix; it is skipped along with everything
        // below it.
        const uint32_t child = children.data[i];
        if (child >= count)
            continue;
        list.push_back({from, math_mat4_translation(model[child])});
        burning128_collect(rig, model, count, child, list, depth + 1);
    }
}

// A random point on a random segment, in the world; the draws go segment first.
mm_vec3_f64 burning128_random_point(const mm_queue<character_bone_segment>& segments, const mm_mat4_f64& world)
{
    // The list must not be empty, since the modulo would divide by zero. Both callers test the
    // size first.
    const character_bone_segment& s = segments.get(uint32_t(mm_rand()) % segments.size());
    // The mask keeps 0 to 32767, so t covers 0 to 1 with both ends included; a draw of 8192 gives
    // about 0.25.
    const float t = float(mm_rand() & 0x7FFF) / 32767.0f;
    const mm_vec3_f64 local = {double(s.start.x + (s.end.x - s.start.x) * t),
                               double(s.start.y + (s.end.y - s.start.y) * t),
                               double(s.start.z + (s.end.z - s.start.z) * t)};
    return math_mat4_f64_transform_point(world, local);
}
} // namespace

void c_scene_object_character::collect_bone_segments(uint32_t bone_index, mm_queue<character_bone_segment>& list) const
{
    mm_mat4 local[max_bones], model[max_bones];
    // The pose is evaluated anew on each call, so the segments follow the current animation. An
    // index outside the evaluated bones leaves the list untouched.
    const uint32_t count = evaluate_body_pose(local, model);
    if (bone_index >= count)
        return;
    burning128_collect(rigs[rig_body], model, count, bone_index, list, 0);
}

void c_scene_object_character::emit_burn_particles(c_particle_system& particles, bool enabled)
{
    if (!effects_armed || !enabled)
        return;
    // The emitter is created on first use and kept for later calls; if none could be made, the
    // test below gives up.
    if (burn_emitter.get() == nullptr)
        burn_emitter = particles.create_emitter(particle_effect_darkness);
    mm_queue<character_bone_segment> segments;
    collect_bone_segments(0, segments);
    if (segments.size() == 0 || burn_emitter.get() == nullptr)
        return;
    const mm_mat4_f64 world = get_world_transform(true, true);
    const mm_vec3 axes[3] = {{0.0f, 1.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    for (int i = 0; i < 64; ++i)
        burn_emitter.get()->emit(burning128_random_point(segments, world), {0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 0.0f},
                                 1.0f, 1.0f, axes, 1.0f);
}

void c_scene_object_character::update_burning(c_world_source_registry& sources, c_particle_system& particles)
{
    if (!effects_armed)
        return;
    if (is_burning)
    {
        // A source whose magnitude has fallen to zero counts as burnt out and is replaced by a new
        // one.
        if (fire_source.get() == nullptr || fire_source.get()->magnitude <= 0.0f)
        {
            fire_source = sources.add_fire(particles, 0.5f);
            fire_source.get()->magnitude = 0.5f;
        }
        world_fire_source& fire = *fire_source.get();
        // The character draws its own flames along its bones, and its fire does not spread.
        fire.spreads = 0;
        mm_queue<character_bone_segment> segments;
        collect_bone_segments(0, segments);
        if (segments.size() != 0)
        {
            const mm_mat4_f64 world = get_world_transform(true, true);
            for (int i = 0; i < 4; ++i)
                fire.fire_effect.emit(burning128_random_point(segments, world), {0.0f, 0.0f, 0.0f}, 0.2f);
        }
        // The source sits at the character's own origin, while the flames above use the world
        // transform and the bones.
        fire.position = math_mat4_f64_translation(transform);
        fire.shows_flames = 0;
    }
    else if (fire_source.get() != nullptr)
        fire_source.get()->magnitude = 0.0f;
    // The magnitude is set to zero before the handle is released, so the source is already out
    // when the character lets go of it.
    if (fire_source.get() != nullptr && fire_source.get()->magnitude <= 0.0f)
        fire_source.release();
    // Uses up this arming; further calls do nothing until the flag is set again.
    effects_armed = false;
}

void c_scene_object_character::update_particle_effects(c_particle_system& particles, bool enabled)
{
    emit_burn_particles(particles, enabled);
}

void c_scene_object_character::update_held_effects(c_particle_system& particles, c_world_source_registry& sources)
{
    update_burning(sources, particles);
}
