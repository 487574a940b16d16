/*
 * Runs the wheel for one tick: it reads brake and steering, casts rays for the ground, pushes the
 * vehicle and the ground apart, applies tyre grip, places the wheel body and finally exchanges
 * spin with the torque network. Values carried from tick to tick tie this together: the last
 * ground distance gives the damping, the ground anchor holds a braked wheel, and rotation_speed
 * left by one tick drives the slip of the next. Impulses and hinge changes are made on the server
 * only, while the other figures, the sphere's position, sound and smoke are worked out everywhere.
 */
#include "game/vehicle/components/wheel_advanced/c_scene_vehicle_component_wheel_advanced.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/c_vehicle_world_particles.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{

using vec = mm_vec3_f64;

constexpr double two_pi = 2.0 * std::numbers::pi;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// The smoke effect, loaded from "tyre_smoke.xml".
constexpr uint32_t effect_tyre_smoke = 6;
// Skid values above this squeal and smoke.
constexpr double skid_threshold = 24.0;
// Owner records of this kind are never stood on.
constexpr int32_t ignored_record_kind = 2;

vec add(const vec& a, const vec& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
vec sub(const vec& a, const vec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
vec mul(const vec& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dot(const vec& a, const vec& b) { return math_vec3_f64_dot(a, b); }
vec cross(const vec& a, const vec& b)
{
    vec out;
    math_vec3_f64_cross(out, a, b);
    return out;
}
vec wide(const mm_vec3& v) { return {double(v.x), double(v.y), double(v.z)}; }
mm_vec3 narrow(const vec& v) { return {float(v.x), float(v.y), float(v.z)}; }
// The vector shortened to `limit` when it is longer.
vec shortened(const vec& v, double limit)
{
    // The division is reached only when the length exceeds the limit, so a zero vector comes back
    // unchanged. A vector of length 10 with limit 5 is halved.
    const double length = math_vec3_f64_length(v);
    return length > limit ? mul(v, limit / length) : v;
}

// Suspension rays stand on the world and on other vehicles' hulls, never on a wheel.
bool ray_hit_counts(const mm_physics_ray_hit& hit, const mm_physics_scene_object* own_sphere)
{
    const mm_physics_scene_object* object = hit.object;
    if (object == nullptr || object == own_sphere || object->body == nullptr)
        return false;
    const auto* record = static_cast<const physics_user_record*>(object->get_user_data());
    // An object with a body but no record is plain world and can be stood on.
    if (record == nullptr)
        return true;
    if (record->kind == ignored_record_kind)
        return false;
    // Only vehicle records carry a block as owner; other owners (a prop's record) are ground.
    if (record->kind != physics_owner_vehicle && record->kind != physics_owner_blade)
        return true;
    auto* block = static_cast<c_scene_vehicle_component_base*>(record->owner);
    // A vehicle record without a block still counts as ground; one whose block is an advanced
    // wheel does not.
    return block == nullptr || block->as_wheel_advanced() == nullptr;
}

const mm_physics_ray_hit* first_counting_hit(const mm_queue<mm_physics_ray_hit>& hits, const mm_physics_scene_object* own)
{
    // Takes the first match in queue order without comparing distances, so it is the nearest one
    // only if the ray cast delivers hits sorted. The pointer aims into the queue and is dead once
    // the queue is cleared.
    for (const mm_physics_ray_hit& hit : hits)
        if (ray_hit_counts(hit, own))
            return &hit;
    return nullptr;
}

} // namespace

void c_scene_vehicle_component_wheel_advanced::update(const vehicle_component_update_args& args)
{
    // A. Brake: a damaged wheel does not brake at all.
    is_on = input_bool.value;
    // The on/off input means full brake and overrides the number input. NaN passes through
    // std::clamp unchanged because its comparisons are false, which is why it is tested
    // afterwards.
    double brake = is_on ? 1.0 : std::clamp(double(input_float.value), 0.0, 1.0);
    if (std::isnan(brake))
        brake = 0.0;
    if (damage != 0)
    {
        is_on = false;
        brake = 0.0;
    }

    mm_physics_scene_object* body_object = args.physics_object;
    mm_physics_scene* scene = args.scene;
    // The steering, suspension and tyre steps need all four of these; the spin and torque steps
    // further down run regardless.
    if (axle_horizontal && definition != nullptr && body_object != nullptr && scene != nullptr)
    {
        const bool host = network_is_server();
        const mm_mat4_f64& tb = body_object->get_transform();
        const vec pb = math_mat4_f64_translation(tb);
        const mm_mat3 r = get_rotation_matrix();
        const vec com = wide(args.center_of_mass);
        // Voxels are a quarter unit wide and body space is centred on the centre of mass. Voxel 4
        // with a centre of mass at 0.3 gives 1.0 - 0.3 = 0.7.
        const vec place = sub(mul(vec{double(voxel_position.x), double(voxel_position.y), double(voxel_position.z)}, 0.25), com);

        // C. Steering.
        const vec p0 = math_mat4_f64_transform_point(tb, place);
        // A damaged wheel skips this and stays at the angle it last had, instead of swinging back
        // to straight.
        if (damage == 0)
        {
            float steer = input_float_2.value;
            if (steer_flip)
                steer = -steer;
            // NaN has to be caught because it would spread through the steering matrix into the
            // hinge. The input is used directly as the angle, so full lock is 1 radian, about 57
            // degrees.
            steering_rotation = std::isnan(steer) ? 0.0f : std::clamp(steer, -1.0f, 1.0f);
        }
        const vec u = wide(math_mat3_mul_vec3(r, {0.0f, 0.0f, 1.0f}));
        mm_mat4_f64 steer_turn;
        math_mat4_f64_set_axis_angle(steer_turn, double(steering_rotation), u);
        const mm_mat4_f64& hinge_body = frames.get().hinge_body;
        mm_mat4_f64 steered_frame = math_mat4_f64_mul(steer_turn, hinge_body);
        // The product also swings the hinge's position round the body's origin. Putting the
        // original translation back makes the hinge turn on the spot.
        steered_frame.m[12] = hinge_body.m[12];
        steered_frame.m[13] = hinge_body.m[13];
        steered_frame.m[14] = hinge_body.m[14];

        // D. Suspension ray.
        const int32_t axis_code = definition->constraint_axis;
        const mm_vec3 axle_axis = axis_code == 0 ? mm_vec3{1.0f, 0.0f, 0.0f}
                                  : axis_code == 2 ? mm_vec3{0.0f, 0.0f, 1.0f}
                                                   : mm_vec3{0.0f, 1.0f, 0.0f};
        const vec a_w = math_mat4_f64_rotate_vec3(tb, wide(math_mat3_mul_vec3(r, axle_axis)));
        // The offset from the definition is in the block's own space, so it is rotated before it
        // is added to the block's place in the body.
        const vec mount_local = add(place, wide(math_mat3_mul_vec3(r, definition->constraint_pos_parent)));
        const vec m = math_mat4_f64_transform_point(tb, mount_local);
        vec down = math_mat4_f64_rotate_vec3(tb, {0.0, -1.0, 0.0});

        const double radius = get_tire_radius();
        // With radius 0.25 the spring length is 0.25, the mount offset 0.125 and the bump length
        // 0.05, so the ray reaches 0.375. Default settings give k = 0.45 * 0.4 + 0.05 = 0.23 and c
        // = 4.5 * 0.11 + 0.5 = 0.995.
        double spring_length = radius;
        double mount_offset = 0.5 * radius;
        const double bump_length = 0.2 * radius;
        double k = 0.45 * stiffness_factor + 0.05;
        double c = 4.5 * damping_factor + 0.5;
        if (is_rigid_mount())
        {
            // Here the mount offset and bump length add up to exactly one radius, so the bump push
            // alone carries the vehicle and starts once the ground is closer to the mount than the
            // wheel's radius.
            spring_length = 0.3 * radius;
            mount_offset = 0.8 * radius;
            k = 0.0;
            c = 0.0;
        }
        const double ray_length = spring_length + mount_offset;

        mm_queue<mm_physics_ray_hit> hits;
        scene->ray_cast_all({m, add(m, mul(down, ray_length))}, hits, ray_group, ray_mask);
        const mm_physics_ray_hit* first = first_counting_hit(hits, sphere);
        // The hit is copied out because the second cast below clears and refills the queue that
        // `first` points into.
        mm_physics_scene_object* hit_object = first != nullptr ? first->object : nullptr;
        vec hit_point = first != nullptr ? first->point : vec{};
        float hit_distance = first != nullptr ? first->squared_distance : 0.0f;
        // The second ray is tried only while the body's down is within about 45 degrees of world
        // down.
        if (-down.y > 0.7)
        {
            vec d2 = cross(a_w, {0.0, -1.0, 0.0});
            math_vec3_f64_normalize(d2);
            // The double cross product is world down with its part along the axle removed, at unit
            // length. This ray stays in the wheel's plane but ignores the body's pitch, so it can
            // find nearer ground on a slope.
            d2 = cross(d2, a_w);
            hits.clear();
            scene->ray_cast_all({m, add(m, mul(d2, ray_length))}, hits, ray_group, ray_mask);
            if (const mm_physics_ray_hit* second = first_counting_hit(hits, sphere);
                second != nullptr && (hit_object == nullptr || second->squared_distance < hit_distance))
            {
                hit_object = second->object;
                hit_point = second->point;
                hit_distance = second->squared_distance;
                down = d2;
            }
        }
        spring_start = add(m, mul(down, mount_offset));
        spring_end = add(m, mul(down, ray_length));
        bump_start = spring_start;
        bump_end = add(m, mul(down, mount_offset + bump_length));

        double skid = 0.0;
        vec contact_normal{};
        vec tread_velocity{};
        const float mc = args.island_mass;
        if (hit_object != nullptr)
        {
            // E. Ground contact.
            const vec h = hit_point;
            // Distance from the mount to the ground along the ray. The limits below are measured
            // from the same point, so g can be compared with them directly.
            const double g = dot(sub(h, m), down);
            spring_end = h;
            const vec o_position = math_mat4_f64_translation(hit_object->get_transform());
            vec v_o{};
            if (mc > 0.0f)
            {
                // The ground's own speed at the contact point, including its spin, so that a wheel
                // on a moving or turning vehicle slips relative to that surface.
                v_o = add(wide(hit_object->linear_velocity),
                          cross(wide(hit_object->angular_velocity), sub(h, o_position)));
                // 7.5 and one unit in the last place.
                const float limit = std::bit_cast<float>(0x40F00001u);
                const mm_vec3 at_body = narrow(sub(h, pb));
                const mm_vec3 at_ground = narrow(sub(h, o_position));
                auto push = [&](double amount, mm_shared_data<mm_vec3>& holder) {
                    if (!host)
                        return;
                    if (holder.get() == nullptr)
                        holder.construct_vec3();
                    // The vehicle is pushed against the ray in proportion to its island mass, and
                    // the ground along the ray in proportion to its own mass. The holder is
                    // created on first use and kept for later ticks.
                    scene->apply_impulse_threshold(body_object, narrow(mul(down, -amount * mc)), holder, at_body,
                                                   limit, mc);
                    scene->apply_impulse_clamped(hit_object, narrow(mul(down, amount * hit_object->mass)), at_ground,
                                                 false, limit, mc);
                };
                // The change in distance damps and the depth past the limit pushes. With radius
                // 0.25 the limit is 0.175: moving from 0.17 to 0.165 at pressure 1 gives (0.005 *
                // 4 + 0.01) * 60 = 1.8. Moving away makes the first term negative, so a rebound is
                // damped too.
                if (g < mount_offset + bump_length)
                    push(((prev_ground_distance - g) * 4.0 + std::max(0.0, mount_offset + bump_length - g)) * 60.0 *
                             tyre_pressure,
                         bump_impulse_holder);
                // The softer spring acts over the whole ray. At rest with the default settings and
                // g = 0.25 it gives (0.375 - 0.25) * 0.23 * 60 = 1.725.
                if (g < ray_length)
                    push(((prev_ground_distance - g) * c + std::max(0.0, ray_length - g) * k) * 60.0 * tyre_pressure,
                         spring_impulse_holder);
            }
            // Must stay after the pushes: they need the previous tick's distance, and updating it
            // earlier would remove the damping.
            prev_ground_distance = float(g);
            // How far the wheel's centre hangs below the mount so that its rim meets the ground;
            // negative when the ground is closer than one radius.
            suspension_drop = float(g - radius);
            bump_compression = float(std::clamp(mount_offset + bump_length - g, 0.0, bump_length) / bump_length);
            spring_compression = float(std::clamp(ray_length - g, 0.0, spring_length) / spring_length);

            // Tyre slip.
            const double v_rim = double(rotation_speed) * two_pi * radius;
            mm_mat3 steered = r;
            {
                mm_mat3 s_turn;
                for (int i = 0; i < 9; ++i)
                    s_turn.m[i] = float(steer_turn.m[(i / 3) * 4 + i % 3]);
                steered = math_mat3_mul(s_turn, r);
            }
            const vec e = math_mat4_f64_rotate_vec3(tb, wide(math_mat3_mul_vec3(steered, {0.0f, 1.0f, 0.0f})));
            // Crossing the steered axle with world up gives the horizontal direction in which the
            // wheel rolls.
            const vec roll = cross(e, {0.0, 1.0, 0.0});
            tread_velocity = add(add(wide(body_object->linear_velocity),
                                     cross(wide(body_object->angular_velocity), sub(h, pb))),
                                 mul(roll, v_rim));
            // Ground velocity minus tread velocity, so the vector already points the way the tyre
            // should drag the vehicle.
            const vec rel = shortened(sub(v_o, tread_velocity), 5.0);
            contact_normal = mul(down, -1.0);
            // Only motion along the surface is slip. Since it is already at most 5 long, the
            // second cap matters only for a radius below 0.05.
            const vec slip = shortened(sub(rel, mul(contact_normal, dot(rel, contact_normal))), 100.0 * radius);
            // This is the squared slip, which the cap of 5 keeps at about 25. The threshold of 24
            // therefore means slipping at roughly 4.9 or more, close to the cap.
            skid = dot(slip, slip);

            // Tyre anchor: while braking on the same object the tyre holds to where it stood.
            vec anchor = h;
            vec stretch{};
            // The anchor is kept in the ground object's space, so it travels with a moving object.
            // On a different object the old coordinates mean nothing, and the contact point
            // becomes the new anchor.
            if (hit_object == ground_object)
            {
                anchor = math_mat4_f64_transform_point(hit_object->get_transform(), ground_anchor_local);
                stretch = mul(sub(anchor, h), brake);
            }
            // The hold gives way beyond a tenth of the radius: the anchor is dragged along at that
            // distance, 0.025 for radius 0.25, so the pull cannot keep growing.
            if (math_vec3_f64_length(stretch) > 0.1 * radius)
            {
                stretch = shortened(stretch, 0.1 * radius);
                anchor = add(h, stretch);
            }
            ground_anchor = anchor;
            ground_anchor_local = math_mat4_f64_inverse_transform_point(hit_object->get_transform(), anchor);
            ground_object = hit_object;
            ground_point = h;

            // Tyre force.
            double kt = double(get_tread_factor()) * grip_factor * 50.0;
            if (definition->revision == 1)
                kt *= 1.5;
            const vec force = mul(add(mul(stretch, 2000.0), mul(slip, 100.0)), kt / radius);
            tyre_force = narrow(force);
            if (host)
            {
                if (friction_impulse_holder.get() == nullptr)
                    friction_impulse_holder.construct_vec3();
                // Slip is measured at the ground, but the vehicle takes the force at the mount
                // point. The ground takes the opposite force at the contact.
                scene->apply_impulse_threshold(body_object, tyre_force, friction_impulse_holder, narrow(sub(m, pb)),
                                               4.0f, mc);
                scene->apply_impulse_clamped(hit_object, narrow(mul(force, -1.0)), narrow(sub(h, o_position)), false,
                                             4.0f, mc);
            }

            // Speed feedback.
            const double w = dot(roll, slip) / (two_pi * radius);
            if (definition->revision == 1)
                rotation_speed += float(w * grip_factor * 0.5);
            else
                rotation_speed += float(w * get_tread_factor() * grip_factor * 0.5);
        }
        else
        {
            // Without ground the spring length stands in as the last distance, so the first
            // contact has something to be damped against. The wheel hangs at full reach, and
            // dropping the ground object makes the next contact start a fresh anchor.
            prev_ground_distance = float(spring_length);
            suspension_drop = float(ray_length - radius);
            bump_compression = 0.0f;
            spring_compression = 0.0f;
            ground_object = nullptr;
        }

        // F. Placement.
        if (is_rigid_mount())
            suspension_drop = 0.0f;
        if (sphere != nullptr)
        {
            const vec lowered = sub(mount_local, {0.0, double(suspension_drop), 0.0});
            // Starts from the sphere's current transform and replaces the position alone, so its
            // rotation is kept.
            mm_mat4_f64 placed = sphere->get_transform();
            const vec at = math_mat4_f64_transform_point(tb, lowered);
            placed.m[12] = at.x;
            placed.m[13] = at.y;
            placed.m[14] = at.z;
            scene->set_transform(sphere, placed);
        }
        if (host && hinge != nullptr)
        {
            // Lowered by the same amount as the sphere above; if the two differed, the hinge would
            // pull the wheel away from where the suspension put it.
            steered_frame.m[13] -= double(suspension_drop);
            scene->set_constraint_hinge_frames(hinge, steered_frame, frames.get().hinge_wheel);
        }

        // G. Skid sound and smoke.
        const double at[3] = {p0.x, p0.y, p0.z};
        const bool skidding = skid > skid_threshold;
        // The values passed start at about 0.5 and 1.0 when skidding begins. In the air skid is 0,
        // so the sound is updated as not skidding.
        sound.edit().update(skidding, at, float(std::clamp((skid - skid_threshold) / 25.0 + 0.5, 0.0, 1.0)),
                     float(std::clamp(skid / 25.0 + 0.5, 0.0, 1.0)), 0.0f);
        c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
        if (skidding && particles != nullptr)
        {
            vec dir = cross(tread_velocity, contact_normal);
            // Tread motion straight along the normal gives a zero cross product, which cannot be
            // normalised, so a fixed direction is used.
            if (math_vec3_f64_length(dir) > 0.0)
                math_vec3_f64_normalize(dir);
            else
                dir = {1.0, 0.0, 0.0};
            c_vehicle_world_emitter* emitter = smoke_emitter.get();
            // One emitter is reused across skids and replaced only when it is missing or no longer
            // alive. Creation may yield nothing, hence the second check before emitting.
            if (emitter == nullptr || !emitter->alive)
                smoke_emitter = particles->create_emitter(narrow(dir), effect_tyre_smoke);
            if (c_vehicle_world_emitter* smoke = smoke_emitter.get())
            {
                const float amount = float(std::clamp(skid / 200.0, 0.0, 1.0));
                const mm_vec3 axes[3] = {narrow(mul(tread_velocity, -1.0)), narrow(dir), narrow(contact_normal)};
                smoke->emit(ground_point, {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, amount, amount, axes, 1.0f);
            }
        }
    }

    // H. Spin and drive.
    const float sign = drive_flip ? -1.0f : 1.0f;
    // A sixtieth of the speed is added per tick. One correction keeps the angle between -pi and pi
    // as long as the wheel turns less than once per tick, that is, below 60 turns per second.
    prev_rotation += rotation_speed / 60.0f * float(two_pi);
    if (prev_rotation > float(std::numbers::pi))
        prev_rotation -= float(two_pi);
    else if (prev_rotation < -float(std::numbers::pi))
        prev_rotation += float(two_pi);
    if (input_torque.island != nullptr && definition != nullptr)
    {
        float inertia = definition->mass;
        // Revision 1 doubles the mass reported to the torque network, and a rigid mount brings it
        // to three times the definition's mass.
        if (is_rigid_mount() && definition->revision == 1)
            inertia *= 1.5f;
        if (definition->revision == 1)
            inertia *= 2.0f;
        // The sign is applied on the way out and again on the way back, so a flipped wheel still
        // keeps its speed in its own sense: speed 3 is sent as -3, and a flow of -3 reads back as
        // 3.
        input_torque.demand = sign * rotation_speed;
        input_torque.mass = inertia;
        rotation_speed = sign * input_torque.flow;
    }
    // Comes after the flow is read, so the brake also acts on driven wheels and the reduced speed
    // becomes the next tick's demand. Brake 0.5 with decay 0.995 leaves 0.4975 of the speed; full
    // brake leaves 0.
    rotation_speed = float((1.0 - brake) * double(get_rolling_decay()) * double(rotation_speed));

    if (hinge != nullptr && scene != nullptr)
    {
        // A wheel outside any torque island reports zero drive, so an old flow value is not passed
        // on.
        const float drive = input_torque.island != nullptr ? input_torque.flow : 0.0f;
        wheel_wake_on_change(wake_inputs, {float(brake), steering_rotation, drive}, *scene, body_object, sphere);
    }
}

void c_scene_vehicle_component_wheel_advanced::post_update(const vehicle_component_post_update_args&)
{
    // Repeats the test from update because damage may arrive between the two phases and would
    // otherwise leave is_on set.
    if (damage != 0)
        is_on = false;
}
