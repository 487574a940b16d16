#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/vehicle_body_records.h"

#include <cstdint>

// A body's bubble list holds at most this many bubbles.
constexpr uint32_t water_bubbles_capacity = 1024;

// Adds floor(5 × strength) bubbles (as many as the list has room for) spread over the box
// of the given sizes around `position`, each moving at `velocity` (metres per tick) give or
// take 0.004 per axis and living 15 to 29 ticks. A strength that is not above 0 adds none.
void water_bubbles_emit_box(mm_queue<vehicle_body_bubble>& bubbles, float strength, const mm_vec3_f64& position,
                            const mm_vec3& velocity, const mm_vec3& size);
