/*
 * Draws single fluid blocks through GL and judges their debug markers by counting coloured pixels
 * above and below the middle row of the view. make() builds a block from a generated definition
 * and keeps it in the fixture, draw_debug() paints it, and read() turns the pixels into counts. A
 * second drawing within a test needs clear() first, or the pixels of the earlier one would be
 * counted again.
 */
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/water/c_scene_vehicle_component_water.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "support/gl/debug_view.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// The developer markers of fluid blocks at the origin, seen from in front.
class water_debug_draw : public test_generated_definitions, protected debug_view
{
protected:
    void SetUp() override { ASSERT_TRUE(opened); }

    c_scene_vehicle_component_water* make(const char* name)
    {
        // The old block goes before the definition it was made from is replaced. A second make()
        // therefore ends the life of the block returned by the first, and its pointer must not be
        // used again.
        block.reset();
        definition = load(name);
        vehicle_voxel_address address;
        block = create_vehicle_component(*definition, address, 0);
        return block != nullptr ? block->as_water() : nullptr;
    }

    // Cyan and red pixels above and below the middle row.
    struct counts
    {
        int cyan_top = 0, cyan_bottom = 0, red_top = 0, red_bottom = 0;
    };
    static counts read()
    {
        counts c;
        for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int row) {
            // Four rows around the middle count for neither half, so a marker lying on the
            // boundary cannot tip a result. With a view of 100 rows, 52 and up are top, 47 and
            // down are bottom, and 48 to 51 are ignored.
            const bool top = row >= debug_view_size / 2 + 2;
            const bool bottom = row < debug_view_size / 2 - 2;
            if (r < 64 && g > 128 && b > 128)
                (top ? c.cyan_top : c.cyan_bottom) += top || bottom ? 1 : 0;
            if (r > 128 && g < 64 && b < 64)
                (top ? c.red_top : c.red_bottom) += top || bottom ? 1 : 0;
        });
        return c;
    }

    // Declared before block so that it is destroyed after it.
    std::unique_ptr<component_definition> definition;
    std::unique_ptr<c_scene_vehicle_component_base> block;
    mm_physics_scene_object body{1.0f, {0.0, 0.0, 0.0}, 1, 1};
};

TEST_F(water_debug_draw, the_cannon_line_follows_the_barrel)
{
    c_scene_vehicle_component_water* cannon = make("watercannon");
    ASSERT_NE(cannon, nullptr);
    // Raised, the whole barrel line stands above the mount's top, itself above the middle.
    cannon->input_rotation = {0.0f, -1.2f};
    cannon->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    const counts raised = read();
    EXPECT_GT(raised.cyan_top, 0);
    EXPECT_EQ(raised.cyan_bottom, 0);
    EXPECT_EQ(raised.red_top + raised.red_bottom, 0);

    // Lowered, it reaches down past the middle.
    clear();
    cannon->input_rotation = {0.0f, 1.2f};
    cannon->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    EXPECT_GT(read().cyan_bottom, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(water_debug_draw, a_compartment_kind_marks_its_sample_cell_and_a_tank_draws_nothing)
{
    c_scene_vehicle_component_water* meter = make("water_measure");
    ASSERT_NE(meter, nullptr);
    meter->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    const counts marked = read();
    // The sample cell is one voxel up.
    EXPECT_GT(marked.red_top, 0);
    EXPECT_EQ(marked.red_bottom, 0);

    clear();
    c_scene_vehicle_component_water* tank = make("fluid_tank_small");
    ASSERT_NE(tank, nullptr);
    tank->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    const counts none = read();
    EXPECT_EQ(none.red_top + none.red_bottom + none.cyan_top + none.cyan_bottom, 0);
}

} // namespace
