/*
 * Runs the character's control step with chosen action bits and checks what it leaves behind: the
 * move vector, the hold counter, the ladder motor, a seat's axes and trims, and the speed of a
 * capsule. Most tests go through control_rig, which presses a set of bits and runs one update.
 * Whatever else the character holds carries over between steps, so the table tests build a fresh
 * rig per row while the counter and trim tests reuse one. The last test works the other way round:
 * it steers towards a point and reads the bits this sets.
 */
#include "engine/foundation/math/mm_bit_set.h"
#include "game/data/character_appearance.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/vehicle/world/c_ladder_record.h"
#include "game/world/objects/markers/c_scene_object_markers.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/environment/sources/world_noise_list.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
// These are bit positions for math_bits128_set, not masks.
constexpr uint32_t control_bit_right = 1;
constexpr uint32_t control_bit_forward = 2;
constexpr uint32_t control_bit_back = 3;
constexpr uint32_t control_bit_modifier = 6;
constexpr uint32_t control_bit_sprint = 7;
constexpr uint32_t control_bit_walk = 8;
constexpr uint32_t control_bit_hold = 9;

// A character without bodies: the control step alone.
struct control_rig
{
    // Members are destroyed in reverse order, so the character goes before the noise list and the
    // scene.
    world_scene scene;
    world_noise_list noises;
    c_scene_object_character character;

    // Replaces the whole set, so a bit left out of the list counts as released in the next update.
    void press(const std::vector<uint32_t>& bits)
    {
        character.input.action_bits = {};
        for (uint32_t bit : bits)
            math_bits128_set(character.input.action_bits, bit, true);
    }

    // The move vector is zeroed first so that move_length() sees this step alone; counters, trims
    // and flags are not reset and build up over calls.
    void step(const std::vector<uint32_t>& bits)
    {
        press(bits);
        character.move_vector = {0.0f, 0.0f, 0.0f};
        character.update_control_input(scene, noises);
    }

    float move_length() const
    {
        const mm_vec3& v = character.move_vector;
        return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    }
};

TEST(character_control, speed_and_outfit_factors)
{
    struct row
    {
        int32_t outfit;
        std::vector<uint32_t> bits;
        float length;
    };
    // The factors do not simply multiply: outfit 17 gives 0.5 and walking gives 0.2, yet walking
    // in outfit 17 is still 0.2, not 0.1. Opposite keys cancel to zero.
    const row rows[] = {
        {0, {control_bit_forward}, 1.0f},
        {0, {control_bit_forward, control_bit_walk}, 0.2f},
        {17, {control_bit_forward, control_bit_walk}, 0.2f},
        {17, {control_bit_forward}, 0.5f},
        {13, {control_bit_forward}, 0.85f},
        {20, {control_bit_forward}, 0.7f},
        {0, {control_bit_forward, control_bit_back}, 0.0f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.outfit);
        control_rig rig;
        character_appearance look;
        look.special_outfit_mesh = r.outfit;
        rig.character.appearance = &look;
        rig.step(r.bits);
        EXPECT_NEAR(rig.move_length(), r.length, 1e-6f);
    }
    // Sprinting on the ground, and afloat.
    control_rig rig;
    // The keys are the same in both steps and only is_on_ground is changed between them: sprinting
    // gives 1.7 on the ground and 1.05 off it while not diving.
    rig.character.is_on_ground = true;
    rig.character.is_diving = false;
    rig.step({control_bit_forward, control_bit_sprint});
    EXPECT_NEAR(rig.move_length(), 1.7f, 1e-6f);
    rig.character.is_on_ground = false;
    rig.step({control_bit_forward, control_bit_sprint});
    EXPECT_NEAR(rig.move_length(), 1.05f, 1e-6f);
}

TEST(character_control, the_hold_action_counts_unbroken_ticks)
{
    control_rig rig;
    for (int i = 0; i < 3; ++i)
        rig.step({control_bit_hold});
    // The count goes 3, then 0 after one step without the bit, then restarts at 1; pressing
    // forward along with hold does not disturb it.
    EXPECT_EQ(rig.character.hold_action_ticks, 3u);
    rig.step({control_bit_forward});
    EXPECT_EQ(rig.character.hold_action_ticks, 0u);
    rig.step({control_bit_hold, control_bit_forward});
    EXPECT_EQ(rig.character.hold_action_ticks, 1u);
}

TEST(character_control, the_ladder_motor_from_stick_and_keys)
{
    struct row
    {
        float stick;
        std::vector<uint32_t> bits;
        float motor;
    };
    // Sprint scales the stick, 0.5 × 1.7 = 0.85, but the forward key already gives 1.0 and stays
    // there under sprint, also with the stick at 0.5.
    const row rows[] = {
        {0.5f, {}, 0.5f},
        {0.5f, {control_bit_sprint}, 0.85f},
        {0.0f, {control_bit_forward}, 1.0f},
        {0.0f, {control_bit_forward, control_bit_sprint}, 1.0f},
        {0.5f, {control_bit_forward, control_bit_sprint}, 1.0f},
        {0.0f, {control_bit_back}, -1.0f},
    };
    for (const row& r : rows)
    {
        SCOPED_TRACE(r.stick);
        control_rig rig;
        c_ladder_record ladder;
        rig.character.ladder = &ladder;
        // Rows without a stick value run as keyboard input.
        rig.character.input.is_controller = r.stick != 0.0f;
        rig.character.input.move = {0.0f, r.stick};
        rig.step(r.bits);
        EXPECT_FLOAT_EQ(rig.character.ladder_climb_input, r.motor);
        // The ladder is declared after the rig and dies first, so the link is cut before the
        // character is destroyed.
        rig.character.ladder = nullptr;
    }
}

TEST(character_control, seat_trims_step_and_return)
{
    control_rig rig;
    // Seated by hand: only the links matter to the input.
    c_scene_vehicle_component_seat seat;
    rig.character.seat = &seat;
    seat.seated_character = &rig.character;
    rig.step({control_bit_modifier, control_bit_forward});
    // One step with the modifier held moves the trim by 0.005.
    EXPECT_FLOAT_EQ(seat.trims[1], 0.005f);
    seat.trims[1] = 0.12f;
    // Both keys under the modifier bring the trim back by 0.05 a step: 0.12, 0.07, 0.02, then 0
    // rather than -0.03, and it stays at 0.
    const float expected[] = {0.07f, 0.02f, 0.0f, 0.0f};
    for (float trim : expected)
    {
        rig.step({control_bit_modifier, control_bit_forward, control_bit_back});
        EXPECT_NEAR(seat.trims[1], trim, 1e-6f);
    }
    // Without the modifier the keys are axes; both together cancel, and trims stay.
    seat.trims[0] = 0.3f;
    rig.step({control_bit_forward, control_bit_back, control_bit_right});
    EXPECT_EQ(seat.axis_inputs[1], 0.0f);
    EXPECT_EQ(seat.axis_inputs[0], 1.0f);
    EXPECT_EQ(seat.trims[0], 0.3f);
    // Clearing the input drops the axes but keeps the trims.
    rig.character.clear_seat_input(seat);
    EXPECT_EQ(seat.axis_inputs[0], 0.0f);
    EXPECT_EQ(seat.trims[0], 0.3f);
    // The seat dies before the rig, so both ends of the link are cleared.
    rig.character.seat = nullptr;
    seat.seated_character = nullptr;
}

// An open parachute pushes the character the way it looks while forward is held; a closed
// one does not.
TEST(character_control, an_open_parachute_glides_forward)
{
    for (const bool open : {false, true})
    {
        SCOPED_TRACE(open);
        control_rig rig;
        dynamic_object_data record;
        record.is_parachute_open = open;
        rig.character.owner_record = &record;
        rig.character.capsule =
            rig.scene.create_capsule({0.0, 100.0, 0.0}, 0.3f, 1.2f, 80.0f, 0, 0, false, true, physics_axis_y);
        // Creating the capsule is queued too; it has to be in the world before the control step
        // pushes it.
        rig.scene.apply_queued_events();
        rig.step({control_bit_forward});
        // The push is queued with the step's commands and acts in the step after.
        rig.scene.step();
        rig.scene.step();
        const mm_vec3 v = rig.character.capsule->linear_velocity;
        float yaw = 0.0f, pitch = 0.0f;
        rig.character.get_look_angles(yaw, pitch);
        // 400 for one step of a sixtieth on 80 kg, along (sin yaw, cos yaw).
        const float speed = open ? 400.0f / 80.0f / 60.0f : 0.0f;
        EXPECT_NEAR(v.x, std::sin(yaw) * speed, 1e-4f);
        EXPECT_NEAR(v.z, std::cos(yaw) * speed, 1e-4f);
        // This capsule was made by the test, so the test destroys it and clears the character's
        // pointers before the rig goes.
        rig.scene.destroy_capsule(rig.character.capsule);
        rig.character.capsule = nullptr;
        rig.character.owner_record = nullptr;
        rig.scene.apply_queued_events();
    }
}

TEST(character_control, steering_below_on_a_ladder_climbs_down)
{
    c_scene_object_character character;
    c_ladder_record ladder;
    character.ladder = &ladder;
    // The target lies 3 m below, which on a ladder means the back key; the bits land in
    // ai_controller.input, not in the input the control step tests fill.
    character.steer_towards(false, {0.0, -3.0, 0.5});
    EXPECT_TRUE(math_bits128_test(character.ai_controller.input.action_bits, control_bit_back));
    EXPECT_FALSE(math_bits128_test(character.ai_controller.input.action_bits, control_bit_forward));
    // Cleared so that the checks below see only what the second call sets.
    character.ai_controller.input.action_bits = {};
    character.steer_towards(true, {0.0, 3.0, 0.5});
    EXPECT_TRUE(math_bits128_test(character.ai_controller.input.action_bits, control_bit_forward));
    EXPECT_TRUE(math_bits128_test(character.ai_controller.input.action_bits, control_bit_sprint));
}
} // namespace
