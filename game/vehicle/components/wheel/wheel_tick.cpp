/*
 * Steers the wheel, works out the tyre forces and feeds the skid sound and smoke. update turns the
 * hinge frame first, then update_contacts moves the sensor to the sphere, merges its overlaps into
 * one contact per object and applies the impulses on the host. The largest squared slide it
 * returns decides whether the tyre skids, and the skid members it fills tell the smoke where and
 * which way to go. Contact entries outlive the tick because a braked wheel is pulled towards an
 * anchor remembered on the touched object.
 */
#include "game/vehicle/components/wheel/c_scene_vehicle_component_wheel.h"

#include "engine/foundation/math/mm_vec3_f64_offset.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object_shapes.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <vector>

// The wheel's tick: steering by turning the hinge frame, the tyre's contacts with what it
// touches (a spring towards the anchor and against the sliding velocity), the skid loop
// and the tyre smoke.

namespace
{

// Sliding faster than this (m/s) counts as this fast.
constexpr float max_slide_speed = 5.0f;
// The contact band: an overlap farther than this share of the radius from the tyre's
// mid-plane is not on the tread.
constexpr float tread_band = 0.6f;
// How far a held anchor may trail its contact point (m).
constexpr float max_anchor_distance = 1.0f;
// Used for both the pull and the slide: with grip 1 and the weaker tyre, a slide of 2 gives 2 *
// 100 * 0.4 = 80, while a pull of 0.1 gives 4.
constexpr float spring_factor = 100.0f;
constexpr float tyre_factor_revision_1 = 0.6f;
constexpr float tyre_factor = 0.4f;
constexpr float body_impulse_factor = 5.0f;

mm_vec3 to_f32(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3 sub(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    // Subtracts in double and narrows afterwards, so small offsets survive far from the world's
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

// The world velocity of the object at a world point.
mm_vec3 velocity_at(const mm_physics_scene_object& object, const mm_vec3_f64& point)
{
    // The physics object expects an offset from its own origin, not a world point.
    return object.get_velocity_at_point(sub(point, math_mat4_f64_translation(object.get_transform())));
}

mm_vec3 to_local(const mm_physics_scene_object& object, const mm_vec3_f64& point)
{
    return to_f32(math_mat4_f64_inverse_transform_point(object.get_transform(), point));
}

// Whether the overlap's object is one the tyre grips: a rigid body that is not part of the
// wheel's own vehicle.
bool is_grippable(const mm_physics_scene_object* object, uint32_t vehicle_id)
{
    if (object == nullptr || object->body == nullptr)
        return false;
    const physics_owner_head owner = physics_owner_of(object->get_user_data());
    // The id is compared for these two kinds alone, so an equal id on another kind of owner does
    // not exclude it.
    const bool vehicle_record = owner.kind == physics_owner_vehicle || owner.kind == physics_owner_blade;
    return !(vehicle_record && owner.id == vehicle_id);
}

} // namespace

void c_scene_vehicle_component_wheel::update_steering()
{
    // A damaged wheel keeps the steering angle it last had instead of returning to straight ahead.
    if (damage == 0)
    {
        float wanted = input_float_2.value;
        if (!std::isfinite(wanted))
            wanted = 0.0f;
        if (steer_flip)
            wanted = -wanted;
        // An input of 3 on a flipped wheel becomes -3 and then -1. update uses the result directly
        // as the steering angle.
        steering_rotation = std::clamp(wanted, -1.0f, 1.0f);
    }
}

float c_scene_vehicle_component_wheel::update_contacts(const vehicle_component_update_args& args)
{
    mm_physics_scene& scene = *args.scene;
    const mm_physics_scene_object& body_object = *args.physics_object;
    const mm_mat3 r = get_rotation_matrix();
    const int32_t axis = definition->constraint_axis;
    const mm_vec3 a = axis == 0 ? mm_vec3{1.0f, 0.0f, 0.0f} : axis == 2 ? mm_vec3{0.0f, 0.0f, 1.0f}
                                                                       : mm_vec3{0.0f, 1.0f, 0.0f};
    // The axle goes from component axes to body axes here and to world axes on the next line,
    // where it can be compared with contact offsets.
    const mm_vec3_f64 a_body = {math_mat3_mul_vec3(r, a).x, math_mat3_mul_vec3(r, a).y, math_mat3_mul_vec3(r, a).z};
    const mm_vec3 a_w = to_f32(math_mat4_f64_rotate_vec3(body_object.get_transform(), a_body));

    // The hinge moves the sphere but not the sensor, so the sensor is brought along before its
    // overlaps are read.
    scene.set_transform_ghost(contact_sensor, sphere->get_transform());
    overlaps.clear();
    contact_sensor->copy_overlaps(overlaps);
    const mm_vec3_f64 c = math_mat4_f64_translation(sphere->get_transform());
    const float radius = definition->wheel_radius;
    const float band = tread_band * radius;
    const float k_rev = is_revision_1() ? tyre_factor_revision_1 : tyre_factor;
    const bool host = network_is_server();

    // Runs parallel to the contacts: a new entry appends a 1 as well, so the sweep at the end can
    // index both by the same number. Entries still at 0 are removed from the back, which leaves
    // the indices yet to be visited unchanged.
    std::vector<uint8_t> matched(contacts.size(), 0);
    float skid = 0.0f;
    for (uint32_t i = 0; i < overlaps.size(); ++i)
    {
        const mm_physics_ghost_contact record = overlaps.get(i);
        mm_physics_scene_object* object = record.object;
        if (!is_grippable(object, args.vehicle_id))
            continue;
        const mm_vec3 d = sub(record.point, c);
        // Written as a negated comparison so that a distance that is not a number is rejected too.
        // With a radius of 0.5 the band reaches 0.3 to either side.
        if (!(std::fabs(math_vec3_dot(a_w, d)) < band))
            continue;

        // Records of one object make one contact: normals summed, the smaller depth.
        mm_vec3 n_sum = record.normal;
        // The distance from the wheel centre to the surface, against the normal: a ground point
        // 0.6 below the centre with an upward normal gives 0.6.
        float p = -math_vec3_dot(d, record.normal);
        for (uint32_t j = i + 1; j < overlaps.size();)
        {
            if (overlaps.get(j).object != object)
            {
                ++j;
                continue;
            }
            const mm_physics_ghost_contact later = overlaps.get(j);
            // Removed even when it lies outside the band, so the object is handled once per tick.
            // The index stays put because the next record moves into this place.
            overlaps.erase(j);
            const mm_vec3 d_j = sub(later.point, c);
            if (std::fabs(math_vec3_dot(a_w, d_j)) < band)
            {
                n_sum = added(n_sum, later.normal);
                p = std::min(p, -math_vec3_dot(d_j, later.normal));
            }
        }
        // A surface at or beyond the tyre's radius does not count as touched, even if the sensor
        // reported it.
        if (!(p < radius))
            continue;
        mm_vec3 n = n_sum;
        // Opposing normals can sum to zero, which has no direction, so a fixed axis stands in.
        if (math_vec3_length_squared(n) > 0.0f)
            math_vec3_normalize(n);
        else
            n = {1.0f, 0.0f, 0.0f};
        // The contact point is rebuilt from the merged normal and depth, straight out from the
        // centre, and need not equal a reported point.
        const mm_vec3_f64 point = math_vec3_f64_offset(c, n, -p);

        // The entry of this object: the last of them, every one of them kept.
        contact* entry = nullptr;
        for (uint32_t e = 0; e < contacts.size(); ++e)
            if (contacts.get(e).object == object)
            {
                matched[e] = 1;
                entry = &contacts.get(e);
            }
        if (entry == nullptr)
        {
            entry = contacts.emplace_back();
            entry->object = object;
            entry->anchor = point;
            // A new contact is anchored where it touches, so a held brake starts at rest.
            entry->anchor_local = to_local(*object, point);
            matched.push_back(1);
        }
        entry->point = point;
        entry->normal = n;
        entry->body_point = to_local(body_object, point);
        entry->object_point = to_local(*object, point);

        const mm_vec3 v_w = sphere->get_velocity_at_point(sub(point, c));
        const mm_vec3 v_o = velocity_at(*object, point);
        mm_vec3 rel;
        // The object's velocity minus the wheel's, so the resulting force on the sphere works
        // against its sliding.
        math_vec3_sub(rel, v_o, v_w);
        const float rel_length = math_vec3_length(rel);
        if (rel_length > max_slide_speed)
            rel = scaled(rel, max_slide_speed / rel_length);
        // Taking away the part along the normal leaves the sliding within the contact plane.
        entry->slide = added(rel, scaled(record.normal, -math_vec3_dot(rel, record.normal)));
        const float slide_squared = math_vec3_length_squared(entry->slide);
        // The worst sliding contact supplies the smoke's data. update reads these members only
        // when the tyre skids, and then they were set in this same tick.
        if (slide_squared > skid)
        {
            skid = slide_squared;
            skid_normal = record.normal;
            skid_velocity = v_w;
            skid_position = record.point;
        }

        // Uses the value that post_update last stored, so the on/off input acts here after that
        // phase has run.
        entry->held = is_on;
        mm_vec3 pull{};
        if (entry->held)
        {
            // The anchor is kept in the object's own axes, so a braked wheel stays put relative to
            // a moving or turning object.
            entry->anchor = math_mat4_f64_transform_point(object->get_transform(),
                                                          {double(entry->anchor_local.x),
                                                           double(entry->anchor_local.y),
                                                           double(entry->anchor_local.z)});
            pull = sub(entry->anchor, point);
        }
        else
            entry->anchor = point;
        const float pull_length = math_vec3_length(pull);
        // An anchor trailing by 2.5 is pulled in to 1 along the same line, so a wheel dragged far
        // does not build up an ever larger force.
        if (pull_length > max_anchor_distance)
        {
            pull = scaled(pull, max_anchor_distance / pull_length);
            entry->anchor = math_vec3_f64_offset(point, pull);
        }
        // Stored again on each tick, so that when the brake comes on the anchor starts at the last
        // unbraked contact point.
        entry->anchor_local = to_local(*object, entry->anchor);

        entry->force = scaled(added(scaled(pull, spring_factor), scaled(entry->slide, spring_factor)),
                              grip_factor * k_rev);
        // Other peers still get this far, as they need the slide for sound and smoke.
        if (host)
        {
            // The sphere is pushed at the reported point and the body at the rebuilt one, each
            // with an offset from its own origin. The body's impulse is five times the sphere's
            // before limiting.
            scene.apply_impulse_clamped(sphere, entry->force, sub(record.point, c), false, impulse_limit,
                                        args.island_mass);
            // The threshold call below works with a stored impulse, so the value has to exist
            // first.
            if (last_body_impulse.get() == nullptr)
                last_body_impulse.construct_vec3();
            scene.apply_impulse_threshold(args.physics_object, scaled(entry->force, body_impulse_factor),
                                          last_body_impulse,
                                          sub(point, math_mat4_f64_translation(body_object.get_transform())),
                                          impulse_limit, args.island_mass);
        }
    }

    // Objects the tyre no longer touches: their entries go, unread, the others keep their order.
    for (uint32_t e = contacts.size(); e-- > 0;)
        if (matched[e] == 0)
            contacts.erase(e);
    return skid;
}

void c_scene_vehicle_component_wheel::update(const vehicle_component_update_args& args)
{
    if (definition == nullptr || args.physics_object == nullptr || args.scene == nullptr || sphere == nullptr ||
        hinge == nullptr || contact_sensor == nullptr)
        return;

    update_steering();
    const mm_mat3 r = get_rotation_matrix();
    // The steering axis is the component's own z axis, expressed in body axes.
    const mm_vec3 k = math_mat3_mul_vec3(r, {0.0f, 0.0f, 1.0f});
    mm_mat4_f64 steer;
    math_mat4_f64_set_axis_angle(steer, double(steering_rotation), {double(k.x), double(k.y), double(k.z)});
    const hinge_frame_pair& frames = hinge_frames.get();
    // Starts from the stored unsteered frame each time, so the angle does not add up from tick to
    // tick. Multiplying from the left also swings the pivot round the body's origin, so the next
    // line puts it back.
    mm_mat4_f64 frame = math_mat4_f64_mul(steer, frames.body);
    math_mat4_f64_translation(frame) = math_mat4_f64_translation(frames.body);
    args.scene->set_constraint_hinge_frames(hinge, frame, frames.wheel);

    const float skid = update_contacts(args);

    // The skid loop at the wheel's voxel.
    const mm_vec3_f64 local = {double(voxel_position.x) * 0.25 - double(args.center_of_mass.x),
                               double(voxel_position.y) * 0.25 - double(args.center_of_mass.y),
                               double(voxel_position.z) * 0.25 - double(args.center_of_mass.z)};
    // Body space has its origin at the centre of mass: voxel 8 with the centre of mass at 0.5 lies
    // at 1.5 before the transform.
    const mm_vec3_f64 at = math_mat4_f64_transform_point(args.physics_object->get_transform(), local);
    const double position[3] = {at.x, at.y, at.z};
    const bool skidding = skid > skid_threshold;
    // Called on quiet ticks too, so that the loop learns the skid has ended. A skid of 20 makes
    // the first level (20 - 15) / 25 + 0.5 = 0.7.
    sound.edit().update(skidding, position, std::clamp((skid - skid_threshold) / 25.0f + 0.5f, 0.0f, 1.0f),
                 std::clamp(skid / 25.0f + 0.5f, 0.0f, 1.0f), 0.0f);

    c_vehicle_world_particles* particles = args.world != nullptr ? args.world->particles : nullptr;
    // The emitter is kept when the skid ends, and a later skid takes it up again if it is still
    // alive.
    if (!skidding || particles == nullptr)
        return;
    const c_vehicle_world_emitter* held = smoke_emitter.get();
    if (held == nullptr || !held->alive)
        smoke_emitter = particles->create_emitter(skid_normal, effect_tyre_smoke);
    // Read again because the emitter may just have been replaced, and it can still be null after
    // that.
    c_vehicle_world_emitter* smoke = smoke_emitter.get();
    if (smoke == nullptr || particles->emission_paused)
        return;
    mm_vec3 dir;
    math_vec3_cross(dir, skid_velocity, skid_normal);
    // A velocity along the normal, or none at all, gives a zero cross product that cannot be
    // normalised.
    if (math_vec3_length_squared(dir) > 0.0f)
        math_vec3_normalize(dir);
    else
        dir = {1.0f, 0.0f, 0.0f};
    // A skid of 20 gives 0.1.
    const float m = std::clamp(skid / 200.0f, 0.0f, 1.0f);
    const mm_vec3 axes[3] = {scaled(skid_velocity, -1.0f), dir, skid_normal};
    smoke->emit(skid_position, {0.0f, 0.0f, 0.0f}, {0.5f, 0.0f, 0.0f}, m, m, axes, 1.0f);
}
