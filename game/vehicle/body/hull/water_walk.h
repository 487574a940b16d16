#pragma once

#include "engine/foundation/math/mm_vec3_f64.h"

#include <cstdint>
#include <vector>

// A record octree copied flat for the water descents, which run for every body every tick:
// the records are large and scattered over the heap, so reading a node's centre through its
// parent's pointer missed the cache at nearly every node. Here the entries a descent reads
// are small, a node's children lie side by side in the records' child order, and each entry
// keeps its record for whatever the collector reads. Rebuilt whenever the tree is.
template <typename R>
class water_walk
{
public:
    struct entry
    {
        mm_vec3_f64 centre;
        float radius = 0.0f;
        float weight = 0.0f;
        uint32_t first_child = 0;
        uint32_t child_count = 0;
        const R* record = nullptr;
    };

    // Copies the tree under `root` (whose aggregates must be computed); the root is entry 0.
    void build(const R& root)
    {
        entries.clear();
        entries.push_back(entry_of(root));
        lay_children(0);
    }
    void clear() { entries.clear(); }
    bool empty() const { return entries.empty(); }
    const entry& root() const { return entries[0]; }
    const entry& child(const entry& e, uint32_t i) const { return entries[e.first_child + i]; }

private:
    static entry entry_of(const R& r) { return {r.centre, r.radius, r.weight, 0, 0, &r}; }

    // The children of entry `index` as one block, then each child's subtree after it.
    void lay_children(uint32_t index)
    {
        const uint32_t first = uint32_t(entries.size());
        uint32_t count = 0;
        for (const R* c : entries[index].record->children)
            if (c != nullptr)
            {
                entries.push_back(entry_of(*c));
                ++count;
            }
        entries[index].first_child = first;
        entries[index].child_count = count;
        for (uint32_t i = 0; i < count; ++i)
            lay_children(first + i);
    }

    std::vector<entry> entries;
};
