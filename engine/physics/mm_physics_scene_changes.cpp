/*
 * Checks requests to change bodies, ghosts, ropes and constraints and turns each accepted one into
 * an event for queue_event; the library's own objects are not touched here. A null record or a
 * number that is not finite refuses the whole request silently, before anything is written or
 * queued. Some setters also write the new value to the record at once, so the record can run ahead
 * of the body until the event applies. For damping and mass that write has to come first, because
 * their events carry no values and read the record. Nothing here keeps or deletes an event after
 * handing it to queue_event.
 */
#include "engine/physics/mm_physics_finite.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_body_events.h"
#include "engine/physics/mm_physics_scene_constraint_events.h"
#include "engine/physics/mm_physics_scene_rope_events.h"

#include <cmath>

namespace
{
// The force limited to length maximum x scale: the limit is per unit of scale (per unit
// of mass when the scale is a mass). NaN components, from a zero scale or a NaN input,
// become 0.
mm_vec3 clamped_force(const mm_vec3& force, float maximum, float scale)
{
    // Dividing first turns the limit into one per unit of scale. Force (30, 40, 0) with maximum 10
    // and scale 2 becomes (15, 20, 0) of length 25, is cut to (6, 8, 0) and returns as (12, 16,
    // 0), whose length is 20.
    mm_vec3 w = {force.x / scale, force.y / scale, force.z / scale};
    float length_squared = math_vec3_dot(w, w);
    // Comparing squares saves the root when no limiting is needed. A NaN length compares false and
    // falls through to the loop below.
    if (length_squared > maximum * maximum)
    {
        float length = std::sqrt(length_squared);
        w = {w.x / length * maximum, w.y / length * maximum, w.z / length * maximum};
    }
    // With scale 0, force (5, 0, 0) has become (infinity, NaN, NaN); multiplying by 0 makes the
    // first component NaN as well, so the result ends as zero.
    mm_vec3 f = {w.x * scale, w.y * scale, w.z * scale};
    for (float* c : {&f.x, &f.y, &f.z})
    {
        if (std::isnan(*c))
            *c = 0.0f;
    }
    return f;
}
} // namespace

void mm_physics_scene::set_transform(mm_physics_scene_object* object, const mm_mat4_f64& matrix)
{
    // Checked before the record is written, so a refused matrix leaves the record's old transform
    // in place.
    if (object == nullptr || !physics_finite(matrix))
        return;
    // The record shows the requested place at once, while the event carries its own copy: two
    // calls in a row each apply their own matrix.
    object->transform = matrix;
    queue_event(new event_set_transform(object, matrix));
}

void mm_physics_scene::set_transform_kinematic(mm_physics_scene_object* object, const mm_mat4_f64& matrix)
{
    if (object == nullptr || !physics_finite(matrix))
        return;
    // The record's transform is left as it was; only the body's target will change.
    queue_event(new event_set_transform_kinematic(object, matrix));
}

void mm_physics_scene::set_transform_ghost(mm_physics_ghost_object* ghost, const mm_mat4_f64& matrix)
{
    if (ghost == nullptr || !physics_finite(matrix))
        return;
    ghost->transform = matrix;
    queue_event(new event_set_transform_ghost(ghost, matrix));
}

void mm_physics_scene::set_friction(mm_physics_scene_object* object, float friction)
{
    if (object != nullptr && physics_finite(friction))
        queue_event(new event_set_friction(object, friction));
}

void mm_physics_scene::set_collision_flags(mm_physics_scene_object* object, int32_t flags)
{
    if (object == nullptr)
        return;
    // The record holds the bits unsigned and the event holds them signed, as the library takes
    // them; the bit pattern is the same.
    object->collision_flags = uint32_t(flags);
    queue_event(new event_set_collision_flags(object, flags));
}

void mm_physics_scene::set_linear_velocity(mm_physics_scene_object* object, const mm_vec3& velocity)
{
    if (object == nullptr || !physics_finite(velocity))
        return;
    object->linear_velocity = velocity;
    queue_event(new event_set_linear_velocity(object, velocity));
}

void mm_physics_scene::set_angular_velocity(mm_physics_scene_object* object, const mm_vec3& velocity)
{
    if (object == nullptr || !physics_finite(velocity))
        return;
    object->angular_velocity = velocity;
    queue_event(new event_set_angular_velocity(object, velocity));
}

// A zero force is dropped even when activate is set, so this call cannot serve to wake a body
// without pushing it; activate does that.
void mm_physics_scene::apply_impulse(mm_physics_scene_object* object, const mm_vec3& force,
                                     const mm_vec3& relative_position, bool activate)
{
    // Called every tick for every force source: a zero force (-0 too) costs nothing.
    if (object == nullptr || !physics_all_finite(force, relative_position) ||
        (force.x == 0.0f && force.y == 0.0f && force.z == 0.0f))
        return;
    queue_event(new event_set_impulse(object, force, relative_position, activate));
}

void mm_physics_scene::set_damping(mm_physics_scene_object* object, float linear, float angular)
{
    // The comparison is with the last accepted request, not with the body. The record keeps
    // numbers outside the library's range as given, so asking for 1.5 twice queues one event.
    if (object == nullptr || !physics_all_finite(linear, angular) ||
        (linear == object->linear_damping && angular == object->angular_damping))
        return;
    // Both must be written before queueing. If two changes are queued before either applies, both
    // events use the later values.
    object->linear_damping = linear;
    object->angular_damping = angular;
    queue_event(new event_set_damping(object));
}

void mm_physics_scene::set_gravity(mm_physics_scene_object* object, float gravity)
{
    if (object == nullptr || !physics_finite(gravity))
        return;
    // event_set_mass reads this again to restore the body's own gravity after adding it back to
    // the world.
    object->gravity = gravity;
    queue_event(new event_set_gravity(object, gravity));
}

void mm_physics_scene::set_active(mm_physics_scene_object* object)
{
    if (object != nullptr)
        queue_event(new event_set_active(object));
}

void mm_physics_scene::set_deactivation_time(mm_physics_scene_object* object, float time)
{
    if (object != nullptr && physics_finite(time))
        queue_event(new event_set_deactivation_time(object, time));
}

void mm_physics_scene::set_sleeping_thresholds(mm_physics_scene_object* object, float linear, float angular)
{
    // The two thresholds are taken or refused together.
    if (object != nullptr && physics_all_finite(linear, angular))
        queue_event(new event_set_sleeping_thresholds(object, linear, angular));
}

void mm_physics_scene::activate(mm_physics_scene_object* object)
{
    if (object != nullptr)
        queue_event(new event_set_activate(object));
}

void mm_physics_scene::set_activate_threshold(mm_physics_scene_object* object, float value,
                                              mm_shared_data<float>& last_value)
{
    // The shared value is read and written when the event applies, not here, so queued events see
    // what earlier ones stored.
    if (object != nullptr && physics_finite(value))
        queue_event(new event_set_activate_threshold(object, value, last_value));
}

void mm_physics_scene::apply_impulse_clamped(mm_physics_scene_object* object, const mm_vec3& force,
                                             const mm_vec3& relative_position, bool activate, float maximum,
                                             float scale)
{
    // Runs ahead of the null check because it uses only the numbers passed in, never the object.
    mm_vec3 f = clamped_force(force, maximum, scale);
    // NaN has become 0; a force that overflowed to infinity is refused like any other.
    if (object == nullptr || !physics_all_finite(f, relative_position))
        return;
    // Unlike apply_impulse, a zero force is still queued, so activate takes effect even then.
    queue_event(new event_set_impulse(object, f, relative_position, activate));
}

void mm_physics_scene::apply_impulse_threshold(mm_physics_scene_object* object, const mm_vec3& force,
                                               mm_shared_data<mm_vec3>& last_force, const mm_vec3& relative_position,
                                               float maximum, float scale)
{
    // Clamping comes first, so the event compares and stores limited forces. With maximum 10 and
    // scale 1, a force growing from 300 to 400 in one direction is 10 both times and does not wake
    // a sleeping body.
    mm_vec3 f = clamped_force(force, maximum, scale);
    if (object == nullptr || !physics_all_finite(f, relative_position))
        return;
    // A zero force has to be queued too: dropping to zero is itself a change that may wake the
    // body, and an awake body must store it as the last force.
    queue_event(new event_set_impulse_threshold(object, f, last_force, relative_position));
}

void mm_physics_scene::apply_torque(mm_physics_scene_object* object, const mm_vec3& torque)
{
    // Zero torques are queued as well; only apply_impulse filters out zeros.
    if (object != nullptr && physics_finite(torque))
        queue_event(new event_set_torque(object, torque));
}

void mm_physics_scene::set_angular_factor(mm_physics_scene_object* object, float factor)
{
    if (object != nullptr && physics_finite(factor))
        queue_event(new event_set_angular_factor(object, factor));
}

void mm_physics_scene::set_angular_factor_axes(mm_physics_scene_object* object, const mm_vec3& factor)
{
    // This and set_angular_factor write the same factor on the body, so the one applied last wins.
    if (object != nullptr && physics_finite(factor))
        queue_event(new event_set_angular_factor_axes(object, factor));
}

void mm_physics_scene::set_linear_factor(mm_physics_scene_object* object, const mm_vec3& factor)
{
    // event_set_torque multiplies by this factor too, so it also scales torques applied after it.
    if (object != nullptr && physics_finite(factor))
        queue_event(new event_set_linear_factor(object, factor));
}

void mm_physics_scene::set_mass(mm_physics_scene_object* object, float mass)
{
    if (object == nullptr || !physics_finite(mass))
        return;
    // Written before queueing because event_set_mass carries no mass. Calls with 0 and then 5,
    // both made before the events apply, make both events use 5.
    object->mass = mass;
    // Mass 4 gives 0.25. Mass 0 gives 0 instead of a division by zero, and
    // event_set_impulse_threshold then sees no change of force and never wakes the body.
    object->inverse_mass = mass > 0.0f ? 1.0f / mass : 0.0f;
    queue_event(new event_set_mass(object));
}

void mm_physics_scene::set_ccd(mm_physics_scene_object* object, float motion_threshold, float swept_sphere_radius)
{
    if (object != nullptr && physics_all_finite(motion_threshold, swept_sphere_radius))
        queue_event(new event_set_ccd(object, motion_threshold, swept_sphere_radius));
}

void mm_physics_scene::set_ignore_collision_check(mm_physics_scene_object* a, mm_physics_scene_object* b,
                                                  bool ignore)
{
    // Repeated calls are not merged: each queues an event that changes a's list by one entry, so
    // ignoring a pair twice takes two calls to undo.
    if (a != nullptr && b != nullptr)
        queue_event(new event_set_ignore_collision_check(a, b, ignore));
}

void mm_physics_scene::clear_ignore_collision_checks(mm_physics_scene_object* object)
{
    // Clears only this object's own list; entries naming it in the lists of other bodies stay.
    if (object != nullptr)
        queue_event(new event_set_clear_ignore_collision_checks(object));
}

void mm_physics_scene::set_collision_masks(mm_physics_scene_object* object, uint32_t group, uint32_t mask)
{
    // The record's group and mask are written by the event, not here, so event_set_mass sees the
    // filter the body has at that point in the queue. The casts keep the bits: a mask of
    // 0xFFFFFFFF travels as -1.
    if (object != nullptr)
        queue_event(new event_set_collision_masks(object, int32_t(group), int32_t(mask)));
}

void mm_physics_scene::set_ghost_ignore_collisions(mm_physics_ghost_object* ghost, mm_physics_scene_object* object,
                                                   bool ignore)
{
    if (ghost != nullptr && object != nullptr)
        queue_event(new event_set_object_ghost_ignore_collisions(ghost, object, ignore));
}

void mm_physics_scene::set_ghost_ignore_collisions_ghost(mm_physics_ghost_object* a, mm_physics_ghost_object* b,
                                                         bool ignore)
{
    // The order matters: a is the ghost whose list changes.
    if (a != nullptr && b != nullptr)
        queue_event(new event_set_object_ghost_ignore_collisions_ghost(a, b, ignore));
}

void mm_physics_scene::set_rope_rest_length(mm_physics_rope* rope, float rest_length)
{
    if (rope != nullptr && physics_finite(rest_length))
        queue_event(new event_set_object_rope_rest_length(rope, rest_length));
}

void mm_physics_scene::apply_rope_node_impulse(mm_physics_rope* rope, int32_t node, const mm_vec3& force)
{
    if (rope != nullptr && physics_finite(force))
        queue_event(new event_set_object_rope_node_impulse(rope, node, force));
}

void mm_physics_scene::set_rope_node_link_data(mm_physics_rope* rope, const mm_physics_rope_node* nodes,
                                               uint32_t node_count, const mm_physics_rope_link* links,
                                               uint32_t link_count)
{
    // A null array is accepted when its count is 0, so either list may be left empty.
    if (rope == nullptr || (nodes == nullptr && node_count > 0) || (links == nullptr && link_count > 0))
        return;
    // Every entry is checked before the event is allocated, so one bad node or link refuses the
    // whole update and leaves nothing half built to free.
    for (uint32_t i = 0; i < node_count; ++i)
    {
        const mm_physics_rope_node& n = nodes[i];
        if (!physics_all_finite(n.position, n.previous_position, n.normal, n.velocity))
            return;
    }
    for (uint32_t j = 0; j < link_count; ++j)
    {
        const mm_physics_rope_link& l = links[j];
        if (!physics_all_finite(l.rest_length, l.c0, l.c1, l.c2, l.gradient))
            return;
    }
    // The event gets its own copies of the nodes and links, so the caller's arrays need not
    // outlive this call.
    auto* e = new event_set_object_rope_node_link_data(rope);
    e->nodes.resize(node_count);
    for (uint32_t i = 0; i < node_count; ++i)
        *e->nodes.at(i) = nodes[i];
    e->links.resize(link_count);
    for (uint32_t j = 0; j < link_count; ++j)
        *e->links.at(j) = links[j];
    // Queued last, once both lists are filled, since the event is not touched here after it is
    // handed over.
    queue_event(e);
}

void mm_physics_scene::set_constraint_slider_linear_limits(mm_physics_constraint* record, float lower, float upper)
{
    // Only finiteness is checked: a lower limit above the upper one is passed on as given. Like
    // the other constraint setters here, this leaves the record itself unwritten.
    if (record != nullptr && physics_all_finite(lower, upper))
        queue_event(new event_set_constraint_silder_linear_limits(record, lower, upper));
}

void mm_physics_scene::set_constraint_slider_angular_limits(mm_physics_constraint* record, float lower, float upper)
{
    if (record != nullptr && physics_all_finite(lower, upper))
        queue_event(new event_set_constraint_silder_angular_limits(record, lower, upper));
}

void mm_physics_scene::set_constraint_slider_power(mm_physics_constraint* record, bool enable, float maximum_force,
                                                   float target_velocity)
{
    // The numbers are checked even when enable is false, so switching the power off also needs
    // finite values.
    if (record != nullptr && physics_all_finite(maximum_force, target_velocity))
        queue_event(new event_set_constraint_slider_power(record, enable, maximum_force, target_velocity));
}

void mm_physics_scene::set_constraint_slider_power_angular(mm_physics_constraint* record, bool enable,
                                                           float maximum_force, float target_velocity)
{
    if (record != nullptr && physics_all_finite(maximum_force, target_velocity))
        queue_event(new event_set_constraint_slider_power_angular(record, enable, maximum_force, target_velocity));
}

void mm_physics_scene::set_constraint_cone_twist_limits(mm_physics_constraint* record, float swing_span_1,
                                                        float swing_span_2, float twist_span, float softness,
                                                        float bias)
{
    // One bad value out of the five refuses them all, so the limits are never changed in part.
    if (record != nullptr && physics_all_finite(swing_span_1, swing_span_2, twist_span, softness, bias))
        queue_event(new event_set_constraint_cone_twist_limits(record, swing_span_1, swing_span_2, twist_span,
                                                               softness, bias));
}

void mm_physics_scene::set_constraint_cone_twist_damping(mm_physics_constraint* record, float damping)
{
    if (record != nullptr && physics_finite(damping))
        queue_event(new event_set_constraint_cone_twist_damping(record, damping));
}

void mm_physics_scene::set_constraint_cone_twist_power(mm_physics_constraint* record, bool enable,
                                                       float maximum_impulse, const mm_quat& target)
{
    // The target rotation is checked for finite components and passed on without being normalised.
    if (record != nullptr && physics_all_finite(maximum_impulse, target))
        queue_event(new event_set_constraint_cone_twist_power(record, enable, maximum_impulse, target));
}

void mm_physics_scene::set_constraint_fixed_frames(mm_physics_constraint* record, const mm_mat4_f64& frame_a,
                                                   const mm_mat4_f64& frame_b)
{
    // Both frames travel in one event, so a new frame A is not queued without its frame B.
    if (record != nullptr && physics_all_finite(frame_a, frame_b))
        queue_event(new event_set_constraint_fixed_set_frames(record, frame_a, frame_b));
}

void mm_physics_scene::set_constraint_ball_socket_pivot_a(mm_physics_constraint* record, const mm_vec3& pivot)
{
    if (record != nullptr && physics_finite(pivot))
        queue_event(new event_set_constraint_ball_socket_pivot_a(record, pivot));
}

void mm_physics_scene::set_constraint_ball_socket_feedback(mm_physics_constraint* record, bool enable)
{
    // A bool has no invalid value, so the record is all there is to check.
    if (record != nullptr)
        queue_event(new event_set_constraint_ball_socket_feedback(record, enable));
}

void mm_physics_scene::set_constraint_hinge_angular_limits(mm_physics_constraint* record, float lower, float upper)
{
    if (record != nullptr && physics_all_finite(lower, upper))
        queue_event(new event_set_constraint_hinge_angular_limits(record, lower, upper));
}

void mm_physics_scene::set_constraint_hinge_power(mm_physics_constraint* record, bool enable,
                                                  float maximum_impulse, float target_velocity)
{
    // As with the slider, a call that disables the power is still refused when either number is
    // not finite.
    if (record != nullptr && physics_all_finite(maximum_impulse, target_velocity))
        queue_event(new event_set_constraint_hinge_power(record, enable, maximum_impulse, target_velocity));
}

void mm_physics_scene::set_constraint_hinge_frames(mm_physics_constraint* record, const mm_mat4_f64& frame_a,
                                                   const mm_mat4_f64& frame_b)
{
    if (record != nullptr && physics_all_finite(frame_a, frame_b))
        queue_event(new event_set_constraint_hinge_set_frames(record, frame_a, frame_b));
}
