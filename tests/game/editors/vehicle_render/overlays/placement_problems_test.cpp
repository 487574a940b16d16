#include "game/editors/vehicle/checks/vehicle_editor_placement_problems.h"
#include "game/editors/vehicle_render/overlays/vehicle_editor_placement_overlays.h"
#include "game/services/game_rules/game_settings.h"
#include "game/logic/microprocessor_definition.h"
#include "game/vehicle/definitions/library/component_definition_library.h"

#include "support/microprocessor_block_fixture.h"
#include "support/vehicle_editor_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace
{

using vehicle_editor_placement_problems_test = vehicle_editor_test;

std::vector<mm_vec3_s32> cells_of(const vehicle_editor_placement_problems& p)
{
    std::vector<mm_vec3_s32> out;
    for (const mm_vec3_s32& c : p.blocked_cells)
        out.push_back(c);
    return out;
}

bool same_cells(std::vector<mm_vec3_s32> a, std::vector<mm_vec3_s32> b)
{
    auto less = [](const mm_vec3_s32& l, const mm_vec3_s32& r) {
        return std::tie(l.x, l.y, l.z) < std::tie(r.x, r.y, r.z);
    };
    std::sort(a.begin(), a.end(), less);
    std::sort(b.begin(), b.end(), less);
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), math_vec3_s32_equal);
}

// The markers show what the checks refuse: the cells that overlap or leave the bench, and
// the faces that meet a surface they cannot join; a placement the checks pass shows none.
TEST_F(vehicle_editor_placement_problems_test, markers_show_exactly_what_the_checks_refuse)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    ASSERT_NE(body.find_component_at_voxel({0, 0, 0}), nullptr);
    test_place_block(scene().components, body, "02_wedge", {0, 0, 4});
    const component_definition& block = *scene().components.find_by_name(mm_string("01_block"));
    const component_definition* winch = scene().components.find_by_name(mm_string("winch_a"));
    ASSERT_NE(winch, nullptr);
    ASSERT_NE(winch->flags & component_definition::flag_multibody_parent, 0u);
    const mm_vec3_s32 child_at = winch->voxel_location_child;
    const component_definition& micro = *editor->microprocessor_definition_ref;
    const auto wide = test_microcontroller_footprint(2, 1);
    editor->vehicle_centre_offset = {0.0, 0.0, 0.0};

    struct problem_case
    {
        const char* what;
        const component_definition* definition;
        const microprocessor_definition* design;
        mm_vec3_s32 voxel;
        float bench_x;
        bool blocked;
        std::vector<mm_vec3_s32> cells;
        uint32_t faces;
    };
    const problem_case cases[] = {
        {"beside the block", &block, nullptr, {-1, 0, 0}, 40.0f, false, {}, 0},
        {"on the block", &block, nullptr, {0, 1, 0}, 40.0f, false, {}, 0},
        {"in the block", &block, nullptr, {0, 0, 0}, 40.0f, true, {{0, 0, 0}}, 0},
        // Nothing to attach to, and nothing to mark.
        {"beside nothing", &block, nullptr, {-2, 0, 0}, 40.0f, true, {}, 0},
        // The slant refuses the block's bottom surface.
        {"on the wedge's slant", &block, nullptr, {0, 1, 4}, 40.0f, true, {}, 1},
        {"beside the block, out of a narrow bench", &block, nullptr, {-1, 0, 0}, 3.0f, false, {{0, 0, 0}}, 0},
        {"wide design over the block", &micro, wide.get(), {-1, 0, 0}, 40.0f, true, {{1, 0, 0}}, 0},
        {"wide design beside the block", &micro, wide.get(), {1, 0, 0}, 40.0f, false, {}, 0},
        // The winch's hook hangs into the block below: the child's cell is the mark.
        {"winch with its hook in the block", winch, nullptr, {0, 1, 0}, 40.0f, true, {child_at}, 0},
    };
    for (const problem_case& c : cases)
    {
        editor->workbench_size = {c.bench_x, 40.0f, 40.0f};
        // The one piece under the cursor: its voxel is the attach voxel.
        editor->cursor_body_index = 0;
        editor->cursor_front_voxel = c.voxel;
        const vehicle_voxel_address at{c.voxel, &body};
        vehicle_editor_placement_problems problems;
        vehicle_editor_collect_placement_problems(*editor, at, *c.definition, c.design, problems);
        EXPECT_EQ(editor->vehicle_editor_is_placement_blocked(at, *c.definition, c.design, false), c.blocked)
            << c.what;
        EXPECT_TRUE(same_cells(cells_of(problems), c.cells)) << c.what;
        EXPECT_EQ(problems.unconnectable_faces.size(), c.faces) << c.what;
    }
}

// A drag's previews share the attach voxel's answer: a piece of the drag beside the wedge's
// slant shows no unconnectable face while the cursor's piece attaches, and shows it when that
// one attaches nowhere either.
TEST_F(vehicle_editor_placement_problems_test, a_drag_asks_whether_it_attaches_at_the_attach_voxel)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    test_place_block(scene().components, body, "02_wedge", {0, 0, 4});
    const component_definition& block = *scene().components.find_by_name(mm_string("01_block"));
    editor->workbench_size = {40.0f, 40.0f, 40.0f};
    editor->vehicle_centre_offset = {0.0, 0.0, 0.0};
    editor->cursor_body_index = 0;
    const vehicle_voxel_address on_slant{{0, 1, 4}, &body};
    for (const auto& [attach, faces] : {std::pair{mm_vec3_s32{0, 1, 0}, 0u}, std::pair{mm_vec3_s32{-3, 0, 0}, 1u}})
    {
        editor->cursor_front_voxel = attach;
        vehicle_editor_placement_problems problems;
        vehicle_editor_collect_placement_problems(*editor, on_slant, block, nullptr, problems);
        EXPECT_EQ(problems.unconnectable_faces.size(), faces) << attach.x;
    }
}

// A jointed definition whose child part the library lacks is checked and marked without
// the child, so the same place that the hook blocked is free.
TEST_F(vehicle_editor_placement_problems_test, a_missing_child_part_is_skipped_by_checks_and_markers)
{
    c_scene_vehicle_body& body = *vehicle().bodies.get(0);
    auto* winch = const_cast<component_definition*>(scene().components.find_by_name(mm_string("winch_a")));
    ASSERT_NE(winch, nullptr);
    editor->workbench_size = {40.0f, 40.0f, 40.0f};
    editor->vehicle_centre_offset = {0.0, 0.0, 0.0};
    const vehicle_voxel_address at{{0, 1, 0}, &body};
    const mm_string child = winch->child_name;
    winch->child_name = mm_string("no_such_part");
    vehicle_editor_placement_problems problems;
    vehicle_editor_collect_placement_problems(*editor, at, *winch, nullptr, problems);
    const bool blocked = editor->vehicle_editor_is_placement_blocked(at, *winch, nullptr, false);
    const bool attaches = editor->vehicle_editor_placement_attaches(*winch, nullptr, at, false);
    winch->child_name = child;
    EXPECT_EQ(problems.blocked_cells.size(), 0u);
    EXPECT_EQ(blocked, !attaches);
}

} // namespace

namespace
{

// Build mode marks problems for what the player may place and shells the rest in red: an
// unlocked definition, anything once everything is unlocked, and a microcontroller always. A
// flipped piece is its block type's variant, placeable as the block type is, as the click
// that places it asks.
TEST_F(vehicle_editor_placement_problems_test, placeable_means_unlocked_all_unlocked_or_a_microcontroller)
{
    auto* block = const_cast<component_definition*>(scene().components.find_by_name(mm_string("01_block")));
    auto* micro = const_cast<component_definition*>(editor->microprocessor_definition_ref);
    ASSERT_NE(block, nullptr);
    ASSERT_NE(micro, nullptr);
    ASSERT_EQ(micro->type, 37);
    const component_definition* flipped = block->variants[1];
    ASSERT_NE(flipped, nullptr);
    enter(area({0.0, 0.0, 0.0}, {4.0f, 2.0f, 4.0f}));
    ASSERT_NE(flipped, block);
    bool& all = game_settings_get_game_mode_settings().unlock_all_components;
    const bool saved_all = all;
    const uint8_t saved_block = block->unlocked;
    const uint8_t saved_micro = micro->unlocked;
    struct placeable_case
    {
        // The definition whose unlock state the case sets, and the one previewed.
        component_definition* definition;
        const component_definition* shown;
        uint8_t unlocked;
        bool all_unlocked;
        bool placeable;
    };
    const placeable_case cases[] = {
        {block, block, 1, false, true},     {block, block, 0, false, false}, {block, block, 0, true, true},
        {micro, micro, 0, false, true},     {micro, micro, 1, false, true},  {block, flipped, 1, false, true},
        {block, flipped, 0, false, false},
    };
    for (const placeable_case& c : cases)
    {
        c.definition->unlocked = c.unlocked;
        all = c.all_unlocked;
        EXPECT_EQ(vehicle_editor_is_placeable(*c.shown), c.placeable)
            << c.shown->file_name.c_str() << " mirror bits " << int(c.shown->mirror_flags) << " unlocked "
            << int(c.unlocked) << " all " << c.all_unlocked;
        if (c.shown == flipped)
        {
            EXPECT_EQ(editor->placement_fits(*c.shown, {{0, 1, 0}, vehicle().bodies.get(0)}, false), c.placeable);
        }
    }
    all = saved_all;
    block->unlocked = saved_block;
    micro->unlocked = saved_micro;
}

} // namespace
