#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

class c_scene;
class c_scene_object_animal;
class c_server_to_client_event_list;
class c_vehicle_local_container_entry;
class mm_network_api;
class mm_physics_scene_object;

// The host's shared steps of one sea animal's rules tick: its steering, wander goals and
// circle, the vehicles it may hunt, the rays of its bites and what it tells the peers.
// Random draws come from the shared generator in the order the rules make them.
class sea_animal_rule_tick
{
public:
    sea_animal_rule_tick(c_scene& world, mm_network_api& network, c_scene_object_animal& animal);

    c_scene& world;
    mm_network_api& network;
    c_scene_object_animal& animal;
    // The animal's size: its kind's scale times its own size.
    float s = 1.0f;

    // The animal's record id, or 0 without a record.
    uint32_t object_id() const;
    mm_vec3_f64 position() const;
    // The body's forward and up axes in the world (the object's transform while it has no
    // body); `arm` takes the kraken arm's instead.
    mm_vec3 world_forward(bool arm = false) const;
    mm_vec3 world_up(bool arm = false) const;
    // The point `forward_axis` x `length` of the animal's own frame.
    mm_vec3_f64 mouth(float length) const;
    float terrain_height() const;

    // The heading toward the point, its height difference scaled by k.
    void steer_toward(const mm_vec3_f64& point, float k = 1.0f);
    // A goal about the animal drawn dz, dy, dx with dy from lo to hi above its height.
    void wander(float lo, float hi);
    // A goal about the animal drawn dz, dx, at terrain height + 3 above its height.
    void wander_to_drag();
    void widen_circle();
    void narrow_circle();
    // The circling goal around a point, by the side vector (negated when it points at the
    // point; `negated` says whether it was).
    mm_vec3 side_vector(const mm_vec3_f64& around, bool& negated) const;
    void reset();

    // The charge at the hunted vehicle (`target` the field holding its id): near the mouth
    // the next vehicle within reach is circled, or the animal wanders; else it heads at it.
    void charge_vehicle(uint32_t& target);
    // The circling goal about the vehicle at `around`, at most `ceiling` high.
    void circle_vehicle(const mm_vec3_f64& around, double ceiling);

    // One in n of the shared generator.
    static bool one_in(int32_t n);
    // r() mod n.
    static int32_t draw_mod(int32_t n);
    // A random offset of +-200.
    static double draw_offset();

    // A spawned vehicle with bodies.
    c_vehicle_local_container_entry* live_vehicle(uint32_t vehicle_id) const;
    static mm_vec3_f64 vehicle_position(const c_vehicle_local_container_entry& entry);
    // Spawned, with bodies, lower than 10 m, not static and of mass 10000 or more.
    static bool is_suitable_vehicle(const c_vehicle_local_container_entry& entry);
    // A suitable vehicle within 5000 m drawn at random; 0 when none.
    uint32_t random_vehicle() const;
    // The first suitable vehicle nearer than `range`; 0 when none.
    uint32_t first_vehicle_within(double range) const;

    // A ray from `from` to `to` against everything; the vehicle and body of a vehicle body hit.
    bool ray_hits_vehicle_body(const mm_vec3_f64& from, const mm_vec3_f64& to, uint32_t& vehicle_id,
                               uint32_t& body_index) const;
    // The hull record of a bite at the world point, unless vehicle damage is off, the vehicle
    // cannot be hurt or has no such body.
    void bite_hull(uint32_t vehicle_id, uint32_t body_index, const mm_vec3_f64& point, float strength) const;

    // To every peer, the host's own player included.
    void send_dragging(uint32_t dragged_id, bool dragging) const;
    void send_emp() const;
    void send_sound(uint32_t sound_id) const;
    void send_damage(uint32_t object_id) const;
    // To the other peers when the heading, goal or state changed since the tick began.
    void send_state_if_changed() const;

private:
    mm_vec3 start_heading;
    mm_vec3_f64 start_goal;
    int32_t start_state = 0;
};
