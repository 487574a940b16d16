/*
 * Draws the rail network for debugging, working node by node and drawing only around the camera.
 * Each near node gets a disc coloured by how many edges it has, then its edges with two rails
 * beside them. Nodes with three or more edges also get coloured stubs that show which branch the
 * switch flag selects. Edge lengths and directions are read as stored, so update_edges has to have
 * run for rails and stubs to be right.
 */
#include "engine/platform/mm_platform_api.h"
#include "engine/render/mm_camera.h"
#include "game/world/rails/c_rail_network.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr mm_color8 rail_colour_track{127, 63, 255, 255};
constexpr mm_color8 rail_colour_rail{255, 255, 0, 255};
constexpr mm_color8 rail_colour_red{255, 0, 0, 255};
constexpr mm_color8 rail_colour_green{0, 255, 0, 255};

// Red marks a node with no links and white a dead end; two edges are plain track and take the
// track colour, and three or more make a junction.
mm_color8 rail_node_colour(uint32_t edge_count)
{
    switch (edge_count)
    {
    case 0: return rail_colour_red;
    case 1: return mm_color8{255, 255, 255, 255};
    case 2: return rail_colour_track;
    default: return mm_color8{160, 80, 125, 255};
    }
}

mm_vec3_f64 rail_offset(const mm_vec3_f64& p, const mm_vec3& d, double scale)
{
    return mm_vec3_f64{p.x + double(d.x) * scale, p.y + double(d.y) * scale, p.z + double(d.z) * scale};
}
} // namespace

void c_rail_network::draw_debug(mm_platform_api& platform, const mm_camera& camera) const
{
    // The translation part of the camera's transform.
    const mm_vec3_f64 eye{camera.transform.m[12], camera.transform.m[13], camera.transform.m[14]};
    for (const c_rail_node& node : nodes)
    {
        const double dx = node.position.x - eye.x;
        const double dy = node.position.y - eye.y;
        const double dz = node.position.z - eye.z;
        // The limit is 1000 squared. Only the node is tested, so an edge from a near node to a far
        // one is still drawn, and an edge between two near nodes is drawn from both ends.
        if (!(dx * dx + dy * dy + dz * dz < 1000000.0))
            continue;
        platform.draw_disc_solid_oriented(camera, node.position, 0.3f, rail_node_colour(node.edges.size()));
        for (const c_rail_edge& edge : node.edges)
        {
            if (edge.target >= nodes.size())
                continue;
            const mm_vec3_f64& to = nodes.at(edge.target)->position;
            platform.draw_line(camera, node.position, to, rail_colour_track);
            // Sideways: the direction turned a quarter about the vertical.
            const mm_vec3 side{edge.direction.z, 0.0f, -edge.direction.x};
            // On level track the rails lie 0.8 to either side, 1.6 apart.
            for (double offset : {0.8, -0.8})
                platform.draw_line(camera, rail_offset(node.position, side, offset), rail_offset(to, side, offset),
                                   rail_colour_rail);
        }
        if (node.edges.size() < 3)
            continue;
        // Lifted by 0.1 so that the stubs don't coincide with the track lines.
        const mm_vec3_f64 stub_start{node.position.x, node.position.y + 0.1, node.position.z};
        for (uint32_t a = 0; a < node.edges.size(); ++a)
            for (uint32_t b = a + 1; b < node.edges.size(); ++b)
            {
                const c_rail_edge* e1 = node.edges.at(a);
                const c_rail_edge* e2 = node.edges.at(b);
                const float dot = e1->direction.x * e2->direction.x + e1->direction.y * e2->direction.y +
                                  e1->direction.z * e2->direction.z;
                // Above 0.5 the two edges are less than 60 degrees apart and so fork the same way.
                // Edges that lead off in opposite directions give about -1 and are skipped.
                if (!(dot > 0.5f))
                    continue;
                // Orders the pair by the side it lies on, so the colours don't depend on the order
                // of connecting. For (0, 0, 1) and (0.6, 0, 0.8) the value is -0.6 and they swap,
                // which puts the branch towards +x first.
                if (e1->direction.x * e2->direction.z - e1->direction.z * e2->direction.x < 0.0f)
                    std::swap(e1, e2);
                // Both stubs take the shorter length, so neither runs past the end of its edge.
                const double length = double(std::min(e1->length, e2->length));
                const mm_color8& first = node.switch_flag ? rail_colour_red : rail_colour_green;
                const mm_color8& second = node.switch_flag ? rail_colour_green : rail_colour_red;
                platform.draw_line(camera, stub_start, rail_offset(stub_start, e1->direction, length), first);
                platform.draw_line(camera, stub_start, rail_offset(stub_start, e2->direction, length), second);
            }
    }
}
