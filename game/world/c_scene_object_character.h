#pragma once

#include "game/world/c_scene_object.h"

#include <cstdint>

class c_rope;
class c_scene_vehicle_component_seat;
class mm_physics_scene_object;

// What a player's controls hand to the seat they sit in, once per tick.
struct character_seat_controls
{
    float axes[8] = {};
    // Analogue axes: the seat takes them as they are, without smoothing.
    bool raw_axes = false;
    float look[2] = {};
    bool trigger = false;
    bool hotkeys[48] = {};
};

// A player's or a person's body in the world. So far: sitting in a vehicle seat and
// driving it.
class c_scene_object_character : public c_scene_object
{
public:
    c_scene_object_character* as_character() override { return this; }
    // The seat the character sits in; null while standing.
    c_scene_vehicle_component_seat* seat = nullptr;
    // The network peer of the player in control; -1 for nobody's.
    int32_t peer_id = -1;
    // The body ropes attach to; not owned.
    mm_physics_scene_object* main_body = nullptr;
    // The rope whose free end the character holds; owned by the world's ropes.
    c_rope* held_rope = nullptr;
    // Ticks in which hits do not hurt, counted down by the session's tick.
    uint32_t impact_grace_ticks = 0;

    ~c_scene_object_character() override;

    // Takes the seat, which then reports this character, its peer and its object id. A
    // seat someone else sits in is refused; a seat held before is left first.
    bool sit_in(c_scene_vehicle_component_seat& target);
    // Gives the seat back empty.
    void leave_seat();
    // The controls into the seat, axes clamped to -1 to 1 (not a number gives -1, as the seat does).
    void write_seat_controls(const character_seat_controls& controls);
};
