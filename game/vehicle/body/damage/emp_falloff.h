#pragma once

#include <cstdint>

// The part of a pulse's full strength felt at `distance` from its centre: all of it inside
// the inner radius, falling linearly to none at the outer radius. A band of no width (or an
// outer radius below the inner one, or a NaN) is a hard edge at the outer radius.
double emp_falloff_share(double distance, float inner_radius, float outer_radius);

// The ticks of disruption at `distance` from a pulse of `strength` ticks at full strength.
uint32_t emp_falloff_ticks(double distance, float inner_radius, float outer_radius, uint32_t strength);
