#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/components/tool/c_scene_vehicle_component_tool.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/definitions/logic/component_logic_node_definition.h"
#include "game/vehicle/framework/display/component_error_message.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/powered_block_vehicle.h"
#include "support/vec_expect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

class tool_block : public powered_block_vehicle
{
protected:
    void SetUp() override
    {
        powered_block_vehicle::SetUp();
        load_definitions({"01_block", "button_push", "vehicle_tool_interact", "vehicle_tool_welder"});
    }

    // The ticks, counted from 0, on which the tool's record was active; `before_tick` may
    // change the tool before each.
    template <class change_t>
    std::vector<uint32_t> tool_active_ticks(c_scene_vehicle_component_tool& tool, uint32_t count,
                                            change_t&& before_tick)
    {
        std::vector<uint32_t> active;
        for (uint32_t i = 0; i < count; ++i)
        {
            before_tick(i);
            tick();
            if (tool.tool_source.get() != nullptr && tool.tool_source.get()->is_active != 0)
                active.push_back(i);
        }
        return active;
    }

    vehicle_component_update_args tool_update_args() const
    {
        vehicle_component_update_args update;
        update.world = &world.services;
        return update;
    }
};

} // namespace

// A type 0 tool switched on from tick 0 pulses on ticks 0, 61 and 122; switched off at 10
// and on at 20 it keeps its countdown (51) and pulses next at 71. Type 1 acts every tick.
TEST_F(tool_block, pulses_once_in_61_ticks_and_keeps_its_countdown_while_off)
{
    auto* steady = spawn<c_scene_vehicle_component_tool>("vehicle_tool_interact");
    ASSERT_NE(steady, nullptr);
    steady->input_on_off.value = true;
    EXPECT_EQ(tool_active_ticks(*steady, 130, [](uint32_t) {}), (std::vector<uint32_t>{0, 61, 122}));

    auto* broken_off = spawn<c_scene_vehicle_component_tool>("vehicle_tool_interact");
    ASSERT_NE(broken_off, nullptr);
    const std::vector<uint32_t> active = tool_active_ticks(*broken_off, 75, [&](uint32_t i) {
        broken_off->input_on_off.value = i < 10 || i >= 20;
        if (i == 20)
        {
            EXPECT_EQ(broken_off->pulse_countdown, 51);
        }
    });
    EXPECT_EQ(active, (std::vector<uint32_t>{0, 71}));

    auto* welder = spawn<c_scene_vehicle_component_tool>("vehicle_tool_welder");
    ASSERT_NE(welder, nullptr);
    welder->input_on_off.value = true;
    EXPECT_EQ(tool_active_ticks(*welder, 5, [](uint32_t) {}).size(), 5u);
    welder->set_damage(1);
    EXPECT_TRUE(tool_active_ticks(*welder, 3, [](uint32_t) {}).empty());
}

// Each tick on takes 0.5 x F, pulse or not, and nothing while off; with infinite batteries
// a tool without a network acts and takes nothing; without power and without them it is off.
TEST_F(tool_block, draws_half_a_unit_a_tick_while_on)
{
    auto* tool = spawn<c_scene_vehicle_component_tool>("vehicle_tool_interact");
    ASSERT_NE(tool, nullptr);
    tool->input_on_off.value = true;
    tick(2);
    // As within a tick, once the balance has chosen the network's pool.
    tool->input_electric.island->active_pool = &tool->input_electric.island->pool;
    float* stored = electric_slot_stored_charge(tool->input_electric);
    ASSERT_NE(stored, nullptr);
    const float supply = tool->input_electric.get_supply_factor(false);
    ASSERT_GT(supply, 0.5f);
    for (const bool on : {true, false})
    {
        tool->input_on_off.value = on;
        *stored = 100.0f;
        tool->update(tool_update_args());
        EXPECT_FLOAT_EQ(*stored, on ? 100.0f - 0.5f * supply : 100.0f);
    }

    tool->input_on_off.value = true;
    tool->input_electric.island = nullptr;
    tool->input_electric.island_charge = 0.0f;
    tool->pulse_countdown = 0;
    tool->update(tool_update_args());
    EXPECT_EQ(tool->tool_source.get()->is_active, 0);
    game_settings_get_game_mode_settings().infinite_batteries = true;
    tool->update(tool_update_args());
    EXPECT_EQ(tool->tool_source.get()->is_active, 1);
}

// The segment runs 0.25 m to 1 m out along the block's y, along -y for the y-mirrored
// variant, and turns with the block; the world's record carries it with the tool's ids.
TEST_F(tool_block, segment_runs_along_the_mirrored_local_y)
{
    struct segment_case
    {
        uint8_t mirror_flags;
        int32_t rotation[9];
        mm_vec3_f64 direction;
    };
    const segment_case cases[] = {
        {0, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0.0, 1.0, 0.0}},
        {2, {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0.0, -1.0, 0.0}},
        {0, {0, 1, 0, -1, 0, 0, 0, 0, 1}, {-1.0, 0.0, 0.0}},
    };
    for (const segment_case& c : cases)
    {
        SCOPED_TRACE(int(c.mirror_flags));
        const component_definition* variant =
            component_definition_library::find_variant(&library, mm_string("vehicle_tool_welder"), c.mirror_flags);
        ASSERT_NE(variant, nullptr);
        auto tool = make_component<c_scene_vehicle_component_tool>(*variant, {4, 0, 0});
        ASSERT_NE(tool, nullptr);
        for (int i = 0; i < 9; ++i)
            tool->rotation[i] = c.rotation[i];
        vehicle_component_update_args update = tool_update_args();
        update.vehicle_id = 7;
        update.unique_id = 3;
        tool->update(update);
        const c_world_tool_source* record = tool->tool_source.get();
        ASSERT_NE(record, nullptr);
        const mm_vec3_f64 centre{1.0, 0.0, 0.0};
        expect_near(record->start, {centre.x + 0.25 * c.direction.x, 0.25 * c.direction.y, 0.0}, 1e-6);
        expect_near(record->end, {centre.x + c.direction.x, c.direction.y, 0.0}, 1e-6);
        EXPECT_EQ(record->tool_type, 1u);
        EXPECT_EQ(record->vehicle_id, 7u);
        EXPECT_EQ(record->body_id, 3u);
        EXPECT_EQ(record->voxel.x, 4);
    }
}

// The record is listed once; the registry keeps it readable after the tool is gone and
// frees it with its own last reference.
TEST_F(tool_block, registry_holds_the_record_past_the_tool)
{
    auto tool = make_component<c_scene_vehicle_component_tool>(*definition("vehicle_tool_interact"));
    ASSERT_NE(tool, nullptr);
    tool->input_on_off.value = true;
    game_settings_get_game_mode_settings().infinite_batteries = true;
    for (int i = 0; i < 3; ++i)
        tool->update(tool_update_args());
    ASSERT_EQ(world.sources.tool_sources.size(), 1u);
    const mm_shared_data<c_world_tool_source>& listed = world.sources.tool_sources.get(0);
    EXPECT_EQ(listed.get(), tool->tool_source.get());
    EXPECT_EQ(listed.get_block()->count.load(), 2u);

    tool.reset();
    ASSERT_NE(listed.get(), nullptr);
    EXPECT_EQ(listed.get_block()->count.load(), 1u);
    EXPECT_EQ(listed.get()->is_active, 0);
    world.sources.tool_sources.clear();
}

// Both ports are required, electric first; the state keys are the ports (the number
// output, always 0, is left out as every empty port is).
TEST_F(tool_block, reports_its_missing_links_and_saves_its_ports)
{
    auto tool = make_component<c_scene_vehicle_component_tool>(*definition("vehicle_tool_interact"));
    ASSERT_NE(tool, nullptr);
    ASSERT_NE(tool->input_float.node, nullptr);
    EXPECT_TRUE(tool->has_error());
    EXPECT_EQ(std::string(tool->get_error_text().c_str()), "Electric not connected\nMissing On/Off");
    const mm_vec3_s32 at = tool->input_electric.node->position;
    tool->set_node_connected(at.x, at.y, at.z, logic_node_type_electric, true);
    EXPECT_EQ(std::string(tool->get_error_text().c_str()), "Missing On/Off");

    tool->input_on_off.value = true;
    tool->input_electric.emp = 4;
    const std::string xml = component_xml(*tool, test_all_flags);
    for (const char* key : {"input_on_off", "input_electric"})
        EXPECT_NE(xml.find(key), std::string::npos) << key;
    expect_record_round_trip(*tool, [&] {
        return make_component<c_scene_vehicle_component_tool>(*definition("vehicle_tool_interact"));
    });
}

// The tool draws mesh 0's opaque list at the block's own matrices, with the damaged flag.
TEST_F(tool_block, draws_its_working_end_at_the_blocks_matrices)
{
    auto tool = make_component<c_scene_vehicle_component_tool>(*definition("vehicle_tool_welder"));
    ASSERT_NE(tool, nullptr);
    tool->set_damage(1);
    c_mesh_render_list list;
    mm_mat4_f64 world;
    math_mat4_f64_translation(world) = {1.0, 2.0, 3.0};
    tool->draw(list, world, world, false, vehicle_component_draw_args{});
    ASSERT_FALSE(list.meshes.empty());
    for (const mesh_draw_record& record : list.meshes)
    {
        EXPECT_EQ(record.material_class, uint32_t(mesh_draw_record::material_opaque));
        EXPECT_EQ(record.world.m[13], 2.0);
        EXPECT_EQ(record.extra_pass, 1);
    }
}
