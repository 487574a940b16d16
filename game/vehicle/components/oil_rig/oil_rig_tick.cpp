/*
 * Runs the rig part for one tick. update reads the inputs, zeroes them when the part is damaged,
 * lets the host settle the holds and then runs the step of the part kind, which works from
 * held_string and the joints. A connector finds where the held string can be cut or joined and
 * asks for it through the request queue. A driver matches its speed with the string and the torque
 * network, then drives the slider's motor with it. The looped sounds are also entered as sources
 * in the world.
 */
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/requests/c_client_to_server_request_queue.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/world/c_vehicle_world_drill_rods.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>
#include <numbers>

// The rig's tick: the holds on the host, then the step of the part kind (the swivel's and
// the well head's in their own files).

namespace
{

constexpr float two_pi = 2.0f * std::numbers::pi_v<float>;
constexpr float latch_noise_radius = 30.0f;
// A connector finds a rod joint within this of its hold point, and joins ends this close.
constexpr double joint_reach = 0.25;
// Squared, so ends join when they are within about 0.14 of each other.
constexpr double join_reach_squared = 0.02;
constexpr double parallel_dot = 0.9995;
constexpr float driver_mass = 5000.0f;
constexpr float driver_limit = 5.0f;
constexpr float driver_motor_impulse = 10000.0f;

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

mm_vec3_f64 sub(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double distance_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const mm_vec3_f64 d = sub(a, b);
    return dot(d, d);
}

// Taken from the physics body and not from end_a and end_b, so the connector works with the place
// the body has now.
mm_vec3_f64 string_centre(const vehicle_drill_rod_string& string)
{
    return math_mat4_f64_translation(string.body->get_transform());
}

mm_vec3_f64 string_axis(const vehicle_drill_rod_string& string)
{
    return math_mat4_f64_rotate_vec3(string.body->get_transform(), {0.0, 0.0, 1.0});
}

// The string's two ends from its body: centre plus and minus 5n along its local z.
void string_ends(const vehicle_drill_rod_string& string, mm_vec3_f64 out[2])
{
    const mm_vec3_f64 c = string_centre(string);
    const mm_vec3_f64 z = string_axis(string);
    // Rods are 10 long: a string of 3 reaches 15 each way from its centre.
    const double half = 5.0 * double(string.rod_count);
    out[0] = {c.x + z.x * half, c.y + z.y * half, c.z + z.z * half};
    out[1] = {c.x - z.x * half, c.y - z.y * half, c.z - z.z * half};
}

void to_array(const mm_vec3_f64& v, double out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

} // namespace

void c_scene_vehicle_component_oil_rig::update(const vehicle_component_update_args& args)
{
    bool in1 = input_on_off.value;
    bool in2 = input_on_off_2.value;
    float x = input_float.value;
    // With its inputs forced off, a damaged grabber, connector, driver, swivel or end hook drops
    // its string in update_holds.
    if (damage != 0)
    {
        in1 = false;
        in2 = false;
        x = 0.0f;
    }
    // Comes before the switch so that the steps below see a string caught or dropped in this same
    // tick. The other peers skip it and are told of holds by the messages it sends.
    if (network_is_server())
        update_holds(args, in1, x);
    switch (get_kind())
    {
    case kind_grabber:
        update_slider_sound(args, x);
        break;
    case kind_connector:
        update_connector(args, in2);
        update_slider_sound(args, x);
        break;
    case kind_driver:
        update_driver(args);
        break;
    case kind_swivel:
        update_swivel(args);
        break;
    case kind_well_head:
        update_well_head(args, in1);
        break;
    default:
        break;
    }
    // Stored last, since update_connector compares with the value from the tick before. Damage
    // stores false here, so an input still on after a repair counts as newly switched on.
    previous_input_on_off_2 = in2;
}

void c_scene_vehicle_component_oil_rig::announce_latch(const vehicle_component_update_args& args, const mm_vec3_f64& at)
{
    if (args.message_sink != nullptr)
        args.message_sink->push_play_sfx(connector_sound_id, at, 5.0f, 30.0f, 1.0f, 1.0f, 1.0f);
    if (args.world != nullptr && args.world->sources != nullptr)
        args.world->sources->add_noise_point(latch_noise_radius, at);
}

void c_scene_vehicle_component_oil_rig::update_slider_sound(const vehicle_component_update_args& args, float x)
{
    // The sign is dropped, so sliding either way sounds the same. The level follows the input even
    // when no string is held.
    slider_sound_level.set_target(std::fabs(std::clamp(x, -1.0f, 1.0f)));
    slider_sound_level.update();
    const float level = slider_sound_level.get();
    const mm_vec3_f64 h = get_hold_point(args.physics_object, args.center_of_mass);
    double at[3];
    to_array(h, at);
    looped_sound_instance& slider_sound = sounds_for_write().slider_sound;
    slider_sound.drive(0.25f + 0.5f * level, level > 0.1f, at, 0.4f + 0.1f * level, 0.0f);
    if (args.world != nullptr && args.world->sources != nullptr && slider_sound.definition != nullptr &&
        slider_sound.state != looped_state_idle)
        args.world->sources->add_sound_source(h, slider_sound.volume * slider_sound.definition->range_outer);
}

// output_on_off_2 says that a cut or a join is possible right now, and is worked out on every
// peer. The request itself goes out from the host, on the tick the second input rises.
void c_scene_vehicle_component_oil_rig::update_connector(const vehicle_component_update_args& args, bool in2)
{
    output_on_off_2.value = false;
    if (held_string == nullptr || held_string->body == nullptr)
        return;
    const vehicle_drill_rod_string& held = *held_string;
    // Without the edge test, an input held on would send a new request every tick.
    const bool rising = in2 && !previous_input_on_off_2;
    const bool may_ask = rising && network_is_server() && args.requests != nullptr;
    const mm_vec3_f64 h = get_hold_point(args.physics_object, args.center_of_mass);
    const uint32_t n = held.rod_count;
    const mm_mat4_f64& string_transform = held.body->get_transform();
    // The hold point's place along the string: 0 at the centre, -5n and 5n at the ends.
    const double z = math_mat4_f64_inverse_transform_point(string_transform, h).z;

    // At a rod joint: the string can be cut there.
    for (uint32_t k = 1; k < n; ++k)
    {
        // Joint k lies at -5n + 10k, so 3 rods have joints at -5 and 5. A single rod has none and
        // skips the loop.
        if (!(std::fabs(z - (-5.0 * double(n) + 10.0 * double(k))) < joint_reach))
            continue;
        output_on_off_2.value = true;
        // Requests carry the counts as bytes: a piece that does not fit would cut at the
        // wrong rods.
        if (may_ask && k <= 255 && n - k <= 255)
        {
            const mm_vec3_s32 signs = definition != nullptr ? definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
            // A point to one side of the block, mirrored along with it, that shows which way the
            // connector faces along the string.
            const mm_vec3_f64 side_local{0.0, 1.0 * signs.y, 2.0 * signs.z};
            const mm_vec3_f64 side_point =
                math_mat4_f64_transform_point(get_block_transform(args.physics_object, args.center_of_mass),
                                              {side_local.x * 0.25, side_local.y * 0.25, side_local.z * 0.25});
            // The piece on the faced side is counted first. With 3 rods held at joint 1, there is
            // 1 rod towards -z and 2 towards +z: facing +z sends true, 2, 1 and facing -z sends
            // false, 1, 2.
            const bool side = math_mat4_f64_inverse_transform_point(string_transform, side_point).z > z;
            if (side)
                args.requests->push_unweld_drill_rods(held.string_id, true, uint8_t(n - k), uint8_t(k));
            else
                args.requests->push_unweld_drill_rods(held.string_id, false, uint8_t(k), uint8_t(n - k));
            announce_latch(args, h);
        }
        break;
    }

    // At an end: it can be joined to another string's end that meets it.
    mm_vec3_f64 held_ends[2];
    string_ends(held, held_ends);
    // A hold point at a rod joint is nearly 10 or more from both ends, so the cut case stops here
    // and one press cannot ask for both.
    if (!(distance_squared(h, held_ends[0]) < joint_reach * joint_reach) &&
        !(distance_squared(h, held_ends[1]) < joint_reach * joint_reach))
        return;
    if (args.world == nullptr || args.world->drill_rods == nullptr)
        return;
    const c_vehicle_world_drill_rods& rods = *args.world->drill_rods;
    const mm_vec3_f64 centre = string_centre(held);
    const mm_vec3_f64 axis = string_axis(held);
    for (uint32_t i = 0; i < rods.get_string_count(); ++i)
    {
        const std::shared_ptr<vehicle_drill_rod_string> other = rods.get_string(i);
        if (other == nullptr || other.get() == held_string.get() || other->body == nullptr)
            continue;
        // Strings that meet end to end have centres at most half their summed lengths apart: 2
        // rods and 1 rod give 15, plus 1 of slack. This skips the finer tests for distant strings.
        const double reach = 5.0 * double(n + other->rod_count) + 1.0;
        if (!(distance_squared(string_centre(*other), centre) < reach * reach))
            continue;
        mm_vec3_f64 other_ends[2];
        string_ends(*other, other_ends);
        bool meets = false;
        for (const mm_vec3_f64& a : held_ends)
            for (const mm_vec3_f64& b : other_ends)
                meets = meets || distance_squared(a, b) < join_reach_squared;
        // The absolute value lets the two strings point opposite ways, as long as their axes are
        // parallel within about 1.8 degrees.
        if (!meets || !(std::fabs(dot(axis, string_axis(*other))) > parallel_dot))
            continue;
        // Shows a partner even when nothing is asked for. The first match ends the search, so one
        // press joins at most one string.
        output_on_off_2.value = true;
        if (may_ask && n <= 255 && other->rod_count <= 255)
        {
            args.requests->push_weld_drill_rods(string_transform, held.string_id, other->string_id, uint8_t(n),
                                                uint8_t(other->rod_count));
            announce_latch(args, h);
        }
        break;
    }
}

// The speed rps goes through a fixed order: matched with the string, damped, exchanged with the
// torque network, limited, then given to the motor. The limit has to follow the exchange, because
// the network's flow replaces rps.
void c_scene_vehicle_component_oil_rig::update_driver(const vehicle_component_update_args& args)
{
    if (held_string != nullptr && held_string->body != nullptr && args.scene != nullptr)
    {
        mm_physics_scene_object& string = *held_string->body;
        const mm_vec3 w = string.get_angular_velocity();
        const float s = std::sqrt(w.x * w.x + w.y * w.y + w.z * w.z);
        // The slower speed wins. With rps 2 and a string spinning at 4, the string is scaled down
        // to 2; with the string at 1, rps drops to 1. In the first branch s is above the size of
        // rps, so the division does not meet zero.
        if (std::fabs(rps) < s)
            args.scene->set_angular_velocity(&string, {w.x / s * rps, w.y / s * rps, w.z / s * rps});
        else
            rps = s;
        args.scene->set_active(&string);
    }
    const mm_vec3_s32 signs = definition != nullptr ? definition->get_mirror_signs() : mm_vec3_s32{1, 1, 1};
    // Comes to -1 when just one of x and z is mirrored, so such a driver turns the other way for
    // the same rps.
    const float sigma = float(signs.x * signs.z);

    // Rises from 0.4 at rest to 1.2 at the speed limit of 5.
    const float pitch = 0.4f + 0.16f * std::fabs(rps);
    drill_sound_level.set_target(std::fabs(rps) > 0.2f ? 1.0f : 0.0f);
    drill_sound_level.update();
    const mm_vec3_f64 at =
        math_mat4_f64_translation(get_block_transform(args.physics_object, args.center_of_mass));
    double position[3];
    to_array(at, position);
    const float level = drill_sound_level.get();
    looped_sound_instance& drill_spin_sound = sounds_for_write().drill_spin_sound;
    drill_spin_sound.drive(level * pitch, level > 0.01f, position, pitch, 0.0f);
    if (args.world != nullptr && args.world->sources != nullptr && drill_spin_sound.definition != nullptr &&
        drill_spin_sound.state != looped_state_idle)
        args.world->sources->add_sound_source(at, drill_spin_sound.volume * drill_spin_sound.definition->range_outer);

    // Without a fresh push the speed dies away: 5 falls to 4.95 in one tick, or to 4.5 when
    // damaged.
    rps *= damage != 0 ? 0.9f : 0.99f;
    // On an island, the damped speed is put in as demand and the island's flow becomes the new
    // speed.
    if (input_torque.island != nullptr)
    {
        input_torque.mass = driver_mass;
        input_torque.demand = rps;
        rps = input_torque.flow;
    }
    // A speed that is not a number would spin the string without end.
    rps = rps == rps ? std::clamp(rps, -driver_limit, driver_limit) : 0.0f;
    if (slider_joint != nullptr && args.scene != nullptr)
        args.scene->set_constraint_slider_power_angular(slider_joint, true, driver_motor_impulse,
                                                        -rps * sigma * two_pi);
    // An rps of 1 makes a full circle in 60 ticks. At the limit of 5 a step is about 0.52 radians,
    // so a single correction by two_pi brings the angle back into range.
    spin_angle += sigma * rps * two_pi / 60.0f;
    if (spin_angle > two_pi)
        spin_angle -= two_pi;
    if (spin_angle < -two_pi)
        spin_angle += two_pi;
    output_float.value = rps;
}
