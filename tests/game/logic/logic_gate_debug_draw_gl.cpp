/*
 * Draws the debug lines of single logic blocks into a GL view and judges them by counting coloured
 * pixels. make builds a block from a named definition, draw_debug paints it, and read sorts the
 * pixels into red above, red below and green. Draws add up in the same frame, so a test that draws
 * twice clears the view in between.
 */
#include "engine/physics/mm_physics_scene_object.h"
#include "game/logic/logic_gate/c_scene_vehicle_component_logic_gate.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "support/gl/debug_view.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <memory>

namespace
{

// The developer lines of a rail junction and a distance sensor at the origin, seen from
// in front.
class logic_gate_debug_draw : public test_generated_definitions, protected debug_view
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so nothing is drawn when the view
    // did not open.
    void SetUp() override { ASSERT_TRUE(opened); }

    c_scene_vehicle_component_logic_gate* make(const char* name)
    {
        // The previous block goes before the definition it uses.
        block.reset();
        definition = load(name);
        vehicle_voxel_address address;
        block = create_vehicle_component(*definition, address, 0);
        return block != nullptr ? block->as_logic_gate() : nullptr;
    }

    // Pixels mostly red and mostly green, in the upper and lower half of the frame.
    struct counts
    {
        int red_top = 0, red_bottom = 0, green = 0;
    };
    static counts read()
    {
        counts c;
        for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int row) {
            // The upper half starts 2 rows past the middle, so lines lying on the centre row do
            // not count as pointing up.
            const bool top = row >= debug_view_size / 2 + 2;
            // Mixed colours fall in neither count: (200, 100, 0) is not red, as its green is not
            // below 64.
            if (r > 128 && g < 64 && b < 64)
                ++(top ? c.red_top : c.red_bottom);
            if (g > 128 && r < 64 && b < 64)
                ++c.green;
        });
        return c;
    }

    // Declared before block, so it is destroyed after the block that was made from it.
    std::unique_ptr<component_definition> definition;
    std::unique_ptr<c_scene_vehicle_component_base> block;
    mm_physics_scene_object body{1.0f, {0.0, 0.0, 0.0}, 1, 1};
};

TEST_F(logic_gate_debug_draw, a_rail_junction_shows_red_alone_and_green_with_its_node)
{
    c_scene_vehicle_component_logic_gate* junction = make("rail_junction");
    ASSERT_NE(junction, nullptr);
    junction->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    counts alone = read();
    EXPECT_GT(alone.red_top + alone.red_bottom, 0);
    EXPECT_EQ(alone.green, 0);

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Index 0 is a real node here, not a mark for none: the junction must now turn green.
    junction->rail_node = 0;
    junction->sensing_for_write().rail_node_position = {0.6, 0.0, 0.0};
    junction->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    counts held = read();
    EXPECT_EQ(held.red_top + held.red_bottom, 0);
    EXPECT_GT(held.green, alone.red_top + alone.red_bottom) << "disc, line and the ring round the node";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(logic_gate_debug_draw, a_distance_sensor_draws_its_beam_up_for_the_measured_length)
{
    c_scene_vehicle_component_logic_gate* sensor = make("distance_sensor");
    ASSERT_NE(sensor, nullptr);
    sensor->output_float_1.value = 0.8f;
    sensor->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    counts up = read();
    EXPECT_GT(up.red_top, 0);
    EXPECT_EQ(up.green, 0);

    // Other types draw nothing.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // This destroys the block that sensor points to, so sensor must not be used from here on.
    c_scene_vehicle_component_logic_gate* clock = make("clock");
    ASSERT_NE(clock, nullptr);
    clock->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    counts none = read();
    EXPECT_EQ(none.red_top + none.red_bottom + none.green, 0);
}

} // namespace
