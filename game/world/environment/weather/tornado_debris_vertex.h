#pragma once

#include "engine/templates/mm_vertex_formats.h"

// A vertex of a tornado's debris billboards: position, colour (bytes r, g, b, a), texture
// coordinates, and a third vector whose z carries the flicker and the particle's age.
using tornado_debris_vertex = mm_vf_pos_clr_uv_normal;
