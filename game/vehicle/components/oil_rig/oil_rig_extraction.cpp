/*
 * Runs the oil well each tick from the two ends of a string. update_well_head measures the string,
 * deepens the bore by turning slurry into saturated slurry, draws oil from the deposit below into
 * its reservoir, and locks the rig to the ground or frees it. update_swivel works on the well head
 * at the other end: it moves slurry between its own ports and that part's circulation, runs the
 * gusher from the deposit the well head found, and hands reservoir oil to a pumpjack. With no well
 * head there, it just joins its two ports.
 */
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_scalar.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/components/multibody/c_scene_vehicle_component_multibody.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/c_vehicle_world_spray_effect.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// The swivel and the well head: slurry round the bore circuit, drilling, oil drawn from
// the deposit and passed on to a pumpjack, the gusher, and the well head's anchor.

namespace
{

constexpr uint32_t every_fluid_type = 0xFFFFFFFFu;
// The gusher runs while the deposit is above 97 % full and is plain above 97.3 %.
constexpr float gusher_start = 0.97f;
constexpr float gusher_span = 0.03f;
constexpr float slurry_per_tick = 0.05f;
constexpr float bore_per_tick = 0.001f;
constexpr float extraction_share = 0.05f;
// The cosine of about 30 degrees, the furthest the well head may lean and still be anchored.
constexpr double upright_dot = 0.866;
constexpr float probe_length = 1.0f;
constexpr uint32_t probe_group = 0x7f;
constexpr uint32_t probe_mask = 0xff;
constexpr float pumpjack_capacity = 10.0f;

float angular_speed(const mm_physics_scene_object& object)
{
    const mm_vec3 w = object.get_angular_velocity();
    return std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
}

void sound_point(const vehicle_component_update_args& args, const looped_sound_instance& sound)
{
    if (args.world != nullptr && args.world->sources != nullptr && sound.definition != nullptr &&
        sound.state != looped_state_idle)
        args.world->sources->add_sound_source({sound.position[0], sound.position[1], sound.position[2]},
                                              sound.volume * sound.definition->range_outer);
}

// Static ground, not the rig's own body.
bool hits_ground(const mm_queue<mm_physics_ray_hit>& hits, const mm_physics_scene_object* own)
{
    // A hit counts if its mass is 0 or less, or bit 0 of its collision flags is set. Hits without
    // an object are passed over.
    for (const mm_physics_ray_hit& hit : hits)
        if (hit.object != nullptr && hit.object != own && (hit.object->mass <= 0.0f || (hit.object->collision_flags & 1u)))
            return true;
    return false;
}

} // namespace

void c_scene_vehicle_component_oil_rig::update_swivel(const vehicle_component_update_args& args)
{
    c_scene_vehicle_component_oil_rig* partner = nullptr;
    if (held_string != nullptr && held_string->first_end != nullptr && held_string->second_end != nullptr)
        partner = held_string->first_end == this ? held_string->second_end : held_string->first_end;
    const mm_mat4_f64 t = get_block_transform(args.physics_object, args.center_of_mass);
    const mm_vec3_f64 at = math_mat4_f64_translation(t);
    fluid_volume moved;
    moved.init();

    if (partner == nullptr || partner->get_kind() != kind_well_head)
    {
        // The strip is told of its release before the handle is dropped, because afterwards this
        // part can no longer reach it.
        if (gusher.get() != nullptr)
            gusher.get()->released = 1;
        gusher = {};
        if (fluid.is_connected() && fluid_2.is_connected())
            fluid.flow_to_slot(fluid_2, at.x, at.y, at.z, at.x, at.y, at.z, 0.0f, 1.0f, true, every_fluid_type, moved);
        return;
    }

    c_scene_vehicle_component_oil_rig& well = *partner;
    // Both values are taken once, before any fluid moves, so the second port works from the state
    // before the first port's flow. A capacity of 0 counts as full, which avoids dividing by it.
    const float free = well.circulation_capacity - well.circulation.vol_total;
    const float fill = well.circulation_capacity > 0.0f ? well.circulation.vol_total / well.circulation_capacity : 1.0f;
    if (fluid.is_connected() && fluid_2.is_connected())
    {
        // The ports get the same pressure difference with opposite signs. The second port's factor
        // rises with the square of the fill: 0.125 at half full, 0.5 when full.
        const float delta = fluid_2.get_pressure(at.x, at.y, at.z) - fluid.get_pressure(at.x, at.y, at.z);
        fluid.flow_to_environment(at.x, at.y, at.z, free, well.circulation, delta, 1.0f, true, false,
                                  every_fluid_type, moved);
        fluid_2.flow_to_environment(at.x, at.y, at.z, free, well.circulation, -delta, 0.5f * fill * fill, false, true,
                                    every_fluid_type, moved);
    }
    else if (fluid.is_connected())
        fluid.flow_to_environment(at.x, at.y, at.z, free, well.circulation, fill, 1.0f, true, false, every_fluid_type,
                                  moved);
    else if (fluid_2.is_connected())
        fluid_2.flow_to_environment(at.x, at.y, at.z, free, well.circulation, fill, 1.0f, false, true,
                                    every_fluid_type, moved);

    if (vehicle_world_oil_deposit* deposit = well.oil_deposit)
    {
        // With a capacity of 1000, an amount of 985 gives g = 0.5, and 973 or less gives 0.1 or
        // less, which ends the gusher.
        const float g = math_inverse_lerp_clamped(deposit->amount, gusher_start * deposit->capacity,
                                                  (gusher_start + gusher_span) * deposit->capacity);
        if (g > 0.1f)
        {
            c_vehicle_world_spray_effect* spray = body != nullptr ? body->jets.get() : nullptr;
            // The strip is made and the strike sound started only while there is no gusher, so
            // both come once per outburst.
            if (gusher.get() == nullptr && spray != nullptr)
            {
                gusher = spray->add_jet_strip();
                const double position[3] = {at.x, at.y, at.z};
                sounds_for_write().strike_sound.start(1.0f, 0.5f, position, false);
                if (args.world != nullptr && args.world->sources != nullptr)
                    args.world->sources->add_sound_point_unconditional(sounds_for_write().strike_sound);
            }
            const int32_t r = int32_t(math_random_int(0, 2));
            const int32_t colour = r | (r << 8) | ((r + 1) << 16) | int32_t(0xFF000000u);
            // gusher_random is drawn in the order z, y, x here and again below; changing the order
            // would change the spray a given seed produces. The direction is in the part's frame,
            // mainly along its -y, until it is turned by t.
            mm_vec3_f64 direction;
            direction.z = gusher_random.next_float(-0.1f, 0.1f);
            direction.y = -1.0f - gusher_random.next_float(0.0f, 0.5f);
            direction.x = gusher_random.next_float(-0.1f, 0.1f);
            const mm_vec3_f64 turned = math_mat4_f64_rotate_vec3(t, direction);
            mm_vec3_f64 offset;
            offset.z = gusher_random.next_float(-0.125f, 0.125f);
            offset.y = gusher_random.next_float(-0.125f, 0.125f);
            offset.x = gusher_random.next_float(-0.125f, 0.125f);
            if (c_jet_strip* strip = gusher.get(); strip != nullptr && spray != nullptr)
                spray->jet_strip_add_point(*strip, g * 3.0f, {at.x + offset.x, at.y + offset.y, at.z + offset.z},
                                           {float(turned.x * g * 2.0f), float(turned.y * g * 2.0f),
                                            float(turned.z * g * 2.0f)},
                                           1, colour);
            // Taken each tick even when no spray effect is there to show it, and added to no
            // reservoir, so the gusher wears itself out.
            deposit->amount -= 1.0f;
        }
        else if (gusher.get() != nullptr)
        {
            gusher.get()->released = 1;
            gusher = {};
        }
    }

    // A pumpjack on the coupling takes oil as its stroke makes room.
    c_scene_vehicle_component_multibody* pumpjack =
        swivel_coupling.partner != nullptr ? swivel_coupling.partner->as_multibody() : nullptr;
    if (pumpjack != nullptr && pumpjack->definition != nullptr)
    {
        const float h = pumpjack->definition->constraint_range_of_motion * 0.5f;
        const float position = pumpjack->constraint != nullptr ? pumpjack->constraint->get_value() : 0.0f;
        // A range of motion of 2 gives h = 1; a position of 0.5 with a sign of 1 is 0.75 of the
        // way, so the stroke has room for 7.5. If 6 are already inside, at most 1.5 moves.
        const float stroke =
            math_inverse_lerp_clamped(position * float(pumpjack->definition->get_mirror_signs().y), -h, h) *
            pumpjack_capacity;
        // Negative when the stroke has shrunk below the contents; then nothing moves, and no oil
        // flows back here.
        const float amount = std::min(stroke - pumpjack->contained_volume.vol_total, well.reservoir.vol[fluid_oil]);
        if (amount > 0.0f)
        {
            well.reservoir.vol[fluid_oil] -= amount;
            pumpjack->contained_volume.vol[fluid_oil] += amount;
            // vol_total is kept apart from the single volumes and is read for the limits above, so
            // both sides need updating.
            well.reservoir.update_total();
            pumpjack->contained_volume.update_total();
        }
    }
}

void c_scene_vehicle_component_oil_rig::update_well_head(const vehicle_component_update_args& args, bool in1)
{
    const mm_mat4_f64 t = get_block_transform(args.physics_object, args.center_of_mass);
    const bool has_string = held_string != nullptr && held_string->body != nullptr;
    float rate = 0.0f;
    float drill_depth = 0.0f;
    bool grinding = false;
    if (has_string)
    {
        const vehicle_drill_rod_string& string = *held_string;
        // The speed is capped at 5, where rate reaches 1. Just above 0.5, the least that drills,
        // rate is about 0.55.
        const float c = std::min(angular_speed(*string.body), 5.0f);
        rate = (c - 5.0f) * 0.1f + 1.0f;
        const double a = math_mat4_f64_inverse_transform_point(t, string.end_a).y;
        const double b = math_mat4_f64_inverse_transform_point(t, string.end_b).y;
        // The lower end is the smaller y in the part's frame, and the depth counts from 2 below
        // the block: an end at y = -7 gives 5. Without a string the depth stays 0.
        drill_depth = float(-std::min(a, b)) - 2.0f;
        const bool braking = slider_joint != nullptr && args.scene != nullptr;
        if (c > 0.5f)
        {
            if (drill_depth > well_head_bore_depth - 0.1f)
            {
                if (circulation.vol[fluid_slurry] > slurry_per_tick * rate)
                {
                    grinding = true;
                    well_head_bore_depth += rate * drill_speed * bore_per_tick;
                    // What leaves the slurry enters the saturated slurry, so the total does not
                    // change and needs no update.
                    circulation.vol[fluid_slurry] -= slurry_per_tick * rate;
                    circulation.vol[fluid_saturated_slurry] += slurry_per_tick * rate;
                    if (braking)
                    {
                        const float half = 5.0f * float(string.rod_count);
                        args.scene->set_constraint_slider_linear_limits(slider_joint, half - well_head_bore_depth,
                                                                        half + 1.0f);
                        // The third argument is 1 off the bottom, 2 while cutting and 6 on the
                        // bottom without enough slurry. At a speed of 0.5 or below none of these
                        // calls is made, so the last setting stays.
                        args.scene->set_constraint_slider_power_angular(slider_joint, true, 2.0f, 0.0f);
                    }
                }
                else if (braking)
                    args.scene->set_constraint_slider_power_angular(slider_joint, true, 6.0f, 0.0f);
            }
            else if (braking)
                args.scene->set_constraint_slider_power_angular(slider_joint, true, 1.0f, 0.0f);
        }
    }

    // Oil from the deposit at the bottom of the bore.
    const float free = std::max(0.0f, reservoir_capacity - reservoir.vol_total);
    const mm_vec3_f64 bottom = math_mat4_f64_transform_point(t, {0.0, -double(well_head_bore_depth), 0.0});
    // Looked up afresh on each call, because the bottom moves as the bore deepens and as the body
    // moves. update_swivel at the other end reads this pointer.
    oil_deposit = args.world != nullptr && args.world->sources != nullptr ? args.world->sources->find_oil_deposit(bottom)
                                                                           : nullptr;
    if (oil_deposit != nullptr)
    {
        // The share is of the free room, so the flow slows as the reservoir fills: a capacity of
        // 100 holding 40 draws 3. No string is needed.
        const float a = std::min(free * extraction_share, oil_deposit->amount);
        if (a > 0.0f)
        {
            reservoir.vol[fluid_oil] += a;
            reservoir.update_total();
            oil_deposit->amount -= a;
        }
    }

    drill_sound_level.set_target(grinding ? 1.0f : 0.0f);
    drill_sound_level.update();
    const double position[3] = {bottom.x, bottom.y, bottom.z};
    looped_sound_instance& drill_grind_sound = sounds_for_write().drill_grind_sound;
    drill_grind_sound.drive(1.0f, drill_sound_level.get() > 0.01f, position, rate, 0.0f);
    sound_point(args, drill_grind_sound);

    if (network_is_server() && args.scene != nullptr && args.physics_object != nullptr)
    {
        mm_physics_scene& scene = *args.scene;
        const mm_vec3_f64 down = math_mat4_f64_rotate_vec3(t, {0.0, -1.0, 0.0});
        const bool upright = -down.y > upright_dot;
        const mm_vec3_f64 at = math_mat4_f64_translation(t);
        if (in1 && !well_head_anchored && upright)
        {
            // Five points 3 below the block, four around it and one under its centre. Each ray
            // goes 1 further down, so ground must lie between 3 and 4 below at all of them.
            const mm_vec3_f64 probes[] = {{-1.0, -3.0, 0.0}, {1.0, -3.0, 0.0}, {0.0, -3.0, -1.0}, {0.0, -3.0, 1.0},
                                          {0.0, -3.0, 0.0}};
            bool grounded = true;
            for (const mm_vec3_f64& probe : probes)
            {
                mm_queue<mm_physics_ray_hit> hits;
                mm_segment_f64 segment;
                segment.start = math_mat4_f64_transform_point(t, probe);
                segment.end = math_mat4_f64_transform_point(t, {probe.x, probe.y - probe_length, probe.z});
                if (!scene.ray_cast_all(segment, hits, probe_group, probe_mask) ||
                    !hits_ground(hits, args.physics_object))
                {
                    grounded = false;
                    break;
                }
            }
            if (grounded)
            {
                // The body is tied to scene.anchor with its present transform as the frame there,
                // so it is held in the pose it has now.
                well_head_constraint_transform = args.physics_object->get_transform();
                anchor_joint = scene.create_constraint_fixed(args.physics_object, scene.anchor,
                                                             math_mat4_f64_make_identity(),
                                                             well_head_constraint_transform, true);
                well_head_anchored = true;
                announce_latch(args, at);
            }
        }
        else if (!in1 && well_head_anchored)
        {
            // A string held by the slider blocks the release until its lower end is no more than 2
            // below the block, a depth of 0 or less. The test is repeated on each call with in1
            // off, so the well head comes free once the string is drawn up.
            bool may_lift = true;
            if (slider_joint != nullptr && held_string != nullptr)
            {
                may_lift = drill_depth <= 0.0f;
                if (may_lift)
                    let_go(args);
            }
            if (may_lift)
            {
                if (anchor_joint != nullptr)
                    scene.destroy_constraint_fixed(anchor_joint);
                anchor_joint = nullptr;
                well_head_anchored = false;
                well_head_constraint_transform = math_mat4_f64_make_identity();
                announce_latch(args, at);
            }
        }
    }

    output_on_off.value = well_head_anchored;
    output_float.value = drill_depth;
    output_float_2.value = well_head_bore_depth;
}
