#include "game/world/characters/c_scene_object_character.h"
#include "game/world/effects/c_particle_system.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include "support/character_tick_scene.h"

#include <gtest/gtest.h>

namespace
{
uint32_t burning128_particles(const c_scene_object_character& character)
{
    const auto* emitter = static_cast<const c_particle_emitter*>(character.burn_emitter.get());
    return emitter != nullptr ? emitter->particles.size() : 0;
}
} // namespace

// The renderer may draw several frames in one tick: the burning character emits its 64
// particles and registers its fire once, and lets the fire go when it stops burning.
TEST(c_scene_object_character_burning, drawn_three_times_in_a_tick_burns_once)
{
    character_tick_scene world(0.0, 1.0, 0.0);
    c_particle_system particles;
    c_world_source_registry sources;
    c_scene_object_character& character = world.character;

    mm_queue<character_bone_segment> segments;
    character.collect_bone_segments(0, segments);
    ASSERT_GT(segments.size(), 10u);

    character.is_burning = true;
    character.effects_armed = true;
    character.emit_burn_particles(particles, true);
    character.update_burning(sources, particles);
    // The emitter spaces its particles by its own rate, so 64 emits give some count of them.
    const uint32_t first_frame = burning128_particles(character);
    EXPECT_GT(first_frame, 0u);
    for (int frame = 1; frame < 3; ++frame)
    {
        character.emit_burn_particles(particles, true);
        character.update_burning(sources, particles);
    }
    EXPECT_EQ(burning128_particles(character), first_frame);
    ASSERT_EQ(sources.fires.size(), 1u);
    ASSERT_NE(character.fire_source.get(), nullptr);
    EXPECT_FLOAT_EQ(character.fire_source.get()->magnitude, 0.5f);
    EXPECT_EQ(character.fire_source.get()->position.y, math_mat4_f64_translation(character.transform).y);

    // The next tick keeps the same fire.
    world_fire_source* fire = character.fire_source.get();
    character.effects_armed = true;
    character.emit_burn_particles(particles, false);
    character.update_burning(sources, particles);
    EXPECT_EQ(burning128_particles(character), first_frame);
    EXPECT_EQ(character.fire_source.get(), fire);
    EXPECT_EQ(sources.fires.size(), 1u);

    character.is_burning = false;
    character.effects_armed = true;
    character.update_burning(sources, particles);
    EXPECT_EQ(character.fire_source.get(), nullptr);
    sources.remove_released_fires();
    EXPECT_EQ(sources.fires.size(), 0u);
}

// Every segment joins a bone to one of its children: the skeleton's bones less its root.
TEST(c_scene_object_character_burning, segments_join_each_bone_to_its_children)
{
    character_tick_scene world(0.0, 1.0, 0.0);
    const c_anim_rig& rig = world.character.rigs[c_scene_object_character::rig_body];
    mm_queue<character_bone_segment> all;
    world.character.collect_bone_segments(0, all);
    EXPECT_EQ(all.size(), std::min<uint32_t>(rig.bones.count, c_scene_object_character::max_bones) - 1);
    mm_queue<character_bone_segment> none;
    world.character.collect_bone_segments(rig.bones.count + 5, none);
    EXPECT_EQ(none.size(), 0u);
}
