/*
 * Checks what build_after_load derives once a body's components are in place: centre of mass,
 * bounds, compartments, fire maps, door seals and merged collision regions. Two tests use the
 * hollow built_box, one an empty body, and the last sends a box through XML before building it.
 * Since the build follows loading, fires already on the body have to come through it, and
 * clear_fires is checked against the maps the build sets up.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/library/component_definition_library.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/body/vehicle_body_build.h"
#include "tests/support/generated_definitions.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

namespace
{

using box = std::pair<mm_vec3_s32, mm_vec3_s32>;

// A hollow 4 x 4 x 4 box of weighted hull cubes with a tank block in its core and a door
// beside it.
struct built_box : hull_fixture
{
    std::unique_ptr<component_definition> tank = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_water);
    std::unique_ptr<component_definition> door = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_door);
    c_scene_vehicle_component_water* tank_block = nullptr;
    vehicle_body_build build;

    built_box()
    {
        // Only the cubes weigh, so the centre of mass is the box's.
        cube->mass = 1.0f;
        tank->mass = 0.0f;
        door->mass = 0.0f;
        // The second list leaves cells 1 to 2 on each axis out of the solid box, a core of 2 x 2 x
        // 2.
        add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 2}}});
        tank->water_component_type = 0;
        // The cast is unchecked and relies on the definition's type, vehicle_component_type_water,
        // deciding the class that add creates.
        tank_block = static_cast<c_scene_vehicle_component_water*>(add(*tank, {1, 1, 1}));
        door->custom_door_type = 5;
        door->door_base_pos = {0, 0, 1};
        door->door_side_dist = 1;
        add(*door, {6, 0, 0});
    }
};

} // namespace

TEST(body_build_after_load, a_hollow_box_gets_its_compartment_fires_regions_doors_and_bindings)
{
    built_box f;
    f.body.build_after_load(f.build, 3);

    // The cubes lie evenly on cells 0 to 3, so their mean is 1.5 cells or 0.375. The door at x 6
    // weighs nothing but still stretches the box: 6 x 0.25 + 0.125 = 1.625, or 1.25 from the
    // centre of mass. On y the cubes end it at 0.875 - 0.375 = 0.5.
    EXPECT_FLOAT_EQ(f.body.center_of_mass.x, 0.375f);
    EXPECT_FLOAT_EQ(f.body.center_of_mass.y, 0.375f);
    EXPECT_DOUBLE_EQ(f.body.local_bounds.max.x, 1.625);
    EXPECT_DOUBLE_EQ(f.body.com_bounds.min.x, -0.5);
    EXPECT_DOUBLE_EQ(f.body.com_bounds.max.x, 1.25);
    EXPECT_DOUBLE_EQ(f.body.com_bounds.max.y, 0.5);

    ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);
    EXPECT_EQ(f.body.fires.compartments.count, 1u);
    EXPECT_EQ(f.body.fires.compartment_effects.count, 1u);
    EXPECT_EQ(f.body.door_seals.size(), 1u);
    EXPECT_EQ(f.tank_block->compartment_index, 0);

    collision_voxel_set& set = f.build.collision_voxels;
    EXPECT_FALSE(set.regions.empty());
    // Merging has to join at least some voxels into shared regions, and the loop makes sure that
    // none was left out.
    EXPECT_LT(set.regions.size(), set.voxels.size());
    for (const collision_voxel* voxel : set.voxels)
        EXPECT_TRUE(voxel->is_merged);

    // Fire state read before the build survives it when the compartment count agrees.
    f.body.fires.ignite(f.body.hull, {1, 1, 0}, 4);
    const uint32_t burning = f.body.fires.count();
    vehicle_body_build again;
    f.body.build_after_load(again, 3);
    EXPECT_EQ(f.body.fires.count(), burning);
}

TEST(body_build_after_load, an_empty_body_keeps_its_voxel_box)
{
    c_scene_vehicle_body body;
    body.com_bounds.min = {-7.0, -8.0, -9.0};
    body.com_bounds.max = {7.0, 8.0, 9.0};
    body.local_bounds.max = {3.0, 3.0, 3.0};
    vehicle_body_build build;
    // With no components there is nothing to measure, so the bounds set above have to survive
    // rather than collapse.
    body.build_after_load(build, 1);
    EXPECT_DOUBLE_EQ(body.com_bounds.min.x, -7.0);
    EXPECT_DOUBLE_EQ(body.com_bounds.max.z, 9.0);
    EXPECT_DOUBLE_EQ(body.local_bounds.max.y, 3.0);
    EXPECT_EQ(body.fires.compartments.count, 0u);
    EXPECT_TRUE(build.collision_voxels.regions.empty());
}

TEST(body_build_after_load, clear_fires_empties_every_map_and_the_active_list)
{
    built_box f;
    f.body.build_after_load(f.build, 3);
    // A body without fires stays as it is.
    f.body.clear_fires();
    EXPECT_EQ(f.body.fires.count(), 0u);
    EXPECT_EQ(f.body.fires.compartments.count, 1u);

    // On a surface of the core, which also burns on the outer map.
    const voxel_face_set& core = f.body.hull.get_compartment(0)->surfaces;
    mm_queue<voxel_face_mask*> cells;
    core.voxels.query_box(cells, core.min, core.max);
    ASSERT_FALSE(cells.empty());
    const voxel_face_mask& cell = *cells.get(0);
    uint32_t kind = 0;
    // Finds the lowest face kind present in the cell, so that ignite is given a face that is
    // really there.
    while (!cell.has(kind))
        ++kind;
    f.body.fires.ignite(f.body.hull, cell.position, kind);
    ASSERT_GT(f.body.fires.compartments.at(0)->count(), 0u);
    ASSERT_GT(f.body.fires.outer.count(), 0u);
    // The one fire is now counted in the compartment's map and in the outer one, so clearing just
    // one would leave the other burning. The maps themselves stay, as the compartment counts below
    // show.
    f.body.clear_fires();
    EXPECT_EQ(f.body.fires.count(), 0u);
    EXPECT_EQ(f.body.fires.outer.count(), 0u);
    EXPECT_EQ(f.body.fires.compartments.at(0)->count(), 0u);
    EXPECT_TRUE(f.body.fires.active.empty());
    EXPECT_EQ(f.body.fires.compartments.count, 1u);
    EXPECT_EQ(f.body.hull.get_compartment_count(), 1u);
}

namespace
{

class body_build_from_file : public test_generated_definitions
{
};

} // namespace

// A hollow box of generated blocks goes through the body element with its fires and comes
// back built: one compartment, its fire map and the fires it held.
TEST_F(body_build_from_file, a_read_box_is_built_with_its_fire_state)
{
    // Declared before both bodies, so it is destroyed after them: their components refer to the
    // block definition it holds.
    component_definition_library library;
    library.primary_definitions.push_back(
        library.load_definition(file_system, resources, mm_string("01_block"), sounds));
    const component_definition* block = component_definition_library::find_variant(&library, mm_string("01_block"), 0);
    ASSERT_NE(block, nullptr);

    c_scene_vehicle_body made;
    for (int32_t x = 0; x < 4; ++x)
        for (int32_t y = 0; y < 4; ++y)
            for (int32_t z = 0; z < 4; ++z)
            {
                // Keeps the shell of the 4 x 4 x 4 cube: 64 cells less the inner 8 make the 56
                // components counted after reading.
                if (x == 0 || x == 3 || y == 0 || y == 3 || z == 0 || z == 3)
                {
                    ASSERT_TRUE(made.add_component(make_test_component(*block, {x, y, z}).release()));
                }
            }
    vehicle_body_build first;
    made.build_after_load(first, 1);
    ASSERT_EQ(made.hull.get_compartment_count(), 1u);
    made.fires.ignite(made.hull, {0, 1, 1}, 0);

    vehicle_serialise_context context;
    context.definition_library = &library;
    // The fires are runtime state and the blocks are structure, so both flags are set; the same
    // context then serves writing and reading.
    context.flags = vehicle_serialise_context::flag_structure | vehicle_serialise_context::flag_runtime_state;
    mm_document writer(mm_document_xml, 1);
    writer.serialise_child_with(writer.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
        EXPECT_TRUE(made.serialise(context, d, node, 3));
    });
    mm_string text;
    writer.to_string(text, false);

    c_scene_vehicle_body read;
    mm_document reader(mm_document_xml, 0);
    ASSERT_TRUE(reader.from_string(text));
    reader.serialise_child_with(reader.archive, "body", false, [&](mm_document& d, mm_xml_node* node) {
        EXPECT_TRUE(read.serialise(context, d, node, 3));
    });
    ASSERT_EQ(read.components.size(), 56u);
    vehicle_body_build build;
    read.build_after_load(build, 1);
    EXPECT_EQ(read.hull.get_compartment_count(), 1u);
    EXPECT_EQ(read.fires.compartments.count, 1u);
    EXPECT_EQ(read.fires.count(), made.fires.count());
    EXPECT_EQ(read.fires.active.size(), made.fires.active.size());
    EXPECT_FALSE(build.collision_voxels.regions.empty());
    EXPECT_FLOAT_EQ(read.center_of_mass.x, 0.375f);
}
