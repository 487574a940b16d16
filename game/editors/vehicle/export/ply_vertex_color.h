#pragma once

#include "engine/foundation/image/mm_color8.h"

#include <cstdint>

// A component vertex's colour in the export: near a paint key (each of red, green and blue
// less than 3 away) it takes the record's colour for that key (0xAABBGGRR words, the first
// key first), otherwise it keeps its own.
mm_color8 ply_vertex_color(const uint32_t (&record_colors)[3], mm_color8 vertex);
