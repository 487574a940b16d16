#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/math/mm_vec3_f64.h"

class mm_camera;
class mm_camera_orthographic;
class mm_camera_perspective;
class mm_platform_api;

// The six planes bounding what a camera sees, every normal pointing inwards. Perspective
// order: near, far, top, left, bottom, right; orthographic: near, far, top, right, bottom,
// left. Distances carry single precision only, so culling far from the origin is coarser.
struct view_frustum
{
    mm_plane planes[6];
};

void frustum_from_camera(view_frustum& out, float aspect_ratio, const mm_camera_perspective& camera);
void frustum_from_orthographic_camera(view_frustum& out, const mm_camera_orthographic& camera);
// False only when the box lies wholly behind one of the planes; a box across a plane is seen.
bool frustum_overlaps_box(const view_frustum& frustum, const mm_aabb_f64& box);
// The point on all three planes; (0, 0, 0) when their normals are (nearly) dependent.
void plane_intersection_point(mm_vec3_f64& out, const mm_plane& a, const mm_plane& b, const mm_plane& c);
// The volume in magenta: both end rectangles, faint slices between them and the four edges.
void draw_frustum_debug(const view_frustum& frustum, mm_platform_api& platform, const mm_camera& camera);
