/*
 * Checks a character piece by piece, without running its full update: sound assignment,
 * constructor values, look angles, carried transforms, body placement and mass, and the eased head
 * point. Tests that need bodies share a fixture with a physics scene, which destroys the
 * character's physics and applies the queued events after each test. The others set fields on a
 * bare character and read what one call returns or writes.
 */
#include "engine/audio/audio_sound_table.h"
#include "engine/audio/c_audio_sound.h"
#include "game/world/characters/c_scene_object_character.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

// The bank's slots as names only: enough to see which entries a character takes.
struct survivor_sound_names
{
    c_audio_sound slots[audio_sound_count];
    survivor_sound_names()
    {
        for (uint32_t i = 0; i < audio_sound_count; ++i)
            slots[i].file_name = audio_sound_file_name(i);
    }
};

std::string survivor_name(const c_audio_sound& sound)
{
    // A std::string makes EXPECT_EQ compare the text, where two char pointers would compare
    // addresses.
    return sound.file_name.c_str();
}

TEST(survivor_object, sounds_go_only_to_characters_of_a_peer_and_name_their_files)
{
    survivor_sound_names names;
    c_scene_object_character nobody;
    nobody.assign_sounds(nullptr, names.slots, audio_sound_count);
    EXPECT_EQ(survivor_name(nobody.footstep_sounds[0]), "");
    EXPECT_EQ(survivor_name(nobody.jump_sounds[0]), "");

    c_scene_object_character player;
    player.peer_id = 3;
    player.assign_sounds(nullptr, names.slots, audio_sound_count);
    EXPECT_EQ(survivor_name(player.footstep_sounds[0]), "audio/footsteps/cn_foot_concrete_dry_00.ogg");
    // The file numbers start differently: footstep slot 9 is file 09, while jump slot 2 is file
    // 03.
    EXPECT_EQ(survivor_name(player.footstep_sounds[9]), "audio/footsteps/cn_foot_concrete_dry_09.ogg");
    EXPECT_EQ(survivor_name(player.jump_sounds[0]), "audio/fx2/tidehollow_jump_01.ogg");
    EXPECT_EQ(survivor_name(player.jump_sounds[2]), "audio/fx2/tidehollow_jump_03.ogg");
    EXPECT_EQ(survivor_name(player.landing_sounds[0]), "audio/fx2/tidehollow_land_01.ogg");
    EXPECT_EQ(survivor_name(player.landing_sounds[2]), "audio/fx2/tidehollow_land_03.ogg");
    EXPECT_EQ(survivor_name(player.parachute_sound.start_sound), "audio/fx4/parachute_deploy.ogg");
    EXPECT_EQ(survivor_name(player.parachute_sound.loop_sound), "audio/fx4/parachute_loop.ogg");

    // A short table gives nothing rather than reading past it.
    c_scene_object_character short_table;
    short_table.peer_id = 1;
    short_table.assign_sounds(nullptr, names.slots, 40);
    EXPECT_EQ(survivor_name(short_table.footstep_sounds[0]), "");
}

TEST(survivor_object, construction_sets_the_radio_and_the_starting_values)
{
    c_scene_object_character character{nullptr, 1.0, 2.0, 3.0, 1};
    EXPECT_EQ(math_mat4_f64_translation(character.transform).y, 2.0);
    EXPECT_EQ(character.ai_kind, 1);
    EXPECT_EQ(character.radio_link.flags & 0x10u, 0x10u);
    EXPECT_EQ(character.radio_link.range, 500.0f);
    EXPECT_EQ(character.radio_link.channel, -1);
    // The link points at members of this same character, so it is valid only while the character
    // stays at its address.
    EXPECT_EQ(character.radio_link.audio_source, &character.audio_in);
    EXPECT_EQ(character.radio_link.strength_target, &character.value_out.value);
    EXPECT_EQ(character.radio_link.video_source, nullptr);
    EXPECT_GE(character.ai_controller.emote_wait, 400);
    EXPECT_LT(character.ai_controller.emote_wait, 800);
    EXPECT_EQ(character.left_arm.mirrored, 1);
    EXPECT_EQ(character.right_arm.mirrored, 0);
    EXPECT_EQ(character.physics_kinematic, 0);
    EXPECT_EQ(character.physics_dynamic, 1);
}

TEST(survivor_object, a_zero_facing_looks_along_the_quarter_turn_without_pitch)
{
    c_scene_object_character character;
    // Both start at 1 so that an output left unwritten fails the checks.
    float yaw = 1.0f, pitch = 1.0f;
    character.get_look_angles(yaw, pitch);
    EXPECT_NEAR(std::fabs(yaw), 1.5707964f, 1e-5f);
    // The check above accepts either sign of the quarter turn; this one fixes the sign to what
    // math_vec2_signed_angle gives.
    EXPECT_FLOAT_EQ(yaw, math_vec2_signed_angle({1.0f, 0.0f}, {0.0f, -1.0f}));
    EXPECT_NEAR(pitch, 0.0f, 1e-6f);

    // Facing is stored backwards: a facing of +z looks along -z, which is yaw 0.
    character.facing_vector = {0.0f, 0.0f, 0.5f};
    character.get_look_angles(yaw, pitch);
    EXPECT_NEAR(yaw, 0.0f, 1e-6f);
}

TEST(survivor_object, a_character_carried_by_a_carried_one_stacks_both_chests)
{
    c_scene_object_character bottom{nullptr, 10.0, 0.0, 0.0, 0};
    c_scene_object_character middle, top;
    bottom.facing_vector = {0.0f, 0.0f, 0.5f};
    middle.attachment_state = character_attachment_being_carried;
    middle.carrier = &bottom;
    top.attachment_state = character_attachment_being_carried;
    top.carrier = &middle;
    for (c_scene_object_character* carrier : {&bottom, &middle})
        carrier->attachment_matrices[0].m[13] = 1.4f;
    // The position is found through the chain of carriers: x is 10 from the bottom one, and y is
    // -0.06 once, not per level, plus 1.4 - 0.4 = 1.0 for each of the two chests, 1.94 in all.
    const mm_vec3_f64 at = math_mat4_f64_translation(top.get_world_transform(true, true));
    EXPECT_NEAR(at.x, 10.0, 1e-6);
    // Each chest lifts by 1.4 less the 0.4 the carried body hangs below it.
    EXPECT_NEAR(at.y, -0.06 + 1.0 + 1.0, 1e-6);
    EXPECT_NEAR(at.z, 0.0, 1e-6);
}

class survivor_bodies : public testing::Test
{
protected:
    world_scene scene;
    c_scene_object_character character{nullptr, 4.0, 6.0, -3.0, 0};

    void TearDown() override
    {
        // This also runs after the ragdoll placement test, which gives this character no bodies,
        // so destroy_physics has to accept that.
        character.destroy_physics(scene);
        scene.apply_queued_events();
    }
};

TEST_F(survivor_bodies, the_identity_transform_stops_the_character_where_it_is)
{
    character.create_physics(scene, false);
    scene.apply_queued_events();
    // The fall gives the bodies a downward speed; without it the zero velocities checked at the
    // end would prove nothing.
    for (int i = 0; i < 20; ++i)
        scene.step();
    ASSERT_LT(character.capsule->linear_velocity.y, -1.0f);
    const mm_vec3_f64 before = math_mat4_f64_translation(character.transform);
    // The identity means no offset from character.transform: the capsule ends at that height with
    // its speed gone.
    character.move_by_transform(&scene, mm_mat4_f64{});
    scene.apply_queued_events();
    scene.copy_results();
    const mm_vec3_f64 after = math_mat4_f64_translation(character.capsule->get_transform());
    EXPECT_DOUBLE_EQ(after.y, before.y);
    EXPECT_EQ(character.capsule->linear_velocity.y, 0.0f);
    EXPECT_EQ(character.sphere->linear_velocity.y, 0.0f);
}

TEST_F(survivor_bodies, the_light_mass_mode_keeps_a_tiny_mass_instead_of_none)
{
    character.create_physics(scene, false);
    character.set_physics_mass_mode(&scene, false);
    EXPECT_EQ(character.capsule->mass, 2.5f);
    EXPECT_EQ(character.capsule_crouched->mass, 1.0e-8f);
    EXPECT_EQ(character.sphere->mass, 1.0e-8f);
    // In Bullet a mass of 0 makes a body static, with an inverse mass of 0; 1.0e-8 keeps the
    // inverse above 0.
    EXPECT_GT(character.sphere->inverse_mass, 0.0f);
    character.set_physics_mass_mode(&scene, true);
    EXPECT_EQ(character.sphere->mass, 25.0f);
}

TEST_F(survivor_bodies, ragdoll_bodies_follow_only_the_drop_beyond_the_hold_slack)
{
    struct survivor_place_case
    {
        mm_vec3_f64 to;
        uint32_t hold_index;
        // The shift both bodies should make from a first body at the origin. Up and down, 0.8 m is
        // taken off the distance: 2.0 gives 2.0 - 0.8 = 1.2, -1.0 gives -1.0 + 0.8 = -0.2, and 0.5
        // gives 0.
        mm_vec3_f64 moved_by;
    };
    const survivor_place_case cases[] = {
        {{0.0, 0.5, 0.0}, 0, {0.0, 0.0, 0.0}},    // within the 0.8 m slack
        {{0.0, 2.0, 0.0}, 0, {0.0, 1.2, 0.0}},    // lifted beyond it
        {{0.0, -1.0, 0.0}, 0, {0.0, -0.2, 0.0}},  // dropped beyond it
        {{0.005, 0.0, 0.0}, 0, {0.0, 0.0, 0.0}},  // under a centimetre
        {{0.3, 0.0, 0.0}, 0, {0.3, 0.0, 0.0}},    // sideways in full
        {{0.3, 0.0, 0.0}, 9, {0.3, 0.0, 0.0}},    // a hold index past the bodies reads the first
    };
    for (const survivor_place_case& c : cases)
    {
        c_scene_object_character held;
        character_ragdoll_entry first, second;
        first.body = scene.create_capsule({0.0, 0.0, 0.0}, 0.1f, 0.2f, 1.0f, 0, 0, false, false, physics_axis_y);
        // The second body stands 1 m aside to show that the ragdoll moves as one and keeps its
        // spacing.
        second.body = scene.create_capsule({1.0, 0.0, 0.0}, 0.1f, 0.2f, 1.0f, 0, 0, false, false, physics_axis_y);
        held.ragdoll_bodies.push_back(first);
        held.ragdoll_bodies.push_back(second);
        held.ragdoll_hold_index = c.hold_index;
        held.place_bodies(&scene, c.to.x, c.to.y, c.to.z);
        const mm_vec3_f64 a = math_mat4_f64_translation(first.body->get_transform());
        const mm_vec3_f64 b = math_mat4_f64_translation(second.body->get_transform());
        EXPECT_NEAR(a.x, c.moved_by.x, 1e-9) << c.to.x << " " << c.to.y;
        EXPECT_NEAR(a.y, c.moved_by.y, 1e-9) << c.to.x << " " << c.to.y;
        EXPECT_NEAR(b.x, 1.0 + c.moved_by.x, 1e-9);
        EXPECT_NEAR(b.y, c.moved_by.y, 1e-9);
        // The test made these bodies, so it destroys them, then clears the entries so that held
        // does not go out of scope still pointing at them.
        scene.destroy_capsule(first.body);
        scene.destroy_capsule(second.body);
        held.ragdoll_bodies.clear();
    }
    scene.apply_queued_events();
}

} // namespace

namespace
{

TEST(survivor_object, the_head_point_eases_towards_the_bone_when_close_and_snaps_when_far)
{
    c_scene_object_character character;
    character.attachment_matrices[1].m[13] = 0.05f;
    // The character is not local yet, so the head matrix stays put.
    character.update_view_correction();
    EXPECT_EQ(character.head_look_matrix.m[13], 0.0f);

    character.is_local = true;
    character.update_view_correction();
    // One call covers 15 percent of a small gap: 0.05 * 0.15 = 0.0075.
    EXPECT_NEAR(character.head_look_matrix.m[13], 0.05f * 0.15f, 1e-6f);
    character.attachment_matrices[1].m[13] = 0.5f;
    character.update_view_correction();
    // The gap was 0.5 - 0.0075 = 0.4925, large enough to be closed in a single call; the test
    // leaves the exact threshold open.
    EXPECT_NEAR(character.head_look_matrix.m[13], 0.5f, 1e-6f);
    // The correction is horizontal only.
    EXPECT_EQ(character.view_correction.y, 0.0f);
}

} // namespace
