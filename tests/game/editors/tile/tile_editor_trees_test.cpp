/*
 * Drives the editor's tree brush one step at a time over a physics slab and checks the matrices
 * that end up in its tree list. The editor is not loaded; make_ground supplies what the brush
 * needs, namely the ground, the three brush flags, a hit point and a random seed. After that,
 * update_tree_painting grows or removes trees according to the paint mode. The last test fills the
 * same list from an instance file instead.
 */
#include "game/editors/tile/c_application_state_tile_editor.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/platform/mm_platform.h"

#include "support/data_folder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{

constexpr double brush_x = 100.0;

// An editor (not loaded) whose physics holds one wide static slab with its top at `ground`,
// and a brush held down on it away from the world's anchor box at the origin.
class tile_editor_trees : public testing::Test
{
protected:
    void make_ground(double ground)
    {
        // The world has to be applied before the box is made in it, and the box before the brush
        // can find ground, hence a call to apply_queued_events after each.
        editor->physics.create_world(nullptr, nullptr);
        editor->physics.apply_queued_events();
        // The sizes are half extents: a centre 1 m below ground with a half height of 1 puts the
        // top at ground, and the slab reaches 600 m from the origin on x and z.
        editor->physics.create_box({0.0, ground - 1.0, 0.0}, {600.0f, 1.0f, 600.0f}, 0.0f, 1, 0xffffffffu, false,
                                   false);
        editor->physics.apply_queued_events();
        editor->paint_trees = 1;
        editor->paint_hit = 1;
        editor->painting = 1;
        editor->paint_point = {brush_x, ground, 0.0};
        // A fixed seed makes the random growth repeat from run to run.
        mm_srand(7);
    }
    // Here x is relative to the brush and z is absolute, the brush being at z = 0. The tree goes
    // straight into the list, past the checks on spacing and ground.
    void add_tree(double x, double z)
    {
        mm_mat4_f64 tree;
        tree.m[12] = brush_x + x;
        tree.m[13] = 10.0;
        tree.m[14] = z;
        editor->trees.push_back(tree);
    }
    static double horizontal(const mm_mat4_f64& a, const mm_mat4_f64& b)
    {
        // Height is left out because trees are sunk into the ground by differing amounts.
        return std::hypot(a.m[12] - b.m[12], a.m[14] - b.m[14]);
    }
    // The smallest horizontal distance between two trees.
    double closest_pair() const
    {
        // With fewer than two trees this value is returned and would satisfy any minimum spacing,
        // so callers first assert that enough trees have grown.
        double closest = 1e9;
        for (uint32_t i = 0; i < editor->trees.size(); ++i)
            for (uint32_t j = i + 1; j < editor->trees.size(); ++j)
                closest = std::min(closest, horizontal(editor->trees.get(i), editor->trees.get(j)));
        return closest;
    }

    test_data_folder folder;
    mm_platform platform;
    // Declared last, so it is destroyed first, while the platform and the data folder still exist.
    std::unique_ptr<c_application_state_tile_editor> editor = std::make_unique<c_application_state_tile_editor>();
};

TEST_F(tile_editor_trees, a_held_brush_fills_its_disc_with_spaced_trees_on_the_land)
{
    make_ground(10.0);
    uint32_t before = 0;
    for (int step = 0; step < 200; ++step)
    {
        editor->update_tree_painting();
        // The subtraction is unsigned: should a step lose trees, the result wraps to a huge number
        // and fails the bound below too.
        const uint32_t grown = editor->trees.size() - before;
        // The step that starts from an empty list may add one more tree, the seed that the others
        // grow from.
        EXPECT_LE(grown, before == 0 ? 5u : 4u) << "step " << step;
        before = editor->trees.size();
    }
    ASSERT_GT(editor->trees.size(), 40u) << "the disc of 50 m is filled";
    // The default spacing is 6 m; the small allowance covers rounding in the distance.
    EXPECT_GE(closest_pair(), 6.0 - 1e-9);
    for (const mm_mat4_f64& tree : editor->trees)
    {
        EXPECT_LE(std::hypot(tree.m[12] - brush_x, tree.m[14]), 50.0);
        // The scale lies between 0.8 and 1.2 and is the same on all three axes.
        EXPECT_GE(tree.m[0], 0.8 - 1e-6);
        EXPECT_LE(tree.m[0], 1.2 + 1e-6);
        EXPECT_EQ(tree.m[0], tree.m[5]);
        EXPECT_EQ(tree.m[0], tree.m[10]);
        // Sunk by at most half its scale.
        EXPECT_LE(tree.m[13], 10.0 + 1e-6);
        // A tree of scale 1.2 may thus stand anywhere from 9.4 to 10.
        EXPECT_GE(tree.m[13], 10.0 - 0.5 * tree.m[0] - 1e-6);
    }
}

TEST_F(tile_editor_trees, a_varied_spacing_never_falls_below_four_metres_nor_grows_beyond_twice_seven)
{
    make_ground(10.0);
    editor->placement_radius = 4.0;
    // The spacing d now varies from 4 to 4 + 3 = 7, which gives the two limits below: 4 m between
    // any pair and 2 x 7 = 14 m to a parent.
    editor->placement_variance = 3.0;
    for (int step = 0; step < 100; ++step)
        editor->update_tree_painting();
    ASSERT_GT(editor->trees.size(), 40u);
    EXPECT_GE(closest_pair(), 4.0 - 1e-9);
    // Every tree grew from an earlier one at most 2 d away.
    for (uint32_t i = 1; i < editor->trees.size(); ++i)
    {
        double nearest_earlier = 1e9;
        for (uint32_t j = 0; j < i; ++j)
            nearest_earlier = std::min(nearest_earlier, horizontal(editor->trees.get(i), editor->trees.get(j)));
        EXPECT_LE(nearest_earlier, 14.0 + 1e-9) << "tree " << i;
    }
}

TEST_F(tile_editor_trees, growth_keeps_a_quarter_spacing_inside_the_tile_edge)
{
    make_ground(10.0);
    // The land runs on past the tile's edge at 500 m; growth must not. The brush reaches the
    // edge but its seed (placed without a bounds test) stays inside.
    editor->paint_radius = 25.0;
    // One brush for each axis: 475 + 25 puts the rim exactly on the edge at 500.
    for (const mm_vec3_f64& brush : {mm_vec3_f64{475.0, 10.0, 0.0}, mm_vec3_f64{0.0, 10.0, 475.0}})
    {
        // Without this the second brush would start with the first one's trees, and index 0 would
        // not be its own seed.
        editor->trees.clear();
        editor->paint_point = brush;
        for (int step = 0; step < 100; ++step)
            editor->update_tree_painting();
        ASSERT_GT(editor->trees.size(), 5u) << brush.x << ", " << brush.z;
        // The seed is placed anywhere in the brush; everything grown stays d / 4 inside.
        for (uint32_t i = 1; i < editor->trees.size(); ++i)
        {
            // A quarter of the 6 m spacing is 1.5, so the limit is 498.5.
            EXPECT_LE(editor->trees.get(i).m[12], 500.0 - 6.0 / 4.0 + 1e-9) << "tree " << i;
            EXPECT_LE(editor->trees.get(i).m[14], 500.0 - 6.0 / 4.0 + 1e-9) << "tree " << i;
        }
    }
}

TEST_F(tile_editor_trees, planting_needs_land_above_sea_level)
{
    make_ground(-5.0);
    for (int step = 0; step < 20; ++step)
        editor->update_tree_painting();
    EXPECT_TRUE(editor->trees.empty());
    // Asking for a single tree directly is refused as well, so the empty list does not merely come
    // from the brush picking no spot.
    EXPECT_FALSE(editor->try_plant_tree({brush_x, 0.0, 0.0}));
}

TEST_F(tile_editor_trees, despawn_takes_one_tree_under_the_brush_per_step_and_erase_clears_it_at_once)
{
    make_ground(10.0);
    editor->paint_radius = 20.0;
    // These four lie within the 20 m radius; the two added next, 40 m and 30 m away, must survive.
    for (double x : {-15.0, -5.0, 5.0, 15.0})
        add_tree(x, 0.0);
    add_tree(40.0, 0.0);
    add_tree(0.0, -30.0);

    editor->paint_mode = 1;
    // Six trees at the start: the four steps leave 5, 4, 3 and 2.
    for (uint32_t left = 5; left >= 2; --left)
    {
        editor->update_tree_painting();
        ASSERT_EQ(editor->trees.size(), left);
    }
    // With nothing left under the brush, further steps must not reach for the trees outside it.
    editor->update_tree_painting();
    editor->update_tree_painting();
    ASSERT_EQ(editor->trees.size(), 2u) << "only the trees outside the brush are left";
    // The survivors are also expected in the order in which they were added.
    EXPECT_EQ(editor->trees.get(0).m[12], brush_x + 40.0);
    EXPECT_EQ(editor->trees.get(1).m[14], -30.0);

    // Added behind the survivors this time, and all three must go in a single step.
    for (double x : {-15.0, -5.0, 5.0})
        add_tree(x, 0.0);
    editor->paint_mode = 2;
    editor->update_tree_painting();
    ASSERT_EQ(editor->trees.size(), 2u);
    EXPECT_EQ(editor->trees.get(0).m[12], brush_x + 40.0);
    EXPECT_EQ(editor->trees.get(1).m[14], -30.0);
}

TEST_F(tile_editor_trees, the_brush_does_nothing_unless_painting_over_a_hit)
{
    make_ground(10.0);
    // Clears one flag at a time and sets it again at the end of the pass, so that each flag is
    // shown to stop the brush while the other two are set.
    for (uint8_t c_application_state_tile_editor::*flag : {&c_application_state_tile_editor::paint_trees,
                                             &c_application_state_tile_editor::paint_hit,
                                             &c_application_state_tile_editor::painting})
    {
        (*editor).*flag = 0;
        editor->update_tree_painting();
        EXPECT_TRUE(editor->trees.empty());
        (*editor).*flag = 1;
    }
}

TEST_F(tile_editor_trees, instances_load_with_their_scale_and_a_missing_file_gives_none)
{
    // The file is stored under rom/, while the load below names it without that prefix. The second
    // tree has no w, to test the default scale.
    folder.put("rom/data/tiles/t_instances.xml",
               "<Trees><T><p x=\"1\" y=\"2\" z=\"3\" w=\"1.5\"/></T><T><p x=\"-4\" y=\"5\" z=\"6\"/></T></Trees>");
    // A leftover tree: a count of 2 after loading, not 3, shows that loading replaces the list.
    add_tree(-1.0, 99.0);
    editor->load_tree_instances(platform, mm_string("data/tiles/t_instances.xml"));
    ASSERT_EQ(editor->trees.size(), 2u);
    const mm_mat4_f64& first = editor->trees.get(0);
    EXPECT_EQ(first.m[0], 1.5);
    EXPECT_EQ(first.m[10], 1.5);
    EXPECT_EQ(first.m[12], 1.0);
    EXPECT_EQ(first.m[13], 2.0);
    EXPECT_EQ(first.m[14], 3.0);
    // Without a w the scale is 1.
    EXPECT_EQ(editor->trees.get(1).m[0], 1.0);
    EXPECT_EQ(editor->trees.get(1).m[12], -4.0);

    // The list still holds two trees here, so a missing file must clear it rather than leave it
    // alone.
    editor->load_tree_instances(platform, mm_string("data/tiles/none_instances.xml"));
    EXPECT_TRUE(editor->trees.empty());
}

} // namespace
