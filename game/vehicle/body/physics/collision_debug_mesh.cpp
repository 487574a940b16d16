/*
 * Turns collision shapes into coloured, flat-shaded triangles for the debug drawing. Each append
 * call adds one part to the owned queue and fills it, a box from its two corners or a hull from
 * its triangle list. Indices start from 0 in every part, so whoever joins parts must offset them.
 * Vertices are not shared between box faces or hull triangles, because each carries the normal of
 * its own face.
 */
#include "game/vehicle/body/physics/collision_debug_mesh.h"

#include "engine/foundation/geometry/mm_geometry_types.h"
#include "engine/foundation/image/mm_color8.h"
#include "engine/physics/mm_physics_convex_hull.h"

namespace
{

collision_debug_mesh_part& new_part(mm_queue_owned<collision_debug_mesh_part>& parts, uint32_t& colour)
{
    auto* part = new collision_debug_mesh_part();
    // The queue owns the part from here on. It is added before the colour is picked, so the first
    // part takes palette entry 1 and the sixteenth wraps to 0.
    parts.push_back(part);
    mm_color8 c;
    colour = math_color8_to_u32(math_color8_from_palette(c, parts.size() & 15u));
    return *part;
}

} // namespace

void debug_mesh_append_box(mm_queue_owned<collision_debug_mesh_part>& parts, float min_x, float min_y, float min_z,
                           float max_x, float max_y, float max_z)
{
    uint32_t colour = 0;
    collision_debug_mesh_part& part = new_part(parts, colour);
    const float lo[3] = {min_x, min_y, min_z};
    const float hi[3] = {max_x, max_y, max_z};
    // Faces -x, +x, -y, +y, -z, +z; the four corners of each go round the face.
    for (int32_t face = 0; face < 6; ++face)
    {
        const int32_t axis = face / 2;
        const bool positive = face % 2 == 1;
        // The axes follow in cyclic order, x to y to z to x, so u, v and the face axis keep the
        // same handedness for all three pairs of faces.
        const int32_t u = (axis + 1) % 3;
        const int32_t v = (axis + 2) % 3;
        const float corner_u[4] = {lo[u], hi[u], hi[u], lo[u]};
        const float corner_v[4] = {lo[v], lo[v], hi[v], hi[v]};
        // Four new vertices per face, so the bases run 0, 4, 8 up to 20, and a box ends with 24
        // vertices and 36 indices.
        const uint16_t base = uint16_t(part.vertices.size());
        for (int32_t k = 0; k < 4; ++k)
        {
            float p[3];
            p[axis] = positive ? hi[axis] : lo[axis];
            // Keep the winding outward on both faces of an axis.
            const int32_t j = positive ? k : 3 - k;
            p[u] = corner_u[j];
            p[v] = corner_v[j];
            float n[3] = {0.0f, 0.0f, 0.0f};
            n[axis] = positive ? 1.0f : -1.0f;
            part.vertices.push_back({p[0], p[1], p[2], colour, n[0], n[1], n[2]});
        }
        // Two triangles share the diagonal between corners 1 and 3. Both run clockwise seen from
        // outside the box, on negative faces too because their corners were laid in reverse.
        for (uint16_t i : {0, 3, 1, 1, 3, 2})
            part.indices.push_back(uint16_t(base + i));
    }
}

void debug_mesh_append_hull(mm_queue_owned<collision_debug_mesh_part>& parts,
                            const mm_physics_scene_object_convex_mesh::convex_hull& hull, const mm_vec3_f64& offset)
{
    uint32_t colour = 0;
    collision_debug_mesh_part& part = new_part(parts, colour);
    const btVector3* points = hull.getUnscaledPoints();
    const uint32_t point_count = uint32_t(hull.getNumPoints());
    const uint32_t count = hull.triangles.size();
    // One triangle per three indices; one or two left over at the end are ignored.
    for (uint32_t t = 0; t + 3 <= count; t += 3)
    {
        mm_vec3_f64 corner[3];
        bool valid = true;
        for (uint32_t k = 0; k < 3; ++k)
        {
            const uint32_t index = hull.triangles.get(t + k);
            // Once an index is out of range valid stays false, so the points array is not read
            // past its end and the whole triangle is dropped.
            valid = valid && index < point_count;
            // Hull points are relative to the hull's own origin; the offset brings them into body
            // coordinates.
            if (valid)
                corner[k] = {points[index].x() + offset.x, points[index].y() + offset.y, points[index].z() + offset.z};
        }
        if (!valid)
            continue;
        mm_plane plane;
        math_plane_from_triangle(plane, corner[0], corner[1], corner[2]);
        for (const mm_vec3_f64& c : corner)
        {
            // The index is taken before the push, so it names the vertex about to be added.
            part.indices.push_back(uint16_t(part.vertices.size()));
            part.vertices.push_back({float(c.x), float(c.y), float(c.z), colour, plane.normal.x, plane.normal.y,
                                     plane.normal.z});
        }
    }
}
