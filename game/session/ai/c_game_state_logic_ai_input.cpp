/*
 * Turns the orders kept in a character's record into seat controls, one tick at a time.
 * compute_ai_input gathers the vehicle's pose and motion, builds an ai_driver on the stack and
 * lets drive() pick a routine by the seat's ai_type. The routine steers by rays, headings and aim
 * errors and fills one ai_outputs. What must last beyond the tick, such as the gun run's phase and
 * the burst countdown, lives in the record, because the driver does not. The outputs are then
 * written to the seat, and joined peers get an event when the buttons call for one.
 */
#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/events/server_to_client_events_character.h"
#include "engine/net/transport/c_network_peer.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_ray_hit.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/session/ai/ai_input_math.h"
#include "game/session/host/joined_peer_events.h"
#include "game/session/states/c_game_state_logic.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"
#include "game/vehicle/components/weapon/c_scene_vehicle_component_weapon.h"
#include "game/vehicle/framework/placement/component_placement.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/characters/c_scene_object_character.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

// The host's drivers of seats: non-player characters steer boats, fly helicopters and planes
// and aim guns and designators from their seats, as a player would work the same controls.

namespace
{

constexpr float pi = 3.14159265358979323846f;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// Vehicles this young have not settled: their rays would see the spawn.
constexpr uint32_t ray_settle_ticks = 300;
constexpr double arrive_distance = 100.0;
// One speed serves the lead of every weapon kind; the kind changes only the range.
constexpr float projectile_speed = 500.0f;
constexpr int32_t burst_ticks = 60;
constexpr int32_t burst_period = 300;
constexpr float gunner_gain = 0.02f;
constexpr float gunner_relax = 0.001f;
constexpr uint32_t debug_ai_flag = 0x200;
constexpr uint32_t ray_colour = 0xffffff00;
constexpr uint32_t aim_colour = 0xffff0000;
constexpr uint32_t phase_colours[3] = {0xff808080, 0xff00ffff, 0xff0000ff};
// Seat axes as the controls hand them in.
constexpr uint32_t axis_d = 0;
constexpr uint32_t axis_w = 1;
constexpr uint32_t axis_right = 2;
constexpr uint32_t axis_up = 3;

struct ai_outputs
{
    // Starts at rest. A routine that returns early, or has no branch for the present ai_state,
    // hands these values on as they are.
    float w = 0.0f;
    float d = 0.0f;
    float right = 0.0f;
    float up = 0.0f;
    bool engine_on = false;
    bool engine_off = false;
    bool trigger = false;
};

// Where the driven vehicle is and how it moves.
struct ai_vehicle
{
    uint32_t id = 0;
    mm_mat4_f64 transform;
    mm_vec3_f64 position;
    mm_vec3 forward;
    mm_vec3 right;
    mm_vec3 velocity;
    mm_vec3 angular_velocity;
    uint32_t tick_count = 0;
};

// The gun run's shape for one kind of aircraft.
struct gun_run_rule
{
    // The heights are world y values, not heights above the ground: gun_run_aim compares them with
    // the target's and the vehicle's own y.
    double turn_away_height;
    double approach_height;
    double attack_distance;
    double pull_out_height;
    // The run ends within 30 m of the target: horizontally, or in all three axes.
    bool horizontal_end;
};

constexpr gun_run_rule helicopter_run{150.0, 100.0, 500.0, 75.0, true};
constexpr gun_run_rule plane_run{500.0, 500.0, 500.0, 100.0, false};

// For positions, callers subtract in double first and narrow the difference: a float near 100000
// moves in steps of about 0.008, too coarse for a fine aim.
mm_vec3 to_f32(const mm_vec3_f64& v)
{
    return {float(v.x), float(v.y), float(v.z)};
}

mm_vec3 rotate(const mm_mat4_f64& m, const mm_vec3& v)
{
    return to_f32(math_mat4_f64_rotate_vec3(m, {double(v.x), double(v.y), double(v.z)}));
}

// The world vector in the frame's own axes.
mm_vec3 unrotate(const mm_mat4_f64& m, const mm_vec3& v)
{
    // Dots the vector with the frame's three axes, which undoes the rotation only while those axes
    // are perpendicular and of unit length. The frame's position plays no part.
    return {float(m.m[0] * v.x + m.m[1] * v.y + m.m[2] * v.z), float(m.m[4] * v.x + m.m[5] * v.y + m.m[6] * v.z),
            float(m.m[8] * v.x + m.m[9] * v.y + m.m[10] * v.z)};
}

float dot(const mm_vec3& a, const mm_vec3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// The signed angle from (0, 1) to the normalised pair; (1, 0) stands for a zero pair.
float angle_from_up(float a, float b)
{
    // Callers pass two local axes, the second being the one to line up with: for (x, z), a point
    // dead ahead gives (0, 1) and so an angle of zero.
    mm_vec2 v{a, b};
    const float length = std::sqrt(a * a + b * b);
    v = length > 0.0f ? mm_vec2{a / length, b / length} : mm_vec2{1.0f, 0.0f};
    return math_vec2_signed_angle({0.0f, 1.0f}, v);
}

double flat_distance_squared(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    return (a.x - b.x) * (a.x - b.x) + (a.z - b.z) * (a.z - b.z);
}

// Rounding can push a unit vector's component just past 1, where asin gives NaN.
float safe_asin(float v)
{
    return std::asin(std::clamp(v, -1.0f, 1.0f));
}

// Made for a single drive() call: it refers to the caller's ai_vehicle, which must outlive it, and
// out is not cleared, so a second call would start from the first one's values.
class ai_driver
{
public:
    ai_driver(c_scene& world_in, c_scene_object_character& character_in, dynamic_object_data& record_in,
              c_scene_vehicle_component_seat& seat_in, const ai_vehicle& vehicle_in, bool debug_in)
        : world(world_in), character(character_in), record(record_in), seat(seat_in), vehicle(vehicle_in),
          debug(debug_in)
    {
    }

    ai_outputs drive()
    {
        switch (seat.ai_type)
        {
        case c_scene_vehicle_component_seat::ai_type_helicopter_pilot:
            helicopter();
            break;
        case c_scene_vehicle_component_seat::ai_type_plane_pilot:
            plane();
            break;
        case c_scene_vehicle_component_seat::ai_type_gunner:
            gunner(false);
            break;
        case c_scene_vehicle_component_seat::ai_type_designator:
            gunner(true);
            break;
        default:
            ship();
            break;
        }
        return out;
    }

private:
    // The squared distances of what a ray from the vehicle meets, beside characters and the
    // vehicle itself; false for none. Nothing is cast while the vehicle is new.
    bool cast(const mm_vec3& local_direction, float length, mm_queue<mm_physics_ray_hit>& hits)
    {
        // Callers see the same false as for a clear path, so nothing holds back throttle or height
        // until tick 301.
        if (vehicle.tick_count <= ray_settle_ticks)
            return false;
        // Normalised after the turn so that length is the ray's true length, even for a direction
        // such as (0, -0.5, 1), which is about 1.12 long.
        mm_vec3 d = rotate(vehicle.transform, local_direction);
        math_vec3_normalize(d);
        const mm_vec3_f64 end{vehicle.position.x + double(d.x * length), vehicle.position.y + double(d.y * length),
                              vehicle.position.z + double(d.z * length)};
        mm_queue<mm_physics_ray_hit> all;
        world.physics.ray_cast_all({vehicle.position, end}, all, ray_group, ray_mask);
        for (const mm_physics_ray_hit& hit : all)
        {
            // A hit without an object or user data is kept as an obstacle. The cast relies on user
            // data pointing at a physics_user_record.
            const auto* user = hit.object != nullptr ? static_cast<const physics_user_record*>(hit.object->get_user_data())
                                                     : nullptr;
            if (user != nullptr && (user->kind == physics_owner_character ||
                                    (user->kind == physics_owner_vehicle && user->id == vehicle.id)))
                continue;
            hits.push_back(hit);
        }
        if (debug)
            character.add_debug_line(vehicle.position, end, ray_colour);
        // Answers for the whole queue, not for this cast alone, so callers hand in an empty one or
        // clear it between casts as ship() does.
        return !hits.empty();
    }

    // The forward ray's limit: the throttle falls as the obstacle nears, from 1 at 100 m.
    float limited_by_obstacles(float value, bool reverse)
    {
        mm_queue<mm_physics_ray_hit> hits;
        if (!cast({0.0f, 0.0f, 1.0f}, 100.0f, hits))
            return value;
        for (const mm_physics_ray_hit& hit : hits)
        {
            // At 80 m this gives 0.64 * 1.5 - 0.5 = 0.46, at 50 m -0.125; the sign changes near 58
            // m. The nearest hit decides, whatever the order.
            value = std::min(value, hit.squared_distance / 10000.0f * 1.5f - 0.5f);
            if (reverse && value < 0.0f)
            {
                value = -1.0f;
                out.d = 0.0f;
            }
        }
        return value;
    }

    // The height the aircraft wants above the ground it is heading for, `h` at least.
    double raised_by_ground(double h)
    {
        // The ray reaches 134 m ahead and 67 m down in the vehicle's own axes. With the vehicle at
        // y 100 and a hit at y 95, the rise asked for is at least 95 + 20 - 100 = 15 m, even for a
        // lower target.
        mm_queue<mm_physics_ray_hit> hits;
        if (cast({0.0f, -0.5f, 1.0f}, 150.0f, hits))
            for (const mm_physics_ray_hit& hit : hits)
                h = std::max(h, hit.point.y + 20.0 - vehicle.position.y);
        return h;
    }

    bool ground_ahead()
    {
        // The ray turns with the nose, so a dive brings the ground within its 100 m sooner.
        mm_queue<mm_physics_ray_hit> hits;
        return cast({0.0f, -0.5f, 1.0f}, 100.0f, hits);
    }

    void ship()
    {
        if (record.ai_state != 1)
        {
            out.engine_off = true;
            return;
        }
        if (math_vec3_f64_distance_squared(vehicle.position, record.ai_target_position) <
            arrive_distance * arrive_distance)
        {
            // Arrival only clears the order; the engine-off press comes from the branch above on
            // the next tick. The distance counts height as well.
            record.ai_state = 0;
            return;
        }
        out.engine_on = true;
        out.d = ai_heading_error(record.ai_target_position, vehicle.transform);
        out.w = 1.0f;
        mm_queue<mm_physics_ray_hit> hits;
        // The second ray dips by about 6 degrees. Both rays lower the same throttle, and once a
        // hit has set it to -1 with the steering centred, later hits cannot raise it.
        for (const mm_vec3& direction : {mm_vec3{0.0f, 0.0f, 1.0f}, mm_vec3{0.0f, -0.1f, 1.0f}})
        {
            hits.clear();
            if (!cast(direction, 100.0f, hits))
                continue;
            for (const mm_physics_ray_hit& hit : hits)
            {
                out.w = std::min(out.w, hit.squared_distance / 10000.0f * 1.5f - 0.5f);
                if (out.w < 0.0f)
                {
                    out.w = -1.0f;
                    out.d = 0.0f;
                }
            }
        }
    }

    // The point a gun run aims at this tick, the phase moved on.
    mm_vec3_f64 gun_run_aim(const mm_vec3_f64& target, const gun_run_rule& rule)
    {
        const mm_vec3_f64& p = vehicle.position;
        mm_vec3_f64 aim = target;
        // Phase 0 flies away from the target, 1 comes back in, and any other value is the attack.
        // The aim follows the phase as it stood on entry, while callers that read the phase
        // afterwards see the new one at once.
        switch (record.ai_gun_run_phase)
        {
        case 0:
        {
            // A zero direction means none is drawn yet. It is drawn once and kept through the
            // phase, as a new one each tick would make the aim jump about.
            if (record.ai_run_direction.x == 0.0f && record.ai_run_direction.y == 0.0f)
            {
                // Spans -pi/2 to pi/2, so the way out lies in the half plane the nose points to: a
                // draw of 0 is a quarter turn to one side, 32767 to the other, and about 16384 is
                // straight on.
                const float angle = float(mm_rand() & 0x7FFF) / 32767.0f * pi - pi / 2.0f;
                const float c = std::cos(angle);
                const float s = std::sin(angle);
                const float fx = vehicle.forward.x;
                const float fz = vehicle.forward.z;
                mm_vec2 turned{fx * c + fz * s, fz * c - fx * s};
                const float length = std::sqrt(turned.x * turned.x + turned.y * turned.y);
                // The y here holds world z. A vehicle pointing straight up has no flat heading and
                // gets (1, 0), since a zero pair would read as not drawn.
                record.ai_run_direction = length > 0.0f ? mm_vec2{turned.x / length, turned.y / length}
                                                        : mm_vec2{1.0f, 0.0f};
            }
            aim = {target.x + 1000.0 * record.ai_run_direction.x, std::max(target.y, rule.turn_away_height),
                   target.z + 1000.0 * record.ai_run_direction.y};
            if (math_vec3_f64_distance_squared(target, p) >= 1000.0 * 1000.0)
            {
                // Clearing the direction makes the next run draw a fresh way out.
                record.ai_gun_run_phase = 1;
                record.ai_run_direction = {0.0f, 0.0f};
            }
            break;
        }
        case 1:
            aim.y = std::max(aim.y, rule.approach_height);
            if (flat_distance_squared(target, p) < rule.attack_distance * rule.attack_distance)
                record.ai_gun_run_phase = 2;
            break;
        default:
        {
            const double end = rule.horizontal_end ? flat_distance_squared(target, p)
                                                   : math_vec3_f64_distance_squared(target, p);
            // Looks three seconds ahead at the present climb or sink. A helicopter at y 90 sinking
            // at 6 m/s gives 90 - 18 = 72, under its 75, and breaks off while still above the
            // limit.
            if (p.y + 3.0 * double(vehicle.velocity.y) < rule.pull_out_height || end <= 900.0)
                record.ai_gun_run_phase = 0;
            break;
        }
        }
        if (debug)
        {
            // The attack branch accepts any phase value, so the index into the three colours is
            // clamped.
            const uint32_t phase = uint32_t(std::clamp(record.ai_gun_run_phase, 0, 2));
            character.add_debug_line(p, aim, phase_colours[phase]);
        }
        return aim;
    }

    // The aim target of a gun run: the destination, a live target character, or the target
    // vehicle, which wins.
    mm_vec3_f64 gun_run_target()
    {
        // A lookup that fails leaves the earlier choice standing, so with neither target found the
        // run goes on against the destination.
        mm_vec3_f64 target = record.ai_target_position;
        if (c_scene_object* object = world.dynamic_objects.find_live_object(record.ai_target_character_id);
            object != nullptr && object->as_character() != nullptr)
            target = math_mat4_f64_translation(object->transform);
        if (const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(record.ai_target_vehicle_id);
            entry != nullptr && entry->group != nullptr)
            target = math_mat4_f64_translation(entry->group->transform);
        return target;
    }

    // The cosine between the vehicle's forward and the way to the point.
    float facing(const mm_vec3_f64& point) const
    {
        mm_vec3 to = to_f32({point.x - vehicle.position.x, point.y - vehicle.position.y, point.z - vehicle.position.z});
        // Unit length makes the dot product a cosine, which the trigger tests compare with fixed
        // limits.
        math_vec3_normalize(to);
        return dot(vehicle.forward, to);
    }

    void helicopter()
    {
        const mm_vec3_f64& p = vehicle.position;
        if (record.ai_state == 1)
        {
            out.engine_on = true;
            // The throttle stays at its cap of 0.75 down to 225 m, then falls in step with the
            // distance: 0.5 at 150 m.
            out.w = float(math_vec3_f64_distance(record.ai_target_position, p)) / 300.0f;
            out.w = std::clamp(limited_by_obstacles(out.w, false), -0.75f, 0.75f);
            out.right = ai_heading_error(record.ai_target_position, vehicle.transform) * 0.25f;
            const double h = raised_by_ground(record.ai_target_position.y - p.y);
            // Uses the throttle after its limits, so it must come last. A rise of 10 m at throttle
            // 0.5 gives 0.2 + 0.5 = 0.7.
            out.up = float(h / 50.0) + std::fabs(out.w);
        }
        else if (record.ai_state == 2)
        {
            out.engine_on = true;
            const mm_vec3 r = to_f32({record.ai_target_position.x - p.x, record.ai_target_position.y - p.y,
                                      record.ai_target_position.z - p.z});
            const float d = std::sqrt(dot(r, r));
            // The wanted speed is half the distance, up to 5 m/s from 10 m outwards: 4 m away asks
            // for 2 m/s, so the approach slows as it closes.
            const float speed = std::clamp(0.5f * d, 0.0f, 5.0f);
            const mm_vec3 wanted = d > 0.0f ? mm_vec3{r.x / d * speed, r.y / d * speed, r.z / d * speed}
                                            : mm_vec3{0.0f, 0.0f, 0.0f};
            // The velocity error in the vehicle's own axes lets each axis be worked alone; an
            // error of 5 m/s gives an input of 1.
            const mm_vec3 local = unrotate(vehicle.transform, {wanted.x - vehicle.velocity.x,
                                                               wanted.y - vehicle.velocity.y,
                                                               wanted.z - vehicle.velocity.z});
            out.d = 0.2f * local.x;
            out.w = 0.2f * local.z;
            out.up = 0.2f * local.y;
            // Close to the point a small drift swings its direction widely, so within 20 m the
            // heading is left alone.
            out.right = d > 20.0f ? 0.1f * ai_heading_error(record.ai_target_position, vehicle.transform) : 0.0f;
        }
        else if (record.ai_state == 3)
        {
            // Moves the phase on, so it is called once a tick and before the trigger test below
            // reads the phase.
            const mm_vec3_f64 aim = gun_run_aim(gun_run_target(), helicopter_run);
            const mm_vec3 a = unrotate(vehicle.transform, to_f32({aim.x - p.x, aim.y - p.y, aim.z - p.z}));
            out.d = std::clamp(-angle_from_up(a.x, a.y), -1.0f, 1.0f);
            out.right = -5.0f * angle_from_up(a.x, a.z);
            out.w = std::clamp(limited_by_obstacles(0.75f, false), -1.0f, 1.0f);
            out.engine_on = true;
            out.up = float(raised_by_ground(aim.y - p.y) / 50.0) + std::fabs(out.w);
            out.trigger = record.ai_gun_run_phase == 2 && facing(aim) > 0.97f;
        }
    }

    float plane_throttle() const
    {
        // Only speed along the nose counts: 60 m/s gives 0.5, 55 or less gives 1, and 75 or more
        // gives -1.
        const float speed = dot(vehicle.velocity, vehicle.forward);
        return std::clamp((60.0f - speed) * 0.1f + 0.5f, -1.0f, 1.0f);
    }

    void plane()
    {
        const mm_vec3_f64& p = vehicle.position;
        if (record.ai_state == 1)
        {
            out.engine_on = true;
            // The heading error is limited and then halved, so the bank asked for stays within
            // 0.25 rad, about 14 degrees.
            const float bank = std::clamp(ai_heading_error(record.ai_target_position, vehicle.transform), -0.5f, 0.5f) *
                               0.5f;
            // A height difference of 100 m or more asks for 0.4 rad, about 23 degrees.
            const float climb = float(std::clamp(record.ai_target_position.y - p.y, -100.0, 100.0)) * 0.004f;
            const float roll_rate = dot(vehicle.angular_velocity, vehicle.forward);
            const float pitch_rate = dot(vehicle.angular_velocity, vehicle.right);
            out.d = bank - safe_asin(vehicle.right.y) - roll_rate;
            out.w = -(climb - safe_asin(vehicle.forward.y) - pitch_rate);
            // Comes after the pitch input so that ground ahead overrides it, whatever the target's
            // height.
            if (ground_ahead())
                out.w = -1.0f;
            out.up = plane_throttle();
        }
        else if (record.ai_state == 2)
        {
            const mm_vec3_f64 aim = gun_run_aim(gun_run_target(), plane_run);
            const mm_vec3 a = unrotate(vehicle.transform, to_f32({aim.x - p.x, aim.y - p.y, aim.z - p.z}));
            // Alpha is zero when the aim lies on the plane's upper side with no sideways part,
            // where pitch alone can reach it. Beta is the pitch error and gamma the sideways one,
            // both zero dead ahead.
            const float alpha = angle_from_up(a.x, a.y);
            const float beta = angle_from_up(a.y, a.z);
            const float gamma = angle_from_up(a.x, a.z);
            const float c = facing(aim);
            const bool attack = record.ai_gun_run_phase == 2;
            out.w = 1.5f * beta;
            if (ground_ahead())
                out.w = -1.0f;
            // The attack holds roll at zero and corrects with yaw. Otherwise the wings are
            // levelled against world up once the aim is within about 37 degrees of the nose, and
            // beyond that the plane rolls by alpha.
            if (attack)
                out.d = 0.0f;
            else if (c > 0.8f)
            {
                const mm_vec3 up = unrotate(vehicle.transform, {0.0f, 1.0f, 0.0f});
                out.d = -angle_from_up(up.x, up.y);
            }
            else
                out.d = -alpha;
            out.right = attack ? -5.0f * gamma : 0.0f;
            // The angles are in radians and can pass 1, so the limits come after every input is
            // chosen.
            out.w = std::clamp(out.w, -1.0f, 1.0f);
            out.d = std::clamp(out.d, -1.0f, 1.0f);
            out.engine_on = true;
            out.up = plane_throttle();
            out.trigger = attack && c > 0.998f;
        }
    }

    // The gun's aim: the live target character, else the target vehicle; false for neither.
    bool aim_target(mm_vec3_f64& position, mm_vec3& velocity)
    {
        // With both ids live this picks the character, where gun_run_target picks the vehicle.
        if (c_scene_object* object = world.dynamic_objects.find_live_object(record.ai_target_character_id);
            object != nullptr && object->as_character() != nullptr)
        {
            const c_scene_object_character* target = object->as_character();
            position = math_mat4_f64_translation(object->transform);
            // A character without a capsule counts as standing still and gets no lead.
            velocity = target->capsule != nullptr ? target->capsule->linear_velocity : mm_vec3{0.0f, 0.0f, 0.0f};
            return true;
        }
        const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(record.ai_target_vehicle_id);
        if (entry == nullptr || entry->group == nullptr)
            return false;
        position = math_mat4_f64_translation(entry->group->transform);
        velocity = {0.0f, 0.0f, 0.0f};
        const c_scene_vehicle_group& group = *entry->group;
        // The heaviest body's motion stands for the whole group; an index outside the group or a
        // body without a physics object leaves the velocity at zero.
        if (group.heaviest_body_index < group.bodies.size())
            if (const mm_physics_scene_object* body = group.bodies.get(group.heaviest_body_index)->physics_object)
                velocity = body->linear_velocity;
        return true;
    }

    // The block the gun aims with: the seat's weapon, else the seat itself.
    void gun_pose(mm_vec3_f64& position, mm_vec3& forward, int32_t& kind) const
    {
        const c_scene_vehicle_component_base* block = &seat;
        // Kind 0 remains for a seat without a weapon or a weapon without a class row, and
        // ai_weapon_range answers 500 m for it.
        kind = 0;
        if (seat.bound_weapon != nullptr)
        {
            block = seat.bound_weapon;
            if (const weapon_class_row* row = seat.bound_weapon->get_class_row())
                kind = row->ammo_kind;
        }
        const c_scene_vehicle_body* body = block->body;
        mm_mat4_f64 pose = component_placement_f64(*block, body != nullptr ? body->center_of_mass : mm_vec3{});
        // The placement is relative to the body, so the body's physics transform carries it into
        // the world.
        if (body != nullptr && body->physics_object != nullptr)
            pose = math_mat4_f64_mul(body->physics_object->transform, pose);
        position = math_mat4_f64_translation(pose);
        forward = to_f32({pose.m[8], pose.m[9], pose.m[10]});
        math_vec3_normalize(forward);
    }

    void gunner(bool designator)
    {
        const float current_d = seat.axis_inputs[axis_d];
        const float current_w = seat.axis_inputs[axis_w];
        if (record.ai_state != 1 && record.ai_state != 2)
        {
            // Steps towards zero by 0.001 a tick and lands on it exactly, as a smaller remainder
            // is subtracted whole. From 0.5 this takes about 500 ticks.
            out.d = current_d - std::clamp(current_d, -gunner_relax, gunner_relax);
            out.w = current_w - std::clamp(current_w, -gunner_relax, gunner_relax);
            return;
        }
        // Set before the target is looked up, so a gunner without one holds the axes where they
        // are instead of dropping them to zero.
        out.d = current_d;
        out.w = current_w;
        mm_vec3_f64 target;
        mm_vec3 velocity;
        if (!aim_target(target, velocity))
            return;
        mm_vec3_f64 gun;
        mm_vec3 forward;
        int32_t kind = 0;
        gun_pose(gun, forward, kind);
        mm_vec3_f64 aim;
        const bool in_range = ai_aim_point(target, gun, velocity, kind, projectile_speed, aim);
        mm_vec3 to = to_f32({aim.x - gun.x, aim.y - gun.y, aim.z - gun.z});
        math_vec3_normalize(to);
        mm_vec2 flat_forward{forward.x, forward.z};
        mm_vec2 flat_to{to.x, to.z};
        const float ff = std::sqrt(flat_forward.x * flat_forward.x + flat_forward.y * flat_forward.y);
        const float ft = std::sqrt(flat_to.x * flat_to.x + flat_to.y * flat_to.y);
        flat_forward = ff > 0.0f ? mm_vec2{flat_forward.x / ff, flat_forward.y / ff} : mm_vec2{0.0f, 0.0f};
        flat_to = ft > 0.0f ? mm_vec2{flat_to.x / ft, flat_to.y / ft} : mm_vec2{1.0f, 0.0f};
        const float yaw_error = math_vec2_signed_angle(flat_forward, flat_to);
        const float pitch_error = safe_asin(to.y) - safe_asin(forward.y);
        // The correction adds to the axis already held: an error of 0.5 rad moves it by 0.01 each
        // tick, and it rests once the error is gone.
        out.d = yaw_error * gunner_gain + current_d;
        out.w = pitch_error * gunner_gain + current_w;
        if (debug)
            character.add_debug_line(gun, aim, aim_colour);
        if (designator)
        {
            // The designator needs a closer aim than the gun's 0.1 rad, and neither range nor
            // burst timing holds it back.
            out.trigger = std::fabs(yaw_error) < 0.02f && std::fabs(pitch_error) < 0.02f;
            return;
        }
        // Firing at countdown 0 restarts it at 300. The ticks from 299 down to 60 are then the
        // pause and those from 59 to 0 the burst, 60 in every 300 while the aim holds.
        if (record.ai_burst_countdown < burst_ticks && in_range && std::fabs(yaw_error) < 0.1f &&
            std::fabs(pitch_error) < 0.1f)
        {
            out.trigger = true;
            if (record.ai_burst_countdown == 0)
                record.ai_burst_countdown = burst_period;
        }
    }

    c_scene& world;
    c_scene_object_character& character;
    dynamic_object_data& record;
    c_scene_vehicle_component_seat& seat;
    const ai_vehicle& vehicle;
    bool debug;
    ai_outputs out;
};

} // namespace

void c_game_state_logic::compute_ai_input(c_scene_object_character& character, mm_network_api& network,
                                          uint32_t debug_flags)
{
    dynamic_object_data* record = character.owner_record;
    if (record == nullptr)
        return;
    // Runs before the seat checks, so the pause between bursts also passes while the character
    // sits nowhere.
    if (record->ai_burst_countdown > 0)
        --record->ai_burst_countdown;
    // Cleared ahead of the returns below, or the lines of the last driven tick would stay.
    character.debug_lines.clear();

    c_scene_vehicle_component_seat* seat = character.seat;
    // The seat must name this character in turn; a link from one side only drives nothing.
    if (record->char_type == 0 || seat == nullptr || seat->seated_character != &character)
        return;
    const c_vehicle_local_container_entry* entry = scene->vehicles.find_entry(seat->vehicle_id);
    if (entry == nullptr || entry->group == nullptr || entry->group->bodies.empty())
        return;
    const c_scene_vehicle_group& group = *entry->group;

    ai_vehicle vehicle;
    vehicle.id = entry->vehicle_id;
    vehicle.transform = group.transform;
    vehicle.position = math_mat4_f64_translation(group.transform);
    vehicle.forward = to_f32({group.transform.m[8], group.transform.m[9], group.transform.m[10]});
    vehicle.right = to_f32({group.transform.m[0], group.transform.m[1], group.transform.m[2]});
    vehicle.tick_count = group.tick_count;
    // Index 0 is a valid fallback because a group without bodies has already returned.
    const uint32_t main_index = group.heaviest_body_index < group.bodies.size() ? group.heaviest_body_index : 0;
    if (const mm_physics_scene_object* body = group.bodies.get(main_index)->physics_object)
    {
        vehicle.velocity = body->linear_velocity;
        vehicle.angular_velocity = body->get_angular_velocity();
    }

    ai_driver driver(*scene, character, *record, *seat, vehicle, (debug_flags & debug_ai_flag) != 0);
    const ai_outputs out = driver.drive();

    // Copied before write_seat_controls so that the test below compares the old buttons with the
    // new ones.
    const bool before[3] = {seat->hotkey_pressed[0] != 0, seat->hotkey_pressed[1] != 0, seat->trigger_pressed != 0};
    bool extra_before = false;
    // The driver does not work hotkeys 2 to 5; one found pressed forces an event even when the
    // other buttons match.
    for (uint32_t i = 2; i < 6; ++i)
        extra_before = extra_before || seat->hotkey_pressed[i] != 0;

    character_seat_controls controls;
    controls.axes[axis_d] = out.d;
    controls.axes[axis_w] = out.w;
    controls.axes[axis_right] = out.right;
    controls.axes[axis_up] = out.up;
    // The AI's values are exact: the seat takes them without smoothing.
    controls.raw_axes = true;
    // The look is handed back as the seat holds it, since the driver does not set it.
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::look_count; ++i)
        controls.look[i] = seat->look[i];
    controls.hotkeys[0] = out.engine_on;
    controls.hotkeys[1] = out.engine_off;
    controls.trigger = out.trigger;
    character.write_seat_controls(controls, seat);

    // Axes do not count here: a tick that only steers sends no event.
    if (before[0] == out.engine_on && before[1] == out.engine_off && before[2] == out.trigger && !extra_before)
        return;
    for_each_joined_peer_update(network, false, [&](c_network_peer& peer, c_server_to_client_event_list& events) {
        if (peer.state != network_peer_state_joined)
            return;
        // Each peer gets an event of its own, filled from the seat after the write. The trigger
        // takes the slot behind the last hotkey.
        auto* event = new c_server_to_client_event_set_input_ai();
        event->character_id = record->id;
        for (uint32_t i = 0; i < c_scene_vehicle_component_seat::hotkey_count; ++i)
            event->ai_inputs[i] = seat->hotkey_pressed[i] != 0;
        event->ai_inputs[c_scene_vehicle_component_seat::hotkey_count] = seat->trigger_pressed != 0;
        events.push(event);
    });
}
