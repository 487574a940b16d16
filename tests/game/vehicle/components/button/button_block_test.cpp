/*
 * Exercises the button component in its seven kinds, from push button to two-value keypad. Tests
 * of behaviour over time spawn a saved vehicle, feed the button through set_input_value,
 * clear_input or its logic inputs, and read its outputs after each tick. Tests of drawing, text,
 * script values and saving build a lone component from its definition and set its fields directly.
 * Input calls mostly just record a request; the next tick or update turns it into state, output,
 * sound and world noise. Several tests switch on infinite_batteries in the shared game settings
 * before they tick.
 */
#include "engine/audio/c_audio_positional_manager.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/button/c_scene_vehicle_component_button.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/group/container/c_vehicle_local_container.h"
#include "game/vehicle/group/container/vehicle_container_tick_args.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/flat_world.h"
#include "support/host_flag.h"
#include "support/vehicle_block_rig.h"
#include "support/powered_block_vehicle.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <lua.hpp>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Buttons of the generated definitions on a spawned vehicle in real Bullet, ticked by the
// vehicle container, powered through a store of capacity 100 (so presses show in its charge).
class button_block : public powered_block_vehicle
{
protected:
    // The base fixture is set up first; the names loaded after it are the ones the tests later
    // pass to spawn and definition().
    void SetUp() override
    {
        powered_block_vehicle::SetUp();
        load_definitions({"01_block", "button_push", "button_toggle", "button_key", "button_lock",
                          "button_throttle_lever", "button_keypad_small", "button_keypad_large"});
    }

    // The spawned vehicle's button of the definition; `prepare` sets the saved button up
    // before the vehicle file is written.
    template <class prepare_t>
    c_scene_vehicle_component_button* spawn(const char* name, prepare_t&& prepare)
    {
        // The block goes to cell {0, 1, 0}. The result is also kept in the fixture's raw pointer,
        // which the tests use after the call and which this class does not delete.
        button = powered_block_vehicle::spawn<c_scene_vehicle_component_button>(name, 1.0f, prepare, {0, 1, 0},
                                                                                100.0f);
        return button;
    }
    c_scene_vehicle_component_button* spawn(const char* name)
    {
        return spawn(name, [](c_scene_vehicle_component_button&) {});
    }

    // The records pile up over ticks in these tests, so a change is measured as a difference in
    // this count.
    uint32_t noise_records() const { return world.sources.sound_sources.size(); }
    c_vehicle_electric_slot& store() { return stores.back(); }

    c_scene_vehicle_component_button* button = nullptr;
};

TEST_F(button_block, buttons_bind_their_ports_from_the_generated_definitions)
{
    // The columns say which optional ports the definition of each kind binds. The press output has
    // no column because its rule is checked by kind below.
    struct
    {
        const char* name;
        int32_t kind;
        bool input_2, number_1, number_2;
    } rows[] = {
        {"button_push", 0, false, false, false},         {"button_toggle", 1, false, false, false},
        {"button_key", 2, false, false, false},          {"button_lock", 3, false, false, false},
        {"button_throttle_lever", 4, true, true, false}, {"button_keypad_small", 5, false, true, false},
        {"button_keypad_large", 6, false, true, true},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        auto made = make_component<c_scene_vehicle_component_button>(*definition(row.name));
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->get_button_kind(), row.kind);
        EXPECT_TRUE(made->has_properties());
        EXPECT_NE(made->electric_port.node, nullptr);
        EXPECT_NE(made->input_value.node, nullptr);
        // The small keypad, kind 5, is the one kind whose press output has no node, while the
        // large keypad does have one.
        EXPECT_EQ(made->output_press.node != nullptr, row.kind != 5);
        EXPECT_EQ(made->input_value_2.node != nullptr, row.input_2);
        EXPECT_EQ(made->output_float.node != nullptr, row.number_1);
        EXPECT_EQ(made->output_float_2.node != nullptr, row.number_2);
        EXPECT_NE(made->definition->find_sfx_definition(mm_string("button")), nullptr);
        EXPECT_NE(made->definition->find_sfx_definition(mm_string("button2")), nullptr);
        // The logic list in port order, then the electric port.
        ASSERT_EQ(made->get_logic_slot_count(), 5u);
        // The slot list has the same five entries for each kind, so ports without a node are
        // listed too. Comparing addresses pins the order, which is the index under which callers
        // reach a port.
        const c_vehicle_logic_slot* order[] = {&made->input_value, &made->output_press, &made->input_value_2,
                                               &made->output_float, &made->output_float_2};
        for (uint32_t i = 0; i < 5; ++i)
            EXPECT_EQ(made->get_logic_slot(i), order[i]);
        ASSERT_EQ(made->get_electric_slot_count(), 1u);
        EXPECT_EQ(made->get_electric_slot(0), &made->electric_port);
        EXPECT_EQ(made->electric_port.owner, made.get());
    }
}

// A toggle pressed and released within one tick flips once; each change of state plays the
// press sound and is heard in the world, also while the world takes no other noise.
TEST_F(button_block, a_toggle_pressed_and_released_in_one_tick_flips_once_and_is_heard)
{
    ASSERT_NE(spawn("button_toggle"), nullptr);
    ASSERT_NE(button->electric_port.island, nullptr);
    ASSERT_NE(button->press_sound.get().definition, nullptr);
    // Set before the first tick and left on, so the records counted below arrive despite the
    // refusal.
    world.sources.refuse_sound_sources = true;
    tick();
    EXPECT_FALSE(button->button_is_on);
    EXPECT_EQ(noise_records(), 0u);

    // The release comes before a tick has seen the press. The press must therefore be remembered
    // apart from the held state, or a quick click would be lost.
    button->set_input_value(true, {});
    button->clear_input();
    tick();
    EXPECT_TRUE(button->button_is_on);
    EXPECT_TRUE(button->output_press.value);
    EXPECT_NE(button->press_sound.get().state, looped_state_idle);
    EXPECT_FALSE(pool.pending.empty());
    ASSERT_EQ(noise_records(), 1u);
    const vehicle_world_sound_source& heard = world.sources.sound_sources.get(0);
    // The noise reaches as far as the press sound's outer range, and the record carries the square
    // of that radius as well.
    const float range = button->press_sound.get().definition->range_outer;
    EXPECT_FLOAT_EQ(heard.radius, range);
    EXPECT_FLOAT_EQ(heard.radius_squared, range * range);
    // At the block: its cell through the body's rigid body.
    const mm_vec3_f64 at =
        component_world_point_get(*button, body->physics_object, body->center_of_mass).position;
    EXPECT_NEAR(heard.position.x, at.x, 1e-9);
    EXPECT_NEAR(heard.position.y, at.y, 1e-9);
    EXPECT_NEAR(heard.position.z, at.z, 1e-9);

    // A tick without a new press neither flips the toggle back nor adds a second record.
    tick();
    EXPECT_TRUE(button->button_is_on);
    EXPECT_EQ(noise_records(), 1u);
    button->set_input_value(true, {});
    tick();
    EXPECT_FALSE(button->button_is_on);
    EXPECT_FALSE(button->output_press.value);
    EXPECT_EQ(noise_records(), 2u);
}

// A push button follows the hold; out of power it goes off at once, and it comes back only
// with a new press after the power returns.
TEST_F(button_block, a_push_button_losing_power_while_held_waits_for_a_new_press)
{
    ASSERT_NE(spawn("button_push"), nullptr);
    button->set_input_value(true, {});
    tick();
    EXPECT_TRUE(button->button_is_on);
    EXPECT_TRUE(button->output_press.value);
    // The press drew its charge from the pooled store.
    EXPECT_LT(store().charge, 1.0f);

    // The hold from the first press is never released here, so the button goes off through the
    // loss of charge alone.
    store().charge = 0.0f;
    tick();
    EXPECT_FALSE(button->button_is_on);
    EXPECT_FALSE(button->output_press.value);

    store().charge = 1.0f;
    // Power is back and the old hold still stands, yet three ticks leave the button off. Without
    // this rule a device would restart by itself when its supply returns.
    for (int i = 0; i < 3; ++i)
    {
        tick();
        EXPECT_FALSE(button->button_is_on);
    }
    // A repeated set_input_value(true) counts as a new press even though clear_input was not
    // called in between.
    button->set_input_value(true, {});
    tick();
    EXPECT_TRUE(button->button_is_on);
    button->clear_input();
    tick();
    EXPECT_FALSE(button->button_is_on);
}

TEST_F(button_block, a_hold_button_fills_at_its_duration_and_drains_faster_from_fuller)
{
    ASSERT_NE(spawn("button_key", [](c_scene_vehicle_component_button& b) { b.hold_duration = 5.0f; }), nullptr);
    EXPECT_EQ(button->hold_duration, 5.0f);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    button->set_input_value(true, {});
    tick();
    // Five seconds at 60 ticks a second are 300 ticks, so each held tick adds 1/300 to the ring.
    EXPECT_FLOAT_EQ(button->key_anim_value, 1.0f / 300.0f);
    EXPECT_NE(button->hold_sound.get().state, looped_state_idle) << "the hold sound starts as the ring leaves 0";
    tick();
    EXPECT_FLOAT_EQ(button->key_anim_value, 2.0f / 300.0f);

    // Counts ticks until the ring reads empty. The limit of 100 ends the loop if it never drains,
    // and the count then fails the comparison instead of hanging the test.
    const auto ticks_to_empty = [&] {
        int ticks = 0;
        while (button->key_anim_value > 0.0f && ticks < 100)
        {
            tick();
            ++ticks;
        }
        return ticks;
    };
    // The ring is put at half directly, which spares the 150 held ticks it would take at this
    // duration.
    button->key_anim_value = 0.5f;
    button->clear_input();
    EXPECT_EQ(ticks_to_empty(), 7);
    EXPECT_FALSE(button->button_is_on);

    // Without a duration it fills in one tick and switches on.
    button->hold_duration = 0.0f;
    // A zero duration must not be used as a divisor: the ring goes straight to 1, and reaching 1
    // is what switches the button on.
    button->set_input_value(true, {});
    tick();
    EXPECT_EQ(button->key_anim_value, 1.0f);
    EXPECT_TRUE(button->button_is_on);

    // A new press switches it off; held on, it does not fill again; let go, it drains.
    button->clear_input();
    // The release is ticked before the next press, so the button sees the two as separate actions.
    tick();
    button->set_input_value(true, {});
    tick();
    EXPECT_FALSE(button->button_is_on);
    EXPECT_EQ(button->key_anim_value, 1.0f);
    // Still held, the ring now falls. If holding filled it again, the zero duration would switch
    // the button back on in the very next tick.
    tick();
    EXPECT_LT(button->key_anim_value, 1.0f);
    button->key_anim_value = 1.0f;
    button->clear_input();
    // This count starts from a full ring with duration 0, whereas the seven ticks above started
    // from half with duration 5, so the two differ in both start and duration.
    EXPECT_EQ(ticks_to_empty(), 20);
}

TEST_F(button_block, a_locked_cover_forgets_presses)
{
    ASSERT_NE(spawn("button_lock"), nullptr);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    button->set_input_value(true, {});
    tick();
    EXPECT_FALSE(button->button_is_on);
    // The request itself is dropped in the locked tick, not merely ignored. Otherwise it would
    // still be waiting when the cover opens.
    EXPECT_FALSE(button->input_from_world);

    // Unlocked later: the cover opens, nothing toggles.
    button->input_value.value = true;
    // Seventy ticks are enough for the cover's blend to reach 1. The button staying off throughout
    // shows that the earlier press was not replayed.
    for (int i = 0; i < 70; ++i)
        tick();
    EXPECT_FALSE(button->button_is_on);
    EXPECT_FLOAT_EQ(button->lock_blend.get(), 1.0f);
    button->set_input_value(true, {});
    // With the cover fully open, a press toggles as on a plain toggle button.
    tick();
    EXPECT_TRUE(button->button_is_on);
}

TEST_F(button_block, a_reversed_lever_range_swaps_and_is_crossed_at_its_sensitivity)
{
    ASSERT_NE(spawn("button_throttle_lever",
                    [](c_scene_vehicle_component_button& b) {
                        // Saved on purpose with the minimum above the maximum and the start beyond
                        // both, so that loading has to put the three in order.
                        b.min_lever_value = c_editable_float::construct_from_value(10.0f);
                        b.max_lever_value = c_editable_float::construct_from_value(0.0f);
                        b.starting_lever_value = c_editable_float::construct_from_value(20.0f);
                        b.sensitivity = 0.5f;
                    }),
              nullptr);
    // Loading swaps the limits to 0 and 10, then holds the start of 20 to the new maximum of 10.
    // The texts change with the numbers, so an editor would not show the old ones, and value_1
    // begins at the corrected start.
    EXPECT_EQ(button->min_lever_value.value, 0.0f);
    EXPECT_EQ(button->max_lever_value.value, 10.0f);
    EXPECT_STREQ(button->min_lever_value.c_str(), "0");
    EXPECT_EQ(button->starting_lever_value.value, 10.0f);
    EXPECT_STREQ(button->starting_lever_value.c_str(), "10");
    EXPECT_EQ(button->value_1, 10.0f);

    game_settings_get_game_mode_settings().infinite_batteries = true;
    button->value_1 = 0.0f;
    // The increase half, right of the middle.
    button->set_input_value(true, {0.2f, 0.0f, 0.0f});
    // The flag is set by the call itself, before a tick has run.
    EXPECT_TRUE(button->input_from_world);
    int ticks = 0;
    // One tick moves the lever by range times sensitivity over 60, here 10 * 0.5 / 60 or about
    // 0.083, so crossing from 0 to 10 takes 120 ticks. The limit of 200 stops the loop if the
    // lever does not move.
    while (button->output_float.value < 10.0f && ticks < 200)
    {
        tick();
        ++ticks;
    }
    // One tick of slack allows for rounding in the repeated additions. The end value below is
    // exact because the lever stops at its maximum.
    EXPECT_NEAR(ticks, 120, 1);
    EXPECT_EQ(button->output_float.value, 10.0f);
    // On while a direction is held, off once let go.
    EXPECT_TRUE(button->output_press.value);
    button->set_input_value(false, {});
    tick();
    EXPECT_FALSE(button->output_press.value);

    // The decrease input works the same way from the logic.
    button->input_value_2.value = true;
    tick();
    EXPECT_TRUE(button->output_press.value);
    EXPECT_NEAR(button->output_float.value, 10.0f - 10.0f * 0.5f / 60.0f, 1e-5f);
}

TEST_F(button_block, a_two_value_entry_pulses_the_output_for_two_ticks)
{
    ASSERT_NE(spawn("button_keypad_large"), nullptr);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    // Both values are entered before a tick runs, so they share one pulse. Index 2 is refused, as
    // the indices are 0 and 1.
    EXPECT_TRUE(button->set_keypad_value(0, 3.5f));
    EXPECT_TRUE(button->set_keypad_value(1, -2.0f));
    EXPECT_FALSE(button->set_keypad_value(2, 9.0f));
    std::vector<bool> pulse;
    // The baseline is taken after the spawn, so noise made earlier would not disturb the
    // difference.
    const uint32_t heard_before = noise_records();
    for (int i = 0; i < 5; ++i)
    {
        tick();
        pulse.push_back(button->output_press.value);
    }
    // The pulse lasts exactly two ticks and does not repeat, while the two numbers stay on their
    // outputs after it ends.
    EXPECT_EQ(pulse, (std::vector<bool>{true, true, false, false, false}));
    EXPECT_EQ(button->output_float.value, 3.5f);
    EXPECT_EQ(button->output_float_2.value, -2.0f);
    // On, then off: two changes, two records.
    EXPECT_EQ(noise_records(), heard_before + 2);
}

TEST_F(button_block, keypad_values_reach_only_keypads_and_non_finite_ones_output_zero)
{
    auto push = make_component<c_scene_vehicle_component_button>(*definition("button_push"));
    // A refused call must leave nothing behind: neither the entered mark nor the value changes on
    // a kind that is not a keypad.
    EXPECT_FALSE(push->set_keypad_value(0, 1.0f));
    EXPECT_FALSE(push->value_entered);
    EXPECT_EQ(push->value_1, 0.0f);

    auto keypad = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_small"));
    game_settings_get_game_mode_settings().infinite_batteries = true;
    // The small keypad stores a second value as well, although its definition binds no second
    // number output.
    EXPECT_TRUE(keypad->set_keypad_value(1, 4.0f));
    EXPECT_EQ(keypad->value_2, 4.0f);
    // The entry accepts a value that is not a number; it is replaced by 0 on its way to the
    // output, so the logic network does not receive it.
    EXPECT_TRUE(keypad->set_keypad_value(0, std::nanf("")));
    // Starting from 7 shows that the zero is written by the update and is not just the initial
    // value.
    keypad->output_float.value = 7.0f;
    keypad->update(vehicle_component_update_args{});
    EXPECT_EQ(keypad->output_float.value, 0.0f);
    // The update consumes the entry, so the next one would not treat it as new.
    EXPECT_FALSE(keypad->value_entered);
}

// The moving parts by kind: plain lists always in the paint, lit lists only while lit and
// intact, at the supply's brightness.
TEST_F(button_block, drawing_lights_the_parts_of_each_kind)
{
    // Draws one component into a fresh list with the identity as its world. `preview` goes to
    // show_lit, which can light parts that the component's own state leaves dark.
    const auto draw = [](c_scene_vehicle_component_button& b, bool preview) {
        c_mesh_render_list list;
        vehicle_component_draw_args draw_args;
        draw_args.show_lit = preview;
        mm_mat4_f64 world;
        b.draw(list, world, world, false, draw_args);
        return list;
    };
    // Counts records by material class, which tells the additive lit parts apart from the opaque
    // ones.
    const auto count = [](const c_mesh_render_list& list, uint32_t material) {
        uint32_t n = 0;
        for (const mesh_draw_record& record : list.meshes)
            n += record.material_class == material ? 1 : 0;
        return n;
    };
    game_settings_get_game_mode_settings().infinite_batteries = true;

    auto toggle = make_component<c_scene_vehicle_component_button>(*definition("button_toggle"));
    EXPECT_EQ(count(draw(*toggle, false), mesh_draw_record::material_additive), 0u);
    // Setting the output without a tick is enough, since the drawing reads the current state of
    // the ports.
    toggle->output_press.value = true;
    EXPECT_GT(count(draw(*toggle, false), mesh_draw_record::material_additive), 0u);
    // The output is still true here, so it is the damage that takes the lit parts away.
    toggle->set_damage(1);
    EXPECT_EQ(count(draw(*toggle, false), mesh_draw_record::material_additive), 0u);

    // The hold ring shows a light per sixth filled.
    auto hold = make_component<c_scene_vehicle_component_button>(*definition("button_key"));
    // The ring lights are opaque like the rest of the block, so the count with an empty ring
    // serves as the baseline. Half full adds 0.5 * 6 = 3 lights and full adds 6.
    const uint32_t empty = count(draw(*hold, false), mesh_draw_record::material_opaque);
    hold->key_anim_value = 0.5f;
    EXPECT_EQ(count(draw(*hold, false), mesh_draw_record::material_opaque), empty + 3);
    hold->key_anim_value = 1.0f;
    EXPECT_EQ(count(draw(*hold, false), mesh_draw_record::material_opaque), empty + 6);

    // The keypad body in its red; the status lamp blinks green while the backlight is on.
    auto keypad = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_small"));
    const c_mesh_render_list plain = draw(*keypad, false);
    ASSERT_FALSE(plain.meshes.empty());
    EXPECT_EQ(plain.meshes.get(0).colors[0], math_color8_to_u32(mm_color8{204, 40, 40, 255}));
    EXPECT_EQ(count(plain, mesh_draw_record::material_additive), 0u);
    // The keypad's first logic input switches the backlight.
    keypad->input_value.value = true;
    EXPECT_EQ(count(draw(*keypad, false), mesh_draw_record::material_additive), 3u);
    // The blink follows tick_count: at 0 the lamp is one of three lit parts, and at 30 it is dark,
    // which leaves two.
    keypad->tick_count = 30;
    EXPECT_EQ(count(draw(*keypad, false), mesh_draw_record::material_additive), 2u);

    // A lever whose range has no width stands at its low end: every matrix stays a number.
    auto lever = make_component<c_scene_vehicle_component_button>(*definition("button_throttle_lever"));
    // With both limits at 3, placing the lever as (value - min) / (max - min) would be 0 / 0, and
    // the result would spread through the matrices.
    lever->min_lever_value = c_editable_float::construct_from_value(3.0f);
    lever->max_lever_value = c_editable_float::construct_from_value(3.0f);
    lever->value_1 = 3.0f;
    const c_mesh_render_list levers = draw(*lever, false);
    ASSERT_FALSE(levers.meshes.empty());
    for (const mesh_draw_record& record : levers.meshes)
        for (double v : record.world.m)
            EXPECT_TRUE(std::isfinite(v));
    lever->input_from_world = true;
    // Use from the world lights one part of the lever, and show_lit brings that to two.
    EXPECT_EQ(count(draw(*lever, false), mesh_draw_record::material_additive), 1u);
    EXPECT_EQ(count(draw(*lever, true), mesh_draw_record::material_additive), 2u);
}

TEST_F(button_block, hover_text_and_script_values_by_kind)
{
    // Each row prepares the fields its text depends on and gives the point being looked at. The
    // setters capture nothing, so they fit a plain function pointer.
    struct
    {
        const char* name;
        void (*set)(c_scene_vehicle_component_button&);
        mm_vec3 point;
        const char* line;
    } rows[] = {
        {"button_toggle", [](c_scene_vehicle_component_button& b) { b.button_is_on = true; }, {}, "\n<2>On"},
        {"button_push", [](c_scene_vehicle_component_button&) {}, {}, "\n<3>Off"},
        {"button_key",
         [](c_scene_vehicle_component_button& b) {
             b.key_anim_value = 0.5f;
             b.input_from_world = true;
         },
         {}, "\nStarting 50%"},
        {"button_key", [](c_scene_vehicle_component_button&) {}, {}, "\n<3>Off"},
        {"button_lock", [](c_scene_vehicle_component_button& b) { b.input_from_node = true; }, {},
         "\n<3>Off<1>, <2>Unlocked"},
        {"button_throttle_lever", [](c_scene_vehicle_component_button& b) { b.value_1 = 0.5f; },
         {0.2f, 0.0f, 0.0f}, "\n0.50 <2>[+]<0>"},
        {"button_throttle_lever", [](c_scene_vehicle_component_button& b) { b.value_1 = 0.5f; }, {},
         "\n0.50 <3>[-]<0>"},
        {"button_keypad_large",
         [](c_scene_vehicle_component_button& b) {
             b.value_1 = 1.0f;
             b.value_2 = -2.0f;
         },
         {}, "\n1.00, -2.00"},
    };
    // The expected text is the block's name at the same point followed by the row's line. The
    // point matters for the lever: x 0.2 names the increase half, and the zero point names the
    // decrease half.
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.line);
        auto b = make_component<c_scene_vehicle_component_button>(*definition(row.name));
        row.set(*b);
        mm_string name;
        b->get_name_at(name, row.point);
        mm_string text;
        b->get_tooltip(text, row.point, 1);
        EXPECT_EQ(std::string(text.c_str()), std::string(name.c_str()) + row.line);
    }

    lua_State* state = luaL_newstate();
    // Reads one key of the component's script table as text, so that booleans, numbers and absent
    // keys compare alike.
    const auto field = [&](c_scene_vehicle_component_button& b, const char* key) {
        const int32_t table = b.push_script_data(state);
        lua_getfield(state, table, key);
        // Nil and boolean are tested before the number, because lua_tonumber turns both into 0 and
        // would hide the difference.
        std::string value = lua_isnil(state, -1)       ? "nil"
                            : lua_isboolean(state, -1) ? (lua_toboolean(state, -1) ? "true" : "false")
                                                       : std::to_string(lua_tonumber(state, -1));
        // The value is already copied into the string, so the stack can be emptied, and the next
        // call starts from a clean one.
        lua_settop(state, 0);
        return value;
    };
    auto toggle = make_component<c_scene_vehicle_component_button>(*definition("button_toggle"));
    toggle->button_is_on = true;
    // A toggle offers its state but no value, the small keypad one value but no state, and the
    // large keypad a second value. Keys that do not apply to a kind are absent, not zero or false.
    EXPECT_EQ(field(*toggle, "on"), "true");
    EXPECT_EQ(field(*toggle, "value"), "nil");
    auto small = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_small"));
    small->value_1 = 2.5f;
    EXPECT_EQ(field(*small, "value"), std::to_string(2.5));
    EXPECT_EQ(field(*small, "value2"), "nil");
    EXPECT_EQ(field(*small, "on"), "nil");
    auto large = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_large"));
    large->value_2 = -4.0f;
    EXPECT_EQ(field(*large, "value2"), std::to_string(-4.0));
    lua_close(state);
}

TEST_F(button_block, saved_keys_read_their_defaults_and_round_trip)
{
    auto read = make_component<c_scene_vehicle_component_button>(*definition("button_key"));
    ASSERT_NE(read, nullptr);
    // A new component starts at 1, but reading an element without the key sets 0, so the reader's
    // default overrides the one the component was built with.
    EXPECT_EQ(read->hold_duration, 1.0f);
    ASSERT_TRUE(read_component_xml(*read, "<c/>", test_all_flags));
    EXPECT_EQ(read->hold_duration, 0.0f) << "a file without the key holds no duration";
    EXPECT_EQ(read->sensitivity, 1.0f);

    auto written = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_large"));
    written->hold_duration = 2.5f;
    written->default_state = true;
    written->sensitivity = 0.25f;
    // The text "-3.5x" parses to -3.5 up to the stray letter. The text is kept beside the number,
    // so saving must carry what was typed, not a reformatted number.
    written->min_lever_value = c_editable_float::construct_from_text(mm_string("-3.5x"));
    written->max_lever_value = c_editable_float::construct_from_value(12.0f);
    written->val_1_name = mm_string("Depth");
    written->val_2_name = mm_string("Heading");
    written->button_is_on = true;
    // The values differ from a new component's defaults, so a key that is not saved or not read
    // shows up as a difference.
    written->output_float.value = 1.25f;
    written->output_float_2.value = 2.5f;
    written->value_1 = 1.25f;
    written->value_2 = 2.5f;
    written->electric_port.emp = 4;
    written->input_from_world = true;
    written->input_from_node_2 = true;
    written->key_anim_value = 0.75f;

    const std::string xml = component_xml(*written, test_all_flags);
    // One name for the port's element and for the value's attribute.
    EXPECT_NE(xml.find("<output_float "), std::string::npos) << xml;
    // The leading space and the equals sign pick out the attribute, while the search above needs
    // the opening bracket of the element. A reader must therefore tell the two apart by their
    // form, not their name.
    EXPECT_NE(xml.find(" output_float=\"1.25\""), std::string::npos) << xml;

    auto from_xml = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_large"));
    ASSERT_TRUE(read_component_xml(*from_xml, xml, test_all_flags));
    EXPECT_EQ(from_xml->val_2_name, mm_string("Heading"));
    EXPECT_EQ(from_xml->min_lever_value.value, -3.5f);
    EXPECT_STREQ(from_xml->min_lever_value.c_str(), "-3.5x");
    EXPECT_EQ(from_xml->electric_port.emp, 4u);
    // The bytes come from the component read back from XML, not from the first one. The chain thus
    // passes through both formats, and the closing comparison with the first XML catches a loss in
    // either.
    const std::vector<uint8_t> bytes = component_bytes(*from_xml, test_all_flags);
    auto from_bytes = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_large"));
    ASSERT_TRUE(read_component_bytes(*from_bytes, bytes, test_all_flags));
    EXPECT_EQ(component_xml(*from_bytes, test_all_flags), xml);

    // Each shorter prefix, from no bytes up to one byte less than the whole, must be refused, so
    // the format has no optional tail.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        // A new component for each cut keeps values from a read that failed halfway out of the
        // next one.
        auto cut_read = make_component<c_scene_vehicle_component_button>(*definition("button_keypad_large"));
        EXPECT_FALSE(read_component_bytes(*cut_read, std::vector<uint8_t>(bytes.begin(), bytes.begin() + cut),
                                          test_all_flags));
    }
}

} // namespace
