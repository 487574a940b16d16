/*
 * Keeps a character and its seat pointing at each other, and passes the player's controls into
 * that seat. sit_in makes the link, write_seat_controls does nothing without it, and leave_seat or
 * the destructor clears both sides.
 */
#include "game/world/c_scene_object_character.h"

#include "engine/foundation/mm_scalar.h"
#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

c_scene_object_character::~c_scene_object_character()
{
    leave_seat();
}

bool c_scene_object_character::sit_in(c_scene_vehicle_component_seat& target)
{
    // Refusal comes before anything changes, so the character keeps the seat it had. Sitting in
    // the same seat again just refreshes the ids.
    if (target.seated_character != nullptr && target.seated_character != this)
        return false;
    if (seat != &target)
        leave_seat();
    seat = &target;
    target.seated_character = this;
    target.seated_peer_id = peer_id;
    target.seated_object_id = int32_t(numeric_id);
    return true;
}

void c_scene_object_character::leave_seat()
{
    if (seat == nullptr)
        return;
    seat->seated_character = nullptr;
    seat->seated_peer_id = c_scene_vehicle_component_seat::no_peer_id;
    seat->seated_object_id = c_scene_vehicle_component_seat::no_object_id;
    seat = nullptr;
}

void c_scene_object_character::write_seat_controls(const character_seat_controls& controls)
{
    if (seat == nullptr)
        return;
    // The loops run to the seat's counts, which must not exceed the array sizes in
    // character_seat_controls. Look values are not clamped.
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::axis_count; ++i)
        seat->axis_inputs[i] = math_clamp_or_low(controls.axes[i], -1.0f, 1.0f);
    seat->raw_axis_input = controls.raw_axes ? 1 : 0;
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::look_count; ++i)
        seat->look[i] = controls.look[i];
    seat->trigger_pressed = controls.trigger ? 1 : 0;
    for (uint32_t i = 0; i < c_scene_vehicle_component_seat::hotkey_count; ++i)
        seat->hotkey_pressed[i] = controls.hotkeys[i] ? 1 : 0;
}
