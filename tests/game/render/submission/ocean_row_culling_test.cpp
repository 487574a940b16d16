#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/mm_camera.h"
#include "game/render/frame/environment_map_readers.h"
#include "game/render/frame/renderer_render_camera.h"
#include "game/render/submission/renderer_cull_draw_lists.h"
#include "game/vehicle/definitions/render/c_render_draw_lists.h"
#include "game/world/environment/ocean/ocean_wave_records.h"
#include "game/world/environment/view_frustum.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

struct clip_point
{
    double x, y, w;
};

clip_point clip_of(const mm_mat4& vp, double x, double y, double z)
{
    const float* m = vp.m;
    return {m[0] * x + m[4] * y + m[8] * z + m[12], m[1] * x + m[5] * y + m[9] * z + m[13],
            m[3] * x + m[7] * y + m[11] * z + m[15]};
}

// Whether the triangle lies wholly outside one of the four sides of the view in clip space,
// or behind the eye, where no part of it is drawn even with depth clamping: what a row left
// out of the draw must hold for every placement the waves can give its vertices.
bool outside_sides(const clip_point (&t)[3])
{
    const auto all = [&](auto outside) { return outside(t[0]) && outside(t[1]) && outside(t[2]); };
    return all([](const clip_point& p) { return p.w < 0.0; }) ||
           all([](const clip_point& p) { return p.x < -p.w; }) || all([](const clip_point& p) { return p.x > p.w; }) ||
           all([](const clip_point& p) { return p.y < -p.w; }) || all([](const clip_point& p) { return p.y > p.w; });
}

struct view_case
{
    const char* name;
    mm_vec3_f64 eye;
    double yaw;
    double pitch;
    double tile_scale;
    uint32_t level;
    bool rows_left_out;
};

} // namespace

// Each row of an ocean tile outside the kept index range, its vertices anywhere the waves can
// move them, is a row of triangles the view cannot show; and a view over the tile's middle
// keeps fewer rows than the mesh has.
TEST(ocean_row_culling, rows_left_out_of_the_draw_are_outside_the_view_wherever_the_waves_put_them)
{
    const view_case cases[] = {
        {"over the middle, looking along +z", {0.0, 12.0, 0.0}, 0.0, 0.0, 1.0, 0, true},
        {"over the middle, looking along -z", {0.0, 12.0, 0.0}, 3.14159, 0.0, 1.0, 0, true},
        {"near the edge, looking down", {30.0, 60.0, 80.0}, 0.7, -1.2, 1.0, 1, true},
        {"a stretched coarser tile", {-50.0, 8.0, 120.0}, 0.3, -0.05, 2.1, 2, true},
        {"looking down along z, the view's edges across the rows", {0.0, 150.0, -150.0}, 0.0, -1.45, 1.0, 0, true},
        {"looking down along -z", {0.0, 150.0, 160.0}, 3.14159, -1.45, 1.0, 1, true},
        {"looking along the rows", {0.0, 6.0, 0.0}, 1.5708, 0.0, 1.0, 0, false},
        {"low over the -x half, looking straight down", {-60.0, 20.0, 5.0}, 1.5708, -1.5707, 1.0, 0, false},
        {"low over the +x half, looking straight down", {66.0, 20.0, 5.0}, 1.5708, -1.5707, 1.0, 0, false},
        {"high above, looking straight down", {0.0, 900.0, 0.0}, 0.0, -1.5707, 1.0, 0, false},
    };
    for (const view_case& v : cases)
    {
        SCOPED_TRACE(v.name);
        c_render_draw_lists lists;
        mm_camera_perspective camera;
        camera.field_of_view = 1.2f;
        camera.far_plane = 4000.0f;
        mm_mat4_f64 yaw;
        mm_mat4_f64 pitch;
        math_mat4_f64_set_rotation_y(yaw, v.yaw);
        math_mat4_f64_set_rotation_x(pitch, -v.pitch);
        camera.transform = math_mat4_f64_mul(yaw, pitch);
        math_mat4_f64_translation(camera.transform) = v.eye;
        const float aspect = 16.0f / 9.0f;
        mm_camera_perspective render;
        renderer_build_render_camera(render, camera, lists, aspect);
        view_frustum frustum;
        frustum_from_camera(frustum, aspect, render);

        c_render_single_transform_mesh_record tile;
        tile.word = v.level;
        tile.transform.m[0] = float(v.tile_scale);
        tile.transform.m[10] = float(v.tile_scale);
        math_mat4_translation(tile.transform) = {3.0f, -0.2f, 5.0f};
        renderer_cull_ocean_rows(frustum, tile, 0.0f);

        const uint32_t rows = ocean_grid >> v.level;
        const uint32_t row_indices = 6 * rows;
        ASSERT_EQ(tile.first_index % row_indices, 0u);
        ASSERT_EQ(tile.index_count % row_indices, 0u);
        ASSERT_LE(tile.first_index + tile.index_count, rows * row_indices);
        const uint32_t first_row = tile.index_count == 0 ? 0 : tile.first_index / row_indices;
        const uint32_t end_row = tile.index_count == 0 ? rows : first_row + tile.index_count / row_indices;
        EXPECT_EQ(tile.visible == 0 || end_row - first_row < rows, v.rows_left_out);

        // The waves' reach, short of the box's very edge where single precision decides.
        const double reach = ocean_wave_reach * 0.999;
        constexpr int height_steps = 9;
        const double spacing = ocean_grid_spacing * double(1u << v.level);
        const double half = ocean_grid_spacing * ocean_grid * 0.5;
        const float* m = tile.transform.m;
        for (uint32_t row = 0; row < rows; ++row)
        {
            if (tile.visible != 0 && row >= first_row && row < end_row)
                continue;
            // Heights between the extremes too: a row can lie above the view at the highest
            // crest and below it in the deepest trough, yet be seen at a height in between.
            for (uint32_t column = 0; column < rows; ++column)
                for (int corner = 0; corner < 4 * height_steps; ++corner)
                {
                    const double dx = (corner & 1) != 0 ? reach : -reach;
                    const double dz = (corner & 2) != 0 ? reach : -reach;
                    const double dy = -reach + 2.0 * reach * double(corner / 4) / double(height_steps - 1);
                    const auto at = [&](uint32_t c, uint32_t r) {
                        const double x = m[0] * (-half + spacing * c + dx) + m[12];
                        const double z = m[10] * (-half + spacing * r + dz) + m[14];
                        return clip_of(render.view_projection, x, m[13] + dy, z);
                    };
                    const clip_point a[3] = {at(column, row), at(column + 1, row + 1), at(column, row + 1)};
                    const clip_point b[3] = {at(column, row), at(column + 1, row), at(column + 1, row + 1)};
                    ASSERT_TRUE(outside_sides(a) && outside_sides(b)) << "row " << row << " column " << column;
                }
        }
    }
}

// A rogue wave or whirlpool moves the water further than the waves' reach: every row is drawn.
TEST(ocean_row_culling, a_rogue_wave_keeps_every_row_and_an_unseen_tile_is_left_alone)
{
    c_render_draw_lists lists;
    mm_camera_perspective camera;
    camera.field_of_view = 1.2f;
    math_mat4_f64_translation(camera.transform) = {0.0, 12.0, 0.0};
    mm_camera_perspective render;
    renderer_build_render_camera(render, camera, lists, 1.5f);
    view_frustum frustum;
    frustum_from_camera(frustum, 1.5f, render);

    c_render_single_transform_mesh_record tile;
    renderer_cull_ocean_rows(frustum, tile, 0.0f);
    EXPECT_NE(tile.index_count, 0u);
    renderer_cull_ocean_rows(frustum, tile, 0.5f);
    EXPECT_EQ(tile.first_index, 0u);
    EXPECT_EQ(tile.index_count, 0u);
    EXPECT_EQ(tile.visible, 1);

    tile.visible = 0;
    tile.first_index = 12;
    renderer_cull_ocean_rows(frustum, tile, 0.0f);
    EXPECT_EQ(tile.visible, 0);
    EXPECT_EQ(tile.first_index, 0u);
    EXPECT_EQ(tile.index_count, 0u);
}
