/*
 * Checks which pieces a dragged box puts on the editor's placement list and which components it
 * puts on the erase list. The tests write the drag's start and end straight into the editor, run
 * the fill or the collector, and check the list that results, entry order included. Lists, drag
 * fields and rotation are editor state that outlives a single case, so the loops clear or rewrite
 * what a case depends on before each run. The component library is shared beyond one test, so a
 * change made to it has to be put back.
 */
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/component_definition.h"

#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

using vehicle_editor_box_fills = vehicle_editor_test;

// "x,y,z name/mirror bits" of each entry, in list order.
std::vector<std::string> listed_placements(const c_game_state_vehicle_editor& editor,
                                           const c_scene_vehicle_body* body)
{
    std::vector<std::string> out;
    for (const vehicle_editor_placement_entry& entry : editor.placement_list)
    {
        const mm_vec3_s32& v = entry.address.voxel_position;
        std::string text = std::to_string(v.x) + "," + std::to_string(v.y) + "," + std::to_string(v.z) + " " +
                           entry.definition->file_name.c_str() + "/" + std::to_string(entry.definition->mirror_flags);
        // None of the expected strings carries this suffix, so an entry on the wrong body fails
        // the comparison even when its voxel and name are right.
        if (entry.address.body != body)
            text += " (another body)";
        out.push_back(text);
    }
    return out;
}

// Rows: the images of local x, y and z, kept row by row.
mm_mat3_s32 rotation_from_rows(const mm_vec3_s32& x, const mm_vec3_s32& y, const mm_vec3_s32& z)
{
    // Row i fills elements 3i to 3i + 2. For the rows (0, 0, 1), (0, 1, 0), (-1, 0, 0) that sets
    // elements 2 and 4 to 1 and element 6 to -1.
    mm_mat3_s32 m;
    const mm_vec3_s32* r[3] = {&x, &y, &z};
    for (int i = 0; i < 3; ++i)
    {
        m.m[3 * i] = r[i]->x;
        m.m[3 * i + 1] = r[i]->y;
        m.m[3 * i + 2] = r[i]->z;
    }
    return m;
}

// Table-driven: each case sets up the drag, fills the box and compares the whole list as text. A
// second pass then drops every primary definition of the library on the one taken voxel.
TEST_F(vehicle_editor_box_fills, placement_box_lists_each_piece_of_the_shape)
{
    // The new vehicle's block at the origin takes (0, 0, 0).
    c_scene_vehicle_body* body = vehicle().bodies.get(0);
    const mm_mat3_s32 identity;
    const mm_mat3_s32 x_along_z = rotation_from_rows({0, 0, 1}, {0, 1, 0}, {-1, 0, 0});
    // The editor keeps ownership of this design. The cases that use it overwrite its width and
    // length before the fill.
    microprocessor_definition* design = editor->microcontroller_definition.get();

    // One drag and the list it must give. The mirror bits pick the variant to place, and the body
    // can be left out to see what the fill does without one.
    struct fill_case
    {
        const char* what;
        const char* name;
        uint32_t mirror_bits;
        mm_mat3_s32 rotation;
        mm_vec3_s32 start;
        mm_vec3_s32 end;
        mm_vec3_s32 multipliers;
        int32_t design_width; // -1: no design given
        bool with_body;
        std::vector<std::string> expected;
    };
    // In the wedge cases each step after the first is followed by a partner one voxel below it,
    // with all three mirror bits flipped: step (0, 3, 1) with bits 0 brings (0, 2, 1) with bits 7,
    // and bits 4 bring 3. For ordinary pieces the corners may come in either order: x from 1 to -1
    // is listed from -1 up. A microprocessor of width 0 advances one voxel at a time, like width
    // 1, while width 2 goes from x = 0 to x = 2.
    const fill_case cases[] = {
        {"one free voxel, ordinary", "01_block", 0, identity, {0, 1, 0}, {0, 1, 0}, {1, 1, 1}, -1, true,
         {"0,1,0 01_block/0"}},
        {"one taken voxel, ordinary", "01_block", 0, identity, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, -1, true, {}},
        {"ordinary without a body", "01_block", 0, identity, {0, 1, 0}, {0, 1, 0}, {1, 1, 1}, -1, false, {}},
        {"one taken voxel, wedge", "02_wedge", 0, identity, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, -1, true,
         {"0,0,0 02_wedge/0"}},
        {"one free voxel, pyramid", "03_pyramid", 0, identity, {0, 1, 0}, {0, 1, 0}, {1, 1, 1}, -1, true,
         {"0,1,0 03_pyramid/0"}},
        {"x outermost, taken voxels skipped", "01_block", 0, identity, {1, 0, 1}, {-1, 0, 0}, {1, 1, 1}, -1, true,
         {"-1,0,0 01_block/0", "-1,0,1 01_block/0", "0,0,1 01_block/0", "1,0,0 01_block/0", "1,0,1 01_block/0"}},
        {"multiplier 0 keeps the lower x", "01_block", 0, identity, {1, 0, 1}, {-1, 0, 0}, {0, 1, 1}, -1, true,
         {"-1,0,0 01_block/0", "-1,0,1 01_block/0"}},
        {"2 x 1 x 1 turned to z", "window_2x1", 0, x_along_z, {0, 1, 0}, {0, 1, 3}, {1, 1, 1}, -1, true,
         {"0,1,0 window_2x1/0", "0,1,2 window_2x1/0"}},
        {"microprocessor of width 0", "microprocessor", 0, identity, {0, 1, 0}, {2, 1, 0}, {1, 1, 1}, 0, true,
         {"0,1,0 microprocessor/0", "1,1,0 microprocessor/0", "2,1,0 microprocessor/0"}},
        {"microprocessor of width 2", "microprocessor", 0, identity, {0, 1, 0}, {2, 1, 0}, {1, 1, 1}, 2, true,
         {"0,1,0 microprocessor/0", "2,1,0 microprocessor/0"}},
        {"wedge along its x: a row, no partners", "02_wedge", 0, identity, {0, 2, 0}, {3, 2, 0}, {1, 1, 1}, -1,
         false, {"0,2,0 02_wedge/0", "1,2,0 02_wedge/0", "2,2,0 02_wedge/0", "3,2,0 02_wedge/0"}},
        {"mirrored wedge walks backward", "02_wedge", 1, identity, {0, 2, 0}, {2, 2, 0}, {1, 1, 1}, -1, true,
         {"0,2,0 02_wedge/1", "1,2,0 02_wedge/1", "2,2,0 02_wedge/1"}},
        {"wedge in its y-z plane: steps and inverted partners", "02_wedge", 0, identity, {0, 2, 0}, {0, 4, 2},
         {1, 1, 1}, -1, true,
         {"0,2,0 02_wedge/0", "0,3,1 02_wedge/0", "0,2,1 02_wedge/7", "0,4,2 02_wedge/0", "0,3,2 02_wedge/7"}},
        {"wedge mirrored in z: the staircase turns", "02_wedge", 4, identity, {0, 2, 2}, {0, 4, 0}, {1, 1, 1}, -1,
         true,
         {"0,2,2 02_wedge/4", "0,3,1 02_wedge/4", "0,2,1 02_wedge/3", "0,4,0 02_wedge/4", "0,3,0 02_wedge/3"}},
        {"pyramid along one axis: the start alone", "03_pyramid", 0, identity, {0, 2, 0}, {3, 2, 0}, {1, 1, 1},
         -1, true, {"0,2,0 03_pyramid/0"}},
        {"inverted pyramid in x-z", "04_invpyramid", 0, identity, {0, 2, 2}, {2, 2, 0}, {1, 1, 1}, -1, true,
         {"0,2,2 04_invpyramid/0", "1,2,1 04_invpyramid/0", "0,2,1 03_pyramid/0", "2,2,0 04_invpyramid/0",
          "1,2,0 03_pyramid/0"}},
        {"upright pyramid in x-z: partners in the other corner", "03_pyramid", 0, identity, {0, 2, 2}, {2, 2, 0},
         {1, 1, 1}, -1, true,
         {"0,2,2 03_pyramid/0", "1,2,1 03_pyramid/0", "1,2,2 04_invpyramid/0", "2,2,0 03_pyramid/0",
          "2,2,1 04_invpyramid/0"}},
        {"mirrored upright pyramid in x-y", "03_pyramid", 2, identity, {0, 0, 5}, {2, -2, 5}, {1, 1, 1}, -1, true,
         {"0,0,5 03_pyramid/2", "1,-1,5 03_pyramid/2", "1,0,5 04_invpyramid/2", "2,-2,5 03_pyramid/2",
          "2,-1,5 04_invpyramid/2"}},
        {"pyramid over a cube steps along W", "04_invpyramid", 0, identity, {0, 2, 2}, {-2, 4, 0}, {1, 1, 1}, -1,
         true,
         {"0,2,2 04_invpyramid/0", "-1,3,1 04_invpyramid/0", "-2,4,0 03_pyramid/0", "-2,4,0 04_invpyramid/0",
          "-3,5,-1 03_pyramid/0"}},
    };
    for (const fill_case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const component_definition* primary = scene().components.find_by_name(mm_string(c.name));
        ASSERT_NE(primary, nullptr);
        // Variants are indexed by the mirror bits themselves, so bits 4 take variants[4], whose
        // mirror flags the listing then prints.
        const component_definition* variant = primary->variants[c.mirror_bits];
        ASSERT_NE(variant, nullptr);
        // The base is reset so that the case's own rotation is the one turn in effect.
        math_mat3_s32_identity(editor->placement.base);
        editor->placement.rotation = c.rotation;
        c_scene_vehicle_body* box_body = c.with_body ? body : nullptr;
        editor->drag_place_start = {c.start, box_body};
        editor->drag_place_end = {c.end, box_body};
        // The hit voxel lies one below the placement start, as if the drag had begun on the top
        // face of a piece there.
        editor->drag_hit_start = {{c.start.x, c.start.y - 1, c.start.z}, box_body};
        if (c.design_width >= 0)
        {
            design->width = uint32_t(c.design_width);
            design->length = 1;
        }
        editor->placement_list.clear();
        editor->vehicle_editor_fill_placement_box(*variant, c.design_width >= 0 ? design : nullptr, c.multipliers.x,
                                                  c.multipliers.y, c.multipliers.z);
        // Compared against the body given to the drag, so in a case without a body the entries
        // must have a null body too.
        EXPECT_EQ(listed_placements(*editor, box_body), c.expected);
    }

    // Every wedge and pyramid of the library lists its start though it is taken; every other
    // piece skips it.
    math_mat3_s32_identity(editor->placement.rotation);
    // Start and end are the same taken voxel, so a piece can be listed once at most and the count
    // alone tells the two kinds apart.
    editor->drag_place_start = editor->drag_place_end = {{0, 0, 0}, body};
    for (const component_definition* definition : scene().components.primary_definitions)
    {
        // Block types 1 to 15 are the shaped pieces. A type outside that range counts as ordinary
        // and must give an empty list here.
        const bool shaped = definition->block_type >= 1 && definition->block_type <= 15;
        editor->placement_list.clear();
        editor->vehicle_editor_fill_placement_box(*definition, nullptr, 1, 1, 1);
        EXPECT_EQ(editor->placement_list.size(), shaped ? 1u : 0u) << definition->file_name.c_str();
    }
}

// Looks up the inverse of every primary definition, checks where its partner lands in a box, then
// repeats the look-up with one counterpart missing from the library.
TEST_F(vehicle_editor_box_fills, pyramids_find_their_counterparts_by_name)
{
    // Indexed by block type. The pairs point at each other: type 2 names 04_invpyramid and type 3
    // names 03_pyramid. A null entry means the piece has no separate counterpart.
    const char* const counterparts[16] = {nullptr,
                                          nullptr,
                                          "04_invpyramid",
                                          "03_pyramid",
                                          nullptr,
                                          "07_invpyramid_2",
                                          "06_pyramid_2",
                                          nullptr,
                                          "10_invpyramid_4",
                                          "09_pyramid_4",
                                          "14_invpyramid_2x2",
                                          "15_invpyramid_2x4",
                                          "16_invpyramid_4x4",
                                          "11_pyramid_2x2",
                                          "12_pyramid_2x4",
                                          "13_pyramid_4x4"};
    uint32_t pyramids = 0;
    for (const component_definition* definition : scene().components.primary_definitions)
    {
        SCOPED_TRACE(definition->file_name.c_str());
        const int32_t type = definition->block_type;
        // The range test keeps a type outside 0 to 15 from indexing past the table; such a piece
        // is expected to be its own inverse.
        const char* expected = type >= 0 && type < 16 ? counterparts[type] : nullptr;
        const component_definition* found = editor->inverse_shape_definition(*definition);
        // A piece without a counterpart yields itself, not null. Null is the answer when a
        // pyramid's counterpart cannot be found by name, as checked further down.
        ASSERT_NE(found, nullptr);
        if (expected == nullptr)
        {
            EXPECT_EQ(found, definition);
            continue;
        }
        ++pyramids;
        EXPECT_EQ(std::string(found->file_name.c_str()), expected);

        // Over one x-z box the first partner sits beside the first step: along z for an
        // upright pyramid, along x for an inverted one.
        const bool upright = std::string(expected).find("inv") != std::string::npos;
        // A counterpart with "inv" in its name means that the piece at hand is the upright one of
        // the pair.
        editor->placement_list.clear();
        editor->drag_place_start = {{0, 2, 8}, vehicle().bodies.get(0)};
        editor->drag_place_end = {{8, 2, 0}, vehicle().bodies.get(0)};
        editor->vehicle_editor_fill_placement_box(*definition, nullptr, 1, 1, 1);
        ASSERT_GE(editor->placement_list.size(), 3u);
        // Entry 0 is the start, which has no partner; entry 1 is the second step and entry 2 that
        // step's partner.
        const mm_vec3_s32 step = editor->placement_list.get(1).address.voxel_position;
        const mm_vec3_s32 partner = editor->placement_list.get(2).address.voxel_position;
        EXPECT_EQ(editor->placement_list.get(2).definition, found->variants[0]);
        // The voxel bounds are inclusive, hence the + 1: bounds 0 to 3 make a size of 4. For an
        // upright piece of size 1 the step is at (1, 2, 7) and its partner at (1, 2, 8); for an
        // inverted one the partner is at (0, 2, 7).
        const mm_vec3_s32 size = {definition->voxel_max.x - definition->voxel_min.x + 1, 0,
                                  definition->voxel_max.z - definition->voxel_min.z + 1};
        const mm_vec3_s32 beside = upright ? mm_vec3_s32{0, 0, size.z} : mm_vec3_s32{-size.x, 0, 0};
        EXPECT_EQ(partner.x - step.x, beside.x);
        EXPECT_EQ(partner.y - step.y, beside.y);
        EXPECT_EQ(partner.z - step.z, beside.z);
    }
    // Every pyramid of the generated library was met, windows included.
    EXPECT_GE(pyramids, 12u);

    // A library without the counterpart lists the steps alone. The shared library loses
    // the name for this test only.
    struct renamed
    {
        // Puts the kept name back when the scope ends, which also covers an early return from a
        // failed ASSERT.
        component_definition* definition;
        mm_string kept;
        ~renamed() { definition->file_name = kept; }
    };
    component_definition* inverted = scene().components.find_by_name(mm_string("04_invpyramid"));
    ASSERT_NE(inverted, nullptr);
    // Must be built before the rename below, since it copies the name that is to be restored.
    const renamed hidden{inverted, inverted->file_name};
    inverted->file_name = mm_string("04_invpyramid_hidden");
    const component_definition* upright = scene().components.find_by_name(mm_string("03_pyramid"));
    ASSERT_NE(upright, nullptr);

    EXPECT_EQ(editor->inverse_shape_definition(*upright), nullptr);
    c_scene_vehicle_body* body = vehicle().bodies.get(0);
    editor->drag_place_start = {{0, 2, 2}, body};
    editor->drag_place_end = {{2, 2, 0}, body};
    editor->placement_list.clear();
    editor->vehicle_editor_fill_placement_box(*upright, nullptr, 1, 1, 1);
    // The same box with the counterpart present gives five entries; without it the two partners
    // drop out and the three steps keep their order.
    const std::vector<std::string> steps = {"0,2,2 03_pyramid/0", "1,2,1 03_pyramid/0", "2,2,0 03_pyramid/0"};
    EXPECT_EQ(listed_placements(*editor, body), steps);
}

// Runs the erase collector over one box for both workbench kinds, then asks the single-voxel
// look-up directly.
TEST_F(vehicle_editor_box_fills, erase_box_lists_each_erasable_component_once)
{
    // The new vehicle's block at the origin, a two-voxel window above it and a static block.
    c_scene_vehicle_body* body = vehicle().bodies.get(0);
    c_scene_vehicle_component_base* block = body->find_component_at_voxel({0, 0, 0});
    ASSERT_NE(block, nullptr);
    c_scene_vehicle_component_base* window = test_place_block(scene().components, *body, "window_2x1", {0, 1, 0});
    c_scene_vehicle_component_base* fixed = test_place_block(scene().components, *body, "01_block_static", {0, 2, 0});
    // The window has to reach x = 1, or the box would meet it in one voxel and the test for
    // duplicates would prove nothing.
    ASSERT_EQ(body->find_component_at_voxel({1, 1, 0}), window);

    struct erase_case
    {
        uint8_t static_workbench;
        std::vector<c_scene_vehicle_component_base*> expected;
    };
    // On a static workbench the static block is left out; otherwise all three are listed. The
    // window fills two voxels of the box but appears once.
    const erase_case cases[] = {{0, {block, window, fixed}}, {1, {block, window}}};
    for (const erase_case& c : cases)
    {
        SCOPED_TRACE(int(c.static_workbench));
        editor->workbench_is_static = c.static_workbench;
        editor->erase_list.clear();
        // The corners are given from high to low on x and y, so the collector has to order them
        // itself.
        editor->drag_hit_start = {{1, 2, 0}, body};
        editor->drag_hit_end = {{-1, 0, 0}, body};
        editor->vehicle_editor_collect_erase_box();
        std::vector<c_scene_vehicle_component_base*> listed;
        for (c_scene_vehicle_component_base* component : editor->erase_list)
            listed.push_back(component);
        // Compares pointers in list order, so the same components in another order would fail.
        EXPECT_EQ(listed, c.expected);
    }

    // A single voxel: empty, listed already, or free to list.
    EXPECT_EQ(editor->vehicle_editor_erasable_component_at({{5, 5, 5}, body}), nullptr);
    // The window is still on the erase list from the last case above, which is why the answer is
    // null. Once the list is cleared, the same voxel yields the window.
    EXPECT_EQ(editor->vehicle_editor_erasable_component_at({{1, 1, 0}, body}), nullptr);
    editor->erase_list.clear();
    EXPECT_EQ(editor->vehicle_editor_erasable_component_at({{1, 1, 0}, body}), window);
    // The look-up goes through the whole vehicle, whatever body the voxel names.
    EXPECT_EQ(editor->vehicle_editor_erasable_component_at({{0, 0, 0}, nullptr}), block);
}

} // namespace
