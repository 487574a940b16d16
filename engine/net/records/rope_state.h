#pragma once

#include "engine/foundation/serialise/mm_document.h"

class mm_physics_rope;
class mm_physics_scene;

// The simulated state of a rope, all in the element `key`: for each node i the position
// "node_<i>_x" and previous position "node_<i>_q" (three f64 each), the normal "node_<i>_n"
// and the velocity "node_<i>_v" (three f32 each), 72 bytes; then for each link i the rest
// length "link_<i>_rl" and the constants "link_<i>_c0" to "link_<i>_c2" (f32 each) and the
// direction constant "link_<i>_c3" (three f32), 28 bytes. Vectors are child elements and
// numbers attributes, each left out when zero. The counts do not travel: both sides take
// them from their rope.
//
// Writing moves the rope's current state. Reading starts from a copy of that state, so a
// short buffer changes only what it holds, and hands the result to the scene, which applies
// it after its next step; reading an XML document without the element changes nothing. A
// null rope moves nothing.
void serialise_rope_state(mm_physics_scene& scene, mm_document& document, mm_xml_node* parent, const char* key,
                          mm_physics_rope* rope);
