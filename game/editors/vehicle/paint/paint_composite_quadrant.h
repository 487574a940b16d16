#pragma once

#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_vec.h"

class c_scene_vehicle_component_composite;

// The instrument colour the additive tool paints on a panel under a block-local point: the
// instrument of the quadrant that the signs of the point's x and z choose, at the point in
// that instrument's frame. Null when the instrument keeps no colour there.
mm_color8* paint_composite_quadrant_cell(c_scene_vehicle_component_composite& composite, const mm_vec3& local_point);
