#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_gl.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/engine/c_scene_vehicle_component_engine.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/group/networks/vehicle_networks.h"
#include "tests/support/flat_world.h"
#include "support/gl/debug_view.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{

using rgb = std::array<int, 3>;

// Pixels of the colour in the rows from `low` up to `high` (0 is the bottom row).
int count_in_rows(const std::array<uint8_t, debug_view_size * debug_view_size * 4>& pixels, const rgb& colour, int low, int high)
{
    int n = 0;
    for (int y = low; y < high; ++y)
        for (int x = 0; x < debug_view_size; ++x)
        {
            const uint8_t* p = &pixels[4 * (y * debug_view_size + x)];
            n += rgb{p[0], p[1], p[2]} == colour ? 1 : 0;
        }
    return n;
}

// Pixels near the projection of a body point (the body at the origin) that pass the test.
template <typename Match>
int count_near(const std::array<uint8_t, debug_view_size * debug_view_size * 4>& pixels, const mm_camera& camera, const mm_vec3_f64& point,
               int reach, Match match)
{
    const mm_vec2 p = camera.project_point(point);
    const int cx = int((p.x + 1.0f) * 0.5f * debug_view_size);
    const int cy = int((p.y + 1.0f) * 0.5f * debug_view_size);
    int n = 0;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x)
        {
            if (x < 0 || y < 0 || x >= debug_view_size || y >= debug_view_size)
                continue;
            const uint8_t* q = &pixels[4 * (y * debug_view_size + x)];
            n += match(rgb{q[0], q[1], q[2]}) ? 1 : 0;
        }
    return n;
}

// A body drawn at the origin seen from 3 m in front, looking along +z.
class body_debug_view : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(platform.open_window(0, debug_view_size, debug_view_size, false));
        math_mat4_f64_translation(camera.transform) = {0.0, 0.0, -3.0};
        camera.update(1.0f);
        glViewport(0, 0, debug_view_size, debug_view_size);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    mm_platform platform;
    mm_camera_perspective camera;
};

} // namespace

// A body without a physics object, seen from 3 m in front: its cyan axes through the
// middle, the magenta centre-of-mass cross above and an open door rectangle in green below.
TEST_F(body_debug_view, axes_centre_of_mass_and_door_seal_land_at_their_pixels)
{
    c_scene_vehicle_body body;
    body.center_of_mass = {0.0f, 0.5f, 0.0f};
    auto* door = new vehicle_door_seal();
    door->corner = {-2, -4, 0};
    door->edge_1 = {1, 0, 0};
    door->edge_2 = {0, 1, 0};
    door->length_1 = 4;
    door->length_2 = 1;
    door->is_open = 1;
    body.door_seals.push_back_owned(door);
    body.draw_debug_view(platform, camera, mm_mat4_f64{}, 16, true, 0);

    std::array<uint8_t, debug_view_size * debug_view_size * 4> pixels{};
    glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const rgb cyan{0, 255, 255}, magenta{255, 0, 255}, green{0, 255, 0};
    // The x axis crosses the middle rows; the cross sits above them, the door below.
    EXPECT_GT(count_in_rows(pixels, cyan, debug_view_size / 2 - 2, debug_view_size / 2 + 2), debug_view_size / 4);
    EXPECT_GT(count_in_rows(pixels, magenta, debug_view_size / 2 + 4, debug_view_size), debug_view_size / 4);
    EXPECT_EQ(count_in_rows(pixels, magenta, 0, debug_view_size / 2 - 2), 0);
    EXPECT_GT(count_in_rows(pixels, green, 0, debug_view_size / 2 - 4), 8);
    EXPECT_EQ(count_in_rows(pixels, green, debug_view_size / 2, debug_view_size), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A fluid port of an engine whose fuel network is half full, a burning (still spreading)
// surface, and a track loop of two wheels, seen from 3 m in front: a grey sphere at the
// port, the fire's red with the active fire's orange inside it, and the wheel's arc of
// ticks turning from red to green.
TEST_F(body_debug_view, fluid_port_fire_and_track_arc_land_at_their_pixels)
{
    // Outlive the body, which points at them.
    fluid_network fuel;
    component_definition wheel_definition;
    c_scene_vehicle_component_wheel_advanced wheel;

    c_scene_vehicle_body body;
    auto* engine = new c_scene_vehicle_component_engine();
    engine->voxel_position = {-4, 4, 0};
    engine->register_slots();
    body.components.push_back(engine);
    body.dynamic_components.push_back(engine);
    fuel.volume.vol_total = 0.5f;
    fuel.add_slot(&engine->fuel_port);

    // A fire on the face toward the camera of the cell at (1, 1, 0) m.
    c_vehicle_fire_cell* cell = body.fires.outer.find_or_add_cell({4, 4, 0});
    ASSERT_NE(cell, nullptr);
    auto* fire = new c_vehicle_fire();
    fire->type = 5;
    fire->cell = cell;
    fire->active = true;
    cell->fires.push_back_owned(fire);
    body.fires.active.push_back(fire);

    // Wheels at (-1, -1, 0) and (1, -1, 0) m turning about z; links of 0.25 m run round
    // them at r = 0.125 / tan(pi / 8).
    wheel_definition.wheel_wishbone_length = 0.25f;
    wheel.definition = &wheel_definition;
    auto* loop = new track_loop();
    for (const double x : {-1.0, 1.0})
    {
        loop->wheels.push_back(&wheel);
        loop->points_3d.push_back({x, -1.0, 0.0});
        loop->edge_normals_3d.push_back({0.0, x < 0.0 ? -1.0 : 1.0, 0.0});
        loop->edge_sides.push_back({0.0, 0.0, 1.0});
        loop->corner_angles.push_back(3.14159265f);
    }
    body.tracks.push_back_owned(loop);

    // A jet strip from a flying point at (0, 1.5, 0) m to a landed one at (0, -1.5, 0) m.
    auto* strip = new flat_world_spray();
    strip->strips.push_back({{{0.0, 1.5, 0.0}, 0}, {{0.0, -1.5, 0.0}, 1}});
    body.jets.reset(strip);

    body.draw_debug_view(platform, camera, mm_mat4_f64{}, 16, true, 0);
    std::array<uint8_t, debug_view_size * debug_view_size * 4> pixels{};
    glReadPixels(0, 0, debug_view_size, debug_view_size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    const auto is = [](const rgb& colour) { return [colour](const rgb& c) { return c == colour; }; };
    EXPECT_GT(count_near(pixels, camera, {-1.0, 1.0, 0.0}, 4, is({127, 127, 127})), 4);
    EXPECT_EQ(count_near(pixels, camera, {1.0, 1.0, 0.0}, 4, is({127, 127, 127})), 0);
    EXPECT_GT(count_near(pixels, camera, {1.0, 1.0, -0.15}, 6, is({255, 0, 0})), 4);
    EXPECT_GT(count_near(pixels, camera, {1.0, 1.0, -0.15}, 2, is({255, 165, 0})), 4);
    EXPECT_EQ(count_near(pixels, camera, {-1.0, 1.0, 0.0}, 6, is({255, 0, 0})), 0);
    // Half way round the first wheel, a quarter turn from its start, the tick is
    // (127, 127, 0); ticks run red to green and nowhere else is there such a colour.
    const double r = 0.125 / std::tan(3.14159265358979 / 8.0);
    EXPECT_GT(count_near(pixels, camera, {-1.0 - r, -1.1, 0.0}, 3, is({127, 127, 0})), 0);
    const auto arc_tick = [](const rgb& c) { return c[2] == 0 && c[0] > 0 && c[1] > 0 && std::abs(c[0] + c[1] - 255) <= 1; };
    EXPECT_EQ(count_near(pixels, camera, {1.0, 1.0, 0.0}, 10, arc_tick), 0);
    // The strip's red box above, its green box below and the green line between them.
    EXPECT_GT(count_near(pixels, camera, {0.0, 1.5, 0.0}, 12, is({255, 0, 0})), 8);
    EXPECT_GT(count_near(pixels, camera, {0.0, -1.5, 0.0}, 12, is({0, 255, 0})), 8);
    EXPECT_EQ(count_near(pixels, camera, {0.0, -1.5, 0.0}, 12, is({255, 0, 0})), 0);
    EXPECT_GT(count_near(pixels, camera, {0.0, 1.1, 0.0}, 1, is({0, 255, 0})), 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
