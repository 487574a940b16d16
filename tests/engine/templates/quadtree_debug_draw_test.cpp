/*
 * Checks which wire shapes a quadtree hands to a drawer. The tree is filled, debug_draw runs once
 * against a drawer that stores its calls, and the test then looks through the stored quads and
 * boxes. A quad is expected for each inserted cell, a box only for cells with real bounds.
 */
#include "engine/templates/mm_quadtree.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace
{
struct tree_cell
{
    // A minimum above the maximum stands for an empty box; a cell left this way gets its square
    // drawn but no box.
    mm_vec3_f64 bounds_min = {FLT_MAX, FLT_MAX, FLT_MAX};
    mm_vec3_f64 bounds_max = {-FLT_MAX, -FLT_MAX, -FLT_MAX};
    uint8_t has_physics_bodies = 0;
};

// Without members, it can only be passed through to the drawer.
struct camera
{
};

// Records what the tree asks to draw.
struct recording_drawer
{
    struct quad
    {
        mm_vec3_f64 p[4];
        mm_color8 color;
    };
    struct box
    {
        mm_vec3_f64 min, max;
        mm_color8 color;
    };
    std::vector<quad> quads;
    std::vector<box> boxes;

    void draw_quad_wire(const camera&, const mm_mat4_f64& t, const mm_vec3_f64& p0, const mm_vec3_f64& p1,
                        const mm_vec3_f64& p2, const mm_vec3_f64& p3, const mm_color8& c)
    {
        // The tree must pass a default-constructed matrix, so the recorded coordinates are
        // compared as they stand.
        EXPECT_FALSE(math_mat4_f64_not_equal(t, mm_mat4_f64{}));
        quads.push_back({{p0, p1, p2, p3}, c});
    }
    void draw_box_wire(const camera&, const mm_mat4_f64& t, const mm_vec3_f64& min, const mm_vec3_f64& max,
                       const mm_color8& c)
    {
        EXPECT_FALSE(math_mat4_f64_not_equal(t, mm_mat4_f64{}));
        boxes.push_back({min, max, c});
    }
};

bool same(const mm_color8& a, const mm_color8& b)
{
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
}

TEST(quadtree_debug_draw, draws_each_occupied_cell_and_the_box_of_its_trees)
{
    mm_quadtree<tree_cell, 512> tree;
    auto* with_bodies = new tree_cell{{100.0, 0.0, -400.0}, {180.0, 30.0, -300.0}, 1};
    auto* without = new tree_cell{{-128000.0, 2.0, 127000.0}, {-127900.0, 12.0, 127400.0}, 0};
    ASSERT_TRUE(tree.insert(with_bodies, {0, -1}));
    ASSERT_TRUE(tree.insert(without, {-256, 255})); // the corners of the root
    ASSERT_TRUE(tree.insert(new tree_cell, {255, -256})); // no trees: no box

    recording_drawer drawer;
    tree.debug_draw(drawer, camera{});

    ASSERT_EQ(drawer.quads.size(), 3u);
    ASSERT_EQ(drawer.boxes.size(), 2u);
    const recording_drawer::quad* cell = nullptr;
    for (const auto& q : drawer.quads)
    {
        EXPECT_TRUE(same(q.color, {200, 200, 200, 255}));
        if (q.p[0].x == -250.0 && q.p[0].z == -750.0)
            cell = &q;
    }
    ASSERT_NE(cell, nullptr) << "the 500 m square around (0, 0, -500)";
    // A cell is centred on 500 times its coordinates, so for (0, -1) x runs from -250 to 250 and z
    // from -750 to -250. The corners go round the edge, so joining neighbours gives the outline
    // and no diagonal.
    const mm_vec3_f64 corners[4] = {{-250, 0, -750}, {250, 0, -750}, {250, 0, -250}, {-250, 0, -250}};
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(cell->p[i].x, corners[i].x);
        EXPECT_EQ(cell->p[i].y, 0.0);
        EXPECT_EQ(cell->p[i].z, corners[i].z);
    }

    for (const auto& b : drawer.boxes)
    {
        // Only the cell with bodies starts at x = 100; it gets the brighter colour, the other one
        // the same hue at about half strength.
        if (b.min.x == 100.0)
        {
            EXPECT_EQ(b.max.z, -300.0);
            EXPECT_TRUE(same(b.color, {255, 128, 0, 255}));
        }
        else
        {
            EXPECT_EQ(b.min.x, -128000.0);
            EXPECT_TRUE(same(b.color, {128, 64, 0, 255}));
        }
    }
}

TEST(quadtree_debug_draw, empty_tree_draws_nothing)
{
    mm_quadtree<tree_cell, 512> tree;
    recording_drawer drawer;
    tree.debug_draw(drawer, camera{});
    EXPECT_TRUE(drawer.quads.empty());
    EXPECT_TRUE(drawer.boxes.empty());
}
