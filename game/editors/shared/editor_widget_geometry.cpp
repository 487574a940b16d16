/*
 * Does the maths and drawing behind the gizmo handles. A drag can take its plane normal from
 * editor_widget_drag_plane_normal, fix the plane with editor_widget_start_drag, meet later mouse
 * rays with it through editor_widget_ray_plane and restrict the hit with
 * editor_widget_project_on_axis. Picking tests a segment, such as the one from
 * editor_widget_mouse_ray, against a handle's box. Nothing is kept between calls, so the caller
 * holds the normal and the plane distance.
 */
#include "game/editors/shared/editor_widget_geometry.h"

#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/platform/mm_platform_base.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_camera.h"
#include "game/render/materials/c_material_selection_widget.h"

#include <cmath>

editor_widget_mouse editor_widget_mouse_ray(const mm_platform_base& platform, const mm_vec2& mouse,
                                            mm_camera& camera)
{
    editor_widget_mouse out;
    camera.screen_to_ray(mouse, out.ray, platform.aspect);
    const mm_vec3_f64 d = {out.ray.direction.x, out.ray.direction.y, out.ray.direction.z};
    out.segment.start = out.ray.origin;
    out.segment.end = {out.ray.origin.x + d.x * editor_widget_pick_length,
                       out.ray.origin.y + d.y * editor_widget_pick_length,
                       out.ray.origin.z + d.z * editor_widget_pick_length};
    return out;
}

// Solves normal · (origin + t × direction) = distance. From (0, 10, 0) along (0, -1, 0) to the
// plane y = 2, t = (2 - 10) / -1 = 8 and the hit is (0, 2, 0). A negative t counts too, so a plane
// behind the ray's origin still returns true.
bool editor_widget_ray_plane(const mm_ray& ray, const mm_vec3& normal, double distance, mm_vec3_f64& out)
{
    const double along = double(math_vec3_dot(normal, ray.direction));
    if (std::fabs(along) <= double(editor_widget_parallel_epsilon))
        return false;
    const double across = double(normal.x) * ray.origin.x + double(normal.y) * ray.origin.y +
                          double(normal.z) * ray.origin.z;
    const double t = (distance - across) / along;
    out = {ray.origin.x + ray.direction.x * t, ray.origin.y + ray.direction.y * t,
           ray.origin.z + ray.direction.z * t};
    return true;
}

double editor_widget_start_drag(const mm_platform_base& platform, const mm_vec2& mouse, mm_camera& camera,
                                const mm_vec3& normal, const mm_vec3_f64& point, mm_vec3_f64& current)
{
    const double distance = double(normal.x) * point.x + double(normal.y) * point.y + double(normal.z) * point.z;
    editor_widget_ray_plane(editor_widget_mouse_ray(platform, mouse, camera).ray, normal, distance, current);
    return distance;
}

// Two cross products leave the part of camera_forward at right angles to the axis, reversed:
// forward (0, 0, 1) with axis (1, 0, 0) gives (0, 0, -1).
mm_vec3 editor_widget_drag_plane_normal(const mm_vec3& camera_forward, const mm_vec3& axis)
{
    mm_vec3 v;
    math_vec3_cross(v, camera_forward, axis);
    const float length = math_vec3_length(v);
    // Looking straight along the axis gives a zero cross product, and dividing by its length would
    // give NaN.
    if (length > 0.0f)
        v = {v.x / length, v.y / length, v.z / length};
    else
        v = {1.0f, 0.0f, 0.0f};
    mm_vec3 normal;
    math_vec3_cross(normal, v, axis);
    return normal;
}

mm_vec3_f64 editor_widget_project_on_axis(const mm_vec3_f64& start, const mm_vec3& axis, const mm_vec3_f64& point)
{
    // The axis must have length 1, as it enters twice: one of length 2 would move the result four
    // times as far.
    const double along = (point.x - start.x) * axis.x + (point.y - start.y) * axis.y + (point.z - start.z) * axis.z;
    return {start.x + axis.x * along, start.y + axis.y * along, start.z + axis.z * along};
}

mm_mat4_f64 editor_widget_compose(const mm_vec3_f64& translation, const mm_mat3& rotation, const mm_vec3_f64& scale)
{
    mm_mat4_f64 m;
    const double factors[3] = {scale.x, scale.y, scale.z};
    // Column-major: factor c scales the whole of column c, so scaling happens along the object's
    // own axes, before the rotation.
    for (int c = 0; c < 3; ++c)
        for (int row = 0; row < 3; ++row)
            m.m[4 * c + row] = double(rotation.m[3 * c + row]) * factors[c];
    m.m[12] = translation.x;
    m.m[13] = translation.y;
    m.m[14] = translation.z;
    return m;
}

mm_mat4_f64 editor_widget_translation(const mm_vec3_f64& translation)
{
    mm_mat4_f64 m;
    math_mat4_f64_translation(m) = translation;
    return m;
}

mm_mat4_f64 editor_widget_rotation_of(const mm_mat4_f64& transform)
{
    mm_mat4_f64 m = transform;
    // Only the translation is cleared; a scale held in the upper 3 × 3 stays.
    m.m[12] = m.m[13] = m.m[14] = 0.0;
    return m;
}

bool editor_widget_pick(const mm_mat4_f64& transform, const mm_aabb_f64& bounds, const mm_segment_f64& segment,
                        float& distance)
{
    mm_obb_f64 box{transform, bounds};
    mm_geometry_hit hit;
    mm_geometry_hit_clear(hit);
    if (!math_segment_obb_intersect(box, segment, hit))
        return false;
    distance = hit.distance;
    return true;
}

void editor_widget_draw_mesh(c_material_selection_widget& material, const mm_camera& camera,
                             const mm_shared_data<c_resource_mesh>& mesh, uint32_t color, const mm_mat4_f64& world)
{
    const c_resource_mesh* resource = mesh.get();
    if (resource == nullptr || material.program == nullptr || !material.program->usable())
        return;
    material.bind(camera, color);
    const mm_mat4 world_f32 = math_mat4_from_mat4_f64(world);
    for (uint32_t i = 0; i < resource->parts.count; ++i)
    {
        // The cast is unchecked and relies on the part's geometry slot holding a
        // c_resource_object_geometry.
        const auto* object = static_cast<const c_resource_object_geometry*>(resource->parts.at(i)->geometry.object);
        if (object != nullptr && object->geometry != nullptr)
            material.draw(*object->geometry, world_f32);
    }
}
