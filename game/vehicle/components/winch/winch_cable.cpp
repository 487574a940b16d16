/*
 * Turns the rope's node positions into a render mesh. create_render_resources makes the mesh at
 * its full, fixed size, update_render_resources then replaces just its vertices, and draw adds a
 * record that points at it. Both ways of filling it go through build_cable_geometry, which also
 * remembers the last corner positions in vertex_history to give the vertices their motion. An
 * empty cable_mesh means there is nothing to update or draw, as on a part that is not the
 * multibody parent.
 */
#include "game/vehicle/components/winch/c_scene_vehicle_component_winch.h"

#include "engine/physics/mm_physics_rope.h"
#include "engine/physics/mm_physics_scene_object.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "game/vehicle/body/c_scene_vehicle_body.h"
#include "game/vehicle/definitions/component_definition.h"
#include "game/vehicle/definitions/render/c_mesh_render_list.h"
#include "game/vehicle/framework/display/vehicle_component_draw_args.h"

#include <cmath>

// The winch's cable: a square tube round each link of the rope, rebuilt after every step
// in world metres.

namespace
{

mm_vec3_f64 unit_or(mm_vec3_f64 v, const mm_vec3_f64& fallback)
{
    const double length = math_vec3_f64_length(v);
    // The negated test sends a NaN length to the fallback as well as a zero one; dividing by
    // either would put NaN into the vertices.
    if (!(length > 0.0) || !std::isfinite(length))
        return fallback;
    return {v.x / length, v.y / length, v.z / length};
}

mm_vec3_f64 cross(const mm_vec3_f64& a, const mm_vec3_f64& b)
{
    mm_vec3_f64 out;
    math_vec3_f64_cross(out, a, b);
    return out;
}

} // namespace

// Writes 16 vertices per link, four sides of four corners, so cable_vertex_count and
// vertex_history must cover at least 16 times cable_links. A result without vertices tells the
// callers that there is no complete rope. A full build also moves the history on, so a second
// build with the rope unmoved gives zero motion.
c_scene_vehicle_component_winch::cable_geometry c_scene_vehicle_component_winch::build_cable_geometry()
{
    if (rope == nullptr || rope->nodes.size() < cable_links + 1)
        return cable_geometry(0, 0);
    cable_geometry data(cable_vertex_count, cable_index_count);
    // The loop below writes without checking n, so a geometry that did not get its full size is
    // handed back unfilled.
    if (data.vertex_count != cable_vertex_count)
        return data;
    data.write_quad_indices(cable_vertex_count / 4);
    auto* vertex = reinterpret_cast<cable_vertex*>(data.vertices.data);
    const double radius = definition != nullptr ? double(definition->cable_radius) : 0.02;
    uint32_t n = 0;
    for (uint32_t link = 0; link < cable_links; ++link)
    {
        const mm_vec3_f64& a = rope->nodes[link].position;
        const mm_vec3_f64& b = rope->nodes[link + 1].position;
        mm_vec3_f64 along_link;
        // Two nodes at the same place have no direction between them; +x stands in, and the link
        // has zero length.
        const mm_vec3_f64 d = unit_or(math_vec3_f64_sub(along_link, b, a), {1.0, 0.0, 0.0});
        // p is square to the link. Crossing with +y would shrink to nothing on a near vertical
        // link, so from |d.y| = 0.9 on the x axis is used instead: d = (1, 0, 0) gives p = (0, 0,
        // 1), and d = (0, -1, 0) gives the same p by way of the other branch.
        const mm_vec3_f64 p = std::fabs(d.y) < 0.9 ? unit_or(cross(d, {0.0, 1.0, 0.0}), {1.0, 0.0, 0.0})
                                                   : unit_or(cross(d, {1.0, 0.0, 0.0}), {1.0, 0.0, 0.0});
        const mm_vec3_f64 q = cross(d, p);
        // The four sides, each facing out along ±p or ±q.
        const mm_vec3_f64 sides[4][2] = {{p, q}, {q, {-p.x, -p.y, -p.z}}, {{-p.x, -p.y, -p.z}, {-q.x, -q.y, -q.z}},
                                         {{-q.x, -q.y, -q.z}, p}};
        for (const auto& side : sides)
        {
            const mm_vec3_f64& normal = side[0];
            const mm_vec3_f64& along = side[1];
            // The corners run round the side's outline, two at a and two at b. radius reaches to
            // the middle of a side, not to an edge: with 0.02 the tube is 0.04 m wide and its
            // edges lie about 0.028 m from the axis. Neighbouring sides repeat the positions of
            // their shared edge with their own normals, which keeps it sharp.
            const mm_vec3_f64 corners[4] = {
                {a.x + radius * (normal.x - along.x), a.y + radius * (normal.y - along.y),
                 a.z + radius * (normal.z - along.z)},
                {b.x + radius * (normal.x - along.x), b.y + radius * (normal.y - along.y),
                 b.z + radius * (normal.z - along.z)},
                {b.x + radius * (normal.x + along.x), b.y + radius * (normal.y + along.y),
                 b.z + radius * (normal.z + along.z)},
                {a.x + radius * (normal.x + along.x), a.y + radius * (normal.y + along.y),
                 a.z + radius * (normal.z + along.z)}};
            for (const mm_vec3_f64& c : corners)
            {
                float* history = vertex_history[n];
                const float x = float(c.x), y = float(c.y), z = float(c.z);
                // Motion is the way since the last build: from x 2.0 to 2.5 gives 0.5. The first
                // build has nothing to compare with and gives zero. The order of links, sides and
                // corners must stay fixed, since n is what pairs a corner with its own history.
                const float mx = has_history != 0 ? x - history[0] : 0.0f;
                const float my = has_history != 0 ? y - history[1] : 0.0f;
                const float mz = has_history != 0 ? z - history[2] : 0.0f;
                vertex[n] = {x, y, z, cable_color, float(normal.x), float(normal.y), float(normal.z), mx, my, mz};
                history[0] = x;
                history[1] = y;
                history[2] = z;
                ++n;
            }
        }
    }
    has_history = 1;
    return data;
}

void c_scene_vehicle_component_winch::create_render_resources(c_resource_manager_deferred& resources, uint32_t)
{
    // The hook part hangs on the winch's cable; only the winch draws it.
    if (definition == nullptr || (definition->flags & component_definition::flag_multibody_parent) == 0)
        return;
    // A repeated call keeps the object it already has and refills it.
    if (cable_mesh.empty())
        resources.create_object_geometry(cable_mesh);
    // Until the rope exists the cable is an empty tube of the full size.
    cable_geometry data = build_cable_geometry();
    if (data.vertex_count == 0)
    {
        data = cable_geometry(cable_vertex_count, cable_index_count);
        if (data.vertex_count == cable_vertex_count)
        {
            // The indices are needed even without a rope, because later updates send vertices
            // alone. With every corner at one point the quads cover no area.
            data.write_quad_indices(cable_vertex_count / 4);
            auto* vertex = reinterpret_cast<cable_vertex*>(data.vertices.data);
            for (uint32_t i = 0; i < cable_vertex_count; ++i)
                vertex[i] = {0.0f, 0.0f, 0.0f, cable_color, 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f};
        }
    }
    resources.update_object_geometry(cable_mesh, data);
}

void c_scene_vehicle_component_winch::destroy_render_resources(c_resource_manager_deferred& resources)
{
    resources.destroy_object(cable_mesh);
}

void c_scene_vehicle_component_winch::update_render_resources(c_resource_manager_deferred& resources)
{
    if (rope == nullptr || cable_mesh.empty())
        return;
    cable_geometry data = build_cable_geometry();
    // The indices depend on the vertex count alone, which stays the same, so they are not sent
    // again. An empty build leaves the mesh as it is.
    if (data.vertex_count != 0)
        resources.update_object_geometry_vertices(cable_mesh, data);
}

void c_scene_vehicle_component_winch::draw(c_mesh_render_list& list, const mm_mat4_f64& world,
                                           const mm_mat4_f64& previous_world, bool,
                                           const vehicle_component_draw_args& args)
{
    if (cable_mesh.empty())
        return;
    mesh_draw_record& record = list.add_record();
    record.geometry = cable_mesh;
    // The vertices are already in world metres; the winch's own transform would place them a
    // second time.
    record.world = math_mat4_f64_make_identity();
    record.previous_world = math_mat4_f64_make_identity();
    // The vertices carry their own motion; the item's only moves with the body.
    const mm_vec3_f64& now = math_mat4_f64_translation(world);
    const mm_vec3_f64& before = math_mat4_f64_translation(previous_world);
    // A body that went from x 10.0 to x 10.5 gives -0.5 here.
    math_mat4_f64_translation(record.previous_world) = {before.x - now.x, before.y - now.y, before.z - now.z};
    record.first_index = 0;
    // cable_index_count must fit in 16 bits, or the cast would cut it short.
    record.index_count = uint16_t(cable_index_count);
    if (args.override_colors)
    {
        const uint32_t c = math_color8_to_u32(args.override_color);
        record.colors[0] = record.colors[1] = record.colors[2] = c;
    }
    // The box ignores which way the cable hangs and reaches cable_length to each side: 20 m of
    // cable make a box 40 m wide. Without a definition it is a single point.
    const double reach = definition != nullptr ? double(definition->cable_length) : 0.0;
    record.world_bounds.min = {now.x - reach, now.y - reach, now.z - reach};
    record.world_bounds.max = {now.x + reach, now.y + reach, now.z + reach};
}

// Uses the same reach as draw, but centres the box on the body's physics object, or on the origin
// while there is none.
void c_scene_vehicle_component_winch::get_extra_bounds(mm_aabb_f64& out) const
{
    const double reach = definition != nullptr ? double(definition->cable_length) : 0.0;
    const mm_vec3_f64 at = body != nullptr && body->physics_object != nullptr
                               ? math_mat4_f64_translation(body->physics_object->transform)
                               : mm_vec3_f64{};
    out.min = {at.x - reach, at.y - reach, at.z - reach};
    out.max = {at.x + reach, at.y + reach, at.z + reach};
}
