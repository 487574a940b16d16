/*
 * Runs the block factory over each generated definition, then over small hand-written ones for the
 * kinds that have none, and puts each result through one shared check of its starting state. A set
 * of the kinds seen ties the two sources together, so a gap in coverage fails. Type numbers
 * without a class must give null from both creation functions.
 */
#include "game/vehicle/framework/c_scene_vehicle_component_dynamic_base.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"

#include "support/definition_files.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace
{

// What every component fresh from the factory shows, whatever its kind.
void expect_set_up(const component_definition& definition)
{
    // Three different coordinates, one of them negative, show up swapped axes and a lost sign.
    vehicle_voxel_address address;
    address.voxel_position = mm_vec3_s32{1, -2, 3};
    std::unique_ptr<c_scene_vehicle_component_base> component = create_vehicle_component(definition, address, 7);
    // A failed ASSERT leaves only this helper, so the calling test carries on with its next
    // definition.
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->get_component_type(), definition.type);
    // The block must point at the caller's definition and not at a copy, so the definition has to
    // outlive the block.
    EXPECT_EQ(component->definition, &definition);
    EXPECT_EQ(component->body_id, 7u);
    EXPECT_EQ(component->voxel_position.x, 1);
    EXPECT_EQ(component->voxel_position.y, -2);
    EXPECT_EQ(component->voxel_position.z, 3);
    for (const mm_color8& color : {component->color_base, component->color_base_2, component->color_base_3,
                                   component->color_additive})
        EXPECT_EQ(math_color8_to_u32(color), 0xFFFFFFFFu);
    // A microcontroller's surfaces are its design's, which a new block has not built yet.
    const uint32_t surfaces = component->as_microprocessor() != nullptr ? 0 : definition.surfaces.size();
    // The sizes must agree before the loop below, which goes by the colour list.
    ASSERT_EQ(component->get_surface_count(), surfaces);
    ASSERT_EQ(component->surface_colors.size(), surfaces);
    for (uint32_t i = 0; i < component->surface_colors.size(); ++i)
        EXPECT_EQ(math_color8_to_u32(component->surface_colors.get(i)), 0xFFFFFFFFu) << i;

    // Blocks of kinds 0 and 9 stop at the component base: nothing to register or couple.
    bool plain = definition.type == vehicle_component_type_block || definition.type == vehicle_component_type_basic;
    EXPECT_EQ(component->as_dynamic() == nullptr, plain);
}

class component_factory_generated : public test_generated_definitions
{
};

TEST_F(component_factory_generated, every_generated_definition_gives_a_component_of_its_kind_set_up_white)
{
    // Collects the type numbers actually made, since several definitions may share a kind.
    std::set<int32_t> kinds;
    for (const auto& [name, path] : files())
    {
        SCOPED_TRACE(name);
        std::unique_ptr<component_definition> definition = load(name);
        expect_set_up(*definition);
        kinds.insert(definition->type);
    }
    // The fixture test below makes the kinds the table has no definition of.
    for (int32_t kind : {vehicle_component_type_basic_dynamic, vehicle_component_type_fire})
        kinds.insert(kind);
    for (int32_t kind = 0; kind < vehicle_component_type_count; ++kind)
    {
        // Apart from these two, each number below the count must have been seen. A new kind
        // therefore fails here until it has a generated definition or joins both the list above
        // and the one in the fixture test.
        if (kind == vehicle_component_type_multibody_torque_joint || kind == vehicle_component_type_spawner)
            continue;
        EXPECT_EQ(kinds.count(kind), 1u) << kind;
    }
}

class component_factory_fixtures : public test_definition_files
{
};

TEST_F(component_factory_fixtures, kinds_without_a_generated_definition_are_made_too)
{
    for (int32_t kind : {vehicle_component_type_basic_dynamic, vehicle_component_type_fire})
    {
        SCOPED_TRACE(kind);
        // Two surfaces are written in so that the surface and colour checks have something to
        // count.
        std::unique_ptr<component_definition> definition =
            load("<definition type=\"" + std::to_string(kind) +
                 "\"><surfaces><surface shape=\"1\"><position/></surface><surface orientation=\"1\" "
                 "shape=\"1\"><position/></surface></surfaces></definition>");
        ASSERT_EQ(definition->surfaces.size(), 2u);
        expect_set_up(*definition);
    }
}

TEST_F(component_factory_fixtures, retired_and_unknown_kinds_give_nothing)
{
    // 15 and 23 are gaps inside the range of kinds, and the others lie beyond its ends.
    for (int32_t kind : {15, 23, 60, -1, 1000})
    {
        SCOPED_TRACE(kind);
        std::unique_ptr<component_definition> definition =
            load("<definition type=\"" + std::to_string(kind) + "\"/>");
        // The loader keeps a number that has no class, so it is left to the creation functions to
        // refuse it.
        EXPECT_EQ(definition->type, kind);
        EXPECT_EQ(create_vehicle_component(*definition, vehicle_voxel_address(), 1), nullptr);
        EXPECT_EQ(construct_vehicle_component(kind), nullptr);
    }
}

} // namespace
