/*
 * Provides the building blocks from which a sea animal's rules are put together: they pick a goal,
 * heading and circle size, choose and chase vehicles, cast bite rays, queue hull damage and send
 * events to peers. The steering methods write straight to the animal's fields and do not move it.
 * The constructor copies heading, goal and state, so the object has to be built before the rules
 * change them, and send_state_if_changed belongs after the last change. The random draws share one
 * generator, so adding, dropping or reordering a draw shifts the results of later ones.
 */
#include "game/session/ai/sea_animal_rule_tick.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_random.h"
#include "engine/net/events/c_server_to_client_event_list.h"
#include "engine/net/transport/mm_network_api.h"
#include "engine/physics/mm_physics_scene.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "game/services/game_rules/game_settings.h"
#include "game/session/host/joined_peer_events.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/body/physics/physics_owner_record.h"
#include "game/vehicle/body/physics/physics_user_record.h"
#include "game/vehicle/group/container/c_vehicle_local_container_entry.h"
#include "game/world/creatures/c_scene_object_animal.h"
#include "game/world/dynamic/dynamic_object_data.h"
#include "game/world/scene/c_scene.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr double suitable_vehicle_height = 10.0;
constexpr float suitable_vehicle_mass = 10000.0f;
// This is 5000 squared, because it is compared with squared distances.
constexpr double random_vehicle_range_squared = 25000000.0;
constexpr uint32_t emp_duration = 30;
constexpr float emp_inner = 100.0f;
constexpr float emp_outer = 300.0f;
constexpr float bite_damage = 4.0f;
constexpr float animal_bite_damage = 50.0f;
constexpr uint32_t ray_group = 127;
constexpr uint32_t ray_mask = 255;
// While charging, the hunter holds on this long after losing sight.
constexpr uint32_t charge_ticks = 240;

mm_vec3 axis_of(const mm_mat4_f64& m, const mm_vec3& local)
{
    const mm_vec3_f64 r = math_mat4_f64_rotate_vec3(m, {double(local.x), double(local.y), double(local.z)});
    return {float(r.x), float(r.y), float(r.z)};
}

// The frame the animal's axes turn with: the kraken arm's while asked and present, else the
// body's, else the object's own.
const mm_mat4_f64& axis_frame(const c_scene_object_animal& animal, bool arm)
{
    if (arm && animal.limbs.body_body != nullptr)
        return animal.limbs.body_body->transform;
    if (animal.body != nullptr)
        return animal.body->transform;
    return animal.transform;
}

} // namespace

// The start_ members keep the values from before the rules run; send_state_if_changed compares
// against them.
sea_animal_rule_tick::sea_animal_rule_tick(c_scene& world_in, mm_network_api& network_in,
                                           c_scene_object_animal& animal_in)
    : world(world_in), network(network_in), animal(animal_in), s(animal_in.type_scale * animal_in.size_multiplier),
      start_heading(animal_in.swim_direction), start_goal(animal_in.target_position),
      start_state(animal_in.behaviour_state)
{
}

uint32_t sea_animal_rule_tick::object_id() const
{
    return animal.record != nullptr ? animal.record->id : 0;
}

mm_vec3_f64 sea_animal_rule_tick::position() const
{
    return math_mat4_f64_translation(animal.transform);
}

mm_vec3 sea_animal_rule_tick::world_forward(bool arm) const
{
    return axis_of(axis_frame(animal, arm), animal.forward_axis);
}

mm_vec3 sea_animal_rule_tick::world_up(bool arm) const
{
    return axis_of(axis_frame(animal, arm), animal.up_axis);
}

mm_vec3_f64 sea_animal_rule_tick::mouth(float length) const
{
    // Uses the object's own transform, whereas world_forward prefers the body's. The length is not
    // scaled by s, so a caller that wants reach to grow with the animal has to scale it.
    const mm_vec3& f = animal.forward_axis;
    return math_mat4_f64_transform_point(animal.transform,
                                         {double(f.x * length), double(f.y * length), double(f.z * length)});
}

float sea_animal_rule_tick::terrain_height() const
{
    return world.get_terrain_height(position());
}

void sea_animal_rule_tick::steer_toward(const mm_vec3_f64& point, float k)
{
    // The subtraction is done in double and only the difference is narrowed, which keeps precision
    // far from the origin. A k below 1 flattens the climb: a point 30 ahead and 40 up with k 0.5
    // gives 30 and 20 before normalising.
    const mm_vec3_f64 at = position();
    mm_vec3 v{float(point.x - at.x), float(point.y - at.y) * k, float(point.z - at.z)};
    animal.swim_direction = math_vec3_normalize(v);
}

bool sea_animal_rule_tick::one_in(int32_t n)
{
    // True when the draw is a multiple of n, so n must not be 0 and an n of 1 is true on each
    // call.
    return mm_rand() % n == 0;
}

int32_t sea_animal_rule_tick::draw_mod(int32_t n)
{
    return mm_rand() % n;
}

double sea_animal_rule_tick::draw_offset()
{
    // A draw of 0 gives -200 and one of 32767 gives +200.
    return double(float(mm_rand()) / 32767.0f * 400.0f - 200.0f);
}

void sea_animal_rule_tick::wander(float lo, float hi)
{
    // Separate statements fix the order of the draws; inside one braced or argument expression
    // they would be easy to reorder by accident, and the sequence of the shared generator would
    // change.
    const double dz = draw_offset();
    const double dy = double(lo + float(mm_rand()) / 32767.0f * (hi - lo));
    const double dx = draw_offset();
    const mm_vec3_f64 at = position();
    animal.target_position = {at.x + dx, at.y + dy, at.z + dz};
}

void sea_animal_rule_tick::wander_to_drag()
{
    const double dz = draw_offset();
    const double dx = draw_offset();
    const mm_vec3_f64 at = position();
    animal.target_position = {at.x + dx, at.y + double(terrain_height() + 3.0f), at.z + dz};
}

void sea_animal_rule_tick::widen_circle()
{
    // In the circling code swim_speed serves as the radius of the circle. It grows by 2 a call and
    // is held between 10 and 150 times the animal's size.
    animal.swim_speed = std::min(std::max(animal.swim_speed + 2.0f, 10.0f * s), 150.0f * s);
}

void sea_animal_rule_tick::narrow_circle()
{
    // Large circles shrink fast and small ones slowly: with s = 1 a value of 35 drops to 25, and
    // the next call gives 24.5.
    animal.swim_speed -= animal.swim_speed < 30.0f * s ? 0.5f : 10.0f;
    // The inner max keeps the upper bound from falling below the lower one if s were negative,
    // which std::clamp does not allow.
    animal.swim_speed = std::clamp(animal.swim_speed, 10.0f * s, std::max(10.0f * s, 150.0f * s));
}

mm_vec3 sea_animal_rule_tick::side_vector(const mm_vec3_f64& around, bool& negated) const
{
    mm_vec3 side;
    math_vec3_cross(side, world_up(), world_forward());
    // Only the horizontal part is kept. When the animal's up and forward leave almost nothing of
    // it, normalising would blow up noise or divide by zero, so the x axis stands in.
    side.y = 0.0f;
    if (side.x * side.x + side.z * side.z > 0.0001f)
        math_vec3_normalize(side);
    else
        side = {1.0f, 0.0f, 0.0f};
    const mm_vec3_f64 at = position();
    // A positive dot product means the side points at the centre. It is then flipped, so the
    // returned vector points away from the centre or square to it.
    negated = double(side.x) * (around.x - at.x) + double(side.y) * (around.y - at.y) +
                  double(side.z) * (around.z - at.z) >
              0.0;
    if (negated)
        side = {-side.x, -side.y, -side.z};
    return side;
}

void sea_animal_rule_tick::reset()
{
    // Goal, heading and timer stay as they were; only the targets and the state are cleared.
    animal.target_character_id = 0;
    animal.target_vehicle_id = 0;
    animal.behaviour_state = 0;
}

void sea_animal_rule_tick::charge_vehicle(uint32_t& target)
{
    // The vehicle is looked up again on each call, since it may have despawned since the last one;
    // in that case the hunt is dropped entirely.
    const c_vehicle_local_container_entry* vehicle = live_vehicle(target);
    if (vehicle == nullptr)
        return reset();
    const mm_vec3_f64 at = vehicle_position(*vehicle);
    // The reach grows with the animal: s = 1.5 gives 15, compared as 225 against the squared
    // distance from a point 2 ahead of the animal's origin.
    const double reach = 10.0 * double(s);
    if (math_vec3_f64_distance_squared(at, mouth(2.0f)) < reach * reach)
    {
        // The search does not exclude the vehicle just reached, so it may be picked again. With no
        // candidate the target id is kept while the state still goes to 0.
        const uint32_t next = first_vehicle_within(250.0 * double(s));
        target = next != 0 ? next : target;
        animal.behaviour_state = next != 0 ? 1 : 0;
        animal.state_timer = 0;
        return;
    }
    animal.target_position = at;
    steer_toward(at);
    // Refilled on each call that is still approaching, so the countdown only matters once these
    // calls stop.
    animal.state_timer = charge_ticks;
}

void sea_animal_rule_tick::circle_vehicle(const mm_vec3_f64& around, double ceiling)
{
    bool negated = false;
    const mm_vec3 side = side_vector(around, negated);
    const mm_vec3 forward = world_forward();
    // The goal lies on the animal's side of the centre and a little ahead, which leads it round.
    // With forward along z, the side along x and a radius of 40, the goal is about 28.3 from the
    // centre on both axes.
    mm_vec3 way{forward.x + side.x, side.y, forward.z + side.z};
    math_vec3_normalize(way);
    const float r = animal.swim_speed;
    animal.target_position = {around.x + way.x * r, around.y + way.y * r, around.z + way.z * r};
    // The side has no height and forward's is left out, so the goal starts at the centre's height
    // and the ceiling can only lower it: a centre at 5 with a ceiling of 3 gives 3.
    animal.target_position.y = std::min(animal.target_position.y, ceiling);
    steer_toward(animal.target_position);
}

c_vehicle_local_container_entry* sea_animal_rule_tick::live_vehicle(uint32_t vehicle_id) const
{
    c_vehicle_local_container_entry* entry = vehicle_id != 0 ? world.vehicles.find_entry(vehicle_id) : nullptr;
    // Callers can use the entry's group after this check; vehicle_position reads it without a test
    // of its own.
    return entry != nullptr && entry->is_spawned() ? entry : nullptr;
}

mm_vec3_f64 sea_animal_rule_tick::vehicle_position(const c_vehicle_local_container_entry& entry)
{
    return math_mat4_f64_translation(entry.group->transform);
}

bool sea_animal_rule_tick::is_suitable_vehicle(const c_vehicle_local_container_entry& entry)
{
    // is_spawned has to come first, because the tests after it dereference the group.
    return entry.is_spawned() && vehicle_position(entry).y < suitable_vehicle_height && !entry.group->is_static &&
           entry.group->get_total_mass() >= suitable_vehicle_mass;
}

uint32_t sea_animal_rule_tick::random_vehicle() const
{
    const mm_vec3_f64 at = position();
    // All candidates are gathered first so that a single draw gives them equal standing. With no
    // candidate nothing is drawn, and the generator does not advance.
    mm_queue<uint32_t> ids;
    for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
        if (is_suitable_vehicle(*entry) &&
            math_vec3_f64_distance_squared(vehicle_position(*entry), at) < random_vehicle_range_squared)
            ids.push_back(entry->vehicle_id);
    if (ids.empty())
        return 0;
    return ids.get(uint32_t(mm_rand()) % ids.size());
}

uint32_t sea_animal_rule_tick::first_vehicle_within(double range) const
{
    const mm_vec3_f64 at = position();
    // The result is the first match in container order, which need not be the nearest vehicle.
    for (const c_vehicle_local_container_entry* entry : world.vehicles.entries)
        if (is_suitable_vehicle(*entry) && math_vec3_f64_distance_squared(vehicle_position(*entry), at) < range * range)
            return entry->vehicle_id;
    return 0;
}

bool sea_animal_rule_tick::ray_hits_vehicle_body(const mm_vec3_f64& from, const mm_vec3_f64& to, uint32_t& vehicle_id,
                                                 uint32_t& body_index) const
{
    mm_vec3_f64 point;
    mm_physics_scene_object* hit = nullptr;
    if (!world.physics.ray_cast_closest({from, to}, point, hit, ray_group, ray_mask) || hit == nullptr)
        return false;
    const auto* user = static_cast<const physics_user_record*>(hit->get_user_data());
    // The kind is tested before id and index are read as a vehicle's. A record that has an owner
    // set does not count as a hull hit, and the outputs stay untouched on each false return.
    if (user == nullptr || user->kind != physics_owner_vehicle || user->owner != nullptr)
        return false;
    vehicle_id = user->id;
    body_index = user->index;
    return true;
}

void sea_animal_rule_tick::bite_hull(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_f64& point,
                                     float strength) const
{
    if (!game_settings_get_difficulty_settings().vehicle_damage)
        return;
    const c_vehicle_local_container_entry* entry = world.vehicles.find_entry(vehicle_id);
    if (entry == nullptr || entry->is_invulnerable != 0 || entry->group == nullptr ||
        body_index >= entry->group->bodies.size())
        return;
    const c_scene_vehicle_body* body = entry->group->bodies.get(body_index);
    if (body->physics_object == nullptr)
        return;
    // The hit is stored in the body's own frame, so it stays on the same spot of the hull if the
    // vehicle moves before the record is used.
    const mm_vec3_f64 local = math_mat4_f64_inverse_transform_point(body->physics_object->transform, point);
    vehicle_contact_record& record = *world.contact_damage_records.emplace_back();
    // The slot is set to defaults first, so the fields not filled in below hold no leftovers.
    record = vehicle_contact_record{};
    record.record_kind = vehicle_contact_record::kind_block;
    record.vehicle_id = vehicle_id;
    record.body_index = body_index;
    record.damage = bite_damage;
    record.raw_value = strength;
    record.position = {float(local.x), float(local.y), float(local.z)};
}

void sea_animal_rule_tick::send_dragging(uint32_t dragged_id, bool dragging) const
{
    const uint32_t id = object_id();
    for_each_joined_peer_events(network, [&](c_server_to_client_event_list& events) {
        events.push_set_animal_dragging(id, dragged_id, dragging);
    });
}

void sea_animal_rule_tick::send_emp() const
{
    const mm_vec3_f64 at = position();
    for_each_joined_peer_events(network, [&](c_server_to_client_event_list& events) {
        events.push_spawn_emp(at, emp_duration, emp_inner, emp_outer);
    });
}

void sea_animal_rule_tick::send_sound(uint32_t sound_id) const
{
    const mm_vec3_f64 at = position();
    for_each_joined_peer_events(network, [&](c_server_to_client_event_list& events) {
        events.push_play_sfx(sound_id, at, 50.0f, 500.0f, 1.0f, 0.5f, 1.0f);
    });
}

void sea_animal_rule_tick::send_damage(uint32_t target_id) const
{
    // The damage goes out as an event only; no health is changed here.
    for_each_joined_peer_events(network, [&](c_server_to_client_event_list& events) {
        events.push_damage_character(target_id, animal_bite_damage, false, false, false, {0.0f, 0.0f, 0.0f},
                                     {0.0f, 1.0f, 0.0f});
    });
}

void sea_animal_rule_tick::send_state_if_changed() const
{
    if (animal.record == nullptr)
        return;
    const mm_vec3& h = animal.swim_direction;
    const mm_vec3_f64& g = animal.target_position;
    // The comparison is exact, so even a tiny change of heading or goal is sent, while an animal
    // whose rules changed nothing costs no traffic.
    if (h.x == start_heading.x && h.y == start_heading.y && h.z == start_heading.z && g.x == start_goal.x &&
        g.y == start_goal.y && g.z == start_goal.z && animal.behaviour_state == start_state)
        return;
    const uint32_t id = object_id();
    for_each_joined_peer_update(network, true, [&](c_network_peer&, c_server_to_client_event_list& events) {
        events.push_set_shark_state(id, h, g, uint32_t(animal.behaviour_state));
    });
}
