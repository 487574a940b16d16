#include "game/logic/microprocessor_definition.h"

#include "support/microprocessor_block_fixture.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

namespace
{

using vehicle_editor_placement_checks = vehicle_editor_test;

mm_mat3_s32 rows(std::initializer_list<int32_t> values)
{
    mm_mat3_s32 m;
    int i = 0;
    for (int32_t v : values)
        m.m[i++] = v;
    return m;
}

TEST_F(vehicle_editor_placement_checks, blocked_placements_by_overlap_attachment_mirroring_and_design)
{
    // The new vehicle's block at the origin, a wedge whose slanted top cannot join anything,
    // and two blocks at x 1 so that a wide design overlaps where a narrow one fits.
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    test_place_block(scene().components, body, "02_wedge", {0, 0, 4});
    test_place_block(scene().components, body, "01_block", {1, 0, 0});
    test_place_block(scene().components, body, "01_block", {1, 1, 0});
    const component_definition& block = *scene().components.find_by_name(mm_string("01_block"));
    const component_definition& micro = *editor->microprocessor_definition_ref;
    const auto narrow = test_microcontroller_footprint(1, 1);
    const auto wide = test_microcontroller_footprint(2, 1);
    const auto deep = test_microcontroller_footprint(1, 2);
    const mm_mat3_s32 identity;
    const mm_mat3_s32 quarter_about_z = rows({0, -1, 0, 1, 0, 0, 0, 0, 1});

    struct check_case
    {
        const char* what;
        const component_definition* definition;
        const microprocessor_definition* design;
        mm_vec3_s32 voxel;
        mm_mat3_s32 rotation;
        // The symmetry axis the mirrored check negates (1 x, 2 y, 3 z).
        int32_t axis;
        bool mirrored;
        bool blocked;
    };
    const check_case cases[] = {
        {"beside the block", &block, nullptr, {-1, 0, 0}, identity, 1, false, false},
        {"on the block", &block, nullptr, {0, 1, 0}, identity, 1, false, false},
        {"in the block", &block, nullptr, {0, 0, 0}, identity, 1, false, true},
        {"in front of the block", &block, nullptr, {0, 0, 1}, identity, 1, false, false},
        {"below the block", &block, nullptr, {0, -1, 0}, identity, 1, false, false},
        {"beside nothing", &block, nullptr, {-2, 0, 0}, identity, 1, false, true},
        {"on the wedge's slant", &block, nullptr, {0, 1, 4}, identity, 1, false, true},
        {"behind the wedge's open face", &block, nullptr, {0, 0, 3}, identity, 1, false, true},
        // A design two cells along x: unmirrored at -1 it overlaps the origin, mirrored its
        // second cell goes to -2 and its first touches the block; the voxel itself is kept.
        {"wide design at -1", &micro, wide.get(), {-1, 0, 0}, identity, 1, false, true},
        {"wide design at -1 mirrored", &micro, wide.get(), {-1, 0, 0}, identity, 1, true, false},
        {"wide design at 3 mirrored", &micro, wide.get(), {3, 0, 0}, identity, 1, true, false},
        {"wide design at 3", &micro, wide.get(), {3, 0, 0}, identity, 1, false, true},
        // Turned so that its cells run down y: the mirror in x leaves the turned offsets alone.
        {"turned design mirrored", &micro, wide.get(), {0, 2, 0}, quarter_about_z, 1, true, false},
        // Mirrored in y its cells run up toward the block; in z the turned offsets stay.
        {"turned design mirrored in y", &micro, wide.get(), {0, -2, 0}, quarter_about_z, 2, true, false},
        {"turned design below, unmirrored", &micro, wide.get(), {0, -2, 0}, quarter_about_z, 2, false, true},
        {"turned design mirrored in z", &micro, wide.get(), {0, -2, 0}, quarter_about_z, 3, true, true},
        // Two cells along z: mirrored in z the second goes to -2 and the first touches the block.
        {"deep design mirrored in z", &micro, deep.get(), {0, 0, -1}, identity, 3, true, false},
        {"deep design in z, unmirrored", &micro, deep.get(), {0, 0, -1}, identity, 3, false, true},
        {"narrow design on the block", &micro, narrow.get(), {0, 1, 0}, identity, 1, false, false},
        {"wide design over the raised block", &micro, wide.get(), {0, 1, 0}, identity, 1, false, true},
    };
    for (const check_case& c : cases)
    {
        editor->symmetry_plane_active = c.axis;
        editor->placement.rotation = c.rotation;
        const vehicle_voxel_address at{c.voxel, &body};
        EXPECT_EQ(editor->vehicle_editor_is_placement_blocked(at, *c.definition, c.design, c.mirrored), c.blocked)
            << c.what;
    }
}

TEST_F(vehicle_editor_placement_checks, the_outermost_workbench_layer_is_outside)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    editor->workbench_size = {10.0f, 10.0f, 7.0f};
    struct inside_case
    {
        mm_vec3_s32 voxel;
        double centre_offset_x;
        bool inside;
    };
    // Half spans: 4 on x and y, 2.5 on z; a voxel exactly on the bound is outside.
    const inside_case cases[] = {
        {{0, 0, 0}, 0.0, true},   {{3, -3, 2}, 0.0, true},   {{4, 0, 0}, 0.0, false}, {{-4, 0, 0}, 0.0, false},
        {{0, 4, 0}, 0.0, false},  {{0, 0, -3}, 0.0, false},  {{3, 0, 0}, 0.25, false}, {{-4, 0, 0}, 0.25, true},
    };
    for (const inside_case& c : cases)
    {
        editor->vehicle_centre_offset = {c.centre_offset_x, 0.0, 0.0};
        EXPECT_EQ(editor->vehicle_editor_is_voxel_inside_workbench({c.voxel, &body}), c.inside)
            << c.voxel.x << " " << c.voxel.y << " " << c.voxel.z << " offset " << c.centre_offset_x;
    }
}

}
