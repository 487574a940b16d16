/*
 * Checks where the warning icon of a vehicle block lands on a UI layer and when it is shown. The
 * fixture holds a UI context, a camera and a block whose error flag the tests set. Each test
 * updates the camera for an aspect, calls update_warning_icon with a point and reads back the icon
 * that the block keeps. The first update that finds an error makes the icon; later calls only
 * move, show or hide it.
 */
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/mm_camera.h"
#include "engine/render/mm_resource_manager.h"
#include "engine/ui/mm_ui_context.h"
#include "engine/ui/widgets/popups/c_ui_element_capsule_tooltip.h"
#include "engine/ui/widgets/visuals/c_ui_element_icon.h"
#include "game/vehicle/components/c_scene_vehicle_component_block.h"
#include "support/ui_widget_sprites.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

// A block that the editor would mark; no kind of block reports an error yet.
class misconfigured_block : public c_scene_vehicle_component_block
{
public:
    bool has_error() const override { return error; }
    bool error = true;
};

class component_warning_icon : public testing::Test
{
protected:
    component_warning_icon()
    {
        test_register_widget_sprites(ctx);
        ctx.resources = &manager;
        // The full vertical angle in radians; the first test relies on it when it takes the
        // tangent of half of it, 0.5.
        camera.field_of_view = 1.0f;
    }
    // The layer holds the icon as a child, so it is released here, while ctx and manager still
    // exist.
    ~component_warning_icon() override { layer.release(ctx); }

    mm_resource_manager manager;
    mm_ui_context ctx;
    c_ui_element_composite_ext layer{0.0f, 0.0f, 4.0f, 2.0f, 0, mm_color8{}};
    mm_camera_perspective camera;
    misconfigured_block block;
};

TEST_F(component_warning_icon, follows_the_projected_point_in_layer_units)
{
    // Points on the screen's right edge (wide view) or top edge (tall view): the edge lies
    // at the aspect, resp. one over it, in layer units.
    struct fixture
    {
        float aspect;
        double x_on_edge;
        double y_on_edge;
        float x;
        float y;
    };
    // At depth 5 the view reaches 5 * tan(0.5), about 2.73, upwards and aspect times that
    // sideways: about 5.46 at aspect 2.
    const double t = std::tan(0.5);
    for (const fixture& f : {fixture{2.0f, 5.0 * t * 2.0, 0.0, 2.0f, 0.0f}, fixture{0.5f, 0.0, 5.0 * t, 0.0f, 2.0f}})
    {
        camera.update(f.aspect);
        block.update_warning_icon(ctx, layer, f.aspect, mm_vec3_f64{f.x_on_edge, f.y_on_edge, 5.0}, camera, true,
                                  true);
        ASSERT_NE(block.warning_icon, nullptr);
        EXPECT_EQ(block.warning_icon->sprite_name.length, 7u);
        // x and y are a corner of the icon, so half its size is added to get the centre.
        EXPECT_NEAR(block.warning_icon->x + block.warning_icon->width * 0.5f, f.x, 1e-4f) << f.aspect;
        EXPECT_NEAR(block.warning_icon->y + block.warning_icon->height * 0.5f, f.y, 1e-4f) << f.aspect;
        EXPECT_TRUE(block.warning_icon->visible);
    }
    // Made once, in the layer.
    EXPECT_EQ(layer.children.size(), 1u);
}

TEST_F(component_warning_icon, hides_behind_the_camera_without_an_error_or_when_disabled)
{
    camera.update(1.0f);
    struct fixture
    {
        double z;
        bool error;
        bool enabled;
        bool shown;
    };
    // The last row repeats the first, so an icon hidden by the rows between must come back.
    for (const fixture& f : {fixture{5.0, true, true, true}, fixture{-5.0, true, true, false},
                             fixture{5.0, false, true, false}, fixture{5.0, true, false, false},
                             fixture{5.0, true, true, true}})
    {
        block.error = f.error;
        block.update_warning_icon(ctx, layer, 1.0f, mm_vec3_f64{0.0, 0.0, f.z}, camera, false, f.enabled);
        ASSERT_NE(block.warning_icon, nullptr);
        EXPECT_EQ(bool(block.warning_icon->visible), f.shown) << f.z << f.error << f.enabled;
    }

    // Without an error first, nothing is made.
    misconfigured_block fine;
    // A new block is needed, because the fixture's block already holds an icon from the loop.
    fine.error = false;
    fine.update_warning_icon(ctx, layer, 1.0f, mm_vec3_f64{0.0, 0.0, 5.0}, camera, true, true);
    EXPECT_EQ(fine.warning_icon, nullptr);
}

} // namespace
