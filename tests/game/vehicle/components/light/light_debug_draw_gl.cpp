#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/create_vehicle_component.h"
#include "support/gl/debug_view.h"
#include "support/generated_definitions.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{

// A lamp's developer view at the origin, seen from in front.
class light_debug_draw : public test_generated_definitions, protected debug_view
{
protected:
    void SetUp() override { ASSERT_TRUE(opened); }

    c_scene_vehicle_component_light* make(const char* name)
    {
        lamp.reset();
        definition = load(name);
        lamp = create_vehicle_component(*definition, vehicle_voxel_address{}, 0);
        c_scene_vehicle_component_light* made = lamp != nullptr ? lamp->as_light() : nullptr;
        if (made != nullptr)
            made->color_additive = {255, 0, 0, 255};
        return made;
    }

    // Red pixels above the middle row and at it.
    struct counts
    {
        int above = 0, centre = 0;
    };
    static counts read()
    {
        counts c;
        for_each_pixel([&](uint8_t r, uint8_t g, uint8_t b, int row) {
            if (!(r > 128 && g < 64 && b < 64))
                return;
            if (row > debug_view_size / 2 + 12)
                ++c.above;
            else if (row >= debug_view_size / 2 - 4)
                ++c.centre;
        });
        return c;
    }

    std::unique_ptr<component_definition> definition;
    std::unique_ptr<c_scene_vehicle_component_base> lamp;
    mm_physics_scene_object body{1.0f, {0.0, 0.0, 0.0}, 1, 1};
};

} // namespace

// A spot lamp shows a disc at its origin and its beam as a line 1 m along its forward (up
// for this lamp), in its light colour; a point lamp shows nothing.
TEST_F(light_debug_draw, a_spot_lamp_shows_its_origin_and_beam)
{
    c_scene_vehicle_component_light* spot = make("spotlight");
    ASSERT_NE(spot, nullptr);
    spot->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    const counts shown = read();
    EXPECT_GT(shown.centre, 20) << "the disc";
    EXPECT_GT(shown.above, 10) << "the beam";

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    c_scene_vehicle_component_light* point = make("small_light");
    ASSERT_NE(point, nullptr);
    point->draw_debug(platform, view, mm_mat4{}, &body, mm_vec3{});
    const counts none = read();
    EXPECT_EQ(none.above + none.centre, 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}
