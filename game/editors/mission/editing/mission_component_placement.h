#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>

struct c_playlist_location;
struct c_playlist_location_component;

// The location's first component with the id; null for none.
c_playlist_location_component* mission_location_component(const c_playlist_location& location, uint32_t component_id);
// The offset that puts the box's centre on the component's position: minus the centre.
mm_vec3 mission_centre_offset(const mm_aabb_f64& box);
// Unrotated, with its box resting on the point: the position half the box's height above it.
void mission_stand_on_point(c_playlist_location_component& component, const mm_vec3_f64& point);
