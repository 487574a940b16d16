#pragma once

#include "engine/foundation/math/mm_vec_int.h"
#include "engine/templates/mm_queue.h"
#include "engine/templates/mm_queue_owned.h"

#include <cstdint>

class c_scene_vehicle_body;
class c_scene_vehicle_component_base;
class component_surface_definition;
struct component_logic_node_definition;

// The faces a piece passes torque or fluid through, its shaft and pipe ends, so that the
// editor can show where they are, which way they look and what they meet. A body's drive
// trains join only ends that face each other, and nothing else on the piece tells which
// face carries its shaft.

// What an end meets across its face.
enum e_port_face_state : uint8_t
{
    // Nothing: the cell beyond is empty.
    port_face_open,
    // An end of the same kind looking back, or a line that carries the kind on from there.
    port_face_joined,
    // A piece that does not take it: no end of that kind looks back.
    port_face_blocked,
};

struct port_face
{
    // The cell and the direction it looks, in the piece's own axes (or the body's, for a
    // placed component's ends).
    mm_vec3_s32 cell{};
    mm_vec3_s32 direction{};
    // The surfaces' transmission kind: 1 torque, 2 fluid.
    int32_t kind = 0;
};

// The piece's ends: each transmission surface (shape 3) of the torque or fluid kind behind
// which a port of that kind sits on the same cell and face; a transmission line has no
// ports and passes the kind on through every such surface.
void definition_port_faces(const mm_queue_owned<component_surface_definition>& surfaces,
                           const mm_queue<component_logic_node_definition>& nodes, bool is_line,
                           mm_queue<port_face>& out);

// A placed component's ends in its body's axes: the cell is the body voxel.
void placed_port_faces(const c_scene_vehicle_component_base& component, mm_queue<port_face>& out);

// What an end at the body voxel `cell` looking along `direction` meets in the body; the
// component `self` (the end's own, or null for a piece not placed yet) is never its partner.
e_port_face_state port_face_meets(const c_scene_vehicle_body& body, const mm_vec3_s32& cell,
                                  const mm_vec3_s32& direction, int32_t kind,
                                  const c_scene_vehicle_component_base* self);
