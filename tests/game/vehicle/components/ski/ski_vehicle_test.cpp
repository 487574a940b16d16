#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/components/ski/c_scene_vehicle_component_ski.h"

#include "support/host_flag.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

using ski_block = c_scene_vehicle_component_ski;

// A sled of the generated definitions in real Bullet: a deck of 3 x 6 blocks on four skis,
// set down on a static slope that falls along world -z (a turn about x) and, with `cross`,
// also a little to the side (a turn about z).
class ski_sled : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "ski"});
    }

    void TearDown() override
    {
        spawned_vehicle_test::TearDown();
        if (slope != nullptr)
            scene.destroy_box(slope);
        scene.apply_queued_events();
    }

    void spawn_on_slope(double pitch, double cross)
    {
        mm_mat4_f64 pitch_turn;
        math_mat4_f64_set_rotation_x(pitch_turn, pitch);
        mm_mat4_f64 cross_turn;
        math_mat4_f64_set_rotation_z(cross_turn, cross);
        mm_mat4_f64 tilt = math_mat4_f64_mul(cross_turn, pitch_turn);
        const mm_vec3_f64 centre{10.0, 0.0, 10.0};
        slope = scene.create_box(centre, {20.0f, 0.5f, 20.0f}, 0.0f, 0, 0, false, false);
        mm_mat4_f64 placed = tilt;
        math_mat4_f64_translation(placed) = centre;
        scene.set_transform(slope, placed);
        scene.apply_queued_events();

        // The runners' spheres reach 0.575 m under the skis' cells; set down a hair above.
        const mm_vec3_f64 up = math_mat4_f64_rotate_vec3(tilt, {0.0, 0.5 + 0.575 + 0.01, 0.0});
        mm_mat4_f64 at = tilt;
        math_mat4_f64_translation(at) = {centre.x + up.x, centre.y + up.y, centre.z + up.z};
        vehicle = spawn_placed(1, at, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
            for (int32_t x = 0; x < 3; ++x)
                for (int32_t z = 0; z < 6; ++z)
                    place(body, "01_block", {x, 1, z});
            for (const mm_vec3_s32& cell : ski_cells)
                place(body, "ski", cell);
        });
        for (const mm_vec3_s32& cell : ski_cells)
        {
            ski_block* ski = block_at<ski_block>(*vehicle, cell);
            ASSERT_NE(ski, nullptr);
            ASSERT_NE(ski->runner, nullptr);
        }
    }

    void run(uint32_t ticks)
    {
        for (uint32_t i = 0; i < ticks; ++i)
        {
            scene.step();
            tick();
        }
    }

    mm_vec3_f64 position() const
    {
        return math_mat4_f64_translation(vehicle->bodies.get(0)->physics_object->get_transform());
    }

    const mm_vec3_s32 ski_cells[4] = {{0, 0, 5}, {2, 0, 5}, {0, 0, 2}, {2, 0, 2}};
    mm_physics_scene_object_box* slope = nullptr;
    c_scene_vehicle_group* vehicle = nullptr;
};

TEST_F(ski_sled, slides_down_the_slope_without_drifting_sideways)
{
    host_flag host(true);
    spawn_on_slope(0.3, 0.1);
    const mm_vec3_f64 start = position();
    run(120);
    const mm_vec3_f64 end = position();
    // Down the fall line (along world z) by more than a metre; across it, next to nothing,
    // though the slope also leans to the side.
    EXPECT_GT(std::fabs(end.z - start.z), 1.0);
    EXPECT_LT(end.y, start.y - 0.3);
    EXPECT_LT(std::fabs(end.x - start.x), 0.1 * std::fabs(end.z - start.z));
    // Still on the slope, not through it.
    EXPECT_GT(end.y, -3.0);
}

} // namespace
