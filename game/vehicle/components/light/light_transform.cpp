/*
 * Turns a body's world transform into the position and direction of a lamp's light, and from that
 * the box its light can reach. The fixed lamp builds a local frame from its cell position, mirror,
 * forward direction and aim, then keeps only the beam direction and the origin. The dynamic lamp
 * replaces the aim with its head angle. get_extra_bounds reads the stored world_transform, so
 * update_light_transform has to run first for the box to match the current frame.
 */
#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64_make.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light.h"
#include "game/vehicle/components/light/c_scene_vehicle_component_light_dynamic.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_cells.h"

#include <algorithm>
#include <cmath>

// Where a lamp's light is in the world, worked out once a frame from its body's world
// transform, and the box the light reaches.

namespace
{

// The largest turn per aim channel: a channel at 1 swings the beam by 45 degrees.
constexpr double quarter_pi = 0.78539816339744831;

// The rotation that turns +Z onto the direction (+Z for no direction).
mm_mat4_f64 rotation_onto(mm_vec3 direction)
{
    mm_mat4_f64 out;
    // Written as a negated comparison so that a length that is not a number also returns here,
    // before the normalisation.
    if (!(math_vec3_length_squared(direction) > 0.0f))
        return out;
    math_vec3_normalize(direction);
    math_mat4_f64_set_rotation_from_z_to_dir(out, direction);
    return out;
}

float clamp_unit(float value)
{
    // min(max(·)) so that a channel that is not a number aims straight.
    return std::min(std::max(value, -1.0f), 1.0f);
}

// Only ever enlarges the box, so the caller must start from a box that already holds a real point;
// a default one could drag in an unrelated position.
void grow(mm_aabb_f64& box, const mm_vec3_f64& p)
{
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
}

} // namespace

mm_mat4_f64 c_scene_vehicle_component_light::get_light_frame(const mm_vec2& aim) const
{
    const mm_vec3_s32 origin = definition != nullptr ? definition->light_position : mm_vec3_s32{};
    // Without a definition the beam points along +Y from the component's own origin, unmirrored.
    const mm_vec3_s32 forward = definition != nullptr ? definition->light_forward : mm_vec3_s32{0, 1, 0};
    const mm_mat4_f64 mirror =
        definition != nullptr ? math_mat4_f64_from_mat4(definition->mirror_matrix) : mm_mat4_f64{};
    mm_mat4_f64 frame = math_mat4_f64_mul(math_mat4_f64_from_mat4(component_local_transform(*this)),
                                          math_mat4_f64_make_translation(origin.x * 0.25, origin.y * 0.25,
                                                                         origin.z * 0.25));
    // The mirror is applied after the offset, so it flips the beam's direction but leaves the
    // light's position where the offset put it.
    frame = math_mat4_f64_mul(frame, mirror);
    frame = math_mat4_f64_mul(frame, rotation_onto({float(forward.x), float(forward.y), float(forward.z)}));
    mm_mat3 turn;
    // The aim is multiplied in last, so it turns the beam relative to the forward direction. An
    // aim of (0.5, -1) gives angles of about 0.785 and 0.393 rad for the first two arguments.
    math_mat3_from_euler(turn, aim.y * float(-quarter_pi), aim.x * float(quarter_pi), 0.0f);
    mm_mat4_f64 aimed;
    math_mat4_f64_set_rotation(aimed, turn);
    return math_mat4_f64_mul(frame, aimed);
}

void c_scene_vehicle_component_light::update_light_transform(const mm_mat4_f64& body_world)
{
    // Saved before the new value is written. A second call in the same frame would overwrite the
    // earlier frame's transform with the current one.
    previous_world_transform = world_transform;
    const bool pivots = definition != nullptr && (definition->flags & flag_pivot) != 0;
    // A damaged lamp keeps its last aim.
    if (pivots && input_composite.node != nullptr && damage == 0)
        pivot = {clamp_unit(input_composite.value().values[0]), clamp_unit(input_composite.value().values[1])};
    const mm_mat4_f64 placed = math_mat4_f64_mul(body_world, get_light_frame(pivots ? pivot : mm_vec2{}));
    // The light carries no roll and no mirror: only where its beam points.
    world_transform = rotation_onto({float(placed.m[8]), float(placed.m[9]), float(placed.m[10])});
    math_mat4_f64_translation(world_transform) = math_mat4_f64_translation(placed);
}

void c_scene_vehicle_component_light::get_extra_bounds(mm_aabb_f64& out) const
{
    out = mm_aabb_f64{};
    if (definition == nullptr)
        return;
    const double range = definition->light_range;
    const mm_vec3_f64& at = math_mat4_f64_translation(world_transform);
    if (definition->light_type == light_type_point)
    {
        // A point light reaches equally far in every direction: at x = 10 with range 5 the box
        // spans 5 to 15.
        out = {{at.x - range, at.y - range, at.z - range}, {at.x + range, at.y + range, at.z + range}};
        return;
    }
    if (definition->light_type != light_type_spot)
        return;
    // The spot camera as the renderer sets it up: the box holds its apex and the far ends
    // of its four corner rays.
    mm_camera_perspective view = spot_camera;
    view.transform = world_transform;
    view.near_plane = 0.1f;
    view.far_plane = definition->light_range;
    // light_fov is the half angle of the cone, so 0.5 rad gives a view 1 rad wide.
    view.field_of_view = 2.0f * definition->light_fov;
    // The camera must be updated after its fields are set and before rays are taken from it; the
    // aspect of 1 matches the square shadow target.
    view.update(1.0f);
    out = {at, at};
    const mm_vec2 corners[4] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};
    for (const mm_vec2& corner : corners)
    {
        mm_ray ray;
        view.screen_to_ray(corner, ray, 1.0f);
        grow(out, {ray.origin.x + ray.direction.x * range, ray.origin.y + ray.direction.y * range,
                   ray.origin.z + ray.direction.z * range});
    }
}

float c_scene_vehicle_component_light_dynamic::get_input_angle(float input) const
{
    if (definition == nullptr)
        return 0.0f;
    const float low = definition->dynamic_min_rotation;
    const float high = definition->dynamic_max_rotation;
    // Maps -1 to low, 0 to the middle and 1 to high: with limits -0.5 and 1.5 an input of 0.5
    // gives 1.0. The input is not clamped here, so a value outside -1 to 1 leaves the range.
    return low + (input + 1.0f) * 0.5f * (high - low);
}

mm_mat4_f64 c_scene_vehicle_component_light_dynamic::get_head_rotation(double angle) const
{
    mm_mat4_f64 out;
    if (definition != nullptr)
    {
        const mm_vec3& axis = definition->dynamic_rotation_axes;
        math_mat4_f64_set_axis_angle(out, angle, {axis.x, axis.y, axis.z});
    }
    return out;
}

void c_scene_vehicle_component_light_dynamic::update_light_transform(const mm_mat4_f64& body_world)
{
    previous_world_transform = world_transform;
    if (definition == nullptr)
        return;
    constexpr double pi = 3.14159265358979323846;
    const uint8_t mirrored = definition->mirror_flags;
    double angle = (mirrored & 2u) != 0 ? -double(light_rotation) : double(light_rotation);
    // The head of a mirrored lamp swings the other way round its axis.
    const mm_vec3& axis = definition->dynamic_rotation_axes;
    // The axis decides which mirror bit counts: bit 1 if it has a z part, otherwise bit 4 if it
    // has an x part. For an axis purely along y neither applies, and only bit 2 above can change
    // the angle.
    const bool flipped = axis.z != 0.0f ? (mirrored & 1u) != 0 : axis.x != 0.0f ? (mirrored & 4u) != 0 : false;
    if (flipped)
        angle = -angle - pi;
    const mm_vec3_s32& origin = definition->light_position;
    mm_mat4_f64 placed = math_mat4_f64_mul(body_world, math_mat4_f64_from_mat4(component_local_transform(*this)));
    placed = math_mat4_f64_mul(placed, get_head_rotation(angle));
    // The offset comes after the head rotation, so the light's origin swings with the head: an
    // origin 2 cells from the axis travels on an arc of radius 0.5.
    world_transform =
        math_mat4_f64_mul(placed, math_mat4_f64_make_translation(origin.x * 0.25, origin.y * 0.25, origin.z * 0.25));
}
