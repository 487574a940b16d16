#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"
#include "game/vehicle/body/hull/water_octree.h"
#include "tests/support/flat_world.h"
#include "tests/support/hull_fixture.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace
{

using rgb = std::array<int, 3>;

// One hull cube in front of the camera, looking along +z from a little above.
class hull_debug_draw : public testing::Test, protected debug_view
{
protected:
    hull_debug_draw() : debug_view({0.0, 0.05, -0.8}) {}

    void SetUp() override
    {
        ASSERT_TRUE(opened);
        f.add(*f.cube, {0, 0, 0});
    }

    static std::map<rgb, int> colours() { return colour_counts(); }

    static int lit(const std::map<rgb, int>& seen)
    {
        int n = 0;
        for (const auto& [c, count] : seen)
            if (c != rgb{0, 0, 0})
                n += count;
        return n;
    }

    hull_fixture f;
};

const rgb axis_face{0, 255, 255};
const rgb head_edge{30, 50, 255};
const rgb arrow{25, 0, 230};
const rgb first_loop{64, 64, 64};

} // namespace

TEST_F(hull_debug_draw, visited_faces_are_drawn_see_through_and_the_state_is_restored)
{
    f.build();
    f.body.hull.debug_mode = 0;
    f.body.hull.draw_debug(platform, camera, mm_mat4_f64{});
    const std::map<rgb, int> seen = colours();
    // Orange at a third of full strength, stacked where faces overlap.
    int orange = 0;
    for (const auto& [c, count] : seen)
        if (c[0] > 0 && c[0] > c[1] && c[2] == 0)
            orange += count;
    EXPECT_GT(orange, debug_view_size * debug_view_size / 20);
    EXPECT_EQ(orange, lit(seen));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_POLYGON_OFFSET_FILL));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(hull_debug_draw, every_face_mode_draws_the_unvisited_back_faces_too)
{
    // Before any walk nothing is visited: mode 0 draws nothing, mode 1 every face.
    f.body.hull.build_surfaces(f.body.components, f.body.voxel_map, f.body.door_seals, f.body.turrets);
    f.body.hull.debug_mode = 1;
    f.body.hull.draw_debug(platform, camera, mm_mat4_f64{});
    EXPECT_GT(colours()[axis_face], debug_view_size * debug_view_size / 20);
}

TEST_F(hull_debug_draw, loop_mode_shows_the_open_loop_with_its_head_and_arrow)
{
    // The first surface is visited and its loop pushed; the walk has not begun.
    f.body.hull.build_surfaces(f.body.components, f.body.voxel_map, f.body.door_seals, f.body.turrets);
    ASSERT_EQ(f.body.hull.outer_loops.size(), 1u);
    f.body.hull.debug_mode = 2;
    f.body.hull.draw_debug(platform, camera, mm_mat4_f64{});
    std::map<rgb, int> seen = colours();
    EXPECT_GT(seen[first_loop], 0);
    EXPECT_GT(seen[head_edge], 0);
    EXPECT_GT(seen[arrow], 0);

    // Walked to the end: no loop is left to draw.
    while (!f.body.hull.step_outer_walk())
    {
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    f.body.hull.draw_debug(platform, camera, mm_mat4_f64{});
    EXPECT_EQ(lit(colours()), 0);
}

// The submerged descent drawn: white boxes for what lies wholly under water, a box with
// red at the fraction for a voxel the surface cuts.
TEST_F(hull_debug_draw, water_descent_draws_submerged_boxes_tinted_by_fraction)
{
    f.build();
    const mm_record_octree<c_hull_volume_node>& volume = f.body.hull.volume_octree;
    for (float height : {0.0f, 10.0f, -10.0f})
    {
        water_surface_patch water;
        water.flat = 1;
        water.height_min = water.height_max = height;
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        water_octree_debug_draw(platform, camera, volume.root(), water, mm_mat4_f64{}, volume.get_extent(), 0, 10);
        std::map<rgb, int> seen = colours();
        const rgb partly{127, 255, 255};
        const rgb whole{255, 255, 255};
        EXPECT_EQ((seen[partly] > 0), height == 0.0f) << height;
        EXPECT_EQ((seen[whole] > 0), height == 10.0f) << height;
        EXPECT_EQ(lit(seen) > 0, height >= 0.0f) << height;
    }
}

// The volume view of one cube cut by the sea at 0, a flag bit at a time, each part in its
// own colour; door panels in any case; nothing before the hull is walked.
TEST_F(hull_debug_draw, volume_view_draws_each_flag_in_its_colour)
{
    const mm_color8 blue{0, 0, 255, 255};
    const mm_aabb_f64 bounds{{-0.125, -0.125, -0.125}, {0.125, 0.125, 0.125}};
    const auto draw = [&](uint32_t flags) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        f.body.hull.draw_volume_debug(platform, camera, mm_mat4_f64{}, bounds, flags, f.body.door_seals, blue);
        return colours();
    };
    EXPECT_EQ(lit(draw(15)), 0);

    f.build();
    flat_world world;
    f.body.hull.water.build(world.ocean, {-0.125, -0.125, -0.125}, {0.125, 0.125, 0.125});
    f.body.hull.forces.push_back({{0.0, 0.0, 0.0}, {0.0, 3.0, 0.0}});
    // A door panel on the near face (the build makes the body's door records afresh).
    auto* door = new vehicle_door_seal();
    door->mesh.append_face(0, 0, 0, 5);
    f.body.door_seals.push_back_owned(door);

    const auto any = [](const std::map<rgb, int>& seen, auto match) {
        int n = 0;
        for (const auto& [c, count] : seen)
            n += match(c) ? count : 0;
        return n;
    };
    // Only the door panel, see-through blue.
    std::map<rgb, int> seen = draw(0);
    EXPECT_GT(any(seen, [](const rgb& c) { return c[0] == 0 && c[1] == 0 && c[2] > 0; }), 0);
    EXPECT_EQ(any(seen, [](const rgb& c) { return c[0] > 0 || c[1] > 0; }), 0);
    // The volume boxes: the cube is cut by the sea, red at half.
    seen = draw(1);
    EXPECT_GT(any(seen, [](const rgb& c) { return c[0] > 100 && c[0] < 150 && c[1] == 255 && c[2] == 255; }), 0);
    // The sample needles in white and the outer mesh lit in the first palette colour.
    seen = draw(4);
    EXPECT_GT((seen[{255, 255, 255}]), 0);
    EXPECT_GT(any(seen, [](const rgb& c) { return c[0] > c[1] && c[1] > c[2] && c[2] > 0; }), 0);
    // The water patch's points and triangles in the colour passed, no needles.
    seen = draw(8);
    EXPECT_GT((seen[{0, 0, 255}]), 0);
    EXPECT_EQ((seen[{255, 255, 255}]), 0);
    // The force, a tenth of it long, in orange (out past the see-through door panel).
    seen = draw(2);
    EXPECT_GT((seen[{255, 128, 0}]), 0);
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(hull_debug_point, end_points_are_pulled_in_and_lifted_along_the_normal)
{
    const voxel_face_kind_table& table = voxel_face_kind_table_get();
    struct row
    {
        uint32_t kind;
        double lift;
    } rows[] = {{0, 0.025}, {3, 0.025}, {7, 0.025}, {30, 0.0125}, {45, 0.0125}};
    for (const row& r : rows)
    {
        const voxel_face_edge& edge = table.kinds[r.kind].edges.get(0);
        const mm_vec3_s32 voxel{2, -1, 3};
        const mm_vec3_f64 p = surface_kind_debug_point(voxel, edge.id, edge.start);
        const mm_vec3 n = voxel_face_kind_normal_f32(r.kind);
        EXPECT_NEAR(p.x, 0.5 + 0.9 * edge.start.x * 0.125 + n.x * r.lift, 1e-9) << r.kind;
        EXPECT_NEAR(p.y, -0.25 + 0.9 * edge.start.y * 0.125 + n.y * r.lift, 1e-9) << r.kind;
        EXPECT_NEAR(p.z, 0.75 + 0.9 * edge.start.z * 0.125 + n.z * r.lift, 1e-9) << r.kind;
    }
    // An edge id past the table lifts nowhere in particular but stays finite.
    const mm_vec3_f64 p = surface_kind_debug_point({0, 0, 0}, 100000, {1, 1, 1});
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
}
