/*
 * Sorts the burning trees, standing and fallen, into separate forest fires and carries each fire's
 * record over from one call to the next. group_forest_fires collects the trunk bases, group_points
 * joins them with a union-find over a hashed grid, and boxes_touch decides which earlier record a
 * group continues. A record whose fire has gone keeps a count of zero until the next call erases
 * it, so code that reads the records in between can see the fire end.
 */
#include "game/world/trees/c_tree_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace
{

struct fire_group
{
    uint32_t burning_tree_count = 0;
    // Starts inside out, so the first add makes the point both corners without a special case.
    mm_vec3_f64 box_min{INFINITY, INFINITY, INFINITY};
    mm_vec3_f64 box_max{-INFINITY, -INFINITY, -INFINITY};

    void add(const mm_vec3_f64& p)
    {
        ++burning_tree_count;
        box_min = {std::min(box_min.x, p.x), std::min(box_min.y, p.y), std::min(box_min.z, p.z)};
        box_max = {std::max(box_max.x, p.x), std::max(box_max.y, p.y), std::max(box_max.z, p.z)};
    }
};

// Union-find lookup that halves the path as it climbs, so later lookups are shorter. It writes to
// parent but leaves the grouping unchanged.
uint32_t find_root(std::vector<uint32_t>& parent, uint32_t i)
{
    while (parent[i] != i)
    {
        parent[i] = parent[parent[i]];
        i = parent[i];
    }
    return i;
}

uint64_t bucket_key(int64_t bx, int64_t bz)
{
    // Keeps the low 32 bits of each index, so negative buckets get keys too: bx -1 and bz 2 give
    // 0xffffffff00000002. Far buckets that shared a key would only cost extra comparisons, as the
    // caller tests the real distance.
    return (uint64_t(bx) << 32) ^ uint64_t(uint32_t(bz));
}

// Single-link groups on the ground plane: buckets of the link size, so each tree compares
// only with the trees of the nine buckets round it.
std::vector<fire_group> group_points(const std::vector<mm_vec3_f64>& points, double link)
{
    std::vector<uint32_t> parent(points.size());
    std::iota(parent.begin(), parent.end(), 0u);
    std::unordered_map<uint64_t, std::vector<uint32_t>> buckets;
    const double link2 = link * link;
    for (uint32_t i = 0; i < points.size(); ++i)
    {
        // floor keeps all buckets equally wide; a plain cast would round both -0.5 and 0.5 to
        // bucket 0.
        const int64_t bx = int64_t(std::floor(points[i].x / link));
        const int64_t bz = int64_t(std::floor(points[i].z / link));
        for (int64_t dx = -1; dx <= 1; ++dx)
            for (int64_t dz = -1; dz <= 1; ++dz)
            {
                auto found = buckets.find(bucket_key(bx + dx, bz + dz));
                if (found == buckets.end())
                    continue;
                for (uint32_t j : found->second)
                {
                    const double ex = points[i].x - points[j].x;
                    const double ez = points[i].z - points[j].z;
                    if (ex * ex + ez * ez <= link2)
                        parent[find_root(parent, i)] = find_root(parent, j);
                }
            }
        // Added only after the search, so a tree never meets itself and each pair is compared
        // once, by the later of the two.
        buckets[bucket_key(bx, bz)].push_back(i);
    }
    std::vector<fire_group> groups;
    std::unordered_map<uint32_t, uint32_t> group_of_root;
    for (uint32_t i = 0; i < points.size(); ++i)
    {
        auto [entry, added] = group_of_root.try_emplace(find_root(parent, i), uint32_t(groups.size()));
        if (added)
            groups.emplace_back();
        groups[entry->second].add(points[i]);
    }
    return groups;
}

bool boxes_touch(const forest_fire_record& record, const fire_group& group, double link)
{
    // Height is ignored, as in the grouping. With a link of 50, a record ending at x = 100 still
    // touches a group starting at x = 150, but not one at 151.
    return record.box_min.x - link <= group.box_max.x && group.box_min.x <= record.box_max.x + link &&
           record.box_min.z - link <= group.box_max.z && group.box_min.z <= record.box_max.z + link;
}

} // namespace

void c_tree_manager::group_forest_fires()
{
    std::vector<mm_vec3_f64> points;
    // Cells may be listed twice until pruned; their trees count once.
    std::unordered_set<const tree_cell*> seen;
    for (const tree_cell* cell : burning_cells)
        if (seen.insert(cell).second)
            for (const burning_tree& entry : cell->burning)
                points.push_back(cell->tree_base(entry.tree_index));
    for (const fallen_tree* tree : fallen_trees)
        if (tree_state::fire(tree->state) != 0)
            points.push_back(tree->base());
    const std::vector<fire_group> groups = group_points(points, forest_fire_link_distance);

    mm_queue<forest_fire_record>& records = forest_fires.records;
    // Fires already out at the last grouping have been seen ending.
    for (uint32_t r = records.size(); r-- > 0;)
        if (records.get(r).burning_tree_count == 0)
            records.erase(r);
    std::vector<bool> record_taken(records.size(), false);
    // Only records from before this call can be matched. Those appended below lie past the end of
    // record_taken, and belong to another group already.
    const uint32_t kept = records.size();
    for (const fire_group& group : groups)
    {
        forest_fire_record* record = nullptr;
        // The first free record that touches wins. When a fire splits, one part keeps the old
        // objective_id and the other gets a new one; when two merge, one record goes on and the
        // other drops to zero below.
        for (uint32_t r = 0; r < kept && record == nullptr; ++r)
            if (!record_taken[r] && boxes_touch(records.get(r), group, forest_fire_link_distance))
            {
                record_taken[r] = true;
                record = &records.get(r);
            }
        if (record == nullptr)
        {
            record = records.emplace_back();
            record->objective_id = forest_fires.next_objective_id++;
        }
        record->burning_tree_count = group.burning_tree_count;
        record->box_min = group.box_min;
        record->box_max = group.box_max;
    }
    for (uint32_t r = 0; r < kept; ++r)
        if (!record_taken[r])
            records.get(r).burning_tree_count = 0;
}
