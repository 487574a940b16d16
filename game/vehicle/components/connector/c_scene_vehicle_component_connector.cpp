/*
 * Joins two connector blocks and takes them apart again, keeping the physics joint, the port links
 * and the partner pointers in step. couple picks its branch from the searching side's kind and
 * decouple from the kind of the side it is called on, so a kind added to one needs a matching
 * branch in the other. Joints are made on the host alone, while links and partner pointers are set
 * wherever couple runs. A pair shares one joint pointer, except on rails, where the carriage and
 * the head's carriage list hold it.
 */
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"

#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_scene.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"

#include <numbers>

namespace
{

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Launcher and hardpoint are both listed here and in joins_electric, so decouple takes the same
// path whichever of the two it is called on.
bool is_fixed_kind(int32_t kind)
{
    return kind == c_scene_vehicle_component_connector::kind_fixed ||
           kind == c_scene_vehicle_component_connector::kind_launcher ||
           kind == c_scene_vehicle_component_connector::kind_hardpoint;
}

// The three share one joint type; in this code only kind_ball_powered differs, by also passing
// joins_electric.
bool is_ball_kind(int32_t kind)
{
    return kind == c_scene_vehicle_component_connector::kind_ball ||
           kind == c_scene_vehicle_component_connector::kind_ball_fluid ||
           kind == c_scene_vehicle_component_connector::kind_ball_powered;
}

// Without a definition the axis is y and the up direction below is x, so the pair stays
// perpendicular.
mm_vec3 definition_axis(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr ? part.definition->connector_axis : mm_vec3{0.0f, 1.0f, 0.0f};
}

mm_vec3 definition_up(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr ? part.definition->connector_up : mm_vec3{1.0f, 0.0f, 0.0f};
}

mm_vec3 definition_magnet(const c_scene_vehicle_component_base& part)
{
    return part.definition != nullptr ? part.definition->magnet_offset : mm_vec3{};
}

// Power crosses a coupling of these kinds.
bool joins_electric(int32_t kind)
{
    return kind == c_scene_vehicle_component_connector::kind_launcher ||
           kind == c_scene_vehicle_component_connector::kind_hardpoint ||
           kind == c_scene_vehicle_component_connector::kind_ball_powered;
}

void play_once(looped_sound_instance& sound, const mm_vec3_f64& at)
{
    const double position[3] = {at.x, at.y, at.z};
    sound.start(1.0f, 1.0f, position, false);
}

// The values received from a partner go back to nothing.
void clear_received(c_scene_vehicle_component_connector& side)
{
    // These outputs mirror the partner's inputs and would otherwise keep the last value received
    // once the pair is apart.
    side.output_bool2.value = false;
    side.output_float.value = 0.0f;
    side.output_composite.reset();
    logic_value_clear(side.output_video.value);
}

// Clears the far end only while it still points back, so a port that has since been linked
// elsewhere keeps its new link. With no partner it does nothing, which lets decouple call it for
// both ends: the first call clears the two, the second finds null.
void unlink_torque(c_vehicle_torque_slot& port)
{
    if (port.partner != nullptr && port.partner->partner == &port)
        port.partner->partner = nullptr;
    port.partner = nullptr;
}

void unlink_electric(c_vehicle_electric_slot& port)
{
    if (port.partner != nullptr && port.partner->partner == &port)
        port.partner->partner = nullptr;
    port.partner = nullptr;
}

} // namespace

// Looks at this side's kind only; pairing it with a matching connector is up to the caller.
void c_scene_vehicle_component_connector::couple(mm_physics_scene& scene, mm_physics_scene_object* own_object,
                                                 const mm_vec3& own_center, c_scene_vehicle_component_connector& other,
                                                 mm_physics_scene_object* other_object, const mm_vec3& other_center)
{
    (void)own_center, (void)other_center;
    if (partner != nullptr || &other == this)
        return;
    const int32_t own_kind = kind();
    c_scene_vehicle_component_connector* head = &other;
    // A carriage may meet any segment of a straight run, but the head keeps the list of carriages,
    // so it becomes the partner. A segment without a head stands in for itself.
    if (own_kind == kind_rail_carriage && other.rail_head != nullptr)
        head = other.rail_head;
    partner = head;
    is_initiator = 1;
    other.is_initiator = 0;
    play_once(sound.edit(), magnet_position);
    // A rail can carry several carriages, so it tracks them in rail_carriages and its own partner
    // is left alone.
    if (own_kind != kind_rail_carriage)
        other.partner = this;

    // On other peers the joint pointers stay null, which is why decouple tests them before
    // destroying.
    const bool host = network_is_server();
    const mm_vec3_f64 own_point = coupling_body_point(*this, definition_magnet(*this));
    const mm_vec3_f64 other_point = coupling_body_point(other, definition_magnet(other));
    const mm_mat3 own_rotation = coupling_part_rotation(*this);
    const mm_vec3 own_signs = coupling_mirror_signs(*this);
    const mm_vec3 other_signs = coupling_mirror_signs(other);
    constexpr float pi = std::numbers::pi_v<float>;

    if (is_fixed_kind(own_kind))
    {
        if (host)
        {
            // The partner's frame is turned to fit this part before the joint is made, so the lock
            // holds the snapped pose. Mirroring enters as products of signs: two parts mirrored
            // alike give 1 * 1 or -1 * -1, both positive, and only a difference gives a negative.
            const mm_vec3 axis = definition_axis(*this);
            const mm_vec3 up = definition_up(*this);
            const mm_mat3 turn = coupling_snap_turn(
                axis, up, coupling_world_direction(*this, axis), coupling_world_direction(*this, up),
                coupling_world_direction(other, definition_up(other)), double(own_signs.x * other_signs.x),
                own_signs.y * other_signs.y > 0.0f);
            const mm_mat3 other_frame = math_mat3_mul(coupling_part_rotation(other), turn);
            fixed_joint = scene.create_constraint_fixed(own_object, other_object,
                                                        coupling_frame(own_rotation, own_point),
                                                        coupling_frame(other_frame, other_point), true);
            // Both sides hold the same joint. It is destroyed once, through either side, and both
            // pointers must then be cleared.
            other.fixed_joint = fixed_joint;
        }
        if (joins_electric(own_kind))
        {
            electric.partner = &other.electric;
            other.electric.partner = &electric;
        }
        // The shaft passes through as one.
        torque.torque_limit = torque_link_factor;
        // A shaft link needs a node on both sides; if either lacks one, the coupling still holds
        // but no torque partner is set.
        if (torque.node != nullptr && other.torque.node != nullptr)
        {
            torque.partner = &other.torque;
            other.torque.partner = &torque;
        }
    }
    else if (is_ball_kind(own_kind))
    {
        if (host)
        {
            ball_joint = scene.create_constraint_ball_socket(own_object, other_object, own_point, other_point, false);
            other.ball_joint = ball_joint;
        }
        if (joins_electric(own_kind))
        {
            electric.partner = &other.electric;
            other.electric.partner = &electric;
        }
    }
    else if (own_kind == kind_hinge)
    {
        if (host)
        {
            // Unlike the fixed joint, the frames take each part's rotation as it is, with no
            // snapping.
            hinge_joint = scene.create_constraint_hinge(own_object, other_object,
                                                        coupling_frame(own_rotation, own_point),
                                                        coupling_frame(coupling_part_rotation(other), other_point),
                                                        false);
            other.hinge_joint = hinge_joint;
        }
    }
    else if (own_kind == kind_rail_carriage)
    {
        // The slider runs along the frames' first axis, turned onto the parts' z axis.
        const mm_mat3 quarter = coupling_axis_turn({0.0f, 1.0f, 0.0f}, 0.5f * pi);
        const mm_vec3 head_signs = coupling_mirror_signs(*head);
        const mm_vec3 up = definition_up(*this);
        // Negative when the two up directions point more than a quarter turn apart, meaning the
        // carriage sits the other way round on the rail.
        const double ups = dot(coupling_world_direction(*this, up), coupling_world_direction(*head, definition_up(*head)));
        mm_mat3 carriage = math_mat3_mul(own_rotation, quarter);
        if (own_signs.y == head_signs.y)
            carriage = math_mat3_mul(carriage, coupling_axis_turn({1.0f, 0.0f, 0.0f}, pi));
        if (ups < 0.0)
            carriage = math_mat3_mul(carriage, coupling_axis_turn({0.0f, 1.0f, 0.0f}, pi));
        // This and the step before it are half turns about the same axis, so they cancel when both
        // apply: with ups at -1 and differing z signs the carriage makes a full turn and keeps its
        // earlier frame.
        if (own_signs.z != head_signs.z)
            carriage = math_mat3_mul(carriage, coupling_axis_turn({0.0f, 1.0f, 0.0f}, pi));
        // The zero offset takes the head itself instead of its magnet point, giving every carriage
        // on the run the same origin whichever segment it met.
        const mm_vec3_f64 head_point = coupling_body_point(*head, {});
        if (host)
            slider_joint = scene.create_constraint_slider(
                other_object, own_object, coupling_frame(math_mat3_mul(coupling_part_rotation(*head), quarter), head_point),
                coupling_frame(carriage, own_point), false);
        slider_motor_on = 0;
        // Must follow the joint's creation, as the entry copies the pointer. Off the host the
        // entry is still added, with a null slider.
        head->rail_carriages.push_back({this, slider_joint});
    }
}

void c_scene_vehicle_component_connector::decouple(mm_physics_scene& scene)
{
    is_initiator = 0;
    if (c_scene_vehicle_component_connector* other = partner)
    {
        other->is_initiator = 0;
        clear_received(*this);
        clear_received(*other);
        // Done for every kind, since a port that was never linked is left as it is.
        unlink_torque(torque);
        unlink_torque(other->torque);
        const int32_t own_kind = kind();
        if (is_fixed_kind(own_kind))
        {
            if (fixed_joint != nullptr)
                scene.destroy_constraint_fixed(fixed_joint);
            fixed_joint = nullptr;
            other->fixed_joint = nullptr;
            if (joins_electric(own_kind))
            {
                unlink_electric(electric);
                unlink_electric(other->electric);
            }
        }
        else if (is_ball_kind(own_kind))
        {
            if (ball_joint != nullptr)
                scene.destroy_constraint_ball_socket(ball_joint);
            ball_joint = nullptr;
            other->ball_joint = nullptr;
            if (joins_electric(own_kind))
            {
                unlink_electric(electric);
                unlink_electric(other->electric);
            }
        }
        else if (own_kind == kind_hinge)
        {
            if (hinge_joint != nullptr)
                scene.destroy_constraint_hinge(hinge_joint);
            hinge_joint = nullptr;
            other->hinge_joint = nullptr;
        }
        else if (own_kind == kind_rail_carriage)
        {
            if (slider_joint != nullptr)
                scene.destroy_constraint_slider(slider_joint);
            slider_joint = nullptr;
            slider_motor_on = 0;
            // couple refuses a connector that already has a partner, so a carriage is listed once
            // and the search can stop at the first match.
            for (uint32_t i = 0; i < other->rail_carriages.size(); ++i)
                if (other->rail_carriages.at(i)->carriage == this)
                {
                    // The list gives back room as it shrinks.
                    other->rail_carriages.remove_at(i);
                    break;
                }
        }
        // False for a carriage, whose rail head never took it as partner.
        if (other->partner == this)
            other->partner = nullptr;
        partner = nullptr;
        play_once(sound.edit(), magnet_position);
    }
    // A rail lets go of every carriage on it.
    if (kind() == kind_rail)
    {
        // Runs even when the rail has no partner of its own, which is usual, since carriages are
        // not recorded there.
        for (rail_carriage& entry : rail_carriages)
        {
            if (entry.slider != nullptr)
                scene.destroy_constraint_slider(entry.slider);
            if (entry.carriage != nullptr)
            {
                // The joint is already gone, so the carriage's copy of the pointer is cleared to
                // keep a later decouple from destroying it again. Clearing partner as well makes
                // that call skip the pair's teardown and leaves the carriage free to couple.
                entry.carriage->slider_joint = nullptr;
                entry.carriage->slider_motor_on = 0;
                entry.carriage->partner = nullptr;
                entry.carriage->is_initiator = 0;
            }
        }
        rail_carriages.clear();
    }
}
