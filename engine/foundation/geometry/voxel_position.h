#pragma once

#include "engine/foundation/math/mm_mat4.h"
#include "engine/foundation/math/mm_vec.h"
#include "engine/foundation/math/mm_vec3_f64.h"
#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"

// Conversions between metres and the 0.25 m voxel grid shared by vehicles, tiles and
// characters.

// The nearest voxel of a position; halves go up.
mm_vec3_s32 voxel_position_from_world(const mm_vec3_f64& position);
// The voxel's centre (voxel x 0.25 m) minus `origin`.
mm_vec3 voxel_to_local_position(const mm_vec3_s32& voxel, const mm_vec3& origin);
// The voxel's centre (voxel x 0.25 m) under a column-major matrix.
mm_vec3 voxel_to_transformed_position(const mm_vec3_s32& voxel, const mm_mat4& matrix);
// The components as "x", "y", "z" (default 0 each) in `node`, through the document's
// integer serialiser: nested voxel positions of saved records.
void ivec3_serialise_xyz(mm_vec3_s32& value, mm_document& document, mm_xml_node* node);
