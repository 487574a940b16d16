/*
 * Joins a drill string to the body of the part that grips it, and parts the two again.
 * create_constraints is the way in: the host makes the joint that suits the part's kind, then the
 * hold is recorded on the string, in its holder list and, for swivels and well heads, in its end
 * slots. detach_from_assembly undoes this and ends in destroy_constraints, which zeroes the flows
 * while the end slots are still filled and only then lets forget_held_string clear them. Code that
 * reads the joints later relies on which object was passed first, and that differs between slider
 * and hinge.
 */
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"

#include "engine/foundation/math/mm_mat3.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"

#include <cmath>
#include <numbers>

// Taking hold of a drill string and letting go: the joint of the part's kind (host only),
// the string's end slots and holder list, and the "grab" sound.

namespace
{

constexpr float pi = std::numbers::pi_v<float>;
constexpr float slider_motor_impulse = 10000.0f;
// Collision group and masks of a string; in a well head it stops meeting bit 1.
constexpr uint32_t string_group = 0x21;
constexpr uint32_t string_mask_in_well = ~uint32_t(2);
constexpr uint32_t string_mask_free = ~uint32_t(0);

mm_mat3 turn_x(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_x(m, angle);
    return m;
}

mm_mat3 turn_y(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_y(m, angle);
    return m;
}

mm_mat3 turn_z(float angle)
{
    mm_mat3 m;
    math_mat3_rotation_z(m, angle);
    return m;
}

mm_mat3 identity3()
{
    mm_mat3 m;
    math_mat3_identity(m);
    return m;
}

// create_joint and rebuild_constraints choose by this list, and destroy_constraints repeats the
// same four kinds in its switch, so the two must change together.
bool is_slider_kind(int32_t kind)
{
    return kind == c_scene_vehicle_component_oil_rig::kind_grabber ||
           kind == c_scene_vehicle_component_oil_rig::kind_connector ||
           kind == c_scene_vehicle_component_oil_rig::kind_driver ||
           kind == c_scene_vehicle_component_oil_rig::kind_well_head;
}

void zero_flows(c_scene_vehicle_component_oil_rig& part)
{
    c_vehicle_fluid_slot* const ports[] = {&part.fluid, &part.fluid_2};
    for (c_vehicle_fluid_slot* port : ports)
    {
        port->demand = 0.0f;
        port->flow = 0.0f;
        port->flow_limit = 0.0f;
    }
}

// The hold point in the body's frame, relative to its centre of mass.
mm_vec3_f64 body_hold_point(const c_scene_vehicle_component_oil_rig& part, const mm_vec3& center_of_mass)
{
    const mm_vec3 offset = part.definition != nullptr ? part.definition->magnet_offset : mm_vec3{};
    const mm_vec3 turned = math_mat3_mul_vec3(coupling_part_rotation(part), offset);
    // The offset is added before the scaling, so it counts in voxels of 0.25: voxel x 4 with a
    // turned offset of 1 and a centre of mass at 0.5 gives 5 * 0.25 - 0.5 = 0.75.
    return {(double(part.voxel_position.x) + double(turned.x)) * 0.25 - double(center_of_mass.x),
            (double(part.voxel_position.y) + double(turned.y)) * 0.25 - double(center_of_mass.y),
            (double(part.voxel_position.z) + double(turned.z)) * 0.25 - double(center_of_mass.z)};
}

void play_grab(looped_sound_instance& sound, c_vehicle_world_sources* sources, const mm_vec3_f64& at)
{
    const double position[3] = {at.x, at.y, at.z};
    sound.start(1.0f, 1.0f, position, false);
    if (sources != nullptr)
        sources->add_sound_point_unconditional(sound);
}

} // namespace

mm_mat4_f64 c_scene_vehicle_component_oil_rig::get_block_transform(const mm_physics_scene_object* body_object,
                                                                   const mm_vec3& center_of_mass) const
{
    const mm_vec3_f64 origin{double(voxel_position.x) * 0.25 - double(center_of_mass.x),
                             double(voxel_position.y) * 0.25 - double(center_of_mass.y),
                             double(voxel_position.z) * 0.25 - double(center_of_mass.z)};
    const mm_mat4_f64 placement = coupling_frame(coupling_part_rotation(*this), origin);
    return body_object != nullptr ? math_mat4_f64_mul(body_object->get_transform(), placement) : placement;
}

mm_vec3_f64 c_scene_vehicle_component_oil_rig::get_hold_point(const mm_physics_scene_object* body_object,
                                                              const mm_vec3& center_of_mass) const
{
    const mm_vec3_f64 point = body_hold_point(*this, center_of_mass);
    return body_object != nullptr ? math_mat4_f64_transform_point(body_object->get_transform(), point) : point;
}

mm_vec3_f64 c_scene_vehicle_component_oil_rig::get_hold_axis(const mm_physics_scene_object* body_object) const
{
    const mm_vec3 up = definition != nullptr ? definition->connector_up : mm_vec3{1.0f, 0.0f, 0.0f};
    const mm_vec3 turned = math_mat3_mul_vec3(coupling_part_rotation(*this), up);
    mm_vec3_f64 axis{turned.x, turned.y, turned.z};
    if (body_object != nullptr)
        axis = math_mat4_f64_rotate_vec3(body_object->get_transform(), axis);
    const double length = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
    if (length > 0.0)
        axis = {axis.x / length, axis.y / length, axis.z / length};
    return axis;
}

// The string goes in as object a and the body as object b. rebuild_constraints, get_hold_offset
// and draw_debug read frame_a and frame_b on that understanding, so swapping them here would break
// all three.
void c_scene_vehicle_component_oil_rig::create_slider(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                      vehicle_drill_rod_string& string,
                                                      const mm_mat4_f64& string_frame, const mm_mat4_f64& body_frame)
{
    slider_joint = scene.create_constraint_slider(string.body, body_object, string_frame, body_frame, true);
    // A rod counts as 10 units, so half is the distance from the string's middle to either end:
    // three rods give 15.
    const float half = 5.0f * float(string.rod_count);
    scene.set_constraint_slider_angular_limits(slider_joint, 1.0f, -1.0f);
    // The well head's lower limit falls as the bore deepens: with three rods and a depth of 2 the
    // travel is 13 to 16. update_well_head repeats this formula while drilling, so both places
    // must agree. The other kinds let the string slide over its full length, -15 to 15.
    if (get_kind() == kind_well_head)
        scene.set_constraint_slider_linear_limits(slider_joint, half - well_head_bore_depth, half + 1.0f);
    else
    {
        scene.set_constraint_slider_power(slider_joint, true, slider_motor_impulse, 0.0f);
        scene.set_constraint_slider_linear_limits(slider_joint, -half, half);
    }
    slider_pos = slider_joint->get_value();
}

// Makes the one joint that fits the kind. The caller has checked that string.body is not null. A
// joint field already set is left alone, so a second call makes no duplicate.
void c_scene_vehicle_component_oil_rig::create_joint(mm_physics_scene& scene, mm_physics_scene_object* body_object,
                                                     const mm_vec3& center_of_mass, vehicle_drill_rod_string& string,
                                                     bool reversed)
{
    const int32_t kind = get_kind();
    const mm_vec3_f64 h = body_hold_point(*this, center_of_mass);
    const mm_mat3 r = coupling_part_rotation(*this);
    const mm_vec3_s32 mirror = definition != nullptr ? definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
    const double half = 5.0 * double(string.rod_count);
    // Which end of the string the hold point is nearer, in the string's frame.
    auto nearer_end = [&]() {
        const mm_vec3_f64 world_h = body_object != nullptr
                                        ? math_mat4_f64_transform_point(body_object->get_transform(), h)
                                        : h;
        const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(string.body->get_transform(), world_h);
        // z runs along the rods. With two rods half is 10, so a local z of 3 gives the end at 10,
        // and a z of 0 or less the end at -10.
        return mm_vec3_f64{0.0, 0.0, local.z > 0.0 ? half : -half};
    };

    if (kind == kind_storage && anchor_joint == nullptr)
    {
        // The same turn goes into both frames, so it cancels out and sets only the joint's axes.
        // The half turn for a reversed string goes on the body's side alone, because on both sides
        // it would cancel as well.
        mm_mat3 w = turn_y(pi * 0.5f);
        if (mirror.y < 0)
            w = math_mat3_mul(w, turn_z(pi));
        const mm_mat3 body_turn = math_mat3_mul(math_mat3_mul(r, w), reversed ? turn_z(pi) : identity3());
        anchor_joint = scene.create_constraint_fixed(body_object, string.body, coupling_frame(body_turn, h),
                                                     coupling_frame(w, {}), true);
    }
    else if (kind == kind_swivel && swivel_joint == nullptr)
    {
        const mm_mat3 body_turn =
            math_mat3_mul(math_mat3_mul(r, turn_x(-pi * 0.5f)), reversed ? turn_x(pi) : identity3());
        // Here the body is object a and the string object b, the other way round from the slider;
        // the hinge code in rebuild_constraints and get_hold_offset counts on it.
        swivel_joint = scene.create_constraint_hinge(body_object, string.body, coupling_frame(body_turn, h),
                                                     coupling_frame(identity3(), nearer_end()), true);
    }
    else if (kind == kind_end_hook && hook_joint == nullptr)
        hook_joint = scene.create_constraint_ball_socket(body_object, string.body, h, nearer_end(), true);
    else if (is_slider_kind(kind) && slider_joint == nullptr)
    {
        // The slider moves along the x axis of its frames. The turns below lay that x along the
        // part's z for a grabber or connector, and along its y for a driver or well head.
        const bool slides_along_z = kind == kind_grabber || kind == kind_connector;
        mm_mat3 b = identity3();
        if (slides_along_z && mirror.z < 0)
            b = turn_y(pi);
        else if (!slides_along_z && mirror.y < 0)
            b = turn_z(pi);
        const mm_mat3 e = slides_along_z ? turn_y(pi * 0.5f) : turn_z(-pi * 0.5f);
        const mm_mat3 string_turn = math_mat3_mul(turn_y(pi * 0.5f), reversed ? turn_y(pi) : identity3());
        // The string's frame sits at its middle, so a slider value of 0 means the middle is at the
        // hold point.
        create_slider(scene, body_object, string, coupling_frame(string_turn, {}),
                      coupling_frame(math_mat3_mul(math_mat3_mul(r, b), e), h));
    }
    // Runs also when the slider already existed. The string passes through the well head's body,
    // so contact between the two is turned off until detach_from_assembly turns it on again.
    if (kind == kind_well_head)
    {
        scene.set_collision_masks(string.body, string_group, string_mask_in_well);
        scene.set_ignore_collision_check(string.body, body_object, true);
    }
}

void c_scene_vehicle_component_oil_rig::create_constraints(mm_physics_scene& scene,
                                                           mm_physics_scene_object* body_object,
                                                           const mm_vec3& center_of_mass, uint32_t vehicle_id,
                                                           uint32_t body_id,
                                                           const std::shared_ptr<vehicle_drill_rod_string>& string,
                                                           bool reversed, c_vehicle_world_sources* sources)
{
    if (string == nullptr || string->lock != 0)
        return;
    // Only the host makes the joint. Elsewhere the hold is still recorded below, but the joint
    // fields stay null, which the code that reads them has to allow for.
    if (network_is_server() && string->body != nullptr && body_object != nullptr)
        create_joint(scene, body_object, center_of_mass, *string, reversed);
    if (string->body != nullptr)
        scene.set_active(string->body);
    held_string = string;

    const int32_t kind = get_kind();
    if (kind == kind_swivel || kind == kind_well_head)
    {
        // The first free slot is taken, and the test on first_end keeps a part that is already the
        // first end out of the second slot. If a well head takes hold and then a swivel, the well
        // head is first_end and the swivel second_end.
        if (string->first_end == nullptr)
            string->first_end = this;
        else if (string->second_end == nullptr && string->first_end != this)
            string->second_end = this;
        // With both ends taken a new fluid link begins, so no rate from before may carry over.
        // end_mark tells the two apart: true for the first, false for the second.
        if (string->first_end != nullptr && string->second_end != nullptr)
        {
            zero_flows(*string->first_end);
            zero_flows(*string->second_end);
            string->first_end->end_mark = true;
            string->second_end->end_mark = false;
        }
    }

    // forget_held_string leaves the holder's entry in the list with a null rig, so an entry for
    // this vehicle, body and voxel may already be there. It is linked again rather than
    // duplicated.
    bool listed = false;
    for (vehicle_drill_rod_holder& holder : string->holders)
        if (holder.vehicle_id == vehicle_id && holder.body_id == body_id &&
            holder.voxel_position.x == voxel_position.x && holder.voxel_position.y == voxel_position.y &&
            holder.voxel_position.z == voxel_position.z)
        {
            holder.rig = this;
            listed = true;
            break;
        }
    if (!listed)
    {
        vehicle_drill_rod_holder holder;
        holder.voxel_position = voxel_position;
        holder.vehicle_id = vehicle_id;
        holder.body_id = body_id;
        holder.reversed = reversed;
        holder.storage = kind == kind_storage;
        holder.rig = this;
        string->holders.push_back(holder);
    }
    play_grab(sounds_for_write().grab_sound, sources, get_hold_point(body_object, center_of_mass));
}

void c_scene_vehicle_component_oil_rig::detach_from_assembly(mm_physics_scene& scene, c_vehicle_world_sources* sources,
                                                             mm_physics_scene_object* body_object,
                                                             const mm_vec3& center_of_mass)
{
    if (held_string != nullptr)
    {
        vehicle_drill_rod_string& string = *held_string;
        if (string.body != nullptr)
        {
            scene.set_active(string.body);
            if (get_kind() == kind_well_head)
            {
                scene.set_collision_masks(string.body, string_group, string_mask_free);
                scene.set_ignore_collision_check(string.body, body_object, false);
            }
        }
        // Counting down keeps the indexes still to be visited valid after an erase. An empty list
        // skips the loop, and with three entries i runs 2, 1, 0.
        for (uint32_t i = string.holders.size(); i-- > 0;)
            if (string.holders.get(i).rig == this)
                string.holders.erase(i);
    }
    destroy_constraints(scene);
    play_grab(sounds_for_write().grab_sound, sources, get_hold_point(body_object, center_of_mass));
}

// Works on both ends, not just this one, because a circuit broken at one end has stopped at the
// other too.
void c_scene_vehicle_component_oil_rig::zero_end_flows()
{
    if (held_string == nullptr)
        return;
    c_scene_vehicle_component_oil_rig* const ends[] = {held_string->first_end, held_string->second_end};
    for (c_scene_vehicle_component_oil_rig* end : ends)
        if (end != nullptr)
        {
            zero_flows(*end);
            end->reset_state();
        }
}

void c_scene_vehicle_component_oil_rig::destroy_constraints(mm_physics_scene& scene)
{
    // Must come before forget_held_string, which empties this part's end slot and drops the string
    // needed to reach the other end.
    if (held_string != nullptr && (held_string->first_end == this || held_string->second_end == this))
        zero_end_flows();
    forget_held_string();
    if (!network_is_server())
        return;
    switch (get_kind())
    {
    // anchor_joint holds the string only for a storage part. A well head uses the same field for
    // its tie to the ground, so its case below leaves the field alone and the rig stays anchored
    // when it lets go of a string.
    case kind_storage:
        if (anchor_joint != nullptr)
            scene.destroy_constraint_fixed(anchor_joint);
        anchor_joint = nullptr;
        break;
    case kind_grabber:
    case kind_connector:
    case kind_driver:
    case kind_well_head:
        if (slider_joint != nullptr)
            scene.destroy_constraint_slider(slider_joint);
        slider_joint = nullptr;
        break;
    case kind_swivel:
        if (swivel_joint != nullptr)
            scene.destroy_constraint_hinge(swivel_joint);
        swivel_joint = nullptr;
        break;
    case kind_end_hook:
        if (hook_joint != nullptr)
            scene.destroy_constraint_ball_socket(hook_joint);
        hook_joint = nullptr;
        break;
    default:
        break;
    }
}

// Clears the links from the string back to this part, then the part's own. The entry in holders
// stays, so create_constraints can find it by position later.
void c_scene_vehicle_component_oil_rig::forget_held_string()
{
    if (held_string == nullptr)
        return;
    if (held_string->first_end == this)
        held_string->first_end = nullptr;
    if (held_string->second_end == this)
        held_string->second_end = nullptr;
    for (vehicle_drill_rod_holder& holder : held_string->holders)
        if (holder.rig == this)
            holder.rig = nullptr;
    held_string.reset();
}

// Needed when rod_count changes, since the slider limits and the hinge's end point are worked out
// from it.
void c_scene_vehicle_component_oil_rig::rebuild_constraints(mm_physics_scene& scene)
{
    if (held_string == nullptr || held_string->body == nullptr)
        return;
    vehicle_drill_rod_string& string = *held_string;
    const int32_t kind = get_kind();
    if (is_slider_kind(kind))
    {
        if (slider_joint != nullptr && network_is_server())
        {
            const mm_mat4_f64 string_frame = slider_joint->frame_a;
            const mm_mat4_f64 body_frame = slider_joint->frame_b;
            mm_physics_scene_object* own = slider_joint->object_b;
            scene.destroy_constraint_slider(slider_joint);
            slider_joint = nullptr;
            create_slider(scene, own, string, string_frame, body_frame);
        }
        if (kind == kind_well_head)
        {
            scene.set_collision_masks(string.body, string_group, string_mask_in_well);
            scene.clear_ignore_collision_checks(string.body);
        }
    }
    else if (swivel_joint != nullptr && network_is_server())
    {
        const mm_mat4_f64 body_frame = swivel_joint->frame_a;
        mm_mat4_f64 string_frame = swivel_joint->frame_b;
        const double half = 5.0 * double(string.rod_count);
        // The hinge stays at the end it was on but moves out to the new length: going from two
        // rods to three turns a z of 10 into 15 and -10 into -15.
        math_mat4_f64_translation(string_frame) = {0.0, 0.0,
                                                   math_mat4_f64_translation(string_frame).z > 0.0 ? half : -half};
        mm_physics_scene_object* own = swivel_joint->object_a;
        scene.destroy_constraint_hinge(swivel_joint);
        swivel_joint = scene.create_constraint_hinge(own, string.body, body_frame, string_frame, true);
    }
    scene.set_active(string.body);
}

// Position of the hold along the string, measured from its middle. Without a slider or hinge, as
// on any machine but the host, the answer is 0.
float c_scene_vehicle_component_oil_rig::get_hold_offset() const
{
    if (slider_joint != nullptr)
        return float(math_mat4_f64_transform_point(slider_joint->frame_a, {double(slider_joint->get_value()), 0.0, 0.0})
                         .z);
    if (swivel_joint != nullptr)
        return float(math_mat4_f64_translation(swivel_joint->frame_b).z);
    return 0.0f;
}

uint32_t c_scene_vehicle_component_oil_rig::get_attachment_kind() const
{
    switch (get_kind())
    {
    case kind_grabber:
    case kind_connector:
        return 3;
    case kind_storage:
        return 1;
    case kind_driver:
        return 2;
    case kind_swivel:
        return 4;
    default:
        return 0;
    }
}
