/*
 * Checks where the links of a track are placed, first by calling track_loop_link_transforms on a
 * hand-built square loop and then through a body that draws its tracks. The direct test varies the
 * phase and compares link positions with values worked out from the square's geometry. In the body
 * test the phase and the rim radius follow from the wheel's rotation and definition, and each
 * instance carries a current and a previous transform.
 */
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"
#include "game/vehicle/body/assemblies/track_links.h"
#include "tests/support/vehicle_body_fixtures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace
{

// A square loop of side 1 m in the xy-plane round the origin, three links per edge,
// counter-clockwise seen from +z.
std::unique_ptr<track_loop> square_loop()
{
    auto loop = std::make_unique<track_loop>();
    const mm_vec3_f64 corners[4] = {{-0.5, -0.5, 0}, {0.5, -0.5, 0}, {0.5, 0.5, 0}, {-0.5, 0.5, 0}};
    const mm_vec3_f64 normals[4] = {{0, -1, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}};
    for (int i = 0; i < 4; ++i)
    {
        // Edge i starts at corner i and runs along d, its outward normal turned by a quarter turn:
        // (0, -1) gives (1, 0). The rows of the frame are d, +z and the inward normal.
        const mm_vec3_f64& n = normals[i];
        const mm_vec3_f64 d{-n.y, n.x, 0};
        loop->points_3d.push_back(corners[i]);
        loop->edge_normals_3d.push_back(n);
        loop->corner_angles.push_back(float(std::numbers::pi / 2));
        loop->edge_sides.push_back({0, 0, 1});
        mm_mat3 frame;
        const double rows[9] = {d.x, d.y, d.z, 0, 0, 1, -n.x, -n.y, -n.z};
        for (int k = 0; k < 9; ++k)
            frame.m[k] = float(rows[k]);
        loop->edge_frames.push_back(frame);
        loop->edge_links.push_back(3.0f);
    }
    // Three links on each of four edges plus two round each of four corners: 4 * (3 + 2) = 20.
    loop->link_count = 20;
    return loop;
}

double distance(const mm_mat4_f64& m, const mm_vec3_f64& p)
{
    return std::hypot(m.m[12] - p.x, m.m[13] - p.y, m.m[14] - p.z);
}

TEST(track_links, one_link_per_phase_unit_round_the_loop)
{
    auto loop = square_loop();
    for (double phase : {0.25, 0.5, 0.75})
    {
        mm_queue<mm_mat4_f64> links;
        track_loop_link_transforms(*loop, mm_mat4_f64{}, phase, 0.1, {}, links);
        EXPECT_EQ(links.size(), uint32_t(loop->link_count)) << phase;
    }

    // Half a link in: two links a quarter and three quarters round each corner, then three
    // along each edge at 1/6, 1/2 and 5/6 of it, all on the rim 0.1 m out.
    mm_queue<mm_mat4_f64> links;
    track_loop_link_transforms(*loop, mm_mat4_f64{}, 0.5, 0.1, {0, 0, 1}, links);
    ASSERT_EQ(links.size(), 20u);
    const double eighth = std::numbers::pi / 8;
    // The fan round the corner starts at the normal of the edge before it, (-1, 0). A quarter of
    // the right angle is pi / 8, which puts the first link near (-0.592, -0.538).
    EXPECT_NEAR(links.get(0).m[12], -0.5 - 0.1 * std::cos(eighth), 1e-6);
    EXPECT_NEAR(links.get(0).m[13], -0.5 - 0.1 * std::sin(eighth), 1e-6);
    EXPECT_NEAR(links.get(0).m[14], 1.0, 1e-9);
    EXPECT_NEAR(links.get(1).m[12], -0.5 - 0.1 * std::cos(3 * eighth), 1e-6);
    EXPECT_NEAR(distance(links.get(1), {-0.5, -0.5, 1}), 0.1, 1e-9);
    EXPECT_NEAR(links.get(2).m[12], -0.5 + 1.0 / 6.0, 1e-6);
    EXPECT_NEAR(links.get(2).m[13], -0.6, 1e-9);
    // The edge link's frame runs along the edge (+x).
    EXPECT_NEAR(links.get(2).m[0], 1.0, 1e-9);
    EXPECT_NEAR(links.get(4).m[12], -0.5 + 5.0 / 6.0, 1e-6);
    EXPECT_NEAR(links.get(5).m[13], -0.5 - 0.1 * std::cos(eighth), 1e-6);

    // A loop whose lists disagree in length draws nothing.
    loop->edge_links.pop_back();
    mm_queue<mm_mat4_f64> none;
    track_loop_link_transforms(*loop, mm_mat4_f64{}, 0.0, 0.1, {}, none);
    EXPECT_EQ(none.size(), 0u);
}

TEST(track_links, body_draws_each_loop_from_its_lead_wheel)
{
    auto definition = make_test_definition({{0, 0, 0}}, {}, vehicle_component_type_wheel_advanced);
    definition->wheel_wishbone_length = 0.2f;
    definition->variants[0] = definition.get();
    c_scene_vehicle_body body;
    auto wheel = make_test_component(*definition, {0, 0, 0});
    auto* advanced = static_cast<c_scene_vehicle_component_wheel_advanced*>(wheel.get());
    // A sixteenth of a turn is half a link.
    advanced->prev_rotation = float(std::numbers::pi / 8);
    ASSERT_TRUE(body.add_component(wheel.release()));
    auto loop = square_loop();
    loop->wheels.push_back(advanced);
    body.tracks.push_back_owned(loop.release());
    // A loop with no wheels and empty lists must add no instances, so the count below stays at 20.
    body.tracks.push_back_owned(new track_loop());

    mm_mat4_f64 world;
    world.m[12] = 10.0;
    mm_mat4_f64 previous;
    previous.m[12] = 9.5;
    mm_queue<track_link_instance> instances;
    body.draw_track_links(instances, world, previous);
    ASSERT_EQ(instances.size(), 20u);
    const track_link_instance& first = instances.get(0);
    EXPECT_EQ(first.definition, definition.get());
    // Half a link per pi / 8 means eight links of length 0.2 to a full turn, so the radius is that
    // of the circle inside a regular octagon of side 0.2: 0.1 / tan(pi / 8), about 0.241. The
    // first link then lies at x = 10 - 0.5 - 0.223, about 9.277.
    const double radius = 0.2 * 0.5 / std::tan(std::numbers::pi / 8);
    EXPECT_NEAR(first.world.m[12], 10.0 - 0.5 - radius * std::cos(std::numbers::pi / 8), 1e-6);
    // Both transforms use the same place on the loop, so they differ just by the body's move from
    // 9.5 to 10.
    EXPECT_NEAR(first.world.m[12] - first.previous_world.m[12], 0.5, 1e-12);
}

} // namespace
