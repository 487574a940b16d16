#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class mm_camera;
class mm_platform_api;

// Where the mission editor's flat markers go: the platform's debug drawing over the finished
// picture, or a recorder. Transforms map local points into the world as M · (p, 1).
class mission_marker_canvas
{
public:
    virtual ~mission_marker_canvas() = default;

    // The pass that follows draws what scene geometry hides (true) or what it leaves visible.
    virtual void begin_pass(bool hidden) = 0;
    // What follows is drawn over everything.
    virtual void begin_overlay() = 0;
    virtual void line(const mm_vec3_f64& from, const mm_vec3_f64& to, mm_color8 colour) = 0;
    virtual void box_wire(const mm_mat4_f64& transform, const mm_vec3_f64& min, const mm_vec3_f64& max,
                          mm_color8 colour) = 0;
    virtual void box_solid(const mm_mat4_f64& transform, const mm_vec3_f64& min, const mm_vec3_f64& max,
                           mm_color8 colour) = 0;
    virtual void box_wire_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size, mm_color8 colour) = 0;
    virtual void box_solid_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size, mm_color8 colour) = 0;
    // About the local Z axis, from z = -height / 2 to +height / 2.
    virtual void cylinder_wire(const mm_mat4_f64& transform, float radius, float height, int32_t segments,
                               mm_color8 colour) = 0;
};

// The platform's debug drawing from one camera, into whatever framebuffer is bound.
class mission_platform_marker_canvas final : public mission_marker_canvas
{
public:
    mission_platform_marker_canvas(mm_platform_api& platform, const mm_camera& camera)
        : platform(platform), camera(camera)
    {
    }

    // GREATER for the hidden pass, LEQUAL for the visible one.
    void begin_pass(bool hidden) override;
    void begin_overlay() override;
    void line(const mm_vec3_f64& from, const mm_vec3_f64& to, mm_color8 colour) override;
    void box_wire(const mm_mat4_f64& transform, const mm_vec3_f64& min, const mm_vec3_f64& max,
                  mm_color8 colour) override;
    void box_solid(const mm_mat4_f64& transform, const mm_vec3_f64& min, const mm_vec3_f64& max,
                   mm_color8 colour) override;
    void box_wire_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size, mm_color8 colour) override;
    void box_solid_centered(const mm_mat4_f64& transform, const mm_vec3_f64& size, mm_color8 colour) override;
    void cylinder_wire(const mm_mat4_f64& transform, float radius, float height, int32_t segments,
                       mm_color8 colour) override;

private:
    mm_platform_api& platform;
    const mm_camera& camera;
};
