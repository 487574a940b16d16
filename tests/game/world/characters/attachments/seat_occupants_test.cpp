/*
 * Runs one seat tick by tick and compares its axis, hotkey, trigger, look, seated, audio and
 * composite outputs with what its occupant or the test fed in. Input arrives by two routes: a
 * seated pilot's write_seat_controls, or direct writes to the seat's own input fields, which work
 * with nobody in it. Outputs are read after a tick, while the occupant ids change as soon as
 * someone sits or leaves. The voice and headset entries live in a source registry that the fixture
 * hands to the seat through the world services.
 */
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/world/characters/attachments/character_seat.h"
#include "game/world/characters/attachments/creature_seat.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/creatures/c_scene_object_creature.h"
#include "game/world/environment/sources/c_world_source_registry.h"

#include "support/component_records.h"
#include "support/flat_world.h"
#include "support/generated_definitions.h"
#include "support/world_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// A seat from the generated "seat" definition, driven by a character and a creature sitting
// in it and by inputs written as the addon API writes them.

namespace
{

class seat_occupants : public test_generated_definitions
{
protected:
    void SetUp() override
    {
        definition = load("seat");
        // The cell is off the origin on x and z so that the positions in the audio test can be
        // told from a default of zero.
        seat = make_component<c_scene_vehicle_component_seat>(*definition, {2, 0, -4});
        ASSERT_NE(seat, nullptr);
        // Two different ids, so that a test can tell which one the seat or an audio entry took.
        pilot.numeric_id = 77;
        pilot.peer_id = 3;
    }
    void TearDown() override
    {
        // Runs for both occupants whether or not they sat down, since some tests seat nobody and
        // others end with the pilot still in place.
        character_leave_seat(scene, pilot);
        creature_leave_seat_component(scene, dog);
    }

    // One tick of the seat in the flat world, the body's centre at the origin.
    void tick()
    {
        vehicle_component_update_args args;
        // Set before the update because the seat makes its voice and headset entries in this
        // registry.
        world.services.sources = &sources;
        args.world = &world.services;
        seat->update(args);
    }
    void ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            tick();
    }
    // Bits 0 to 29 carry hotkeys, bit 30 the trigger and bit 31 the seated flag.
    bool composite_bit(uint32_t bit) const { return (seat->composite_output.value().bools >> bit) & 1u; }

    // Declared before the seat and so destroyed after it, which keeps the definition alive for as
    // long as the component built from it.
    std::unique_ptr<component_definition> definition;
    std::unique_ptr<c_scene_vehicle_component_seat> seat;
    world_scene scene;
    c_scene_object_character pilot;
    c_scene_object_creature dog;
    flat_world world;
    c_world_source_registry sources;
};

TEST_F(seat_occupants, axes_follow_their_inputs_by_mode_and_sensitivity)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Names count axes from one and the axis field from zero, so "axis 5" is index 4. A tick moves
    // a smoothed axis by sensitivity squared times the remaining gap: at 0.1 that is 1 %, and
    // after 100 ticks 1 - 0.99^100 = 0.634. A sticky axis adds the same share of the input
    // instead, so 50 ticks give 0.5, and 150 would give 1.5 but stop at 1. A tolerance of 0 asks
    // for the exact value.
    struct
    {
        const char* name;
        uint32_t axis;
        float sensitivity;
        uint32_t mode;
        float input;
        int ticks;
        float value;
        float tolerance;
    } cases[] = {
        {"sensitivity 1 follows a step at once", 0, 1.0f, 0, 0.7f, 1, 0.7f, 0.0f},
        {"sensitivity 0.1 closes 1 % a tick", 1, 0.1f, 0, 1.0f, 100, 0.634f, 0.01f},
        {"sticky adds s squared times the input", 2, 0.1f, 1, 1.0f, 1, 0.01f, 1e-6f},
        {"sticky, 50 ticks", 2, 0.1f, 1, 1.0f, 50, 0.5f, 1e-4f},
        {"sticky holds at 1", 3, 0.1f, 1, 1.0f, 150, 1.0f, 0.0f},
        {"axis 5 takes 0.1 whatever is set", 4, 1.0f, 0, 1.0f, 1, 0.01f, 1e-6f},
        {"axis 8 sticky", 7, 1.0f, 1, -1.0f, 2, -0.02f, 1e-6f},
        {"not a number gives -1", 1, 0.1f, 0, nan, 1, -1.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        // A new seat for each case, because axis values carry over between ticks: the second case
        // on axis 2 would otherwise start at 0.01 and end at 0.51.
        seat = make_component<c_scene_vehicle_component_seat>(*definition);
        // Only the first four axes have their sensitivity set. The later ones use a fixed 0.1, so
        // the 1.0 in their rows must have no effect.
        if (c.axis < 4)
            seat->axis_sensitivity[c.axis] = c.sensitivity;
        seat->controls_for_write().control_modes[c.axis] = c_scene_vehicle_component_seat::e_control_mode(c.mode);
        // Written once and left alone: with nobody seated the input stays in place over all the
        // ticks of the case.
        seat->get_axis_inputs()[c.axis] = c.input;
        ticks(c.ticks);
        EXPECT_NEAR(seat->axis_values[c.axis], c.value, c.tolerance) << c.name;
        EXPECT_NEAR(seat->axis_outputs[c.axis].value, c.value, c.tolerance) << c.name;
        EXPECT_EQ(seat->composite_output.value().values[c.axis], seat->axis_outputs[c.axis].value) << c.name;
    }
}

TEST_F(seat_occupants, trims_move_the_first_four_outputs_only)
{
    for (uint32_t i = 0; i < 4; ++i)
        seat->trim_displays[i] = c_editable_float::construct_from_value(0.5f);
    // Turns the displayed 0.5 into the live trims. Trim 3 is changed after this call, so its
    // display has to catch up during the tick.
    seat->apply_initial_state();
    seat->trims[3] = 0.75f;
    character_seat_controls controls;
    // Without raw axes, one tick at the fixed 0.1 would bring axis 4 only to 0.0025 instead of
    // 0.25.
    controls.raw_axes = true;
    controls.axes[0] = 0.25f;
    controls.axes[3] = 0.5f;
    controls.axes[4] = 0.25f;
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    pilot.write_seat_controls(controls);
    tick();
    EXPECT_EQ(seat->axis_values[0], 0.25f) << "raw input skips the smoothing";
    // Input 0.25 plus trim 0.5. Axis 3 would reach 0.5 + 0.75 = 1.25 and is held at 1, while axis
    // 4 has no trim and passes unchanged. The values are exact in binary, so plain equality works.
    EXPECT_EQ(seat->axis_outputs[0].value, 0.75f);
    EXPECT_EQ(seat->axis_outputs[3].value, 1.0f) << "clamped";
    EXPECT_EQ(seat->axis_outputs[4].value, 0.25f);
    EXPECT_EQ(seat->trim_displays[3].text(), "0.75") << "the panel shows the live trim";
}

TEST_F(seat_occupants, a_held_toggle_flips_once_and_push_keys_follow)
{
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    character_seat_controls controls;
    controls.trigger = true;
    controls.hotkeys[1] = true;
    seat->controls_for_write().hotkey_modes[2] = c_scene_vehicle_component_seat::hotkey_mode_push;
    controls.hotkeys[2] = true;
    pilot.write_seat_controls(controls);
    // An even number of ticks: a toggle that flipped on each tick while held would end up off
    // again and fail the checks below.
    ticks(40);
    EXPECT_TRUE(seat->trigger_output.value);
    EXPECT_TRUE(seat->hotkey_outputs[1].value);
    EXPECT_TRUE(seat->hotkey_outputs[2].value);
    EXPECT_TRUE(composite_bit(30)) << "the trigger";
    EXPECT_TRUE(composite_bit(1));
    EXPECT_TRUE(composite_bit(2));

    controls = {};
    pilot.write_seat_controls(controls);
    // The seat has to see the release, or the next press would count as the same one still being
    // held.
    ticks(3);
    EXPECT_TRUE(seat->trigger_output.value) << "released, a toggle holds";
    EXPECT_FALSE(seat->hotkey_outputs[2].value) << "released, a push key drops";
    controls.trigger = true;
    pilot.write_seat_controls(controls);
    ticks(5);
    EXPECT_FALSE(seat->trigger_output.value) << "pressed again, it flips back";
    EXPECT_FALSE(composite_bit(30));
}

TEST_F(seat_occupants, composite_bits_stop_at_hotkey_30_then_trigger_and_seated)
{
    seat->controls_for_write().hotkey_modes[30] = c_scene_vehicle_component_seat::hotkey_mode_push;
    seat->controls_for_write().hotkey_modes[29] = c_scene_vehicle_component_seat::hotkey_mode_push;
    // Index 30 is hotkey 31. Its natural composite bit would be bit 30, which belongs to the
    // trigger, so it reaches its own output only.
    seat->hotkey_pressed[30] = 1;
    tick();
    EXPECT_TRUE(seat->hotkey_outputs[30].value) << "hotkey 31 drives its own output";
    EXPECT_EQ(seat->composite_output.value().bools, 0u) << "but no composite channel";

    seat->hotkey_pressed[29] = 1;
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    tick();
    // Bit 30 stays clear although the test never resets hotkey_pressed[30], and sitting down does
    // not wipe the hotkey pressed beforehand.
    EXPECT_EQ(seat->composite_output.value().bools, (1u << 29) | (1u << 31)) << "hotkey 30 and the seated flag";
    EXPECT_TRUE(seat->seated_output.value);
}

TEST_F(seat_occupants, look_and_seated_follow_who_sits_there)
{
    character_seat_controls controls;
    controls.look[0] = 0.3f;
    controls.look[1] = -0.2f;
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    EXPECT_EQ(seat->seated_object_id, 77);
    EXPECT_EQ(seat->seated_peer_id, 3);
    pilot.write_seat_controls(controls);
    tick();
    EXPECT_EQ(seat->look_outputs[0].value, 0.3f);
    // Channels 0 to 7 hold the axes, so the two look values follow at 8 and 9.
    EXPECT_EQ(seat->composite_output.value().values[8], 0.3f);
    EXPECT_EQ(seat->composite_output.value().values[9], -0.2f);

    character_leave_seat(scene, pilot);
    // The peer id is cleared on leaving, with no tick in between.
    EXPECT_EQ(seat->seated_peer_id, -1);
    ASSERT_TRUE(creature_sit_in_seat_component(scene, dog, *seat));
    tick();
    EXPECT_TRUE(seat->seated_output.value) << "a creature is seated too";
    EXPECT_TRUE(composite_bit(31));
    // The pilot's 0.3 must not linger once a creature has taken the place.
    EXPECT_EQ(seat->look[0], 0.0f) << "but has no look";
    EXPECT_EQ(seat->look_outputs[1].value, 0.0f);
    creature_leave_seat_component(scene, dog);
    tick();
    EXPECT_FALSE(seat->seated_output.value);
    EXPECT_FALSE(composite_bit(31));
}

TEST_F(seat_occupants, a_damaged_seat_freezes_every_output)
{
    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    character_seat_controls controls;
    controls.axes[0] = 1.0f;
    controls.hotkeys[0] = true;
    controls.look[0] = 0.5f;
    pilot.write_seat_controls(controls);
    ticks(10);
    const float axis = seat->axis_outputs[0].value;
    // A copy rather than a reference, so the later ticks cannot alter what the outputs are
    // compared with.
    const c_vehicle_logic_data_composite composite = seat->composite_output.value();

    seat->damage = 1;
    // Every kind of change is tried at once: the axis reversed, the hotkey and look let go, the
    // trigger pressed and the seat left. The outputs must still show the state from before the
    // damage, including a seated flag for a pilot who has gone.
    controls = {};
    controls.axes[0] = -1.0f;
    controls.trigger = true;
    pilot.write_seat_controls(controls);
    character_leave_seat(scene, pilot);
    ticks(10);
    EXPECT_EQ(seat->axis_outputs[0].value, axis);
    EXPECT_TRUE(seat->hotkey_outputs[0].value);
    EXPECT_FALSE(seat->trigger_output.value);
    EXPECT_TRUE(seat->seated_output.value);
    EXPECT_EQ(seat->look_outputs[0].value, 0.5f);
    EXPECT_EQ(seat->composite_output.value().bools, composite.bools);
    for (uint32_t i = 0; i < 32; ++i)
        EXPECT_EQ(seat->composite_output.value().values[i], composite.values[i]) << i;
}

TEST_F(seat_occupants, a_hat_links_voice_and_headset_to_whoever_sits_there)
{
    tick();
    EXPECT_TRUE(sources.voice_entries.empty()) << "no hat, no entries";

    seat->hat_mesh = hat_mesh_headset;
    tick();
    ASSERT_EQ(sources.voice_entries.size(), 1u);
    ASSERT_EQ(sources.headset_entries.size(), 1u);
    // These references are used again after the next tick, which relies on the seat keeping its
    // entries instead of making new ones.
    vehicle_world_voice_entry& voice = *sources.voice_entries.get(0).get();
    vehicle_world_headset_entry& headset = *sources.headset_entries.get(0).get();
    EXPECT_EQ(seat->audio_output.value().count, 0u) << "an empty seat is silent";
    EXPECT_EQ(seat->audio_output.value().level, 1.0f);
    // An empty seat gives its audio entries peer -2, not the -1 that the seat's own seated_peer_id
    // takes.
    EXPECT_EQ(voice.peer_id, -2);
    EXPECT_FALSE(voice.active);
    EXPECT_EQ(headset.peer_id, -2);
    EXPECT_EQ(headset.position.x, 0.0f);
    // With nobody to hear it, the headset is parked 100 below the origin.
    EXPECT_EQ(headset.position.y, -100.0f);
    EXPECT_EQ(headset.position.z, 0.0f);
    EXPECT_EQ(headset.range, 20.0f);

    ASSERT_TRUE(character_sit_in_seat(scene, pilot, *seat));
    // Sound runs both ways: samples put in the voice entry come out of the seat's audio output,
    // and the seat's audio input, with its level, goes to the headset entry.
    for (float sample : {0.5f, -0.25f, 0.125f})
        voice.samples.push_back(sample);
    seat->audio_input.edit_value().resize(2);
    seat->audio_input.edit_value().samples[0] = 0.75f;
    seat->audio_input.edit_value().samples[1] = -0.5f;
    seat->audio_input.edit_value().level = 0.4f;
    tick();
    EXPECT_EQ(sources.voice_entries.size(), 1u) << "made once";
    EXPECT_TRUE(voice.active);
    EXPECT_EQ(voice.peer_id, 3);
    // Cell 2 times 0.25 m is 0.5, and cell -4 gives -1.0 on z, with the body's centre at the
    // origin.
    EXPECT_EQ(voice.position.x, 0.5);
    EXPECT_EQ(voice.position.z, -1.0);
    ASSERT_EQ(seat->audio_output.value().count, 3u);
    EXPECT_EQ(seat->audio_output.value().samples[1], -0.25f);
    EXPECT_EQ(seat->audio_output.value().position.x, 0.5);
    EXPECT_EQ(headset.peer_id, 3);
    EXPECT_EQ(headset.level, 0.4f);
    EXPECT_EQ(headset.position.z, -1.0f);
    ASSERT_EQ(headset.samples.size(), 2u);
    EXPECT_EQ(headset.samples.get(0), 0.75f);
}

} // namespace
