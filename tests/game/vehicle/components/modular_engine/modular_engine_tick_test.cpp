/*
 * Runs single engine parts through update, post_update and get_tooltip against a shaft network and
 * a manifold network put together by hand. Each part that hand_built_engine adds points at the
 * same two networks, which is how one cylinder's update finds the intakes and outlets and passes
 * on speed and heat. A case first sets the global game settings, then writes speed, mixture,
 * temperature or damage straight into those objects, runs the part and reads the result back.
 */
#include "game/vehicle/components/modular_engine/c_scene_vehicle_component_modular_engine.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/container/fire_ignition_request.h"
#include "game/vehicle/group/networks/vehicle_networks.h"

#include "support/component_records.h"
#include "support/flat_world.h"
#include "support/positional_pool_fixture.h"
#include "support/vehicle_block_rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace
{

using engine_part_t = c_scene_vehicle_component_modular_engine;

// One shaft group and one manifold group built by hand around a size-1 cylinder, with the
// intakes and outlets the case asks for; the block starts at 0 degrees so the firing
// window is 12 to 16.
struct hand_built_engine
{
    // A count of 0 leaves that list empty: (1, 1, 0) has a mixture but no outlet, and (0, 0, 0)
    // has a bare cylinder.
    explicit hand_built_engine(uint32_t fuel_intakes = 1, uint32_t air_intakes = 1, uint32_t outlets = 1)
    {
        cylinder = add(engine_module_cylinder);
        for (uint32_t i = 0; i < fuel_intakes; ++i)
        {
            engine_part_t* intake = add(engine_module_fuel_intake);
            // Volumes are written directly here, so update_total() has to follow to bring the
            // stored total into line. Index 1 holds the fuel, index 3 the air of the other
            // intakes.
            intake->contents.vol[1] = 0.1f;
            intake->contents.update_total();
            block.parts_type_9.push_back(intake);
        }
        for (uint32_t i = 0; i < air_intakes; ++i)
        {
            engine_part_t* intake = add(engine_module_air_intake);
            intake->contents.vol[3] = 10.0f;
            intake->contents.update_total();
            block.parts_type_28.push_back(intake);
        }
        for (uint32_t i = 0; i < outlets; ++i)
            block.parts_type_10_12.push_back(add(engine_module_exhaust_outlet_1));
        shaft.max_force = 1001.0f;
        // Starting from exactly 0 lets a case read any temperature above 0 as heat from a firing
        // cylinder.
        block.temperature = 0.0f;
        block.cylinder_volume = 41.0f;
        // Input a stays at 1 in every case; set_ratio() varies the mixture through input b alone.
        block.input_a_latched = 1.0f;
    }

    // Makes a one-voxel definition with a single number output for each part and keeps both in the
    // vectors. The returned pointer stays valid when more parts are added, because the vector
    // moves its unique_ptrs and not the parts. Parts store the addresses of shaft and block, so
    // the engine has to stay where it was built.
    engine_part_t* add(int32_t type)
    {
        auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_modular_engine);
        definition->engine_module_type = type;
        add_test_logic_node(*definition, logic_node_mode_output, logic_node_type_number);
        auto part = make_component<engine_part_t>(*definition);
        part->engine_island = &shaft;
        part->manifold_island = &block;
        parts.push_back(std::move(part));
        definitions.push_back(std::move(definition));
        return parts.back().get();
    }

    // The air valve that gives the ratio at speed `s` with one air intake: A = 10 × Da × α
    // and F = Df, so r = 6.25 α.
    void set_ratio(float ratio) { block.input_b_latched = ratio / 6.25f; }

    // Updates the cylinder alone and steps neither network, so a change of shaft speed or block
    // temperature comes from this one call. The world may stay null where no explosion is
    // expected.
    void tick(const vehicle_world* world = nullptr)
    {
        vehicle_component_update_args args;
        args.world = world;
        cylinder->update(args);
    }

    // Declared before the parts and so destroyed after them, since the parts are made from these
    // definitions.
    std::vector<std::unique_ptr<component_definition>> definitions;
    std::vector<std::unique_ptr<engine_part_t>> parts;
    engine_network shaft;
    manifold_network block;
    engine_part_t* cylinder = nullptr;
};

struct engine_settings
{
    // The member kept is constructed before this body runs, so it already exists when the first
    // setting is written.
    engine_settings(bool infinite_fuel, bool overheating, bool damage)
    {
        game_settings_get_game_mode_settings().infinite_fuel = infinite_fuel;
        game_settings_get_game_mode_settings().engine_overheating = overheating;
        game_settings_get_difficulty_settings().vehicle_damage = damage;
    }
    scoped_game_settings kept;
};

// The ratios lie 0.05 to either side of 12 and 16, with one in the middle, so a shifted edge of
// the window fails a row.
TEST(modular_engine_cylinder, fires_only_inside_the_mixture_window)
{
    engine_settings settings(false, false, false);
    struct
    {
        float ratio;
        bool fires;
    } cases[] = {{11.95f, false}, {12.05f, true}, {14.0f, true}, {15.95f, true}, {16.05f, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ratio);
        // A new engine for each row, since a tick that fires heats the block and the next row
        // relies on a block at 0 degrees.
        hand_built_engine engine;
        engine.shaft.crank_speed = 10.0f;
        engine.set_ratio(c.ratio);
        engine.tick();
        EXPECT_NEAR(engine.cylinder->air_fuel_ratio, c.ratio, 0.001f);
        EXPECT_EQ(engine.cylinder->exhaust_flow, c.fires ? 1.0f : 0.0f);
        EXPECT_EQ(engine.shaft.crank_speed > 10.0f, c.fires);
        EXPECT_EQ(engine.block.temperature > 0.0f, c.fires);
    }
    // Not above 2 turns per second nothing fires, whatever the mixture.
    hand_built_engine slow;
    // Exactly 2 is the boundary value: with a mixture of 14 that would otherwise fire, only the
    // speed holds the cylinder back.
    slow.shaft.crank_speed = 2.0f;
    slow.set_ratio(14.0f);
    slow.tick();
    EXPECT_EQ(slow.cylinder->exhaust_flow, 0.0f);
    EXPECT_EQ(slow.shaft.crank_speed, 2.0f);
}

TEST(modular_engine_cylinder, rev_limit_outlets_and_damage)
{
    engine_settings settings(false, false, false);
    {
        // Above 60 the throttle closes: no fuel leaves the intake.
        hand_built_engine engine;
        engine.shaft.crank_speed = 61.0f;
        engine.set_ratio(14.0f);
        engine.tick();
        EXPECT_FLOAT_EQ(engine.block.parts_type_9.get(0)->contents.vol[1], 0.1f);
        EXPECT_EQ(engine.shaft.crank_speed, 61.0f);
    }
    {
        // Without an outlet the cylinder burns nothing and gives nothing.
        hand_built_engine engine(1, 1, 0);
        // Speed and mixture match those of a firing engine, which leaves the absent outlet as the
        // only reason for no gain.
        engine.shaft.crank_speed = 10.0f;
        engine.set_ratio(14.0f);
        engine.tick();
        EXPECT_EQ(engine.cylinder->exhaust_flow, 0.0f);
        EXPECT_EQ(engine.shaft.crank_speed, 10.0f);
    }
    // Damage 1 halves the gain and triples the exhaust heat; from 20 there is no gain.
    float gains[3] = {};
    float exhaust_heat[3] = {};
    const uint32_t levels[3] = {0, 1, 20};
    for (uint32_t i = 0; i < 3; ++i)
    {
        hand_built_engine engine;
        // The block needs some heat for the outlet to show the factor: 50 × 1 = 50 undamaged and
        // 50 × 3 = 150 at damage 1.
        engine.block.temperature = 50.0f;
        engine.shaft.crank_speed = 20.0f;
        engine.set_ratio(14.0f);
        engine.cylinder->damage = levels[i];
        engine.tick();
        gains[i] = engine.shaft.crank_speed - 20.0f;
        exhaust_heat[i] = engine.block.parts_type_10_12.get(0)->contents.temp;
    }
    EXPECT_GT(gains[0], 0.0f);
    // Subtracting 20 from the speed leaves rounding error in the gain, so the half is compared
    // within a ten-thousandth of the full gain.
    EXPECT_NEAR(gains[1], gains[0] * 0.5f, gains[0] * 1e-4f);
    EXPECT_EQ(gains[2], 0.0f);
    EXPECT_FLOAT_EQ(exhaust_heat[0], 50.0f);
    EXPECT_FLOAT_EQ(exhaust_heat[1], 150.0f);
}

// With no intake and no outlet at all, infinite fuel still gives the ratio, the exhaust and the
// gain; without that setting, a lacking outlet alone stops the cylinder.
TEST(modular_engine_cylinder, infinite_fuel_reads_fourteen_and_full_exhaust)
{
    engine_settings settings(true, false, false);
    hand_built_engine engine(0, 0, 0);
    engine.shaft.crank_speed = 10.0f;
    engine.tick();
    EXPECT_FLOAT_EQ(engine.cylinder->air_fuel_ratio, 14.0f);
    EXPECT_EQ(engine.cylinder->exhaust_flow, 1.0f);
    EXPECT_GT(engine.shaft.crank_speed, 10.0f);
    mm_string text;
    engine.cylinder->get_tooltip(text, {}, 1);
    const std::string shown = text.c_str();
    // The newlines on both sides make sure that the text fills a whole line of the tooltip.
    EXPECT_NE(shown.find("\nAir:Fuel Ratio 14.0\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nExhaust 100%\n"), std::string::npos) << shown;
    EXPECT_NE(shown.find("\nManifold "), std::string::npos) << shown;
    // No newline may follow the manifold line, so it is the last one.
    EXPECT_EQ(shown.find("\n", shown.find("Manifold ")), std::string::npos) << shown;
}

TEST(modular_engine_cylinder, overheating_damages_every_300_ticks_and_explodes_once)
{
    for (bool overheating : {true, false})
    {
        SCOPED_TRACE(overheating);
        engine_settings settings(false, overheating, true);
        // Audio and world are declared before the engine, so they outlive the cylinder that uses
        // them.
        positional_pool_fixture audio;
        flat_world world;
        hand_built_engine engine;
        engine.shaft.explosion_sound = audio.tone("boom.wav", 4800);
        engine.cylinder->audio = &audio.pool;
        // Counted after the set-up, so that the later difference is the explosion's sound alone.
        const uint32_t queued = audio.pool.pending.size();
        std::vector<uint32_t> damage_after;
        for (uint32_t tick = 0; tick < 302; ++tick)
        {
            // Set again before each tick, which holds the block at 120 whatever the previous tick
            // did to it.
            engine.block.temperature = 120.0f;
            engine.tick(&world.services);
            damage_after.push_back(engine.cylinder->damage);
        }
        // Same heat and vehicle damage still on: the overheating setting alone must prevent both
        // damage and effect.
        if (!overheating)
        {
            EXPECT_EQ(engine.cylinder->damage, 0u);
            EXPECT_TRUE(world.particles.effects.empty());
            continue;
        }
        // The first hot tick damages at once, and the next damage comes 300 ticks later: index 299
        // still reads 1, index 300 reads 2. Two damage steps thus fall within the loop, yet only
        // one effect and one sound may result, with exploded as the mark that it has happened.
        EXPECT_EQ(damage_after[0], 1u);
        EXPECT_EQ(damage_after[299], 1u);
        EXPECT_EQ(damage_after[300], 2u);
        ASSERT_EQ(world.particles.effects.size(), 1u);
        EXPECT_EQ(world.particles.effects[0].effect_index, 14u);
        EXPECT_EQ(audio.pool.pending.size(), queued + 1);
        EXPECT_EQ(engine.cylinder->exploded, 1);
    }
}

TEST(modular_engine_parts, coolant_fire_latch_and_decoupled_accessories)
{
    engine_settings settings(false, true, true);
    hand_built_engine engine;
    engine_part_t* coolant = engine.add(engine_module_coolant_manifold);
    // A part built by hand belongs to no body, so this one is given an empty body before
    // post_update() runs.
    c_scene_vehicle_body body;
    coolant->body = &body;
    fire_ignition_request_list requests;
    vehicle_component_post_update_args args;
    args.ignition_requests = &requests;
    fluid_volume& jacket = engine.block.coolant;
    // Nine tenths of the jacket is fluid 1, the same index the fuel intakes hold. The reference
    // reaches into the manifold network, so the coolant part sees each temperature written below.
    jacket.vol[1] = 0.9f;
    jacket.vol[0] = 0.1f;
    jacket.update_total();
    // 215 raises a request and 220 adds none while the latch holds. On the way down through 205
    // and 199 it lets go, so 211 raises the second.
    const float temperatures[] = {215.0f, 220.0f, 205.0f, 199.0f, 211.0f};
    const uint32_t requests_after[] = {1, 1, 1, 1, 2};
    for (uint32_t i = 0; i < 5; ++i)
    {
        jacket.temp = temperatures[i];
        coolant->post_update(args);
        EXPECT_EQ(requests.size(), requests_after[i]) << temperatures[i];
    }

    // A pump and an alternator at input 0 leave the shaft alone.
    for (int32_t type : {engine_module_fluid_pump, engine_module_alternator})
    {
        engine_part_t* accessory = engine.add(type);
        // The rotor turns at 30 against the shaft's 7, so any coupling between them would show as
        // a change of shaft speed.
        accessory->rotor_speed = 30.0f;
        engine.shaft.crank_speed = 7.0f;
        accessory->update(vehicle_component_update_args{});
        EXPECT_EQ(engine.shaft.crank_speed, 7.0f) << type;
    }
}

TEST(modular_engine_parts, tooltips_by_kind_and_detail)
{
    engine_settings settings(false, true, false);
    hand_built_engine engine;
    engine.shaft.crank_speed = 12.3f;
    engine_part_t* shaft = engine.add(engine_module_crankshaft);
    engine_part_t* coolant = engine.add(engine_module_coolant_manifold);
    // Counts newlines, which gives the number of lines below the first one, the title.
    const auto lines = [](const engine_part_t& part, int32_t detail) {
        mm_string text;
        part.get_tooltip(text, {}, detail);
        const std::string shown = text.c_str();
        return std::count(shown.begin(), shown.end(), '\n');
    };
    mm_string text;
    shaft->get_tooltip(text, {}, 1);
    EXPECT_NE(std::string(text.c_str()).find("\n12 RPS"), std::string::npos) << text.c_str();
    EXPECT_EQ(lines(*shaft, 1), 1);
    EXPECT_EQ(lines(*engine.cylinder, 1), 5);
    EXPECT_EQ(lines(*coolant, 1), 3);
    // The ports' lines (marked rows) come only above detail 1.
    for (int32_t detail : {1, 2})
    {
        mm_string rows;
        shaft->get_tooltip(rows, {}, detail);
        // Comparing the two truth values checks both sides at once: no marked row at detail 1, and
        // at least one at detail 2.
        EXPECT_EQ(std::string(rows.c_str()).find("###0") != std::string::npos, detail == 2) << rows.c_str();
    }
}

} // namespace
