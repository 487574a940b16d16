#pragma once

#include "engine/foundation/serialise/mm_document.h"
#include "engine/foundation/serialise/mm_stream.h"

class mm_physics_scene;
class mm_physics_scene_object;

// A physics object's transform and velocities as messages and saved states carry them:
// the 40-byte transform record, then the linear and the angular velocity (three f32 each,
// one 12-byte unit each), 64 bytes. Writing takes the object's current values; reading
// gives the object the transform, then the linear and the angular velocity through the
// scene, parts that are not there reading as the transform record says and as zero
// velocities. A null object writes the identity at rest and takes nothing when read.

void stream_serialise_rigid_body_state(mm_physics_scene& scene, mm_stream& stream, mm_physics_scene_object* object);

// The element `key` under the parent with the transform as the element "transform" and the
// velocities as "lin_vel" and "ang_vel" (left out when zero). Reading without the element
// changes nothing; without "transform" the object goes to the origin unrotated. A binary
// document moves the 64 bytes.
void serialise_rigid_body_state(mm_physics_scene& scene, mm_document& document, mm_xml_node* parent, const char* key,
                                mm_physics_scene_object* object);
