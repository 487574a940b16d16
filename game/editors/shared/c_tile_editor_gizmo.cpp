/*
 * Edits a scene object's position, rotation or size by dragging one of three axis handles. Mouse
 * moves outside a drag set axis from the handle under the mouse; a press with an axis set records
 * the object's position and rotation and finds a first drag point. Later moves find a new point in
 * that recorded frame and hand it to the function for the current mode. Moving and turning are
 * worked out afresh from the recorded start on each update, while resizing adds to the current
 * size and carries drag_last along.
 */
#include "game/editors/shared/c_tile_editor_gizmo.h"

#include "engine/foundation/geometry/mm_geometry_lines.h"
#include "engine/foundation/math/mm_rounding.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/mm_camera.h"
#include "game/editors/shared/editor_widget_axis_handles.h"
#include "game/editors/shared/editor_widget_geometry.h"
#include "game/world/objects/c_scene_object.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{

// The axis line of move and scale drags runs this far both ways from the position.
constexpr float axis_half_length = 500.0f;
// A move closer than this (squared) to where the object is changes nothing.
constexpr double smallest_move_squared = 1e-7;
// Lower limit for each dimension, so a scale drag cannot bring a size to zero or below.
constexpr float smallest_size = 0.001f;

mm_vec3 unit(int32_t index)
{
    return index == 0 ? mm_vec3{1.0f, 0.0f, 0.0f} : index == 1 ? mm_vec3{0.0f, 1.0f, 0.0f} : mm_vec3{0.0f, 0.0f, 1.0f};
}

float& component(mm_vec3& v, int32_t index)
{
    return index == 0 ? v.x : index == 1 ? v.y : v.z;
}

mm_vec3 narrow(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3_f64 widen(const mm_vec3& v)
{
    return {v.x, v.y, v.z};
}

mm_vec3 add(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

mm_vec3 sub(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

mm_vec3 scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

// A zero vector has no direction, so +X stands in for it and the division by zero is avoided.
mm_vec3 normalised_or_x(mm_vec3 v)
{
    const float length = math_vec3_length(v);
    return length > 0.0f ? scaled(v, 1.0f / length) : mm_vec3{1.0f, 0.0f, 0.0f};
}

// The point's place on the segment's line, its parameter held to the segment.
mm_vec3 onto_segment(const mm_vec3& start, const mm_vec3& end, const mm_vec3& point)
{
    const mm_vec3 along = sub(end, start);
    const float length_squared = math_vec3_dot(along, along);
    // A segment of zero length yields its start. On a segment from 0 to 10, a point at 12 gives t
    // = 1.2, which is held to 1.
    float t = length_squared > 0.0f ? math_vec3_dot(sub(point, start), along) / length_squared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return add(start, scaled(along, t));
}

// A positive angle takes +X towards -Z: a quarter turn makes (1, 0, 0) into (0, 0, -1). Calling it
// again with the negated angle undoes it, which grid snapping relies on.
mm_vec3 turn_about_y(const mm_vec3& v, float angle)
{
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z};
}

mm_mat3 axis_angle(const mm_vec3& axis, float angle)
{
    mm_mat4_f64 m;
    math_mat4_f64_set_axis_angle(m, angle, widen(axis));
    return math_mat3_from_mat4_f64(m);
}

} // namespace

void c_tile_editor_gizmo::init(mm_file_system& files, c_resource_manager_deferred& deferred,
                               mm_resource_manager& resources)
{
    deferred.load_mesh(files, mm_string("graphics/arrow.mesh"), mesh_move);
    deferred.load_mesh(files, mm_string("graphics/torus.mesh"), mesh_rotate);
    deferred.load_mesh(files, mm_string("graphics/scale.mesh"), mesh_scale);
    material.init(resources);
}

mm_mat3 c_tile_editor_gizmo::frame_of(c_scene_object& object) const
{
    return world_space ? mm_mat3{} : math_mat3_from_mat4_f64(object.transform);
}

// Lengths elsewhere are fractions of size, so they grow in step with distance: 10 away gives size
// 110 and a pick handle of 0.01 × 110 = 1.1.
void c_tile_editor_gizmo::refresh_size(const mm_camera& camera, c_scene_object& object)
{
    size = 11.0f * float(math_vec3_f64_distance(math_mat4_f64_translation(camera.transform), object.get_position()));
}

void c_tile_editor_gizmo::hover(const mm_camera& camera, const mm_vec2& mouse, const mm_platform_base& platform,
                                c_scene_object& object)
{
    // Cleared first, so a miss leaves no axis for a press to pick up.
    axis = 0;
    refresh_size(camera, object);
    // The shared ray helper takes a non-const camera, hence the cast.
    editor_widget_mouse ray = editor_widget_mouse_ray(platform, mouse, const_cast<mm_camera&>(camera));
    const mm_vec3_f64 position = object.get_position();
    // The handles grow with the camera distance, so they are picked at any distance: the
    // segment reaches past them (the tile editor's own view starts 1100 m away).
    const double reach = math_vec3_f64_distance(ray.ray.origin, position) + 0.02 * double(size);
    if (reach > editor_widget_pick_length)
        ray.segment.end = {ray.ray.origin.x + double(ray.ray.direction.x) * reach,
                           ray.ray.origin.y + double(ray.ray.direction.y) * reach,
                           ray.ray.origin.z + double(ray.ray.direction.z) * reach};
    const mm_mat3 frame = frame_of(object);
    float nearest = FLT_MAX;
    for (int32_t i = 0; i < 3; ++i)
    {
        const mm_vec3 direction = math_mat3_mul_vec3(frame, unit(i));
        if (mode == mode_rotate)
        {
            mm_vec3_f64 hit;
            // Plane through the object's position at right angles to the axis, in the form
            // dot(normal, point) = distance.
            const double distance = math_vec3_f64_dot(widen(direction), position);
            if (!editor_widget_ray_plane(ray.ray, direction, distance, hit))
                continue;
            const float from_centre = float(math_vec3_f64_distance(hit, position));
            const float from_origin = float(math_vec3_f64_distance(hit, ray.ray.origin));
            // Only a flat band counts as the ring: at size 110 the hit must lie 1.1 to 1.32 from
            // the centre. Among several rings, the hit closest to the ray's origin wins.
            if (from_centre >= 0.01f * size && from_centre <= 0.012f * size && from_origin < nearest)
            {
                nearest = from_origin;
                axis = i + 1;
            }
            continue;
        }
        const mm_vec3_f64 tip = {position.x + direction.x * 0.01 * size, position.y + direction.y * 0.01 * size,
                                 position.z + direction.z * 0.01 * size};
        mm_vec3_f64 on_handle;
        mm_vec3_f64 on_ray;
        const float distance = math_segment_segment_closest({position, tip}, ray.segment, on_handle, on_ray);
        // Here nearest compares the gap between ray and handle, not the depth along the ray as it
        // does for rings. At size 110 the gap must be under 0.11.
        if (distance < 0.001f * size && distance < nearest)
        {
            nearest = distance;
            axis = i + 1;
        }
    }
}

// Needs axis in 1..3. It reads the recorded rotation instead of the object's current one, because
// a rotate drag changes the latter and the axis would shift under the mouse.
mm_vec3 c_tile_editor_gizmo::start_axis() const
{
    const mm_vec3 along = unit(axis - 1);
    return world_space ? along : normalised_or_x(math_mat3_mul_vec3(rotation_at_drag_start, along));
}

bool c_tile_editor_gizmo::drag_point(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                                     mm_vec3& out) const
{
    const editor_widget_mouse ray = editor_widget_mouse_ray(platform, mouse, camera);
    const mm_vec3 direction = start_axis();
    if (mode == mode_rotate)
    {
        mm_vec3_f64 hit;
        // A ray that misses the plane leaves out unset, so callers must check the result before
        // using it.
        if (!editor_widget_ray_plane(ray.ray, direction, math_vec3_dot(direction, position_at_drag_start), hit))
            return false;
        out = narrow(hit);
        return true;
    }
    const mm_segment_f64 line = {widen(sub(position_at_drag_start, scaled(direction, axis_half_length))),
                                 widen(add(position_at_drag_start, scaled(direction, axis_half_length)))};
    mm_vec3_f64 on_line;
    mm_vec3_f64 on_ray;
    // The point on the axis line closest to the mouse ray is the drag point, so sideways mouse
    // movement has no direct effect.
    math_segment_segment_closest(line, ray.segment, on_line, on_ray);
    out = narrow(on_line);
    return true;
}

void c_tile_editor_gizmo::apply_move(const mm_vec3& p, c_scene_object& object) const
{
    const mm_vec3 direction = start_axis();
    const mm_vec3 line_start = sub(position_at_drag_start, scaled(direction, axis_half_length));
    const mm_vec3 line_end = add(position_at_drag_start, scaled(direction, axis_half_length));
    // Measured from the press, not from the previous update, so bringing the mouse back to its
    // first point brings the object back too.
    mm_vec3 delta = sub(onto_segment(line_start, line_end, p), onto_segment(line_start, line_end, drag_start));
    mm_vec3 target = add(position_at_drag_start, delta);
    if (snap && !snap_to_grid)
    {
        // Along the dragged axis of the starting frame only.
        mm_vec3 local = world_space ? delta : math_mat3_inverse_mul_vec3(rotation_at_drag_start, delta);
        // The travelled distance is snapped, not the position, so the object keeps its starting
        // offset: with a step of 0.25, a drag of 0.6 counts as 0.5 and takes 0.1 to 0.6.
        const float along = math_round_to_step_f32(component(local, axis - 1), snap_step);
        local = scaled(unit(axis - 1), along);
        delta = world_space ? local : math_mat3_mul_vec3(rotation_at_drag_start, local);
        target = add(position_at_drag_start, delta);
    }
    else if (snap)
    {
        // Grid snapping rounds the position itself, in a frame turned by grid_yaw, and on all
        // three axes, so the object can shift off the dragged axis as well. With yaw 0 and step
        // 0.25, (1.1, 0.3, 2) becomes (1, 0.25, 2).
        mm_vec3 on_grid = turn_about_y(target, grid_yaw);
        on_grid = {math_round_to_step_f32(on_grid.x, snap_step), math_round_to_step_f32(on_grid.y, snap_step),
                   math_round_to_step_f32(on_grid.z, snap_step)};
        target = turn_about_y(on_grid, -grid_yaw);
    }
    // A snapped target often stays the same over many mouse moves, and this skips the setter for
    // those.
    if (math_vec3_f64_distance_squared(widen(target), object.get_position()) > smallest_move_squared)
        object.set_position(nullptr, target.x, target.y, target.z);
}

void c_tile_editor_gizmo::apply_scale(const mm_vec3& p, c_scene_object& object)
{
    const mm_vec3 direction = start_axis();
    const mm_vec3 line_start = sub(position_at_drag_start, scaled(direction, axis_half_length));
    const mm_vec3 line_end = add(position_at_drag_start, scaled(direction, axis_half_length));
    mm_vec3 delta = sub(onto_segment(line_start, line_end, p), onto_segment(line_start, line_end, drag_last));
    // Only the dragged component is written, so the other two have to be zero from default
    // construction to leave their sizes alone.
    mm_vec3 counted;
    component(counted, axis - 1) = component(delta, axis - 1);
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    object.get_size(x, y, z);
    // Depth grows towards -z, as the tile objects measure it.
    object.set_size(std::max(x + counted.x, smallest_size), std::max(y + counted.y, smallest_size),
                    std::max(z - counted.z, smallest_size));
    // The size read above already contains the earlier steps, so drag_last must advance by what
    // was just counted or the same movement would be added again.
    drag_last = add(drag_last, counted);
}

void c_tile_editor_gizmo::apply_rotate(const mm_vec3& p, c_scene_object& object) const
{
    const mm_vec3 position = narrow(object.get_position());
    // Both vectors point from the drag point to the centre; reversing the two together leaves the
    // angle between them unchanged.
    mm_vec3 a = sub(position, drag_start);
    mm_vec3 b = sub(position, p);
    if (!world_space)
    {
        // Into the starting frame, where the dragged axis is a coordinate axis and can be dropped
        // by picking the other two components.
        a = math_mat3_inverse_mul_vec3(rotation_at_drag_start, a);
        b = math_mat3_inverse_mul_vec3(rotation_at_drag_start, b);
    }
    a = normalised_or_x(a);
    b = normalised_or_x(b);
    // The two components across the axis.
    const auto across = [this](const mm_vec3& v) {
        // The pairs follow the cyclic order yz, zx, xy, so a positive angle has the same sense
        // about each axis. Writing xz for Y would reverse that ring.
        return axis == 1 ? mm_vec2{v.y, v.z} : axis == 2 ? mm_vec2{v.z, v.x} : mm_vec2{v.x, v.y};
    };
    float theta = math_vec2_signed_angle(across(a), across(b));
    if (snap && angle_step > 0.0f)
        theta = std::floor(theta / angle_step + 0.5f) * angle_step;
    // theta is the whole turn since the press, so it is applied to the recorded rotation; using
    // the current one would add the turn again on each mouse move.
    object.set_rotation(nullptr, math_mat3_mul(axis_angle(start_axis(), theta), rotation_at_drag_start));
}

bool c_tile_editor_gizmo::on_mouse_move(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                                        c_scene_object* object)
{
    if (object == nullptr)
        return false;
    if (!dragging)
    {
        hover(camera, mouse, platform, *object);
        return false;
    }
    // Stays set only between the press and the first move of the drag.
    just_pressed = false;
    mm_vec3 p;
    // When no point is found the object keeps its last state, and the drag goes on.
    if (drag_point(platform, camera, mouse, p))
    {
        if (mode == mode_move)
            apply_move(p, *object);
        else if (mode == mode_scale)
            apply_scale(p, *object);
        else
            apply_rotate(p, *object);
    }
    return true;
}

bool c_tile_editor_gizmo::on_mouse_button(const mm_platform_base& platform, mm_camera& camera, const mm_vec2& mouse,
                                          bool ui_holds_mouse, int32_t state, c_scene_object* object)
{
    // Tested before the UI check, so losing the object ends a drag even while the UI holds the
    // mouse.
    if (object == nullptr)
    {
        dragging = false;
        just_pressed = false;
        return false;
    }
    if (ui_holds_mouse)
        return false;
    if (state == 1 && axis != 0)
    {
        dragging = true;
        just_pressed = true;
        // Both values must be stored before drag_point runs, since it builds its line or plane
        // from them.
        position_at_drag_start = narrow(object->get_position());
        rotation_at_drag_start = math_mat3_from_mat4_f64(object->transform);
        if (!drag_point(platform, camera, mouse, drag_start))
        {
            // Without a first point there is nothing to measure from, so the next mouse move goes
            // back to hovering.
            dragging = false;
            just_pressed = false;
            return true;
        }
        // Scaling moves drag_last along during the drag; drag_start stays put for moving and
        // turning.
        drag_last = drag_start;
        return true;
    }
    if (state == 0 && dragging)
    {
        dragging = false;
        just_pressed = false;
        return true;
    }
    return false;
}

void c_tile_editor_gizmo::render(const mm_camera& camera, c_scene_object* object)
{
    if (object == nullptr)
        return;
    // The camera or object may have moved since the last mouse event, so the size is worked out
    // again before drawing.
    refresh_size(camera, *object);
    const mm_mat3 frame = frame_of(*object);
    const mm_vec3_f64 position = object->get_position();
    const bool rotating = mode == mode_rotate;
    const mm_shared_data<c_resource_mesh>& mesh = rotating ? mesh_rotate : mode == mode_scale ? mesh_scale : mesh_move;
    const mm_vec3_f64 stretch = rotating ? mm_vec3_f64{0.027 * size, 0.017 * size, 0.027 * size}
                                         : mm_vec3_f64{0.1 * size, 0.9 * size, 0.1 * size};
    for (int32_t i = 0; i < 3; ++i)
    {
        const mm_mat3 turned = math_mat3_mul(frame, editor_widget_axis_turn(i));
        // Hovering does not run during a drag, so axis keeps its value and the dragged handle
        // stays highlighted.
        editor_widget_draw_mesh(material, camera, mesh, editor_widget_axis_color(i, axis == i + 1, false),
                                editor_widget_compose(position, turned, stretch));
    }
}
