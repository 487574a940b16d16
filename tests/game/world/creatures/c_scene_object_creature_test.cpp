/*
 * Checks a single creature object without stepping a physics scene: what construct leaves in the
 * fields, how a kind outside the table behaves, what a state event overwrites, which clip
 * update_animation picks and where get_world_transform draws the creature. The tests write public
 * fields directly and then call the method under test, so those writes have to come first. Objects
 * lent to a creature as carrier stay owned by the test, which clears the pointer again afterwards.
 * The last test covers the release of what a creature holds when it is destroyed.
 */
#include "game/world/creatures/c_scene_object_creature.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/world/characters/c_scene_object_character.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{

// Makes an unturned transform, so that offsets seen in the drawn position come from the creature
// and not from a rotation passed in.
mm_mat4_f64 creature_object_test_at(double x, double y, double z)
{
    mm_mat4_f64 at = math_mat4_f64_make_identity();
    // The translation accessor gives a reference into the matrix, so this assignment writes the
    // position in place.
    math_mat4_f64_translation(at) = {x, y, z};
    return at;
}

} // namespace

// Two creatures share id 7 but differ in kind, position and scale, so equal counters show that the
// id alone feeds them. The third repeats the kind and scale of the first with another id and gets
// other values. The fixed numbers matter because host and client construct the same creature
// separately and have to start on the same random sequence.
TEST(c_scene_object_creature, construction_seeds_the_counters_from_the_id)
{
    c_scene_object_creature a;
    c_scene_object_creature b;
    c_scene_object_creature other;
    a.construct(nullptr, creature_object_test_at(1.0, 2.0, 3.0), 28, 1.0f, 7);
    b.construct(nullptr, creature_object_test_at(-5.0, 0.0, 9.0), 61, 2.0f, 7);
    other.construct(nullptr, creature_object_test_at(0.0, 0.0, 0.0), 28, 1.0f, 123456);

    EXPECT_EQ(a.state_counter, 61u);
    EXPECT_EQ(a.state_ticks, 265u);
    EXPECT_EQ(a.random_state, 3289278137u);
    EXPECT_EQ(b.state_counter, a.state_counter);
    EXPECT_EQ(b.state_ticks, a.state_ticks);
    EXPECT_EQ(b.random_state, a.random_state);
    EXPECT_EQ(other.state_counter, 44u);
    EXPECT_EQ(other.state_ticks, 243u);
}

TEST(c_scene_object_creature, construction_starts_from_the_kind_and_the_position)
{
    c_scene_object_creature dog;
    dog.construct(nullptr, creature_object_test_at(1.0, 2.0, 3.0), 28, 2.0f, 40);
    EXPECT_EQ(dog.type, 28);
    EXPECT_EQ(dog.type_info, creature_types_get(28));
    // The scale passed in is not stored as it is: 2.0 becomes 2.6 for this kind. Offsets that
    // depend on how big the creature is have to use size.
    EXPECT_FLOAT_EQ(dog.size, 2.6f);
    EXPECT_EQ(dog.object_id, 40u);
    EXPECT_EQ(dog.target_id, c_scene_object_creature::no_id);
    EXPECT_EQ(dog.chase_object_id, c_scene_object_creature::no_id);
    EXPECT_EQ(dog.look_request_id, -1);
    EXPECT_TRUE(dog.is_alive);
    EXPECT_EQ(dog.impact_cooldown, 0);
    EXPECT_EQ(dog.target_position.x, 1.0);
    EXPECT_EQ(dog.target_position.z, 3.0);
    EXPECT_EQ(dog.body, nullptr);
    EXPECT_FALSE(dog.ragdoll_active());
    // Elements 0 and 15 lie on the diagonal, so a 1 in them tells an identity matrix from one left
    // at zero.
    EXPECT_EQ(dog.jaw_matrix.m[0], 1.0f);
    EXPECT_EQ(dog.bone_pose[31].m[15], 1.0f);

    EXPECT_TRUE(dog.has_type_flag(creature_flag_chases_items));
    EXPECT_FALSE(dog.has_type_flag(creature_flag_hostile | creature_flag_zombie));

    // Drawn with the mesh offset in its own axes, scaled by its size.
    const mm_mat4_f64 drawn = dog.get_world_transform();
    // With size 2.6 the offset is 0.52, giving z = 3.52. The product is formed in float and
    // widened afterwards, because EXPECT_DOUBLE_EQ allows a few units in the last place and a
    // product taken in double could miss by more.
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(drawn).z, 3.0 + double(0.2f * dog.size));
    EXPECT_DOUBLE_EQ(math_mat4_f64_translation(drawn).y, 2.0);
}

TEST(c_scene_object_creature, a_kind_outside_the_table_makes_a_creature_without_a_row)
{
    c_scene_object_creature stray;
    stray.construct(nullptr, creature_object_test_at(0.0, 0.0, 0.0), 500, 1.0f, 1);
    stray.init_runtime();
    EXPECT_EQ(stray.type_info, nullptr);
    // Without a row there are no flags to test, so even a mask with every bit set has to answer
    // false instead of reading through the null type_info.
    EXPECT_FALSE(stray.has_type_flag(0xffffffffu));
    stray.update_animation();
    EXPECT_EQ(stray.anim.current, 0);
}

TEST(c_scene_object_creature, the_targets_resolved_before_are_dropped_with_a_new_target_id)
{
    c_scene_object_creature wolf;
    c_scene_object_creature prey;
    wolf.construct(nullptr, creature_object_test_at(0.0, 0.0, 0.0), 62, 1.0f, 3);
    // The pointer is a resolved form of the old target id. If it outlived the id, the wolf would
    // go on acting on the earlier prey while target_id names another.
    wolf.target_creature = &prey;
    wolf.set_target_id(99);
    EXPECT_EQ(wolf.target_id, 99u);
    EXPECT_EQ(wolf.target_creature, nullptr);
    EXPECT_EQ(wolf.target_character, nullptr);
}

TEST(c_scene_object_creature, the_state_event_overwrites_the_clients_behaviour_fields)
{
    c_scene_object_creature pig;
    pig.construct(nullptr, creature_object_test_at(0.0, 0.0, 0.0), 53, 1.0f, 11);
    // Starts different from the incoming state, so the 6 expected below can come only from
    // apply_state_sync. With both fields equal, a received state does not look like a change the
    // client made itself.
    pig.previous_state = 2;
    creature_state_sync sync;
    sync.state = 6;
    sync.state_ticks = 17;
    sync.target_position = {4.0, 5.0, 6.0};
    sync.state_counter = 250;
    sync.random_state = 0xdeadbeefu;
    sync.target_id = 12;
    sync.chase_object_id = 13;
    pig.apply_state_sync(sync);
    EXPECT_EQ(pig.state, 6);
    EXPECT_EQ(pig.previous_state, 6);
    EXPECT_EQ(pig.state_ticks, 17u);
    EXPECT_EQ(pig.target_position.y, 5.0);
    EXPECT_EQ(pig.state_counter, 250u);
    EXPECT_EQ(pig.random_state, 0xdeadbeefu);
    EXPECT_EQ(pig.target_id, 12u);
    EXPECT_EQ(pig.chase_object_id, 13u);
}

TEST(c_scene_object_creature, animation_inputs_follow_life_carrying_and_state)
{
    c_scene_object_creature dog;
    dog.construct(nullptr, creature_object_test_at(0.0, 0.0, 0.0), 28, 1.0f, 5);
    dog.init_runtime();
    // An airborne creature plays the jump clip whatever its speed, so this has to be set before a
    // walk can show.
    dog.on_ground = true;
    dog.speed = 0.3f;
    dog.update_animation();
    EXPECT_EQ(dog.anim.current, creature_anim_walk);

    // The speed is still 0.3 here, so the happy idle also shows that petting is considered before
    // movement.
    dog.state = 8;
    dog.update_animation();
    EXPECT_EQ(dog.anim.current, creature_anim_idle_happy);

    // Dead and held: only the carried pose, whatever the behaviour state.
    dog.is_alive = false;
    dog.carrier = reinterpret_cast<c_scene_object_character*>(&dog);
    dog.update_animation();
    EXPECT_EQ(dog.anim.current, creature_anim_picked_up);
    dog.carrier = nullptr;

    // Dead and free: a ragdoll, the clips stand still.
    const uint16_t held = dog.anim.states[creature_anim_picked_up].time;
    // The clip time read just before must survive this call. Comparing the clip number alone would
    // miss a picked-up clip that keeps running on a dead body.
    dog.update_animation();
    EXPECT_EQ(dog.anim.current, creature_anim_picked_up);
    EXPECT_EQ(dog.anim.states[creature_anim_picked_up].time, held);
}

TEST(c_scene_object_creature, a_carried_creature_is_drawn_in_the_carriers_hand)
{
    // The carrier stands 10 m from where the pets are constructed, so a transform that ignored the
    // carrier would miss by metres.
    c_scene_object_character carrier(nullptr, 10.0, 0.0, 0.0, 0);
    // The right hand half a metre up and a quarter to the side, unturned.
    carrier.attachment_matrices[3].m[12] = 0.25f;
    carrier.attachment_matrices[3].m[13] = 0.5f;
    // The attachment matrix is relative to the carrier, so the carrier's transform stands on the
    // left. Swapped, the hand offset would not turn with the carrier.
    const mm_mat4_f64 hand_frame = math_mat4_f64_mul(carrier.get_world_transform(true, true),
                                                     math_mat4_f64_from_mat4(carrier.attachment_matrices[3]));
    const mm_vec3_f64 hand = math_mat4_f64_translation(hand_frame);

    struct case_row
    {
        int32_t kind;
        float scale;
        // Multiplies both offsets from the hand: at 4.5 the pet is drawn 0.54 above and 0.45 ahead
        // of it, at 1.0 just 0.12 and 0.1.
        double reach;
    };
    // A small creature is held no nearer than a size-1 one.
    const case_row cases[] = {{35, 1.0f, 1.0}, {45, 1.0f, double(4.5f)}};
    for (const case_row& c : cases)
    {
        c_scene_object_creature pet;
        pet.construct(nullptr, creature_object_test_at(0.0, 0.0, 0.0), c.kind, c.scale, 2);
        pet.carrier = &carrier;
        const mm_vec3_f64 drawn = math_mat4_f64_translation(pet.get_world_transform());
        // Above and in front of the palm in the hand's own axes, whichever way the carrier faces.
        const mm_vec3_f64 up = math_mat4_f64_rotate_vec3(hand_frame, {0.0, 1.0, 0.0});
        const mm_vec3_f64 ahead = math_mat4_f64_rotate_vec3(hand_frame, {0.0, 0.0, 1.0});
        EXPECT_NEAR(drawn.x, hand.x + (0.12 * up.x + 0.1 * ahead.x) * c.reach, 1e-6) << c.kind;
        EXPECT_NEAR(drawn.y, hand.y + (0.12 * up.y + 0.1 * ahead.y) * c.reach, 1e-6) << c.kind;
        EXPECT_NEAR(drawn.z, hand.z + (0.12 * up.z + 0.1 * ahead.z) * c.reach, 1e-6) << c.kind;
        pet.carrier = nullptr;
    }
}

// Removing a creature lets go of everything it holds: the call it was making plays on for
// its other holder (the sound pool), and its path, bones and motion snapshots are freed.
TEST(c_scene_object_creature, removal_leaves_a_call_playing_for_its_pool)
{
    // Held by pointer so that the destructor runs at the reset below, while the pool's handle is
    // still there to be checked.
    auto creature = std::make_unique<c_scene_object_creature>();
    creature->construct(nullptr, math_mat4_f64_make_identity(), 28, 1.0f, 4);
    auto* call = new c_audio_positional_sound;
    creature->call_sound.sound.reset(call);
    c_audio_positional_sound_handle pool_side;
    // Adds a second holder of the same sound, which has to exist before the creature goes.
    pool_side.assign(creature->call_sound);
    creature_path_point jump;
    jump.kind = 1;
    jump.world_position = {1.0, 0.0, 0.0};
    creature->path.push_back(jump);
    creature_path_point ground;
    ground.world_position = {2.0, 0.0, 0.0};
    creature->path.push_back(ground);
    motion_state_snapshot received;
    received.tick = 3;
    // Asserted, because a refused snapshot would leave the removal with nothing to free here.
    ASSERT_TRUE(creature->motion.snapshots.push(received));
    creature.reset();
    EXPECT_EQ(pool_side.get(), call);
    // Gives up the last hold on the sound, so it has to follow the check that still compares the
    // pointer.
    pool_side.release();
}
