#pragma once

#include <LinearMath/btIDebugDraw.h>

#include <cstdint>

class mm_camera;
class mm_physics_scene;
class mm_platform_api;

// Draws the physics world as coloured wire lines through the platform's line drawing, line
// by line, with the camera of the current view. Built on the stack for one pass of one
// frame: it registers itself as the world's debug drawer and unregisters when it goes.
// Main thread, while the world is not being stepped.
class mm_physics_debug_renderer : public btIDebugDraw
{
public:
    // Wireframe, contact points and constraints.
    static constexpr int32_t default_debug_mode = 0x809;

    // Objects within `draw_distance` metres of the camera are drawn.
    mm_physics_debug_renderer(mm_platform_api& platform, const mm_camera& camera, mm_physics_scene& scene,
                              float draw_distance);
    ~mm_physics_debug_renderer() override;
    mm_physics_debug_renderer(const mm_physics_debug_renderer&) = delete;
    mm_physics_debug_renderer& operator=(const mm_physics_debug_renderer&) = delete;

    // The world's axes at the origin, the static objects near the camera and the ropes.
    void draw_world_near();

    using btIDebugDraw::drawLine;
    using btIDebugDraw::drawTriangle;
    void drawLine(const btVector3& from, const btVector3& to, const btVector3& color) override;
    // The three edges.
    void drawTriangle(const btVector3& v0, const btVector3& v1, const btVector3& v2, const btVector3& color,
                      btScalar alpha) override;
    // A line from the point along the normal.
    void drawContactPoint(const btVector3& point, const btVector3& normal, btScalar distance, int lifetime,
                          const btVector3& color) override;
    void reportErrorWarning(const char*) override {}
    void draw3dText(const btVector3&, const char*) override {}
    void setDebugMode(int mode) override { debug_mode = mode; }
    int getDebugMode() const override { return debug_mode; }

    mm_platform_api* platform;
    const mm_camera* camera;
    mm_physics_scene* scene;
    int32_t debug_mode = 0;
    float draw_distance;
};
