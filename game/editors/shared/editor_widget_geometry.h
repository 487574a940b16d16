#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/render/c_resource_mesh.h"
#include "engine/templates/mm_shared_data.h"

#include <cstdint>

class mm_camera;
class mm_platform_base;
class c_material_selection_widget;

// What the editors' gizmos share: the mouse segment, the drag plane and its hit, matrices
// built from parts and the drawing of a handle mesh.

// Rays parallel to a plane within this are treated as missing it.
constexpr float editor_widget_parallel_epsilon = 1.1920929e-7f;
// Picking reaches this far from the camera.
constexpr double editor_widget_pick_length = 1000.0;

struct editor_widget_mouse
{
    mm_ray ray;
    // From the ray's origin to editor_widget_pick_length along it.
    mm_segment_f64 segment;
};

// The ray under the mouse (screen position in -1..1, y down) with the window's aspect ratio.
editor_widget_mouse editor_widget_mouse_ray(const mm_platform_base& platform, const mm_vec2& mouse,
                                            mm_camera& camera);
// Where the ray meets the plane normal · p = distance; false, leaving `out`, when the ray runs
// parallel to it.
bool editor_widget_ray_plane(const mm_ray& ray, const mm_vec3& normal, double distance, mm_vec3_f64& out);
// A drag plane through `point`: its distance from the origin along `normal`, and where the
// mouse ray meets it in `current` (left as it was when the ray runs parallel to it).
double editor_widget_start_drag(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                                const mm_vec3& normal, const mm_vec3_f64& point, mm_vec3_f64& current);
// The normal of the plane that holds the axis and faces the camera as much as it can.
mm_vec3 editor_widget_drag_plane_normal(const mm_vec3& camera_forward, const mm_vec3& axis);
// The point projected onto the line through `start` along the unit axis.
mm_vec3_f64 editor_widget_project_on_axis(const mm_vec3_f64& start, const mm_vec3& axis, const mm_vec3_f64& point);

// translation × rotation × scale.
mm_mat4_f64 editor_widget_compose(const mm_vec3_f64& translation, const mm_mat3& rotation, const mm_vec3_f64& scale);
mm_mat4_f64 editor_widget_translation(const mm_vec3_f64& translation);
// The transform's 3 × 3 rotation part.
mm_mat4_f64 editor_widget_rotation_of(const mm_mat4_f64& transform);
// The hit distance of the segment through the box, or false.
bool editor_widget_pick(const mm_mat4_f64& transform, const mm_aabb_f64& bounds, const mm_segment_f64& segment,
                        float& distance);

// Draws every part of the mesh with the material in one colour (0xAABBGGRR).
void editor_widget_draw_mesh(c_material_selection_widget& material, const mm_camera& camera,
                             const mm_shared_data<c_resource_mesh>& mesh, uint32_t color, const mm_mat4_f64& world);
