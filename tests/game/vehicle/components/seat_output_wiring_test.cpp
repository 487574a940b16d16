#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/world/characters/c_scene_object_character.h"

#include "support/placed_blocks_vehicle.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// The seat's outputs wired straight to an engine and two lamps, each wire ending at the
// cell the generated definitions give the node it names: a link finds its port by that cell
// and its node type, so a seat whose outputs of one type all shared a cell gave every wire
// of that type its first output.
class seat_output_wiring : public placed_blocks_test
{
protected:
    void SetUp() override
    {
        placed_blocks_test::SetUp();
        load_definitions({"01_block", "seat", "engine", "small_light"});
    }

    // The vehicle cell of the named node of the block placed at `at` (not turned).
    mm_vec3_s32 node_cell(const char* block, const mm_vec3_s32& at, const char* label)
    {
        const component_definition* found = definition(block);
        EXPECT_NE(found, nullptr) << block;
        if (found != nullptr)
            for (const component_logic_node_definition& node : found->logic_nodes)
                if (std::string(node.label.c_str()) == label)
                    return {at.x + node.position.x, at.y + node.position.y, at.z + node.position.z};
        ADD_FAILURE() << block << " has no node \"" << label << "\"";
        return at;
    }
};

} // namespace

TEST_F(seat_output_wiring, axis_and_hotkeys_drive_an_engine_and_lamps_directly)
{
    host_flag host(true);
    // A deck of plain blocks that everything stands on.
    for (int32_t x = -2; x <= 7; ++x)
        for (int32_t z = -3; z <= 6; ++z)
            add<c_scene_vehicle_component_base>("01_block", {x, 0, z});
    const mm_vec3_s32 seat_at{0, 1, 0};
    const mm_vec3_s32 engine_at{4, 1, 0};
    const mm_vec3_s32 lamp_a{-1, 1, 5};
    const mm_vec3_s32 lamp_b{1, 1, 5};
    add<c_scene_vehicle_component_seat>("seat", seat_at);
    add<c_scene_vehicle_component_engine>("engine", engine_at);
    add<c_scene_vehicle_component_light>("small_light", lamp_a);
    add<c_scene_vehicle_component_light>("small_light", lamp_b);
    link(node_cell("seat", seat_at, "Axis 2"), node_cell("engine", engine_at, "Throttle"), logic_node_type_number);
    link(node_cell("seat", seat_at, "Hotkey 3"), node_cell("engine", engine_at, "On"), logic_node_type_on_off);
    link(node_cell("seat", seat_at, "Hotkey 5"), node_cell("small_light", lamp_a, "Switch"), logic_node_type_on_off);
    link(node_cell("seat", seat_at, "Hotkey 6"), node_cell("small_light", lamp_b, "Switch"), logic_node_type_on_off);
    spawn();
    ASSERT_EQ(group->bodies.size(), 1u);
    auto* seat = at<c_scene_vehicle_component_seat>(seat_at);
    auto* engine = at<c_scene_vehicle_component_engine>(engine_at);
    auto* first_lamp = at<c_scene_vehicle_component_light>(lamp_a);
    auto* second_lamp = at<c_scene_vehicle_component_light>(lamp_b);
    ASSERT_TRUE(seat != nullptr && engine != nullptr && first_lamp != nullptr && second_lamp != nullptr);

    for (auto& mode : seat->controls_for_write().hotkey_modes)
        mode = c_scene_vehicle_component_seat::hotkey_mode_push;
    c_scene_object_character pilot;
    character_seat_controls controls;
    controls.raw_axes = true;
    controls.axes[1] = 0.6f;
    controls.hotkeys[2] = true;
    controls.hotkeys[5] = true;
    pilot.write_seat_controls(controls, seat);
    seat->update_controls();
    tick();
    EXPECT_FLOAT_EQ(seat->axis_outputs[1].value, 0.6f);
    EXPECT_FLOAT_EQ(engine->throttle_input.value, 0.6f) << "axis 2 is the throttle";
    EXPECT_TRUE(engine->on_off_input.value) << "hotkey 3 switches the engine on";
    EXPECT_FALSE(first_lamp->input_value.value) << "hotkey 5 is up";
    EXPECT_TRUE(second_lamp->input_value.value) << "hotkey 6 is down";

    controls.axes[1] = -0.25f;
    controls.hotkeys[2] = false;
    controls.hotkeys[4] = true;
    controls.hotkeys[5] = false;
    pilot.write_seat_controls(controls, seat);
    seat->update_controls();
    tick();
    EXPECT_FLOAT_EQ(engine->throttle_input.value, -0.25f);
    EXPECT_FALSE(engine->on_off_input.value);
    EXPECT_TRUE(first_lamp->input_value.value);
    EXPECT_FALSE(second_lamp->input_value.value);
}
