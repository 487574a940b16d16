#pragma once

#include "engine/foundation/math/mm_vec.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/definitions/render/render_effect_records.h"

#include <cstdint>
#include <vector>

// The sea's tiles nearest the eye first, by the distance from `eye` to each tile's bounds
// (render space), equal distances in the lists' order. Drawn so over the scene's depth, the
// farther waves behind nearer ones fail the depth test before they are shaded, which a
// software renderer would otherwise shade and overwrite: the collection lists the coarse far
// patches first.
void ocean_tiles_near_first(const mm_queue<c_render_single_transform_mesh_record>& tiles, const mm_vec3& eye,
                            std::vector<uint32_t>& order);
