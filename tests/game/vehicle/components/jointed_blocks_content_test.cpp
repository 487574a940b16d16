/*
 * Creates blocks straight from their generated definitions and checks the result before any
 * vehicle, connection or tick has touched them. One test compares the rows of each property panel
 * with a table, the other checks bound nodes, sounds and error state of winches and hooks. Both
 * get their blocks from make_jointed, so the values checked are those left by creation alone.
 */
#include "game/vehicle/components/rope_hook/c_scene_vehicle_component_rope_hook.h"
#include "game/vehicle/components/winch/c_scene_vehicle_component_winch.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/component_records.h"
#include "support/generated_block_panel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

// The jointed blocks, winches and hooks of the build's generated definitions.
class jointed_blocks_content : public generated_block_panel_test
{
protected:
    // A failed creation is recorded but still returned as null, since the fatal gtest assertions
    // cannot be used in a function that returns a value; stopping the test is left to the caller.
    std::unique_ptr<c_scene_vehicle_component_base> make_jointed(const std::string& name)
    {
        vehicle_voxel_address address;
        auto made = create_vehicle_component(load_definition(name), address, 1);
        EXPECT_NE(made, nullptr) << name;
        return made;
    }
};

TEST_F(jointed_blocks_content, panels_by_mode)
{
    // Each outer entry is one panel row in order, and each inner text must appear in that row: the
    // first row of linear_matic_a has to show both "#1659" and "1.0".
    const struct
    {
        const char* name;
        std::vector<std::vector<std::string>> rows;
    } cases[] = {
        {"linear_matic_a", {{"#1659", "1.0"}, {"#1660", "100%"}, {"#1661", "1:4"}}},
        // A hinge about its own x axis has no "Speed" row.
        {"multibody_pivot_a", {{"#1660", "100%"}, {"#1661", "1:4"}}},
        {"multibody_velocity_pivot_a", {{"#1660", "100%"}, {"#1661", "1:4"}}},
        {"multibody_suspension_a", {{"#1660", "100%"}}},
        {"winch_a", {{"#1659", "1.0"}}},
        {"rope_hook_winch", {{"#1659", "1.0"}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto block = make_jointed(c.name);
        ASSERT_NE(block, nullptr);
        EXPECT_TRUE(block->has_properties());
        const auto rows = panel_rows(*block);
        // The builder is shared by all passes, so it is cleared ahead of the assertion below,
        // which leaves the test when it fails.
        builder.clear(ui.ctx);
        // The counts must match before the loop indexes c.rows with positions taken from rows.
        ASSERT_EQ(rows.size(), c.rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (const std::string& wanted : c.rows[i])
                EXPECT_TRUE(panel_row_shows(rows[i], wanted)) << "row " << i << " lacks " << wanted;
    }
    // Hooks differ by definition here: rope_hook_fluid has no properties, while rope_hook_winch
    // above has one row.
    for (const char* plain : {"multibody_slider_a", "multibody_slider_b", "rope_hook_fluid"})
        EXPECT_FALSE(make_jointed(plain)->has_properties()) << plain;
}

TEST_F(jointed_blocks_content, generated_winches_and_hooks_bind_every_port)
{
    for (const char* name : {"winch_a", "winch_large_a", "winch_huge_a"})
    {
        SCOPED_TRACE(name);
        auto block = make_jointed(name);
        c_scene_vehicle_component_winch* winch = block->as_winch();
        ASSERT_NE(winch, nullptr);
        EXPECT_TRUE(winch->has_cable());
        // The casts give the differently typed node pointers one type, which the braced list
        // needs.
        for (const void* node : {static_cast<const void*>(winch->input_bool_down.node),
                                 static_cast<const void*>(winch->input_bool_up.node),
                                 static_cast<const void*>(winch->output_float.node),
                                 static_cast<const void*>(winch->fluid.node),
                                 static_cast<const void*>(winch->electric.node)})
            EXPECT_NE(node, nullptr);
        // Two inputs bound to the same node would both pass the null check above.
        EXPECT_NE(winch->input_bool_down.node, winch->input_bool_up.node);
        EXPECT_EQ(winch->definition->cable_length, 20.0f);
        EXPECT_NE(winch->definition->find_sfx_definition(mm_string("winch")), nullptr);
        // Down, up and the float output make three; the fluid and electric ports are not counted
        // as logic slots.
        EXPECT_EQ(winch->get_logic_slot_count(), 3u);
    }
    const struct
    {
        const char* name;
        uint32_t kind;
    } hooks[] = {{"rope_hook", 0},       {"rope_hook_composite", 1}, {"rope_hook_fluid", 2},
                 {"rope_hook_winch", 3}, {"rope_hook_winch_large", 3}};
    for (const auto& h : hooks)
    {
        SCOPED_TRACE(h.name);
        auto block = make_jointed(h.name);
        c_scene_vehicle_component_rope_hook* hook = block->as_rope_hook();
        ASSERT_NE(hook, nullptr);
        EXPECT_EQ(hook->get_kind(), h.kind);
        for (const void* node :
             {static_cast<const void*>(hook->rope_slot.node), static_cast<const void*>(hook->electric.node),
              static_cast<const void*>(hook->fluid.node), static_cast<const void*>(hook->input_bool.node),
              static_cast<const void*>(hook->output_bool.node), static_cast<const void*>(hook->input_composite.node),
              static_cast<const void*>(hook->output_composite.node)})
            EXPECT_NE(node, nullptr);
        // Comparing two truth values checks both directions: kind 3 must bind the winch nodes, and
        // kinds 0 to 2 must leave them null.
        EXPECT_EQ(hook->winch_down.node != nullptr, h.kind == 3);
        EXPECT_EQ(hook->winch_up.node != nullptr, h.kind == 3);
        EXPECT_EQ(hook->has_error(), h.kind == 3);
        EXPECT_NE(hook->definition->find_sfx_definition(mm_string("snap")), nullptr);
    }
}

} // namespace
