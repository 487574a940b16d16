#pragma once

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cstdint>

class c_render_draw_lists;
class c_resource_mesh;
class c_resource_object_geometry;
struct c_clip_plane;
struct mesh_draw_record;
struct render_section_plane;

// The flag bytes of a mesh render record, as the block draws fill them.
namespace editor_record_flag
{
constexpr uint32_t tint_allowed = 0;
constexpr uint32_t preview = 1;
// Front faces culled instead of back faces.
constexpr uint32_t mirrored = 2;
constexpr uint32_t microcontroller_body = 3;
constexpr uint32_t extra = 4;
} // namespace editor_record_flag

// Squared 7 m and 75 m: the dash culling round the camera.
constexpr double workbench_dash_skip_squared = 49.0;
constexpr double marching_dash_reach_squared = 5625.0;

inline uint32_t packed(const mm_color8& c) { return math_color8_to_u32(c); }

// Each channel c becomes c + truncate((target - c) × fraction), in byte arithmetic.
mm_color8 editor_color_toward(const mm_color8& c, const mm_color8& target, float fraction);

class c_resource_handle;
const c_resource_object_geometry* editor_geometry(const c_resource_handle& handle);
const c_resource_object_geometry* editor_record_geometry(const mesh_draw_record& record);

// The box spanned by the two bounds corners moved by m (not the box round all eight).
mm_aabb_f64 editor_box_of_corners(const mm_mat4_f64& m, const mm_aabb_f64& box);

// A guide's bounds: the box round all eight moved corners, or round the two moved corners.
mm_aabb_f64 editor_guide_bounds(const mm_mat4_f64& m, const mm_aabb_f64& box, bool all_corners);

// Every sub-mesh of an editor mesh as an opaque guide: the whole range, m as both matrices,
// the colour in all three overrides and forced. `all_corners` bounds it by the box round all
// eight moved corners, else by the two moved corners.
void editor_add_guide_mesh(c_render_draw_lists& lists, const c_resource_mesh* mesh, const mm_mat4_f64& m,
                           float light_factor, const mm_color8& color, bool all_corners);

// The program's plane (kept where dot(n, p) - d >= 0) of the lists' section-plane record.
c_clip_plane editor_clip_plane(const render_section_plane& plane);

// The world position of a body-voxel point: the body's transform in single precision, then
// the group's.
mm_vec3_f64 editor_body_point(const mm_mat4_f64& group, const mm_mat4& body, const mm_vec3& voxels);

// How the editor's frame and the thumbnail ask a body to draw its blocks: lit, with their
// contents and editor-only parts; `override_colors` paints them all `color`.
vehicle_component_draw_args editor_component_draw_args(bool override_colors, const mm_color8& color);
