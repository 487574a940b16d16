#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

// Turns a world transform and a projection into the matrices every draw needs, and answers
// the picking questions. The owner writes the transform (columns: right, up, viewing
// direction; elements 12 to 14: position), calls update with the viewport's aspect ratio
// (width / height) before drawing, and reads the matrices, which are as current as the
// last update. Projections are OpenGL's: depth -1 to 1, looking down -Z in view space.
class mm_camera
{
public:
    virtual ~mm_camera() = default;

    virtual void update(float) {}
    // The ray under a screen point in [-1, 1] on both axes.
    virtual void screen_to_ray(const mm_vec2&, mm_ray&, float) {}

    // The screen position of a world point, as x / w and y / w. Callers exclude points
    // behind the camera first: nothing tests w.
    mm_vec2 project_point(const mm_vec3_f64& point) const;
    // True when the point lies on or behind the near plane.
    bool is_behind_near_plane(const mm_vec3_f64& point) const;

    mm_mat4_f64 transform;
    mm_mat4 view;
    mm_mat4 projection;
    mm_mat4 view_projection;
    mm_mat4_f64 view_f64;
    mm_mat4_f64 view_projection_f64;
    mm_vec3 forward;
    mm_vec3 up;
    mm_vec3 right;
    float near_plane = 0.1f;
    float far_plane = 1024.0f;

protected:
    // The basis and both view matrices from the transform.
    void update_view();
    // Both view-projection products, once the projection is set.
    void update_view_projection();
};

class mm_camera_perspective : public mm_camera
{
public:
    void update(float aspect) override;
    // Screen y grows downwards, as the platform reports the cursor.
    void screen_to_ray(const mm_vec2& screen, mm_ray& out, float aspect) override;

    float field_of_view = 1.0f; // the full vertical angle, in radians
};

class mm_camera_orthographic : public mm_camera
{
public:
    void update(float aspect) override;
    // Screen y grows upwards; the aspect ratio is not used.
    void screen_to_ray(const mm_vec2& screen, mm_ray& out, float aspect) override;

    void set_extents(float l, float r, float b, float t);

    // View-space extents.
    float extent_left = -1.0f;
    float extent_right = 1.0f;
    float extent_bottom = -1.0f;
    float extent_top = 1.0f;
};

// An orthographic camera whose extents follow one size and the aspect ratio.
class mm_camera_orthographic_inside : public mm_camera_orthographic
{
public:
    void update(float aspect) override;

    float size = 0.0f;
};
