#pragma once

#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/templates/mm_queue.h"
#include "game/vehicle/body/assemblies/track_loop.h"

class component_definition;

// One track link to draw: the mesh-instance of the lead wheel definition's track-link mesh
// at this place, drawn white.
struct track_link_instance
{
    const component_definition* definition = nullptr;
    mm_mat4_f64 world;
    mm_mat4_f64 previous_world;
};

// The link transforms of a loop placed by its body's physics transform: links of radius
// `radius` out from the outline, shifted by `offset` (world), starting at `phase` (link
// units, eight per wheel turn). Over a whole convex loop the phase advances by the loop's
// link count.
void track_loop_link_transforms(const track_loop& loop, const mm_mat4_f64& physics, double phase, double radius,
                                const mm_vec3_f64& offset, mm_queue<mm_mat4_f64>& out);

// Where the links of a loop go, from its lead wheel: the definition whose track-link mesh
// they show (the lead wheel's primary variant), the link radius, the outward offset
// (world) and the phase.
struct track_loop_link_placement
{
    const component_definition* definition = nullptr;
    double radius = 0.0;
    mm_vec3_f64 offset;
    double phase = 0.0;
};

// False for a loop without points or without a lead wheel definition.
bool track_loop_link_placement_get(const track_loop& loop, const mm_mat4_f64& physics,
                                   track_loop_link_placement& out);
