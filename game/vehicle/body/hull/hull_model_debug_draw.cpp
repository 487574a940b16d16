/*
 * Draws a hull's surfaces and walk loops as coloured overlays, chosen by debug_mode. draw_debug
 * sets the render state, walks the cells or the outer loops, and passes polygons and lines to
 * painter, which works in body metres and applies the transform just before drawing. Loop edges go
 * through surface_kind_debug_point, which moves them slightly inward and off the face so that
 * neighbouring loops stay apart. The render state is set back at the end, so every path through
 * draw_debug has to reach its last lines.
 */
#include "engine/platform/mm_debug_draw.h"
#include "engine/platform/mm_gl_state.h"
#include "engine/platform/mm_platform_api.h"
#include "game/vehicle/body/hull/c_vehicle_hull_model.h"

namespace
{

// Colours as 0xAARRGGBB.
constexpr uint32_t colour_face = 0x50ff6400u;
constexpr uint32_t colour_outline = 0xff32ff28u;
constexpr uint32_t colour_axis = 0xff00ffffu;
constexpr uint32_t colour_head = 0xff1e32ffu;
constexpr uint32_t colour_arrow = 0xff1900e6u;

mm_color8 colour(uint32_t argb)
{
    // Alpha moves from the top byte to the last place: 0x50ff6400 becomes red 255, green 100, blue
    // 0, alpha 80.
    return {uint8_t(argb >> 16), uint8_t(argb >> 8), uint8_t(argb), uint8_t(argb >> 24)};
}

// One colour per loop index (index & 15).
mm_color8 loop_colour(uint32_t index)
{
    // Bits 0 to 2 switch red, green and blue between 64 and 255, and bit 3 lowers alpha. Index 5
    // gives (255, 64, 255, 255), index 13 the same at alpha 160, and index 16 looks like 0 again.
    const uint32_t i = index & 15u;
    return {uint8_t(64 + (i & 1u) * 191), uint8_t(64 + (i >> 1 & 1u) * 191), uint8_t(64 + (i >> 2 & 1u) * 191),
            uint8_t(i < 8 ? 255 : 160)};
}

// Vertex j of the kind's polygon at the voxel, in body metres.
mm_vec3_f64 corner(const mm_vec3_s32& voxel, const voxel_face_edge& edge)
{
    // Voxel coordinates name cell centres 0.25 m apart, and edge points count in half cells: voxel
    // 4 with start 1 gives 1.125.
    return {voxel.x * 0.25 + edge.start.x * 0.125, voxel.y * 0.25 + edge.start.y * 0.125,
            voxel.z * 0.25 + edge.start.z * 0.125};
}

struct painter
{
    // Only references are held, so a painter must not outlive the arguments it was made from.
    mm_platform_api& platform;
    const mm_camera& camera;
    const mm_mat4_f64& transform;

    mm_vec3_f64 world(const mm_vec3_f64& p) const { return math_mat4_f64_transform_point(transform, p); }

    void line(const mm_vec3_f64& a, const mm_vec3_f64& b, const mm_color8& c) const
    {
        platform.draw_line(camera, world(a), world(b), c);
    }

    // The kind's polygon at the voxel, pulled toward its centre by `shrink`, filled and,
    // when asked, outlined.
    void polygon(const mm_vec3_s32& voxel, uint32_t kind, double shrink, const mm_color8& fill,
                 const mm_color8* outline) const
    {
        const voxel_face_kind& entry = voxel_face_kind_table_get().kinds[kind];
        const uint32_t n = entry.edges.size();
        // p has room for four corners, and fewer than three make no area; such kinds are not
        // drawn.
        if (n < 3 || n > 4)
            return;
        mm_vec3_f64 p[4];
        mm_vec3_f64 centre{};
        for (uint32_t j = 0; j < n; ++j)
        {
            p[j] = corner(voxel, entry.edges.get(j));
            centre = {centre.x + p[j].x / n, centre.y + p[j].y / n, centre.z + p[j].z / n};
        }
        // A shrink of 0 keeps the corners, and 0.2 moves each a fifth of the way to the centre.
        // The outline uses the moved corners too.
        for (uint32_t j = 0; j < n; ++j)
            p[j] = {p[j].x + (centre.x - p[j].x) * shrink, p[j].y + (centre.y - p[j].y) * shrink,
                    p[j].z + (centre.z - p[j].z) * shrink};
        debug_draw_triangle(camera, world(p[0]), world(p[1]), world(p[2]), fill);
        // The second half of a quad shares the diagonal from p[0] to p[2], which relies on the
        // edges being listed in order around the polygon.
        if (n == 4)
            debug_draw_triangle(camera, world(p[0]), world(p[2]), world(p[3]), fill);
        if (outline != nullptr)
            for (uint32_t j = 0; j < n; ++j)
                line(p[j], p[(j + 1) % n], *outline);
    }
};

} // namespace

mm_vec3_f64 surface_kind_debug_point(const mm_vec3_s32& voxel, uint32_t edge_id, const mm_vec3_s32& end_point)
{
    const voxel_face_kind_table& table = voxel_face_kind_table_get();
    // An id that is out of range or has no table entry falls back to the count, one past the last
    // kind. draw_debug checks its ids before calling.
    const uint32_t kind = edge_id < voxel_face_edge_count && table.edges[edge_id] != nullptr
                              ? table.edges[edge_id]->kind
                              : voxel_face_kind_count;
    const mm_vec3 n = voxel_face_kind_normal_f32(kind);
    // Slanted kinds have longer normals in the grid's sense; their lift is halved.
    const double lift = (kind >= 30 ? 0.5 : 1.0) * 0.1 * 0.25;
    // The factor 0.9 pulls the point toward the voxel centre, so edges shared by two faces do not
    // coincide. For voxel 4, end point 1 and no normal along x, the result is 1.1125 instead of
    // 1.125.
    return {voxel.x * 0.25 + 0.9 * (end_point.x * 0.5 * 0.25) + n.x * lift,
            voxel.y * 0.25 + 0.9 * (end_point.y * 0.5 * 0.25) + n.y * lift,
            voxel.z * 0.25 + 0.9 * (end_point.z * 0.5 * 0.25) + n.z * lift};
}

void c_vehicle_hull_model::draw_debug(mm_platform_api& platform, const mm_camera& camera,
                                      const mm_mat4_f64& transform) const
{
    platform.set_polygon_offset_fill(true);
    gl_set_polygon_offset(-1.0f, -1.0f);
    gl_set_depth_state(false, false);
    platform.set_blend_enabled(true);
    platform.set_blend_func(blend_src_alpha, blend_one_minus_src_alpha);

    const painter paint{platform, camera, transform};
    const mm_color8 face = colour(colour_face);
    const mm_color8 outline = colour(colour_outline);
    // Mode 0 shows what the walks visited, mode 1 the kinds present in each cell, mode 2 the outer
    // loops. Another value draws nothing but still passes through the state changes.
    if (debug_mode == 0)
    {
        // Kinds from 30 up are left out here. Kinds 6 to 29 are shrunk and outlined, which sets
        // them apart from the axis faces.
        for (const voxel_face_mask* cell : cells)
            for (uint32_t k = 0; k < 30; ++k)
                if (cell->is_visited(k))
                    paint.polygon(cell->position, k, k < 6 ? 0.0 : 0.2, face, k < 6 ? nullptr : &outline);
    }
    else if (debug_mode == 1)
    {
        for (const voxel_face_mask* cell : cells)
            for (uint32_t k = 0; k < voxel_face_kind_count; ++k)
                if (cell->has(k))
                    paint.polygon(cell->position, k, 0.0, k < 6 ? colour(colour_axis)
                                                      : (k >= 30 && k < 42) ? colour(colour_head)
                                                                             : outline,
                                  nullptr);
    }
    else if (debug_mode == 2)
    {
        const voxel_face_kind_table& table = voxel_face_kind_table_get();
        uint32_t index = 0;
        for (const c_surface_loop* loop : outer_loops)
        {
            const c_surface_loop_edge* head = loop->head;
            const c_surface_loop_edge* node = head;
            // The walk ends at a null link or on returning to the head, so both open chains and
            // rings finish. A ring that closed on another node would loop forever.
            while (node != nullptr)
            {
                // An edge id without a table entry is not drawn, but the walk continues past it.
                const voxel_face_edge* edge = node->edge_id < voxel_face_edge_count ? table.edges[node->edge_id] : nullptr;
                if (edge != nullptr)
                    paint.line(surface_kind_debug_point(node->voxel, node->edge_id, edge->start),
                               surface_kind_debug_point(node->voxel, node->edge_id, edge->end),
                               node == head ? colour(colour_head) : loop_colour(index));
                node = node->next;
                if (node == head)
                    break;
            }
            ++index;
        }
        if (!outer_loops.empty())
        {
            // Only the last loop gets an arrow, laid along its head edge from start to end to show
            // the direction.
            const c_surface_loop_edge* head = (*outer_loops.back())->head;
            const voxel_face_edge* edge =
                head != nullptr && head->edge_id < voxel_face_edge_count ? table.edges[head->edge_id] : nullptr;
            if (edge != nullptr)
            {
                // Beside the head edge, lifted off it along the surface normal so both show.
                const mm_vec3 n = voxel_face_kind_normal_f32(edge->kind);
                // This comes on top of the lift already in the points: along an axis face's unit
                // normal, 0.025 m plus 0.02 m makes 0.045 m.
                const mm_vec3_f64 lift{n.x * 0.02, n.y * 0.02, n.z * 0.02};
                mm_vec3_f64 a = surface_kind_debug_point(head->voxel, head->edge_id, edge->start);
                mm_vec3_f64 b = surface_kind_debug_point(head->voxel, head->edge_id, edge->end);
                a = {a.x + lift.x, a.y + lift.y, a.z + lift.z};
                b = {b.x + lift.x, b.y + lift.y, b.z + lift.z};
                // The shaft, and a barb at the tip standing further off.
                const mm_vec3_f64 barb{b.x + (a.x - b.x) * 0.3 + lift.x, b.y + (a.y - b.y) * 0.3 + lift.y,
                                       b.z + (a.z - b.z) * 0.3 + lift.z};
                // The barb ends 30 percent of the way back from the tip: for a shaft from x = 0 to
                // x = 0.2 that is x = 0.14, before the extra lift.
                paint.line(a, b, colour(colour_arrow));
                paint.line(b, barb, colour(colour_arrow));
            }
        }
    }

    // These are fixed values, not the ones found on entry, so a caller that needs other settings
    // has to set them again. The blend function stays as set above.
    platform.set_blend_enabled(false);
    platform.set_polygon_offset_fill(false);
    gl_set_depth_state(true, true);
}
