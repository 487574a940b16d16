#include "engine/physics/debug/mm_physics_debug_renderer.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/physics/mm_physics_world.h"
#include "engine/platform/mm_platform.h"
#include "engine/render/mm_camera.h"

#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <gtest/gtest.h>

#include <vector>

namespace
{
struct line
{
    btVector3 from, to, color;
};

// btVector3 also converts to a pointer, which EXPECT_EQ would compare instead.
testing::AssertionResult same_color(const btVector3& actual, const btVector3& expected)
{
    if (actual == expected)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "colour (" << actual.x() << ", " << actual.y() << ", " << actual.z()
                                       << "), expected (" << expected.x() << ", " << expected.y() << ", "
                                       << expected.z() << ")";
}

// Keeps the lines the library's shape drawing hands over instead of drawing them.
class recording_renderer : public mm_physics_debug_renderer
{
public:
    using mm_physics_debug_renderer::mm_physics_debug_renderer;

    using mm_physics_debug_renderer::drawLine;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override
    {
        lines.push_back({from, to, color});
    }

    // Lines with both ends within `radius` of x on the X axis.
    std::vector<line> near_x(double x, double radius = 2.0) const
    {
        std::vector<line> out;
        for (const line& l : lines)
            if (std::abs(l.from.x() - x) <= radius && std::abs(l.to.x() - x) <= radius)
                out.push_back(l);
        return out;
    }

    std::vector<line> lines;
};

class physics_debug_renderer : public testing::Test
{
protected:
    void SetUp() override
    {
        // The platform comes first: it points the physics library at the engine's allocator.
        scene = std::make_unique<mm_physics_scene>();
        scene->create_world(nullptr, nullptr);
        scene->apply_queued_events();
        camera.update(1.0f); // at the origin
    }

    mm_physics_scene_object_box* add_box(double x, float mass)
    {
        mm_physics_scene_object_box* box = scene->create_box({x, 0.0, 0.0}, {0.5f, 0.5f, 0.5f}, mass, 0, 0, false, false);
        scene->apply_queued_events();
        return box;
    }

    mm_platform platform; // no window: its own lines draw nothing
    mm_camera_perspective camera;
    std::unique_ptr<mm_physics_scene> scene;
};
}

TEST_F(physics_debug_renderer, draws_static_objects_strictly_within_reach_coloured_by_state)
{
    add_box(10.0, 0.0f)->body->forceActivationState(ACTIVE_TAG);
    add_box(20.0, 0.0f); // static bodies sleep from the start
    add_box(30.0, 0.0f)->body->forceActivationState(DISABLE_DEACTIVATION);
    add_box(40.0, 1.0f);                               // dynamic: never drawn
    add_box(300.0, 0.0f);                              // exactly at the reach: not drawn
    add_box(298.0, 0.0f);

    recording_renderer renderer(platform, camera, *scene, 300.0f);
    EXPECT_EQ(renderer.getDebugMode(), 0x809);
    renderer.draw_world_near();

    struct
    {
        double x;
        size_t lines;
        btVector3 color;
    } cases[] = {{0.0, 12, {0, 1, 0}}, // the scene's anchor box
                 {10.0, 12, {1, 1, 1}},
                 {20.0, 12, {0, 1, 0}},
                 {30.0, 12, {1, 0, 0}},
                 {40.0, 0, {}},
                 {300.0, 0, {}},
                 {298.0, 12, {0, 1, 0}}};
    for (const auto& c : cases)
    {
        std::vector<line> lines = renderer.near_x(c.x, 0.6);
        EXPECT_EQ(lines.size(), c.lines) << "box at " << c.x;
        for (const line& l : lines)
            EXPECT_TRUE(same_color(l.color, c.color)) << "box at " << c.x;
    }
    EXPECT_EQ(renderer.lines.size(), 5u * 12u);
}

TEST_F(physics_debug_renderer, debug_mode_picks_wireframe_and_grown_bounds)
{
    add_box(10.0, 0.0f);
    recording_renderer renderer(platform, camera, *scene, 300.0f);

    renderer.setDebugMode(0);
    renderer.draw_world_near();
    EXPECT_TRUE(renderer.lines.empty());

    renderer.setDebugMode(btIDebugDraw::DBG_DrawAabb);
    renderer.draw_world_near();
    std::vector<line> bounds = renderer.near_x(10.0);
    ASSERT_EQ(bounds.size(), 12u);
    double low = 1e9;
    for (const line& l : bounds)
    {
        EXPECT_TRUE(same_color(l.color, btVector3(1, 0, 0)));
        low = std::min({low, l.from.y(), l.to.y()});
    }
    // The box's half extent and the 0.02 on every side.
    EXPECT_NEAR(low, -0.52, 1e-9);
}

TEST_F(physics_debug_renderer, registers_for_its_pass_only)
{
    {
        mm_physics_debug_renderer renderer(platform, camera, *scene, 1000.0f);
        EXPECT_EQ(scene->world->getDebugDrawer(), &renderer);
    }
    EXPECT_EQ(scene->world->getDebugDrawer(), nullptr);

    // A scene without a world draws only the axes.
    mm_physics_scene empty;
    recording_renderer renderer(platform, camera, empty, 1000.0f);
    renderer.draw_world_near();
    EXPECT_TRUE(renderer.lines.empty());
}
