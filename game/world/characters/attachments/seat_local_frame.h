#pragma once

#include "engine/foundation/math/mm_vec.h"

class c_scene_vehicle_component_seat;

// Where an occupant sits in its seat's own frame: the definition's offset, and the side, up
// and front rows. A point (a, b, c) in the seat frame is position + a·side + b·up + c·front.
struct seat_local_frame
{
    mm_vec3 position{};
    mm_vec3 side{1.0f, 0.0f, 0.0f};
    mm_vec3 up{0.0f, 1.0f, 0.0f};
    mm_vec3 front{0.0f, 0.0f, 1.0f};
};

// A hanging seat with its swinging body mirrors its vectors by the definition's mirror flags
// (the body swings in the unmirrored frame); every other seat reads them as written. A seat
// without a definition gives the identity frame at its origin.
seat_local_frame seat_get_local_frame(const c_scene_vehicle_component_seat& seat);
