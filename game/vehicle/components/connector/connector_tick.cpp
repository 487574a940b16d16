/*
 * Runs the connector each tick in two steps. update() decides from switches, power and damage
 * whether the connector attracts, drives a rail carriage's motor, and writes this side's inputs
 * into the partner's outputs. post_update() refreshes the magnet's world position and, for an
 * unpaired connector that attracts, turns the listed targets into impulses on the body and into
 * battery drain. The two target lists are filled between ticks by the pairing pass and emptied at
 * the end of post_update(), so a target acts for one tick only. Impulses and motor commands are
 * issued on the server alone.
 */
#include "game/vehicle/components/connector/c_scene_vehicle_component_connector.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/fluids/fluid_volume.h"
#include "game/vehicle/framework/placement/component_world_point.h"
#include "game/vehicle/framework/ports/electric_slot_draw.h"
#include "game/vehicle/framework/tick/vehicle_component_post_update_args.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/coupling/coupling_geometry.h"

#include <algorithm>

// The connector's tick: whether it attracts, the launch and the carriage's motor, the
// values it hands its partner, and the magnetic pull toward the pairing pass's targets.

namespace
{

constexpr uint32_t every_fluid_type = 0xFFFFFFFFu;
constexpr float fluid_opening = 0.5f;
constexpr float ticks_per_second = 60.0f;

// The alignment points of the couplers and of the hinge, in voxel units about the magnet point.
constexpr mm_vec3 fixed_alignment_points[4] = {{0.0f, 0.0f, 1.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f},
                                               {-1.0f, 0.0f, 0.0f}};
constexpr mm_vec3 hinge_alignment_points[2] = {{0.0f, 0.0f, -1.0f}, {0.0f, 0.0f, 1.0f}};

bool infinite_batteries()
{
    return game_settings_get_game_mode_settings().infinite_batteries;
}

mm_vec3_f64 body_position(const mm_physics_scene_object* object)
{
    return object != nullptr ? math_mat4_f64_translation(object->get_transform()) : mm_vec3_f64{};
}

// Subtracts in double precision and narrows only the result. Far from the origin a float cannot
// hold fine detail (near 100000 its steps are about 0.008), so narrowing the positions first would
// make short offsets jump.
mm_vec3 offset_between(const mm_vec3_f64& to, const mm_vec3_f64& from)
{
    return {float(to.x - from.x), float(to.y - from.y), float(to.z - from.z)};
}

} // namespace

void c_scene_vehicle_component_connector::update(const vehicle_component_update_args& args)
{
    const int32_t own_kind = kind();
    is_attracting = input_on_off.value ? 1 : 0;
    // A firing launcher marks its partner and forces its own attraction on even when its on/off
    // input is off. The damage and power tests below can still turn the attraction off again.
    if (own_kind == kind_launcher && input_bool.value)
    {
        if (partner != nullptr)
            partner->is_launch = 1;
        is_attracting = 1;
    }
    // A hardpoint reports the launch mark that a launcher partner set on it, while other kinds
    // report whether they are coupled. The mark may be seen in the same tick or the next,
    // depending on which of the two updates first.
    output_bool.value = own_kind == kind_hardpoint ? is_launch != 0 : partner != nullptr;
    if (damage > 0)
        is_attracting = 0;
    // For an automatic coupler the switch means release, so its sense is inverted here. This
    // branch also bypasses the power test, so such a coupler keeps attracting with an empty
    // battery.
    if (is_automatic())
    {
        // An automatic coupler holds on until its switch goes on, and re-arms a while after
        // the switch goes off again.
        if (is_attracting != 0)
            release_countdown = release_ticks;
        is_attracting = 1;
    }
    else if (!infinite_batteries() && electric_factor() == 0.0f)
        is_attracting = 0;
    // Damage is tested again because the automatic branch has just set is_attracting to 1. While
    // the switch is held the countdown is refilled every tick. If release_ticks were 3, the last
    // held tick would leave 2, the next two ticks would stay released, and the third would attract
    // again.
    if (release_countdown > 0 || damage > 0)
    {
        is_attracting = 0;
        if (release_countdown > 0)
            release_countdown -= 1;
    }

    // The carriage's place on its rail; leaving the rail's travel lets go of it.
    if (network_is_server() && own_kind == kind_rail_carriage && partner != nullptr && slider_joint != nullptr &&
        args.scene != nullptr)
    {
        float place = slider_joint->get_value();
        // On a rail mirrored by this flag the reading is shifted by the sum of the limits before
        // it is compared with them. With limits -2 and 6 the sum is 4, so raw readings from -6 to
        // 2 map onto -2 to 6.
        if (partner->definition != nullptr && (partner->definition->mirror_flags & 4) != 0)
            place += partner->rail_lower + partner->rail_upper;
        if (place > partner->rail_upper || place < partner->rail_lower)
            is_attracting = 0;
        else if (input_bool.value)
        {
            // The place is latched only on the tick the motor comes on; latching it every tick
            // would make the target follow the carriage and hold nothing.
            if (slider_motor_on == 0)
                slider_target_pos = place;
            // The last argument is the remaining error: a target of 2.0 with the carriage at 1.5
            // asks for +0.5, back toward the held place.
            args.scene->set_constraint_slider_power(slider_joint, true, carriage_motor_force,
                                                    slider_target_pos - place);
            slider_motor_on = 1;
        }
        else
        {
            args.scene->set_constraint_slider_power(slider_joint, false, 0.0f, 0.0f);
            slider_motor_on = 0;
        }
    }

    if (partner == nullptr)
        return;
    // Each side writes into the other's outputs, so a coupled pair exchanges values without a
    // shared buffer. A hardpoint sends its ordinance choice in place of its number input.
    partner->output_bool2.value = input_bool.value;
    partner->output_float.value = own_kind == kind_hardpoint ? float(ordinance_type) : input_float.value;
    partner->output_composite.set_value(input_composite.value());
    logic_value_assign(partner->output_video.value, input_video.value);

    // The initiator alone runs the flow, so a pair with one initiator moves fluid once per tick
    // and not once from each end. Both ends are given the same point, so the call sees no height
    // difference between them.
    if (is_initiator != 0 && fluid.island != nullptr)
    {
        const mm_vec3_f64 at = component_world_point_get(*this, args.physics_object, args.center_of_mass).position;
        fluid_volume moved;
        fluid.flow_to_slot(partner->fluid, at.x, at.y, at.z, at.x, at.y, at.z, 0.0f, fluid_opening, false,
                           every_fluid_type, moved);
    }
}

void c_scene_vehicle_component_connector::post_update(const vehicle_component_post_update_args& args)
{
    const mm_vec3 magnet = definition != nullptr ? definition->magnet_offset : mm_vec3{};
    // Refreshed on every tick, whether or not the connector attracts, because both the pull below
    // and the offsets from the body depend on a current position.
    magnet_position = coupling_world_point(*this, magnet);

    if (is_attracting != 0 && !is_automatic() && partner == nullptr)
    {
        const bool host = network_is_server();
        const float force = definition != nullptr ? definition->magnet_force : 0.0f;
        const float factor = electric_factor();
        const mm_vec3_f64 centre = body_position(args.physics_object);
        for (const coupling_force_record& target : attraction_targets)
        {
            const mm_vec3 d = offset_between(target.position, magnet_position);
            const float b = d.x * d.x + d.y * d.y + d.z * d.z;
            // b is a squared distance, so pull_reach bounds the square of the gap. Only the server
            // pushes the body; other peers skip the impulse but still run the charge step below.
            if (b < float(pull_reach) && host && args.scene != nullptr)
            {
                // Since d is not normalised, the push grows as distance / (distance squared + 1):
                // 0 at contact, 0.5 at distance 1 and 0.3 at distance 3. Adding 1 also keeps the
                // division finite when the points coincide.
                const float k = target.strength * force * ticks_per_second * factor / (b + 1.0f);
                args.scene->apply_impulse(args.physics_object, {d.x * k, d.y * k, d.z * k},
                                          offset_between(magnet_position, centre), true);
            }
            // Every listed target costs charge, near or not.
            if (!infinite_batteries())
                if (float* stored = electric_slot_stored_charge(electric))
                    *stored -= std::min(*stored, pull_draw * factor);
        }

        const int32_t own_kind = kind();
        const mm_vec3* points = own_kind == kind_fixed   ? fixed_alignment_points
                                : own_kind == kind_hinge ? hinge_alignment_points
                                                         : nullptr;
        // The count must match the array chosen above. Kinds without alignment points get 0, so
        // the null pointer is never read.
        const uint32_t point_count = own_kind == kind_fixed ? 4 : own_kind == kind_hinge ? 2 : 0;
        if (host && args.scene != nullptr)
            for (const coupling_force_record& target : alignment_targets)
                for (uint32_t i = 0; i < point_count; ++i)
                {
                    // Every own point is tried against every target, so a fixed connector with 4
                    // targets can receive up to 16 impulses in a tick. Pushing at points set
                    // around the magnet turns the body into line as well as drawing it in, and
                    // this step takes no charge.
                    const mm_vec3_f64 w = coupling_world_point(
                        *this, {magnet.x + points[i].x, magnet.y + points[i].y, magnet.z + points[i].z});
                    const mm_vec3 d = offset_between(target.position, w);
                    const float b = d.x * d.x + d.y * d.y + d.z * d.z;
                    if (!(b < float(pull_reach)))
                        continue;
                    const float k =
                        target.strength * force * alignment_share * ticks_per_second * factor / (b + 1.0f);
                    args.scene->apply_impulse(args.physics_object, {d.x * k, d.y * k, d.z * k},
                                              offset_between(w, centre), true);
                }
    }
    // Cleared even when nothing was pulled, so targets listed while the connector was off or
    // coupled cannot act on a later tick.
    attraction_targets.clear();
    alignment_targets.clear();
}
