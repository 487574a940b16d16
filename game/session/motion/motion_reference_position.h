#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

class c_network_player;
class c_vehicle_local_container;

// Where a peer watches the vehicles from: the seat its live character sits in, carried by
// the seat's body as it moves this tick, else the position the peer's player has. A seat
// whose vehicle, body or block is gone gives the player's position.
mm_vec3_f64 motion_reference_position(const c_vehicle_local_container& vehicles, const c_network_player& peer);
