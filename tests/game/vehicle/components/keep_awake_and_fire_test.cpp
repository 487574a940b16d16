/*
 * Checks two blocks that add nothing to the extended base: they register no slots, report no error
 * and save the same record as a bare subclass. It also saves a small vehicle and loads it back to
 * see that the group's no_sleep flag follows the presence of a keep-awake block.
 */
#include "game/vehicle/components/c_scene_vehicle_component_fire.h"
#include "game/vehicle/components/c_scene_vehicle_component_no_sleep.h"
#include "game/vehicle/definitions/logic/e_logic_node_type.h"
#include "game/vehicle/framework/c_scene_vehicle_component_extended_base.h"

#include "support/component_records.h"
#include "support/vehicle_block_rig.h"
#include "support/vehicle_lifecycle_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

// What every extended block saves, for comparison: the base keys and nothing more.
struct plain_extended_block : c_scene_vehicle_component_extended_base
{
    // Fire blocks are compared with this type as well, so the comparison holds only while the
    // component type stays out of the record.
    e_vehicle_component_type get_component_type() const override { return vehicle_component_type_no_sleep; }
};

// The base keys of a block set up like `made`.
std::string base_keys_of(c_scene_vehicle_component_base& made, uint32_t flags)
{
    // Definition, position, colour and damage are copied because a difference in one of them could
    // show up as a difference in the record.
    plain_extended_block plain;
    plain.set_definition(made.definition);
    plain.voxel_position = made.voxel_position;
    plain.set_color(made.color_base);
    plain.set_damage(made.damage);
    return component_xml(plain, flags);
}

class keep_awake_and_fire : public vehicle_lifecycle_test
{
protected:
    // The fire block is absent here because its test builds a definition of its own.
    void SetUp() override { load_definitions({"01_block", "no_sleep"}); }

    // A vehicle of blocks, with a keep-awake block when asked, loaded from its file.
    bool loads_awake(bool with_keep_awake)
    {
        c_scene_vehicle_group source;
        c_scene_vehicle_body& body = *source.add_body(1);
        place(body, "01_block", {0, 0, 0});
        place(body, "01_block", {1, 0, 0});
        if (with_keep_awake)
            place(body, "no_sleep", {0, 1, 0});
        // The flag is read from a second group filled from the saved bytes, so it has to come out
        // of loading and not from placing the blocks.
        c_scene_vehicle_group loaded;
        vehicle_load_args args;
        args.scene = &scene;
        args.library = &library;
        mm_queue_owned<vehicle_body_build> builds;
        loaded.load_from_buffer(args, file_bytes(source), builds);
        EXPECT_FALSE(loaded.load_failed);
        return loaded.no_sleep;
    }

    world_scene scene;
};

TEST_F(keep_awake_and_fire, a_vehicle_is_kept_awake_exactly_while_it_holds_a_keep_awake_block)
{
    EXPECT_TRUE(loads_awake(true));
    // Without this case a flag that is set on every load would pass.
    EXPECT_FALSE(loads_awake(false));
}

TEST_F(keep_awake_and_fire, both_small_blocks_have_no_ports_and_save_only_the_base_keys)
{
    auto fire_definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_fire);
    // A node the block could bind, were it a block with ports.
    add_test_logic_node(*fire_definition, logic_node_mode_input, logic_node_type_electric);
    add_test_logic_node(*fire_definition, logic_node_mode_input, logic_node_type_on_off);
    auto fire = make_component<c_scene_vehicle_component_fire>(*fire_definition, {2, 3, 4});
    auto keep_awake = make_component<c_scene_vehicle_component_no_sleep>(*definition("no_sleep"), {5, 6, 7});
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(keep_awake, nullptr);
    // Literal numbers make a renumbered enum fail here.
    EXPECT_EQ(fire->get_component_type(), 26);
    EXPECT_EQ(keep_awake->get_component_type(), 46);

    for (c_scene_vehicle_component_extended_base* block :
         {static_cast<c_scene_vehicle_component_extended_base*>(fire.get()),
          static_cast<c_scene_vehicle_component_extended_base*>(keep_awake.get())})
    {
        SCOPED_TRACE(block->get_component_type());
        c_vehicle_logic_slot_input_bool stray;
        // A slot already in the list must be gone after register_slots, which shows that it
        // empties the list even when it has nothing to add. The pointer must not stay behind
        // either, as stray ends with this pass.
        block->slots.logic.push_back(&stray);
        block->register_slots();
        EXPECT_EQ(block->get_logic_slot_count(), 0u);
        EXPECT_EQ(block->get_electric_slot_count(), 0u);
        EXPECT_EQ(block->get_fluid_slot_count(), 0u);
        // Being told of an electric connection must not raise an error on a block without ports.
        block->set_node_connected(0, 0, 0, logic_node_type_electric, true);
        EXPECT_FALSE(block->has_error());

        // Damage away from its default makes the comparison cover that key too; base_keys_of
        // copies the 2 to the plain block.
        block->set_damage(2);
        for (uint32_t flags : {test_design_flags, test_all_flags})
            EXPECT_EQ(component_xml(*block, flags), base_keys_of(*block, flags));
    }
}

} // namespace
