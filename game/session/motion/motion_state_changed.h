#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/body/network/c_vehicle_body_peer_state.h"

#include <cstdint>

// Whether `transform` has moved far enough from what `record` last sent to be sent again,
// for an update interval of `interval` ticks: the translations more than 0.002 m per tick
// of interval apart, or any basis vector more than 0.001 per tick. The farther and rarer
// the updates, the coarser the tolerance; at interval 0 any change counts.
bool motion_state_changed(const c_vehicle_body_peer_state& record, const mm_mat4_f64& transform, uint32_t interval);
