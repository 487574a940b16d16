// Voxel map operations at the sizes of large vehicles: building a map of n voxels, looking
// voxels up, gathering the voxels of small boxes and casting rays. Positions are a fixed
// pseudo-random set, about half of a cube around the origin, so runs compare. The ray test
// runs against its anchor, a walk of the cells along the ray (3D DDA) over a hash of the
// occupied cells, both calling the same per-voxel test.
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/templates/mm_octree.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

namespace
{

struct voxel_entry
{
    uint32_t flags = 0;
    mm_vec3_s32 position;

    // As a body's voxel entry: the unit cell around the voxel; the hit itself is the
    // entry, so both walks pay the same per hit.
    void raycast(const mm_segment_f64& segment, std::vector<const voxel_entry*>& hits, uint8_t) const
    {
        mm_aabb_f64 cell = {{position.x - 0.5, position.y - 0.5, position.z - 0.5},
                            {position.x + 0.5, position.y + 0.5, position.z + 0.5}};
        mm_geometry_hit found;
        if (math_segment_aabb_intersect(cell, segment, found))
            hits.push_back(this);
    }
};

using voxel_map = mm_octree<voxel_entry, 512>;

struct positions
{
    uint32_t state = 12345;

    int32_t next(int32_t side)
    {
        state = state * 1664525u + 1013904223u;
        return int32_t((state >> 8) % uint32_t(side)) - side / 2;
    }
};

// n distinct positions filling about half of the smallest cube that holds 2n cells.
std::vector<mm_vec3_s32> make_positions(int n)
{
    int32_t side = int32_t(std::ceil(std::cbrt(2.0 * n)));
    std::vector<mm_vec3_s32> out;
    std::vector<uint8_t> taken(size_t(side) * side * side);
    positions p;
    while (int(out.size()) < n)
    {
        mm_vec3_s32 v = {p.next(side), p.next(side), p.next(side)};
        size_t cell = (size_t(v.x + side / 2) * side + size_t(v.y + side / 2)) * side + size_t(v.z + side / 2);
        if (!taken[cell])
        {
            taken[cell] = 1;
            out.push_back(v);
        }
    }
    return out;
}

void fill(voxel_map& map, const std::vector<mm_vec3_s32>& voxels)
{
    for (const mm_vec3_s32& v : voxels)
    {
        auto* entry = new voxel_entry;
        entry->position = v;
        map.insert(entry, v);
    }
}

void voxel_insert(benchmark::State& state)
{
    std::vector<mm_vec3_s32> voxels = make_positions(int(state.range(0)));
    for (auto _ : state)
    {
        voxel_map map;
        fill(map, voxels);
        benchmark::DoNotOptimize(map.get_count());
        // Clearing is part of the cost of a map's life.
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(voxel_insert)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void voxel_find(benchmark::State& state)
{
    std::vector<mm_vec3_s32> voxels = make_positions(int(state.range(0)));
    voxel_map map;
    fill(map, voxels);
    size_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(map.find(voxels[i]));
        i = i + 1 == voxels.size() ? 0 : i + 1;
    }
}
BENCHMARK(voxel_find)->Arg(10000)->Arg(100000);

// The 8 x 8 x 8 block around a voxel, as gathered around a fire cell or a component.
void voxel_query_box(benchmark::State& state)
{
    std::vector<mm_vec3_s32> voxels = make_positions(int(state.range(0)));
    voxel_map map;
    fill(map, voxels);
    mm_queue<voxel_entry*> found;
    size_t i = 0;
    size_t gathered = 0;
    for (auto _ : state)
    {
        const mm_vec3_s32& c = voxels[i];
        map.query_box(found, {c.x - 4, c.y - 4, c.z - 4}, {c.x + 3, c.y + 3, c.z + 3});
        gathered += found.size();
        found.clear();
        i = i + 1 == voxels.size() ? 0 : i + 1;
    }
    state.counters["voxels_per_query"] = double(gathered) / double(state.iterations());
}
BENCHMARK(voxel_query_box)->Arg(10000)->Arg(100000);

void voxel_bounds(benchmark::State& state)
{
    std::vector<mm_vec3_s32> voxels = make_positions(int(state.range(0)));
    voxel_map map;
    fill(map, voxels);
    for (auto _ : state)
    {
        mm_vec3_s32 min;
        mm_vec3_s32 max;
        benchmark::DoNotOptimize(map.get_bounds(min, max));
    }
}
BENCHMARK(voxel_bounds)->Arg(10000)->Arg(100000);

// The anchor's map: open addressing over the packed position, at most half full.
class voxel_hash
{
public:
    explicit voxel_hash(const voxel_map& map, const std::vector<mm_vec3_s32>& voxels)
    {
        size_t capacity = 16;
        while (capacity < voxels.size() * 2)
            capacity *= 2;
        slots.assign(capacity, {0, nullptr});
        mask = capacity - 1;
        for (const mm_vec3_s32& v : voxels)
        {
            uint64_t key = pack(v);
            size_t i = spread(key) & mask;
            while (slots[i].value != nullptr)
                i = (i + 1) & mask;
            slots[i] = {key, map.find(v)};
        }
    }

    const voxel_entry* find(int32_t x, int32_t y, int32_t z) const
    {
        uint64_t key = pack({x, y, z});
        for (size_t i = spread(key) & mask;; i = (i + 1) & mask)
        {
            if (slots[i].value == nullptr || slots[i].key == key)
                return slots[i].value;
        }
    }

private:
    struct slot
    {
        uint64_t key;
        const voxel_entry* value;
    };

    static uint64_t pack(const mm_vec3_s32& v)
    {
        return uint64_t(uint32_t(v.x) & 0x1fffff) | uint64_t(uint32_t(v.y) & 0x1fffff) << 21 |
               uint64_t(uint32_t(v.z) & 0x1fffff) << 42;
    }

    static size_t spread(uint64_t key)
    {
        key ^= key >> 31;
        key *= 0x9e3779b97f4a7c15ull;
        return size_t(key ^ key >> 29);
    }

    std::vector<slot> slots;
    size_t mask = 0;
};

// Steps from cell to cell along the segment (cells are centred on integer positions),
// clipped to the occupied box, and tests the voxel of every occupied cell it enters.
void grid_walk(const voxel_hash& grid, const mm_vec3_s32& min, const mm_vec3_s32& max, const mm_segment_f64& segment,
               std::vector<const voxel_entry*>& hits)
{
    const double s[3] = {segment.start.x, segment.start.y, segment.start.z};
    const double d[3] = {segment.end.x - s[0], segment.end.y - s[1], segment.end.z - s[2]};
    const double lo[3] = {min.x - 0.5, min.y - 0.5, min.z - 0.5};
    const double hi[3] = {max.x + 0.5, max.y + 0.5, max.z + 0.5};
    double t0 = 0.0, t1 = 1.0;
    for (int k = 0; k < 3; ++k)
    {
        if (d[k] == 0.0)
        {
            if (s[k] < lo[k] || s[k] > hi[k])
                return;
            continue;
        }
        double a = (lo[k] - s[k]) / d[k], b = (hi[k] - s[k]) / d[k];
        t0 = std::fmax(t0, std::fmin(a, b));
        t1 = std::fmin(t1, std::fmax(a, b));
    }
    if (t0 > t1)
        return;
    int32_t cell[3], step[3], last[3];
    double next[3], delta[3];
    for (int k = 0; k < 3; ++k)
    {
        cell[k] = int32_t(std::floor(s[k] + d[k] * t0 + 0.5));
        last[k] = int32_t(std::floor(s[k] + d[k] * t1 + 0.5));
        step[k] = d[k] > 0.0 ? 1 : d[k] < 0.0 ? -1 : 0;
        delta[k] = step[k] != 0 ? std::fabs(1.0 / d[k]) : INFINITY;
        double boundary = cell[k] + 0.5 * step[k];
        next[k] = step[k] != 0 ? (boundary - s[k]) / d[k] : INFINITY;
    }
    for (int guard = 0; guard < 100000; ++guard)
    {
        if (const voxel_entry* v = grid.find(cell[0], cell[1], cell[2]))
            v->raycast(segment, hits, 1);
        if (cell[0] == last[0] && cell[1] == last[1] && cell[2] == last[2])
            return;
        int k = next[0] < next[1] ? (next[0] < next[2] ? 0 : 2) : (next[1] < next[2] ? 1 : 2);
        if (next[k] > t1)
            return;
        cell[k] += step[k];
        next[k] += delta[k];
    }
}

// Chords between random points of a cube one and a half times the voxels' cube: through
// the body, past it, and from inside it, as sensors, weapons and picking cast them.
std::vector<mm_segment_f64> make_rays(int n)
{
    double side = std::ceil(std::cbrt(2.0 * n)) * 1.5;
    positions p;
    auto coordinate = [&]() { return double(p.next(1 << 20)) / double(1 << 20) * side; };
    std::vector<mm_segment_f64> rays(1024);
    for (mm_segment_f64& ray : rays)
        ray = {{coordinate(), coordinate(), coordinate()}, {coordinate(), coordinate(), coordinate()}};
    return rays;
}

struct ray_scene
{
    std::vector<mm_vec3_s32> voxels;
    voxel_map map;
    std::vector<mm_segment_f64> rays;

    explicit ray_scene(int n) : voxels(make_positions(n)), rays(make_rays(n)) { fill(map, voxels); }
};

void voxel_ray_ours(benchmark::State& state)
{
    ray_scene scene(int(state.range(0)));
    std::vector<const voxel_entry*> hits;
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        hits.clear();
        scene.map.raycast_in_node(scene.rays[i], hits, scene.map.root(), scene.map.root_corner(), 512, 1);
        found += hits.size();
        i = (i + 1) & 1023;
    }
    state.counters["hits_per_ray"] = double(found) / double(state.iterations());
}
BENCHMARK(voxel_ray_ours)->Arg(10000)->Arg(100000);

void voxel_ray_anchor(benchmark::State& state)
{
    ray_scene scene(int(state.range(0)));
    voxel_hash grid(scene.map, scene.voxels);
    mm_vec3_s32 min, max;
    scene.map.get_bounds(min, max);
    std::vector<const voxel_entry*> hits;
    size_t i = 0, found = 0;
    for (auto _ : state)
    {
        hits.clear();
        grid_walk(grid, min, max, scene.rays[i], hits);
        found += hits.size();
        i = (i + 1) & 1023;
    }
    state.counters["hits_per_ray"] = double(found) / double(state.iterations());
}
BENCHMARK(voxel_ray_anchor)->Arg(10000)->Arg(100000);

} // namespace
