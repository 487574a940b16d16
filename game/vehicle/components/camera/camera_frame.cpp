/*
 * Chains transforms from the vehicle body to the block, on to the turned head and finally to the
 * lens. The head frame reads the current yaw, pitch and pivot members, so its result follows the
 * state at the time of the call. The view adds the lens offset, a turn onto the camera's axes and
 * the zoomed field of view.
 */
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/camera/c_scene_vehicle_component_camera.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"

// Where the camera's head is and where it looks: shared by the tick, the drawing and the
// view the monitor drawing renders.

namespace
{

constexpr double quarter_turn = 1.5707963267948966;
constexpr double half_turn = 3.141592653589793;
constexpr double eighth_turn = 0.7853981633974483;

} // namespace

mm_mat4_f64 c_scene_vehicle_component_camera::get_block_world(const mm_vec3& body_center,
                                                              const mm_mat4_f64& body_world) const
{
    return math_mat4_f64_mul(body_world, component_placement_f64(*this, body_center));
}

mm_mat4_f64 c_scene_vehicle_component_camera::get_pivot_tilt() const
{
    if ((get_definition_flags() & flag_pivot_head) == 0)
        return {};
    // The right-hand matrix acts first, so the z tilt is applied before the x tilt. A pivot value
    // of 1 gives an eighth turn, or 45 degrees.
    return math_mat4_f64_mul(math_mat4_f64_make_rotation_x(-double(pivot.y) * eighth_turn),
                             math_mat4_f64_make_rotation_z(double(pivot.x) * eighth_turn));
}

mm_mat4_f64 c_scene_vehicle_component_camera::get_head_frame(const mm_mat4_f64& block_world, bool with_pivot) const
{
    if (definition == nullptr)
        return block_world;
    const mm_vec3_s32 signs = definition->get_mirror_signs();
    const mm_vec3_s32& part = definition->dynamic_body_position;
    const mm_vec3& head = definition->constraint_pos_child;
    // Part positions count cells of 0.25, while the head offset is already in length units. With
    // sign -1, part 2 and head 0.1, the result is -0.5 - 0.1 = -0.6.
    const mm_mat4_f64 origin = math_mat4_f64_make_translation(
        signs.x * part.x * 0.25 + signs.x * double(head.x), signs.y * part.y * 0.25 + signs.y * double(head.y),
        signs.z * part.z * 0.25 + signs.z * double(head.z));
    // A mirror of one of the two axes a turn moves reverses that turn.
    const double yaw_sign = (signs.x < 0) != (signs.z < 0) ? -1.0 : 1.0;
    // Mirrors in both y and z cancel out, so pitch keeps its sign; a mirror in just one turns 0.3
    // into -0.3.
    const double pitch_sign = (signs.y < 0) != (signs.z < 0) ? -1.0 : 1.0;
    mm_mat4_f64 frame = math_mat4_f64_mul(block_world, origin);
    frame = math_mat4_f64_mul(frame, math_mat4_f64_make_rotation_y(yaw_sign * double(rot_y_internal)));
    // Pitch comes after yaw, so it turns about the already yawed x axis. `draw` relies on pitch
    // being last when it cancels it with the opposite rotation.
    frame = math_mat4_f64_mul(frame, math_mat4_f64_make_rotation_x(pitch_sign * double(rot_x_internal)));
    if (with_pivot)
        frame = math_mat4_f64_mul(frame, get_pivot_tilt());
    return frame;
}

mm_camera_perspective c_scene_vehicle_component_camera::make_view(const mm_vec3& body_center,
                                                                  const mm_mat4_f64& body_world) const
{
    mm_camera_perspective view;
    const mm_mat4_f64 head = get_head_frame(get_block_world(body_center, body_world), true);
    const mm_vec3 lens = definition != nullptr ? definition->constraint_pos_parent : mm_vec3{};
    // Placed in the head's frame, the lens swings with yaw, pitch and tilt.
    mm_mat4_f64 at = math_mat4_f64_mul(head, math_mat4_f64_make_translation(lens.x, lens.y, lens.z));
    // The view looks along the camera's third axis: turned onto the head's +Y, picture up
    // along the head's +Z; a definition mirrored in y looks the other way.
    const bool mirrored = definition != nullptr && (definition->mirror_flags & 2u) != 0;
    // The positive quarter turn already leaves the picture upright; the negative one needs the
    // extra half turn.
    if (mirrored)
        at = math_mat4_f64_mul(at, math_mat4_f64_make_rotation_x(quarter_turn));
    else
        at = math_mat4_f64_mul(math_mat4_f64_mul(at, math_mat4_f64_make_rotation_x(-quarter_turn)),
                               math_mat4_f64_make_rotation_z(half_turn));
    view.transform = at;
    view.near_plane = view_near;
    view.far_plane = view_far;
    const float fov_min = definition != nullptr ? definition->camera_fov_min : 1.22f;
    const float fov_max = definition != nullptr ? definition->camera_fov_max : 0.5f;
    // Zoom 0 gives `fov_min` and zoom 1 gives `fov_max`. With the fallback values, zoom 0.5 gives
    // 1.22 - 0.72 * 0.5 = 0.86.
    view.field_of_view = fov_min + (fov_max - fov_min) * zoom;
    return view;
}
