#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"

// A rigid transform as messages and saved states carry it: the position (three f64, one
// 24-byte unit), then the rotation as a quaternion x, y, z, w (four f32, one 16-byte unit),
// 40 bytes. Reading rebuilds the upper 3 x 3 from the quaternion scaled to unit length (the
// identity for one of zero or non-finite length) and the translation from the position; the
// other four elements keep their values. A position that is not there reads as the origin,
// a rotation as the identity; a record too short for its position is read as neither, so its
// rotation is never taken from the position's bytes.

void stream_serialise_transform(mm_stream& stream, mm_mat4_f64& transform);

// The element `key` under the parent with the children "pos" (left out at the origin) and
// "rot" (left out for the identity); an identity transform at the origin writes an empty
// element. Reading without the element leaves the matrix as it is; the rotation read is
// scaled as above. A binary document moves the 40 bytes.
void serialise_transform(mm_document& document, mm_xml_node* parent, const char* key, mm_mat4_f64& transform);
