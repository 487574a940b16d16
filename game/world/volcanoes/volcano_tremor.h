#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

struct volcano_state;

// How strongly a volcano's rumble shakes the ground at a position, 0 to 1: its rumble level,
// whole within five crater radii and fading to nothing 10 km out, as far as the rumble is
// heard.
float volcano_tremor_at(const volcano_state& volcano, const mm_vec3_f64& position);
