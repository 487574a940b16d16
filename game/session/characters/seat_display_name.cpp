/*
 * Wraps the seat's out-parameter getter so callers can use the name inline.
 */
#include "game/session/characters/seat_display_name.h"

#include "game/vehicle/components/seat/c_scene_vehicle_component_seat.h"

mm_string seat_display_name(const c_scene_vehicle_component_seat& seat)
{
    mm_string name;
    seat.get_display_name(name);
    return name;
}
