/*
 * Builds small hulls from cubes and checks which enclosed cores become compartments, how door
 * panels divide or close them, and that fill and contents survive being saved and read back.
 * Cubes, panels and water blocks go into a hull_fixture first, because build() derives the
 * compartments, openings and voxel marks from what is there when it runs. Boxes are inclusive
 * voxel ranges, an outer one followed by the ranges left hollow in it. Voxel i is centred on i *
 * 0.25, so expected positions and areas follow from the voxel coordinates.
 */
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "tests/support/document_text.h"
#include "tests/support/hull_fixture.h"

#include <gtest/gtest.h>

namespace
{

using box = std::pair<mm_vec3_s32, mm_vec3_s32>;

// Returns the compartment index marked on a voxel, -1 for a voxel that is marked but belongs to no
// compartment, such as a wall, and -2 when the hull has no entry there. The separate -2 keeps a
// missing entry from passing as a wall.
int32_t compartment_at(const hull_fixture& f, const mm_vec3_s32& voxel)
{
    const int32_t* value = f.body.hull.find_voxel_compartment(voxel);
    return value != nullptr ? *value : -2;
}

TEST(hull_compartments, hollow_box_gives_one_compartment_and_its_displacement)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 2}}});
    f.build();
    c_vehicle_hull_model& hull = f.body.hull;
    ASSERT_EQ(hull.get_compartment_count(), 1u);
    const c_vehicle_compartment& c = *hull.get_compartment(0);
    // The core is 2 x 2 x 2 voxels at 1.5625 each: 8 * 1.5625 = 12.5.
    EXPECT_FLOAT_EQ(c.capacity(), 12.5f);
    // Midway between the centres of voxels 1 and 2: (0.25 + 0.5) / 2 = 0.375.
    EXPECT_FLOAT_EQ(c.surfaces.centre.x, 0.375f);
    EXPECT_FLOAT_EQ(c.surfaces.centre.y, 0.375f);
    EXPECT_FLOAT_EQ(c.surfaces.centre.z, 0.375f);
    // The hull volume counts the hollow core too: 4 * 4 * 4 voxels of 0.25 cubed make 1.0. The
    // area is six sides of 16 faces, 96 in all, at 0.25 * 0.25 each.
    EXPECT_FLOAT_EQ(hull.get_hull_volume(), 1.0f);
    EXPECT_FLOAT_EQ(hull.outer_area, 96 * 0.0625f);
    EXPECT_EQ(compartment_at(f, {1, 2, 1}), 0);
    EXPECT_EQ(compartment_at(f, {0, 0, 0}), -1);
    EXPECT_TRUE(f.fill_positions.empty());
    EXPECT_TRUE(hull.openings.empty());

    // World lookups at the last force evaluation (identity here).
    int32_t index = -5;
    float level = 0.0f;
    // The index starts at -5, a value no compartment has, so reading 0 afterwards proves that the
    // lookup wrote it.
    EXPECT_EQ(f.body.get_compartment_at_position({0.375, 0.375, 0.375}, index, level), &c);
    EXPECT_EQ(index, 0);
    // An empty compartment reports its level 10 below its bottom, so no point inside counts as
    // under water.
    EXPECT_FLOAT_EQ(level, c.bottom - 10.0f);
    EXPECT_EQ(f.body.get_compartment_at_position({0.0, 0.0, 0.0}, index, level), nullptr);
    EXPECT_EQ(f.body.get_compartment_at_position({50.0, 0.0, 0.0}, index, level), nullptr);
    hull.get_compartment(0)->fill = 0.5f;
    hull.get_compartment(0)->bottom = 1.0f;
    hull.get_compartment(0)->top = 3.0f;
    EXPECT_NE(f.body.get_compartment_at_position({0.25, 0.25, 0.5}, index, level), nullptr);
    // The level is interpolated between bottom and top by the fill: 1 + 0.5 * (3 - 1) = 2.
    EXPECT_FLOAT_EQ(level, 2.0f);

    // A rebuild starts again from nothing.
    f.build();
    EXPECT_EQ(hull.get_compartment_count(), 1u);
    EXPECT_FLOAT_EQ(hull.get_hull_volume(), 1.0f);
}

TEST(hull_compartments, two_cores_take_indices_in_seed_order)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 6}, {box{{1, 1, 1}, {2, 2, 2}}, box{{1, 1, 4}, {2, 2, 5}}});
    f.build();
    ASSERT_EQ(f.body.hull.get_compartment_count(), 2u);
    // The core at the lower z gets index 0 and the one beyond the wall at z = 3 gets 1.
    EXPECT_EQ(compartment_at(f, {1, 1, 1}), 0);
    EXPECT_EQ(compartment_at(f, {2, 2, 5}), 1);
    EXPECT_EQ(compartment_at(f, {1, 1, 3}), -1);
    EXPECT_FLOAT_EQ(f.body.hull.get_compartment(1)->capacity(), 12.5f);
}

TEST(hull_compartments, core_with_a_wall_gap_is_no_compartment)
{
    hull_fixture f;
    // The second range leaves out a single wall cube at z = 3, which is enough to join the core to
    // the outside.
    f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 2}}, box{{1, 1, 3}, {1, 1, 3}}});
    f.build();
    EXPECT_EQ(f.body.hull.get_compartment_count(), 0u);
    EXPECT_TRUE(f.body.hull.outer_loops.empty());
}

TEST(hull_compartments, door_panel_between_cores_is_one_opening_with_both)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 6}, {box{{1, 1, 1}, {2, 2, 5}}});
    vehicle_door_seal* seal = add_panel(f, {1, 1, 2});
    f.build();
    c_vehicle_hull_model& hull = f.body.hull;
    ASSERT_EQ(hull.get_compartment_count(), 2u);
    // The panel at z = 2 splits the hollow of 2 x 2 x 5: layers 1 and 2 stay on its near side (8
    // voxels), layers 3 to 5 lie beyond it (12 voxels).
    EXPECT_FLOAT_EQ(hull.get_compartment(0)->capacity(), 12.5f);
    EXPECT_FLOAT_EQ(hull.get_compartment(1)->capacity(), 3 * 4 * 1.5625f);
    ASSERT_EQ(hull.openings.size(), 1u);
    const c_vehicle_compartment_opening& opening = *hull.openings.get(0);
    EXPECT_EQ(opening.door, seal);
    EXPECT_EQ(seal->opening, &opening);
    EXPECT_EQ(opening.side.size(), 4u);
    EXPECT_EQ(opening.back.size(), 4u);
    EXPECT_EQ(opening.done, 1);
    const c_vehicle_compartment* both[2] = {hull.get_compartment(0), hull.get_compartment(1)};
    // Which compartment is first depends on the side the opening was reached from, so either order
    // is accepted.
    EXPECT_TRUE((opening.first == both[0] && opening.second == both[1]) ||
                (opening.first == both[1] && opening.second == both[0]));
    // Aperture: the 2 x 2 cells from (1, 1, 2) less half a cell each way.
    EXPECT_FLOAT_EQ(opening.corners[0].x, 0.125f);
    EXPECT_FLOAT_EQ(opening.corners[3].y, 0.625f);
    EXPECT_FLOAT_EQ(opening.corners[3].z, 0.5f);
}

TEST(hull_compartments, door_panel_in_the_outer_wall_opens_to_the_outside)
{
    hull_fixture f;
    // The hollow runs through the wall layer at z = 3, so only the panel at z = 2 closes the
    // compartment.
    f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 3}}});
    vehicle_door_seal* seal = add_panel(f, {1, 1, 2});
    f.build();
    c_vehicle_hull_model& hull = f.body.hull;
    ASSERT_EQ(hull.get_compartment_count(), 1u);
    ASSERT_EQ(hull.openings.size(), 1u);
    const c_vehicle_compartment_opening& opening = *hull.openings.get(0);
    EXPECT_EQ(opening.door, seal);
    // Exactly one side is the compartment; the other is null, which stands for the outside.
    EXPECT_TRUE((opening.first == hull.get_compartment(0)) != (opening.second == hull.get_compartment(0)));
    EXPECT_TRUE(opening.first == nullptr || opening.second == nullptr);
    // The panel's outer side is drawn with the door, not with the hull.
    EXPECT_FALSE(seal->mesh.chunks.empty());
}

TEST(hull_compartments, solid_water_block_fills_its_core)
{
    hull_fixture f;
    f.add_box({0, 0, 0}, {3, 3, 3}, {box{{1, 1, 1}, {2, 2, 2}}});
    auto water = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_water);
    water->water_component_type = 19;
    auto* block = static_cast<c_scene_vehicle_component_water*>(f.add(*water, {1, 1, 1}));
    f.build();
    ASSERT_EQ(f.body.hull.get_compartment_count(), 1u);
    EXPECT_EQ(block->compartment_index, 0);
    EXPECT_EQ(block->compartment, f.body.hull.get_compartment(0));
    EXPECT_EQ(f.body.hull.get_compartment(0)->solid, 1);
    // The block covers one voxel, yet all 2 * 2 * 2 voxels of the core are filled.
    EXPECT_EQ(f.fill_positions.size(), 8u);
    EXPECT_TRUE(f.body.hull.get_compartment(0)->surfaces.full_voxels.empty());
}

TEST(hull_compartments, forged_door_length_adds_no_panel)
{
    hull_fixture f;
    f.add(*f.cube, {0, 0, 0});
    vehicle_door_seal* seal = add_panel(f, {0, 0, 1});
    // The value fits a signed 32-bit integer, but doubling it would not. The panel must be dropped
    // whole, leaving neither a door nor an opening.
    seal->length_1 = 2000000000;
    f.build();
    EXPECT_EQ(f.body.hull.doors.get_count(), 0u);
    EXPECT_TRUE(f.body.hull.openings.empty());
}

TEST(hull_compartments, fill_and_contents_round_trip_through_the_state_element)
{
    // Both hulls come from the same layout, so a compartment index in the saved state means the
    // same core in each. The lambda returns nothing because ASSERT_EQ needs a void function.
    const auto make = [](hull_fixture& f) {
        f.add_box({0, 0, 0}, {3, 3, 6}, {box{{1, 1, 1}, {2, 2, 2}}, box{{1, 1, 4}, {2, 2, 5}}});
        f.build();
        ASSERT_EQ(f.body.hull.get_compartment_count(), 2u);
    };
    vehicle_serialise_context state{};
    state.flags = vehicle_serialise_context::flag_runtime_state;
    hull_fixture first;
    make(first);
    c_vehicle_compartment& c = *first.body.hull.get_compartment(1);
    // Only compartment 1 is changed; compartment 0 stays at its defaults to show what is left out
    // of the output.
    c.fill = 0.25f;
    c.contents.vol[6] = 3.0f;
    c.contents.vol_total = 3.0f;
    c.contents.temp = 12.0f;

    mm_document xml_out(mm_document_xml, 1);
    xml_out.serialise_child_with(xml_out.archive, "state", false,
                                 [&](mm_document& d, mm_xml_node* node) { first.body.serialise_state(state, d, node); });
    const std::string xml = xml_of(xml_out);
    EXPECT_EQ(xml.find("compartment_0"), std::string::npos) << xml;
    EXPECT_NE(xml.find("compartment_1=\"0.25\""), std::string::npos) << xml;
    EXPECT_NE(xml.find("<volume_1 "), std::string::npos) << xml;

    mm_document binary_out(mm_document_binary, 1);
    // The binary form has no XML nodes, hence the null node here and when reading it back.
    first.body.serialise_state(state, binary_out, nullptr);
    const std::vector<uint8_t> bytes = bytes_of(binary_out);

    for (bool binary : {false, true})
    {
        // A fresh hull for each format, built before reading, since the state fills existing
        // compartments and values left from the other format would hide a failed read.
        hull_fixture second;
        make(second);
        mm_document in(binary ? mm_document_binary : mm_document_xml, 0);
        if (binary)
        {
            in.from_buffer(buffer_of(bytes));
            second.body.serialise_state(state, in, nullptr);
        }
        else
        {
            ASSERT_TRUE(in.from_string(mm_string(xml.c_str())));
            in.serialise_child_with(in.archive, "state", false, [&](mm_document& d, mm_xml_node* node) {
                second.body.serialise_state(state, d, node);
            });
        }
        const c_vehicle_compartment& read = *second.body.hull.get_compartment(1);
        EXPECT_FLOAT_EQ(read.fill, 0.25f) << binary;
        EXPECT_FLOAT_EQ(read.contents.vol[6], 3.0f) << binary;
        EXPECT_FLOAT_EQ(read.contents.temp, 12.0f) << binary;
        // Compartment 0 was not written to the XML, so reading must leave its fill at zero.
        EXPECT_FLOAT_EQ(second.body.hull.get_compartment(0)->fill, 0.0f) << binary;
    }
}

} // namespace
