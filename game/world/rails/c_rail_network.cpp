/*
 * Builds the railway as a graph of nodes with two-way edges and answers which segments lie near a
 * point. Nodes are added and connected first, then merge_close_nodes joins the ends that meet, and
 * update_edges measures the edges and builds the spatial index. Edges name their targets by
 * position in the node list, so removing a node means renumbering edges throughout the network.
 * Queries return nothing until the index matches the nodes.
 */
#include "game/world/rails/c_rail_network.h"

#include <algorithm>
#include <cmath>

namespace
{
// Length and unit direction from a to b; a zero length leaves the direction zero.
void rail_measure(const mm_vec3_f64& a, const mm_vec3_f64& b, float& length, mm_vec3& direction)
{
    // Differences and division stay in double, and only the small results are narrowed, which
    // keeps precision far from the origin.
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double dz = b.z - a.z;
    const double distance = std::sqrt(dx * dx + dy * dy + dz * dz);
    length = float(distance);
    if (distance > 0.0)
        direction = mm_vec3{float(dx / distance), float(dy / distance), float(dz / distance)};
    else
        direction = mm_vec3{0.0f, 0.0f, 0.0f};
}
} // namespace

uint32_t c_rail_network::add_node(const mm_vec3_f64& position)
{
    c_rail_node node;
    // Ids start at 1 and keep counting, whereas the returned index is a list position that
    // merge_close_nodes can shift.
    node.id = ++node_counter;
    node.position = position;
    nodes.push_back(std::move(node));
    index_is_current = false;
    return nodes.size() - 1;
}

void c_rail_network::connect(uint32_t a, uint32_t b)
{
    if (a == b || a >= nodes.size() || b >= nodes.size())
        return;
    c_rail_node& node_a = *nodes.at(a);
    // Looking at a's side is enough to find a repeat, because links are always added in pairs.
    for (const c_rail_edge& edge : node_a.edges)
        if (edge.target == b)
            return;
    c_rail_node& node_b = *nodes.at(b);
    c_rail_edge forward;
    forward.target = b;
    rail_measure(node_a.position, node_b.position, forward.length, forward.direction);
    c_rail_edge backward;
    backward.target = a;
    backward.length = forward.length;
    backward.direction = mm_vec3{-forward.direction.x, -forward.direction.y, -forward.direction.z};
    node_a.edges.push_back(forward);
    node_b.edges.push_back(backward);
}

// Folds each later node j into the earlier node i when they are close; i keeps its own position.
// With i = 1 and j = 3, edges to 3 become edges to 1 and edges to 4 become edges to 3. Edges
// gained here stay unmeasured until update_edges runs.
void c_rail_network::merge_close_nodes()
{
    for (uint32_t i = 0; i < nodes.size(); ++i)
    {
        uint32_t j = i + 1;
        while (j < nodes.size())
        {
            const mm_vec3_f64& p = nodes.at(i)->position;
            const mm_vec3_f64& q = nodes.at(j)->position;
            const double dx = q.x - p.x;
            const double dy = q.y - p.y;
            const double dz = q.z - p.z;
            // Compares squared distance, where 1 is also 1 m. Written as a negated less-than, so a
            // distance that isn't a number counts as far.
            if (!(float(dx * dx + dy * dy + dz * dz) < 1.0f))
            {
                ++j;
                continue;
            }
            for (uint32_t r = 0; r < nodes.size(); ++r)
            {
                // Node j's own edges go with it; their partners are retargeted below.
                if (r == j)
                    continue;
                mm_queue<c_rail_edge>& edges = nodes.at(r)->edges;
                uint32_t e = 0;
                while (e < edges.size())
                {
                    c_rail_edge& edge = *edges.at(e);
                    if (edge.target == j)
                    {
                        // Node i's own link to j would become a link to itself, so it goes. The
                        // next edge slides into slot e, hence no step forward.
                        if (r == i)
                        {
                            edges.erase(e);
                            continue;
                        }
                        edge.target = i;
                        c_rail_edge back;
                        // The return edge is stored in the numbering that holds after j is erased:
                        // with j = 3, node 5 is entered as 4 and node 2 stays 2. Node i's own pass
                        // leaves these entries as they are, since one added before it names a node
                        // below i. The push can't disturb this loop, because r is not i here.
                        back.target = r > j ? r - 1 : r;
                        nodes.at(i)->edges.push_back(back);
                    }
                    else if (edge.target > j)
                    {
                        --edge.target;
                    }
                    ++e;
                }
            }
            // Erased only after all edges are renumbered. The following node moves into position
            // j, so j is tested again rather than advanced.
            nodes.erase(j);
        }
    }
    // Two merged nodes may both have led to the same neighbour, which leaves repeated targets. The
    // first of each is kept.
    for (c_rail_node& node : nodes)
    {
        uint32_t e = 0;
        while (e < node.edges.size())
        {
            bool repeated = false;
            for (uint32_t k = 0; k < e && !repeated; ++k)
                repeated = node.edges.get(k).target == node.edges.get(e).target;
            if (repeated)
                node.edges.erase(e);
            else
                ++e;
        }
    }
    index_is_current = false;
}

void c_rail_network::update_edges()
{
    // Measuring comes before indexing because the index entries copy length and direction.
    for (c_rail_node& node : nodes)
        for (c_rail_edge& edge : node.edges)
            if (edge.target < nodes.size())
                rail_measure(node.position, nodes.at(edge.target)->position, edge.length, edge.direction);
    build_edge_index();
}

void c_rail_network::build_edge_index()
{
    edge_index.clear_node(edge_index.root());
    for (uint32_t i = 0; i < nodes.size(); ++i)
    {
        c_rail_node* node = nodes.at(i);
        // A link is indexed once from each end, so a query near it yields both travel directions.
        for (const c_rail_edge& edge : node->edges)
        {
            if (edge.target >= nodes.size())
                continue;
            c_rail_node* target = nodes.at(edge.target);
            // The margin lets a bare point find nearby track: an edge from x = 0 to x = 100 is
            // found from -10 to 110, and a level one still has 20 m of height.
            const mm_vec3_f64 min{std::min(node->position.x, target->position.x) - 10.0,
                                  std::min(node->position.y, target->position.y) - 10.0,
                                  std::min(node->position.z, target->position.z) - 10.0};
            const mm_vec3_f64 max{std::max(node->position.x, target->position.x) + 10.0,
                                  std::max(node->position.y, target->position.y) + 10.0,
                                  std::max(node->position.z, target->position.z) + 10.0};
            auto* ref = new c_rail_edge_ref();
            ref->node = node;
            ref->target = target;
            ref->length = edge.length;
            ref->direction = edge.direction;
            ref->node_index = i;
            ref->target_index = edge.target;
            edge_index.insert(min, max, ref);
        }
    }
    index_is_current = true;
}

uint32_t c_rail_network::get_node_count() const
{
    return nodes.size();
}

const c_rail_node* c_rail_network::get_node(uint32_t index) const
{
    return index < nodes.size() ? nodes.at(index) : nullptr;
}

void c_rail_network::set_switch_flag(uint32_t index, uint8_t flag)
{
    if (index < nodes.size())
        nodes.at(index)->switch_flag = flag != 0;
}

void c_rail_network::query_segments(const mm_vec3_f64& point, mm_queue<vehicle_rail_segment>& out) const
{
    if (!index_is_current)
        return;
    mm_queue<mm_aabb_octree_item*> items;
    // The box has no extent, so hits are edges whose grown box holds the point. They are
    // candidates by box, not by distance to the track.
    edge_index.query_box(items, mm_aabb_f64{point, point});
    for (const mm_aabb_octree_item* item : items)
    {
        const c_rail_edge_ref* ref = mm_aabb_octree<c_rail_edge_ref>::payload_of(item);
        out.push_back(vehicle_rail_segment{ref->node_index, ref->target_index, ref->direction});
    }
}
