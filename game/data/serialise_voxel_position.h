#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/foundation/serialise/mm_document.h"

// A voxel position as its own child element `key` with the int keys "x", "y", "z"
// (default 0 each); the element is left out at the origin. Binary: 12 bytes.
void serialise_voxel_position(mm_document& document, mm_xml_node* parent, const char* key, mm_vec3_s32& position);
