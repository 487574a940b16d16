#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/c_scene_vehicle_component_basic_dynamic.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include "support/component_records.h"
#include "support/spawned_vehicle_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

class basic_dynamic_block : public spawned_vehicle_test
{
protected:
    void SetUp() override
    {
        spawned_vehicle_test::SetUp();
        load_definitions({"01_block", "basic_dynamic_flap"});
    }
};

} // namespace

// The turn maps the input linearly from -1 (minimum) to +1 (maximum), unclamped; a signal
// that is not a number holds the midpoint. Only a number input is listed as a port.
TEST_F(basic_dynamic_block, turns_linearly_with_its_input_unclamped)
{
    component_definition& flap_definition = *definition("basic_dynamic_flap");
    ASSERT_EQ(flap_definition.dynamic_min_rotation, -0.5f);
    ASSERT_EQ(flap_definition.dynamic_max_rotation, 0.5f);
    auto flap = make_component<c_scene_vehicle_component_basic_dynamic>(flap_definition);
    ASSERT_NE(flap, nullptr);
    ASSERT_EQ(flap->get_logic_slot_count(), 1u);
    EXPECT_EQ(flap->get_logic_slot(0), &flap->input_number);
    struct turn_case
    {
        float input;
        float angle;
    };
    for (const turn_case c : {turn_case{-1.0f, -0.5f}, {0.0f, 0.0f}, {2.0f, 1.0f}, {1.0f, 0.5f},
                              {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                              {std::numeric_limits<float>::infinity(), 0.0f}})
    {
        SCOPED_TRACE(c.input);
        flap->input_number.value = c.input;
        flap->update(vehicle_component_update_args{});
        EXPECT_FLOAT_EQ(flap->angle, c.angle);
    }
}

// Placed with a quarter turn about z, the body draws the moving part about the pivot and
// axis turned with the block, once: component x (the hinge) along body y, the flap's
// reach (component y) turned by the angle about it.
TEST_F(basic_dynamic_block, draws_about_its_pivot_turned_with_the_block)
{
    component_definition& flap_definition = *definition("basic_dynamic_flap");
    flap_definition.dynamic_body_position = {0, 1, 0};
    c_scene_vehicle_group* group = spawn(1, {0.0, 20.0, 0.0}, [&](c_scene_vehicle_group&, c_scene_vehicle_body& body) {
        place(body, "01_block", {0, 0, 0});
        c_scene_vehicle_component_base* placed = place(body, "basic_dynamic_flap", {0, 1, 0});
        ASSERT_NE(placed, nullptr);
        const int32_t quarter_turn[9] = {0, 1, 0, -1, 0, 0, 0, 0, 1};
        for (int i = 0; i < 9; ++i)
            placed->rotation[i] = quarter_turn[i];
    });
    auto* flap = block_at<c_scene_vehicle_component_basic_dynamic>(*group, {0, 1, 0});
    ASSERT_NE(flap, nullptr);
    flap->input_number.value = 0.6f;
    tick();
    ASSERT_FLOAT_EQ(flap->angle, 0.3f);

    c_mesh_render_list list;
    mm_queue<track_link_instance> links;
    const mm_mat4_f64 world = math_mat4_f64_make_translation(5.0, 0.0, 0.0);
    group->bodies.get(0)->draw(list, links, world, world, vehicle_component_draw_args{}, nullptr, false);
    ASSERT_FALSE(list.meshes.empty());
    const mesh_draw_record& record = list.meshes.get(0);
    const double c = std::cos(double(flap->angle)), s = std::sin(double(flap->angle));
    const int at[9] = {0, 1, 2, 4, 5, 6, 12, 13, 14};
    const double expected[9] = {0.0, 1.0, 0.0, -c, 0.0, s, 5.0 - 0.25, 0.25, 0.0};
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(record.world.m[at[i]], expected[i], 1e-6) << at[i];
    EXPECT_EQ(record.extra_pass, 0);
}
