/*
 * Decides tick by tick whether an oil rig part catches a drill string, keeps it or drops it.
 * update_holds finds the part's hold point and axis, then branches on the part kind: that kind's
 * joint says whether something is held, while inputs or geometry say whether it should be. To
 * catch, first_string scans the world's strings with a test written for the kind, and take_hold
 * tells the peers and builds the joints; let_go does the reverse. The on/off output is set last,
 * from the joints as they then stand.
 */
#include "game/vehicle/components/oil_rig/c_scene_vehicle_component_oil_rig.h"

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/session/mm_network_session_flags.h"
#include "engine/net/transport/c_network_message_sink.h"
#include "engine/physics/mm_physics_constraint.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/vehicle/framework/tick/vehicle_component_update_args.h"
#include "game/vehicle/group/coupling/vehicle_drill_rod_string.h"
#include "game/vehicle/world/c_vehicle_world_drill_rods.h"
#include "game/vehicle/world/c_vehicle_world_sources.h"
#include "game/vehicle/world/vehicle_world.h"

#include <algorithm>
#include <cmath>

// When each part kind catches a drill string and lets it go; the host alone decides and
// tells every peer.

namespace
{

// A string is caught lined up with the part's axis within about 1.8 degrees.
constexpr double aligned_dot = 0.9995;
// Both ends of a rod must lie this close to the two ends of the rack.
constexpr double rack_reach = 0.25;
// Largest gap between the hold point and the string's centre line at which a sliding part catches
// it.
constexpr double slider_reach = 0.125;
constexpr double end_reach = 0.25;
// A well head's string may slide this far past its end before it is let go.
constexpr float slide_out_margin = 0.2f;
constexpr float slider_step = 0.02f;
constexpr float slider_follow = 0.1f;
constexpr float slider_motor_impulse = 10000.0f;

using string_handle = std::shared_ptr<vehicle_drill_rod_string>;

mm_vec3_f64 sub(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

double dot(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

double distance(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    const mm_vec3_f64 d = sub(a, b);
    return std::sqrt(dot(d, d));
}

// Unit vector from end_a to end_b. A string with both ends in one place gives a zero vector, which
// alignment reports as 0, so a sliding part or a swivel leaves it alone.
mm_vec3_f64 direction_of(const vehicle_drill_rod_string& string)
{
    const mm_vec3_f64 d = sub(string.end_b, string.end_a);
    const double length = std::sqrt(dot(d, d));
    return length > 0.0 ? mm_vec3_f64{d.x / length, d.y / length, d.z / length} : mm_vec3_f64{};
}

// Distance from a point to the string's axis segment.
double distance_to_segment(const vehicle_drill_rod_string& string, const mm_vec3_f64& point)
{
    const mm_vec3_f64 d = sub(string.end_b, string.end_a);
    const double length_squared = dot(d, d);
    // Where the point projects on the segment, 0 at end_a and 1 at end_b. With ends at z -5 and 5,
    // a point at z 7 gives 12 / 10 = 1.2, clamped to 1, so the distance is taken to end_b.
    double t = length_squared > 0.0 ? dot(sub(point, string.end_a), d) / length_squared : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return distance(point, {string.end_a.x + d.x * t, string.end_a.y + d.y * t, string.end_a.z + d.z * t});
}

// Lined up with the axis: 1 along it, -1 against it, 0 neither.
int32_t alignment(const vehicle_drill_rod_string& string, const mm_vec3_f64& axis)
{
    const double d = dot(direction_of(string), axis);
    return d > aligned_dot ? 1 : d < -aligned_dot ? -1 : 0;
}

// Gives the first string in the world's order that passes the test, which need not be the nearest.
// The scan stops there, so a value the test captures by reference, such as reversed, still belongs
// to the returned string.
template <class test_t>
string_handle first_string(const vehicle_component_update_args& args, test_t&& test)
{
    if (args.world == nullptr || args.world->drill_rods == nullptr)
        return nullptr;
    const c_vehicle_world_drill_rods& rods = *args.world->drill_rods;
    const uint32_t count = rods.get_string_count();
    for (uint32_t i = 0; i < count; ++i)
    {
        string_handle string = rods.get_string(i);
        if (string != nullptr && string->body != nullptr && test(*string))
            return string;
    }
    return nullptr;
}

c_vehicle_world_sources* sources_of(const vehicle_component_update_args& args)
{
    return args.world != nullptr ? args.world->sources : nullptr;
}

} // namespace

// The message carries the same string id and reversed flag that the local joints are built from.
// Code 1 means caught, and let_go sends 2. Without a scene neither the message nor the joints are
// made, so peers are not told of a hold the host lacks.
void c_scene_vehicle_component_oil_rig::take_hold(const vehicle_component_update_args& args,
                                                  const string_handle& string, bool reversed)
{
    if (args.scene == nullptr)
        return;
    if (args.message_sink != nullptr)
        args.message_sink->push_component_drill_rod_constraint(1, string->string_id, args.vehicle_id, args.unique_id,
                                                               voxel_position, reversed);
    create_constraints(*args.scene, args.physics_object, args.center_of_mass, args.vehicle_id, args.unique_id, string,
                       reversed, sources_of(args));
}

// The string id is read before detaching, while held_string still names the string; 0 is sent when
// there is none.
void c_scene_vehicle_component_oil_rig::let_go(const vehicle_component_update_args& args)
{
    if (args.scene == nullptr)
        return;
    if (args.message_sink != nullptr)
        args.message_sink->push_component_drill_rod_constraint(
            2, held_string != nullptr ? held_string->string_id : 0, args.vehicle_id, args.unique_id, voxel_position,
            false);
    detach_from_assembly(*args.scene, sources_of(args), args.physics_object, args.center_of_mass);
}

void c_scene_vehicle_component_oil_rig::update_holds(const vehicle_component_update_args& args, bool in1, float x)
{
    if (args.scene == nullptr)
        return;
    mm_physics_scene& scene = *args.scene;
    const int32_t kind = get_kind();
    const mm_vec3_f64 h = get_hold_point(args.physics_object, args.center_of_mass);
    const mm_vec3_f64 axis = get_hold_axis(args.physics_object);

    // A well head anchored before a load makes its anchor again.
    if (kind == kind_well_head && well_head_anchored && anchor_joint == nullptr && args.physics_object != nullptr)
        anchor_joint = scene.create_constraint_fixed(args.physics_object, scene.anchor, math_mat4_f64_make_identity(),
                                                     well_head_constraint_transform, true);

    // A rack has no input: it catches and lets go by itself, with anchor_joint as its hold. If
    // just one of held_string and anchor_joint is set, neither branch runs and the output stays
    // off.
    if (kind == kind_storage)
    {
        if (held_string != nullptr && anchor_joint != nullptr)
        {
            bool taken_elsewhere = held_string->release != 0;
            for (const vehicle_drill_rod_holder& holder : held_string->holders)
                taken_elsewhere = taken_elsewhere || !holder.storage;
            if (taken_elsewhere)
                let_go(args);
        }
        else if (held_string == nullptr && anchor_joint == nullptr)
        {
            // A rod is 10 long, so the rack's ends lie 5 either side of the hold point along the
            // block's local z.
            const mm_vec3_f64 z = math_mat4_f64_rotate_vec3(get_block_transform(args.physics_object, args.center_of_mass),
                                                            {0.0, 0.0, 5.0});
            const mm_vec3_f64 plus{h.x + z.x, h.y + z.y, h.z + z.z};
            const mm_vec3_f64 minus{h.x - z.x, h.y - z.y, h.z - z.z};
            bool reversed = false;
            // Racks take single rods, not strings of several. Any holder entry other than this
            // rack's own rules the rod out, so one that another part still carries is not
            // snatched.
            const string_handle rod = first_string(args, [&](const vehicle_drill_rod_string& s) {
                if (s.rod_count != 1 || s.release != 0)
                    return false;
                // A rod loaded with this rack's own entry (no part behind it yet) was stored
                // here: it is taken back rather than left to fall out.
                for (const vehicle_drill_rod_holder& holder : s.holders)
                    if (holder.rig != nullptr || holder.vehicle_id != args.vehicle_id ||
                        holder.body_id != args.unique_id || holder.voxel_position.x != voxel_position.x ||
                        holder.voxel_position.y != voxel_position.y || holder.voxel_position.z != voxel_position.z)
                        return false;
                // The rod fits either way round, but each of its ends must meet an end of the
                // rack. A rod that merely crosses the hold point fails.
                if (distance(s.end_a, plus) < rack_reach && distance(s.end_b, minus) < rack_reach)
                    reversed = true;
                else if (distance(s.end_a, minus) < rack_reach && distance(s.end_b, plus) < rack_reach)
                    reversed = false;
                else
                    return false;
                return true;
            });
            if (rod != nullptr)
                take_hold(args, rod, reversed);
        }
        output_on_off.value = anchor_joint != nullptr && held_string != nullptr;
        return;
    }

    if (kind == kind_grabber || kind == kind_connector || kind == kind_driver || kind == kind_well_head)
    {
        // Grabber, connector and driver follow the on/off input; the well head holds for as long
        // as it is anchored.
        bool engaged = in1;
        if (kind == kind_well_head)
        {
            engaged = well_head_anchored;
            if (engaged && slider_joint != nullptr && held_string != nullptr)
            {
                // Half the string's length plus the margin: 3 rods give 15 + 0.2, so the well head
                // lets go once the slider reaches 15.2 in either direction.
                const float limit = 5.0f * float(held_string->rod_count) + slide_out_margin;
                const float at = slider_joint->get_value();
                engaged = at > -limit && at < limit;
            }
        }
        if (engaged && slider_joint == nullptr)
        {
            bool reversed = false;
            const string_handle caught = first_string(args, [&](const vehicle_drill_rod_string& s) {
                const mm_vec3_f64 centre{(s.end_a.x + s.end_b.x) * 0.5, (s.end_a.y + s.end_b.y) * 0.5,
                                         (s.end_a.z + s.end_b.z) * 0.5};
                // The hold point must be less than half a string length from the centre, 10 for 2
                // rods, and close to the axis. The negated less-than tests also turn away a
                // distance that is not a number.
                if (!(distance(centre, h) < 5.0 * double(s.rod_count)) ||
                    !(distance_to_segment(s, h) < slider_reach))
                    return false;
                const int32_t lined_up = alignment(s, axis);
                reversed = lined_up < 0;
                return lined_up != 0;
            });
            if (caught != nullptr)
                take_hold(args, caught, reversed);
        }
        else if (!engaged && slider_joint != nullptr)
            let_go(args);
        if ((kind == kind_grabber || kind == kind_connector) && slider_joint != nullptr)
        {
            const float at = slider_joint->get_value();
            // The motor chases slider_pos, which the input shifts by up to 0.02 a tick. The gap is
            // capped at 0.1, so a jammed slider cannot build up a long lead: full input against a
            // block settles at a gap of 0.1 and a motor speed of 25 * 0.1 = 2.5.
            slider_pos += std::clamp(x, -1.0f, 1.0f) * slider_step;
            const float d = std::clamp(slider_pos - at, -0.1f, 0.1f);
            slider_pos = at + d;
            scene.set_constraint_slider_power(slider_joint, true, slider_motor_impulse, 25.0f * d);
            // With no input and the slider still, a gap of 0.1 shrinks to 0.09 and then 0.081, so
            // the motor eases off.
            slider_pos = slider_pos + (at - slider_pos) * slider_follow;
        }
        output_on_off.value = slider_joint != nullptr && held_string != nullptr;
        return;
    }

    if (kind == kind_swivel || kind == kind_end_hook)
    {
        // A reference to the member itself, so the output below sees the joint that take_hold or
        // let_go leaves behind.
        mm_physics_constraint*& joint = kind == kind_swivel ? swivel_joint : hook_joint;
        if (in1 && joint == nullptr)
        {
            bool reversed = false;
            const string_handle caught = first_string(args, [&](const vehicle_drill_rod_string& s) {
                if (!(distance(s.end_a, h) < end_reach) && !(distance(s.end_b, h) < end_reach))
                    return false;
                // An end hook takes the string at any angle, with reversed left false; a swivel
                // also needs it lined up.
                if (kind == kind_end_hook)
                    return true;
                const int32_t lined_up = alignment(s, axis);
                reversed = lined_up < 0;
                return lined_up != 0;
            });
            if (caught != nullptr)
                take_hold(args, caught, reversed);
        }
        else if (!in1 && joint != nullptr)
            let_go(args);
        output_on_off.value = joint != nullptr && (kind == kind_swivel || held_string != nullptr);
    }
}
