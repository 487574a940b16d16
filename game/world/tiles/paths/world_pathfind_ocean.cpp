/*
 * Searches the layout's path graph for a tagged route and writes it as waypoints. Each node
 * reached gets one record with its cost so far, its estimate to the goal and the record it was
 * reached from; a map finds a node's record and a heap picks the next one to expand. Reaching the
 * goal writes a scattered route back along the parents, and giving up writes a plain one to the
 * record with the lowest estimate. The records live only for the call, while the nodes belong to
 * the layout.
 */
#include "game/world/tiles/paths/world_pathfind_ocean.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/templates/mm_queue_owned.h"
#include "game/world/tiles/c_world_tile_layout.h"

#include <cmath>
#include <cstring>
#include <unordered_map>

namespace
{

constexpr uint32_t pathfind_max_expansions = 512;
constexpr float pathfind_default_jitter = 40.0f;

// One node's state in one search. Keeping it outside the node lets a search leave the graph
// unchanged.
struct pathfind_record
{
    uint8_t closed = 0;
    uint8_t edge_index = 0;
    world_path_node* node = nullptr;
    // Null only for the start record, which is what ends the walks that write a route.
    pathfind_record* parent = nullptr;
    float g = 0.0f;
    float h = 0.0f;
};

// The heap's sort key: the cost from the start plus the estimated cost to the goal.
float pathfind_key(pathfind_record* const& record)
{
    return record->g + record->h;
}

// An empty required list lets every node through, and one excluded tag is enough to refuse a node.
bool pathfind_passes_tags(const world_path_node& node, const mm_queue<mm_string>& required,
                          const mm_queue<mm_string>& excluded)
{
    for (const mm_string& tag : required)
        if (!path_node_has_tag(node, tag))
            return false;
    for (const mm_string& tag : excluded)
        if (path_node_has_tag(node, tag))
            return false;
    return true;
}

// How far the node's waypoint may stray: the number after the last "precision=" tag.
float pathfind_jitter_of(const world_path_node& node)
{
    static const char prefix[] = "precision=";
    float jitter = pathfind_default_jitter;
    for (const mm_string& tag : node.tags)
    {
        if (std::strstr(tag.c_str(), prefix) == nullptr)
            continue;
        jitter = tag.substr(sizeof(prefix) - 1).to_float();
        // A tag from a script must not turn the route into NaN or infinity.
        if (!std::isfinite(jitter))
            jitter = 0.0f;
    }
    return jitter;
}

float pathfind_draw_offset(float c)
{
    float u = float(mm_rand() & 0x7FFF) / 32767.0f;
    // Maps 15 random bits onto -c to +c: with c = 40, a draw of 0 gives -40 and 32767 gives +40.
    // With c = 0 the point stays on its node.
    return u * 2.0f * c - c;
}

// Written backwards with push_front, goal first and start last, so the finished route reads from
// start to goal ahead of anything `out` already held. The goal keeps its exact position; each node
// before it, the start included, is offset.
void pathfind_write_route(const pathfind_record& last, world_path_node& goal, mm_queue<world_path_waypoint>& out)
{
    *out.push_front() = {goal.x, goal.z};
    for (const pathfind_record* record = &last; record != nullptr; record = record->parent)
    {
        float c = pathfind_jitter_of(*record->node);
        // Separate statements fix the order of the draws, x before z. Merging them into one
        // expression could change which random number goes to which axis.
        float dx = pathfind_draw_offset(c);
        float dz = pathfind_draw_offset(c);
        *out.push_front() = {record->node->x + dx, record->node->z + dz};
    }
}

void pathfind_write_partial(const pathfind_record& best, mm_queue<world_path_waypoint>& out)
{
    *out.push_front() = {best.node->x, best.node->z};
    for (const pathfind_record* record = &best; record != nullptr; record = record->parent)
        *out.push_front() = {record->node->x, record->node->z};
}

} // namespace

bool world_pathfind_ocean(c_world_tile_layout& layout, float start_x, float start_z, float goal_x, float goal_z,
                          mm_queue<world_path_waypoint>& out, const mm_queue<mm_string>& required_tags,
                          const mm_queue<mm_string>& excluded_tags)
{
    world_path_node* start = layout.find_nearest_path_node({start_x, start_z});
    world_path_node* goal = layout.find_nearest_path_node({goal_x, goal_z});
    if (start == nullptr || goal == nullptr)
    {
        float dx = goal_x - start_x;
        float dz = goal_z - start_z;
        float distance = std::sqrt(dx * dx + dz * dz);
        // The division happens only beyond 1000, so a zero distance never reaches it. Offsets of
        // 3000 and 4000 have length 5000, are scaled by 0.2 and become 600 and 800.
        if (distance > 1000.0f)
        {
            dx *= 1000.0f / distance;
            dz *= 1000.0f / distance;
        }
        out.push_back({start_x + dx, start_z + dz});
        return false;
    }

    // Owns the records; the map, the heap and the parent pointers only borrow them. Each record is
    // allocated on its own, so those pointers stay good as the list grows.
    mm_queue_owned<pathfind_record> records;
    std::unordered_map<const world_path_node*, pathfind_record*> record_of;
    mm_queue<pathfind_record*> open;

    auto* first = new pathfind_record;
    first->node = start;
    first->h = path_heuristic_octile(*start, *goal);
    records.push_back_owned(first);
    record_of[start] = first;
    open.push_heap(first, pathfind_key);
    // The heap holds just the start here, so this pop cannot meet an empty heap. The loop then
    // begins with a node in hand and pops the next one at its end.
    pathfind_record* current = open.pop_heap(pathfind_key);

    for (uint32_t expansions = 0; expansions < pathfind_max_expansions; ++expansions)
    {
        current->closed = 1;
        const uint32_t edge_count = current->node->edges.size();
        for (uint32_t e = 0; e < edge_count; ++e)
        {
            const world_path_edge& edge = current->node->edges.get(e);
            world_path_node* neighbour = edge.node;
            // The goal is filtered like any other neighbour, because this test comes before the
            // goal check. The start node itself is not tested.
            if (!pathfind_passes_tags(*neighbour, required_tags, excluded_tags))
                continue;
            float g = current->g + edge.length;
            auto found = record_of.find(neighbour);
            if (found != record_of.end())
            {
                pathfind_record* known = found->second;
                // Only an open record takes a cheaper way in; once a node has been expanded, its
                // cost and parent stay fixed.
                if (known->closed == 0 && g < known->g)
                {
                    known->edge_index = uint8_t(e);
                    known->parent = current;
                    known->g = g;
                    // The lower cost changes the key of a record already inside the heap. The
                    // checks repeat until they report true, since the next pop relies on the
                    // heap's order.
                    while (!open.heap_check(0, 1, pathfind_key))
                    {
                    }
                    while (!open.heap_check(0, 2, pathfind_key))
                    {
                    }
                }
            }
            else
            {
                auto* record = new pathfind_record;
                record->edge_index = uint8_t(e);
                record->node = neighbour;
                record->parent = current;
                record->g = g;
                record->h = path_heuristic_octile(*neighbour, *goal);
                records.push_back_owned(record);
                record_of[neighbour] = record;
                open.push_heap(record, pathfind_key);
            }
            // The search ends as soon as the goal is seen as a neighbour, without waiting for it
            // to be popped. The route therefore runs through `current`, and the goal is passed
            // separately.
            if (neighbour == goal)
            {
                pathfind_write_route(*current, *goal, out);
                return true;
            }
        }
        if (open.empty())
            break;
        current = open.pop_heap(pathfind_key);
    }

    // Reached when the heap runs dry or the 512 expansions are used up. Records still waiting in
    // the heap count too, and the start's record is always there, so best is not null.
    const pathfind_record* best = nullptr;
    for (const pathfind_record* record : records)
        if (best == nullptr || record->h < best->h)
            best = record;
    pathfind_write_partial(*best, out);
    return false;
}
