#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/physics/mm_physics_scene_object_convex_mesh.h"
#include "engine/templates/mm_queue.h"

struct collision_region;

// The planes (inside: normal · x <= distance) of a region's hull around the region's box
// centre, in metres: six box faces pulled in by the collision margin, then the region's
// slanted planes.
void collision_region_hull_planes(const collision_region& region, mm_queue<mm_plane>& out);
// The corners of the polytope the planes bound. With more than three a new hull is made
// from them and replaces (deletes) the one `hull` held; otherwise nothing changes.
void convex_hull_from_planes(const mm_queue<mm_plane>& planes, mm_physics_scene_object_convex_mesh::convex_hull*& hull);
// The collision margin the box faces and most slanted planes are pulled in by.
constexpr double collision_hull_inset = 0.042;
