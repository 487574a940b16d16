/*
 * Steers the ski and makes it resist sliding sideways. An update first sets steer from the input,
 * then turns the hinge frame by it, derives the side axis from the same angle and moves the ghost
 * sphere onto the runner to collect overlaps. update_contacts merges those into one record per
 * touched object, drops records of objects no longer touched, and on the host turns sideways speed
 * into impulses on runner and body. The order matters, because the hinge and the side axis both
 * read the new steer.
 */
#include "game/vehicle/components/ski/c_scene_vehicle_component_ski.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_compound_shape.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The ski's tick: the steering turns the hinge's body frame; the contact sphere finds what
// the runner rests on, and sliding sideways there is pushed back on runner and body.

namespace
{

// Sliding sideways faster than this (m/s) counts as this fast.
constexpr float max_slide_speed = 5.0f;
// Overlaps farther than this share of the radius from the runner's centre plane are not
// under the runner.
constexpr float runner_band = 0.6f;
constexpr float grip = 40.0f;
constexpr float body_impulse_factor = 5.0f;
constexpr float impulse_limit = 100.0f;
constexpr float steer_step = 0.001f;

mm_vec3 sub(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    // Subtracting in double before narrowing keeps small offsets precise far from the world
    // origin.
    return {float(a.x - b.x), float(a.y - b.y), float(a.z - b.z)};
}

mm_vec3 scaled(const mm_vec3& v, float s)
{
    return {v.x * s, v.y * s, v.z * s};
}

mm_vec3 added(const mm_vec3& a, const mm_vec3& b)
{
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}

float dot(const mm_vec3& a, const mm_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3 to_local(const mm_physics_scene_object& object, const mm_vec3_f64& point)
{
    const mm_vec3_f64 p = math_mat4_f64_inverse_transform_point(object.get_transform(), point);
    return {float(p.x), float(p.y), float(p.z)};
}

mm_vec3 velocity_at(const mm_physics_scene_object& object, const mm_vec3_f64& point)
{
    return object.get_velocity_at_point(sub(point, math_mat4_f64_translation(object.get_transform())));
}

// A rigid body that is not part of the ski's own vehicle.
bool is_ground(const mm_physics_scene_object* object, uint32_t vehicle_id)
{
    if (object == nullptr)
        return false;
    const physics_owner_head owner = physics_owner_of(object->get_user_data());
    const bool own = (owner.kind == physics_owner_vehicle || owner.kind == physics_owner_blade) &&
                     owner.id == vehicle_id;
    return !own;
}

// The steering turn about the block's upright axis, in body axes.
mm_mat4_f64 steering_turn(const c_scene_vehicle_component_ski& ski)
{
    // The axis is in body axes, so the turn has to be applied on the left of anything already in
    // body space.
    const mm_vec3 k = math_mat3_mul_vec3(component_rotation_mat3(ski), {0.0f, 1.0f, 0.0f});
    mm_mat4_f64 turn;
    math_mat4_f64_set_axis_angle(turn, double(ski.steer), {double(k.x), double(k.y), double(k.z)});
    return turn;
}

} // namespace

void c_scene_vehicle_component_ski::update_steering()
{
    // Without this test an infinite input would clamp to full steering.
    const float wanted = std::isfinite(input_float.value) ? input_float.value : 0.0f;
    // The angle is in radians with its sign reversed: 0.5 gives -0.5, and 3 is clamped and gives
    // -1, about 57 degrees.
    const float target = -std::clamp(wanted, -1.0f, 1.0f);
    if (std::fabs(steer - target) > steer_step && damage == 0)
        steer = target;
}

mm_vec3 c_scene_vehicle_component_ski::get_side_axis(const mm_physics_scene_object& body_object) const
{
    // The sign has no effect on the grip, where side enters either twice in a product or through
    // an absolute value.
    const float x = definition != nullptr && (definition->mirror_flags & 1u) != 0 ? -1.0f : 1.0f;
    const mm_vec3 side = math_mat3_mul_vec3(component_rotation_mat3(*this), {x, 0.0f, 0.0f});
    const mm_vec3_f64 turned =
        math_mat4_f64_rotate_vec3(steering_turn(*this), {double(side.x), double(side.y), double(side.z)});
    const mm_vec3_f64 world = math_mat4_f64_rotate_vec3(body_object.get_transform(), turned);
    return {float(world.x), float(world.y), float(world.z)};
}

void c_scene_vehicle_component_ski::update_contacts(const vehicle_component_update_args& args, const mm_vec3& side)
{
    const mm_vec3_f64 c = math_mat4_f64_translation(runner->get_transform());
    const float radius = definition->wheel_radius;
    const float band = runner_band * radius;
    const bool host = network_is_server();
    for (contact& entry : contacts)
        entry.touched = false;

    for (uint32_t i = 0; i < overlaps.size(); ++i)
    {
        const mm_physics_ghost_contact record = overlaps.get(i);
        mm_physics_scene_object* object = record.object;
        if (!is_ground(object, args.vehicle_id))
            continue;
        // Written as a negated less-than so that a distance that is not a number is skipped too.
        if (!(std::fabs(dot(side, sub(record.point, c))) < band))
            continue;
        // Later records of the object join the first when they also lie under the runner;
        // every later record of the object goes either way.
        mm_vec3 n_sum = record.normal;
        // Distance from the runner's centre to the contact plane: with the centre 0.5 above flat
        // ground and the normal up, the offset's y is -0.5 and w is 0.5. The merge below keeps the
        // smallest.
        float w = -dot(record.normal, sub(record.point, c));
        for (uint32_t j = i + 1; j < overlaps.size();)
        {
            if (overlaps.get(j).object != object)
            {
                ++j;
                continue;
            }
            const mm_physics_ghost_contact later = overlaps.get(j);
            // j stays put, since a record not yet examined may now occupy that slot.
            overlaps.erase(j);
            if (std::fabs(dot(side, sub(later.point, c))) < band)
            {
                n_sum = added(n_sum, later.normal);
                w = std::min(w, -dot(later.normal, sub(later.point, c)));
            }
        }
        if (!(w < radius))
            continue;
        mm_vec3 n = n_sum;
        if (math_vec3_length_squared(n) > 0.0f)
            math_vec3_normalize(n);
        else
            n = {1.0f, 0.0f, 0.0f};
        // The centre moved by w against the normal: from 0.5 above flat ground with w 0.5 it lands
        // at height 0.
        const mm_vec3_f64 point{c.x - double(n.x * w), c.y - double(n.y * w), c.z - double(n.z * w)};

        contact* entry = nullptr;
        for (contact& held : contacts)
            if (held.object == object)
                entry = &held;
        if (entry == nullptr)
        {
            entry = contacts.emplace_back();
            entry->object = object;
        }
        entry->touched = true;
        entry->point = point;
        entry->anchor = point;
        entry->normal = n;
        entry->body_point = to_local(*args.physics_object, point);
        entry->object_point = to_local(*object, point);

        mm_vec3 v;
        // Ground velocity minus runner velocity, so the result points against the slide: a runner
        // moving 2 m/s along side over still ground gives -2 along side, and so an impulse of -80.
        math_vec3_sub(v, velocity_at(*object, point), velocity_at(*runner, point));
        // Taking just the part along side leaves the ski free to run forwards.
        mm_vec3 sideways = scaled(side, dot(side, v));
        const float length = math_vec3_length(sideways);
        if (length > max_slide_speed)
            sideways = scaled(sideways, max_slide_speed / length);
        // Removing the part along the normal keeps the grip from lifting the runner or pressing it
        // down.
        entry->slide = added(sideways, scaled(record.normal, -dot(record.normal, sideways)));
        entry->impulse = scaled(entry->slide, grip);
        if (host)
        {
            args.scene->apply_impulse_clamped(runner, entry->impulse, sub(record.point, c), false, impulse_limit,
                                              args.island_mass);
            if (impulse_result.get() == nullptr)
                impulse_result.construct_vec3();
            // The body is asked to take five times the runner's impulse, 400 where the runner's is
            // 80, with the same limit passed along.
            args.scene->apply_impulse_threshold(
                args.physics_object, scaled(entry->impulse, body_impulse_factor), impulse_result,
                sub(point, math_mat4_f64_translation(args.physics_object->get_transform())), impulse_limit,
                args.island_mass);
        }
    }

    // Going backwards, an erase cannot make the loop skip a record. The object pointers of stale
    // records are not followed.
    for (uint32_t e = contacts.size(); e-- > 0;)
        if (!contacts.get(e).touched)
            contacts.erase(e);
}

void c_scene_vehicle_component_ski::update(const vehicle_component_update_args& args)
{
    if (definition == nullptr || args.physics_object == nullptr || args.scene == nullptr || runner == nullptr ||
        hinge == nullptr || ghost == nullptr)
        return;
    update_steering();
    // Starting from the stored frame_a keeps turns from adding up over ticks. The product also
    // swings the hinge point about the body's origin, so the original point is put back.
    mm_mat4_f64 frame = math_mat4_f64_mul(steering_turn(*this), frame_a);
    math_mat4_f64_translation(frame) = math_mat4_f64_translation(frame_a);
    args.scene->set_constraint_hinge_frames(hinge, frame, frame_b);

    const mm_vec3 side = get_side_axis(*args.physics_object);
    args.scene->set_transform_ghost(ghost, runner->get_transform());
    // update_contacts erases records while merging, so the list is refilled on each update.
    overlaps.clear();
    ghost->copy_overlaps(overlaps);
    update_contacts(args, side);
    if (steer_result.get() == nullptr)
        steer_result.construct_f32();
    args.scene->set_activate_threshold(runner, steer, steer_result);
}
