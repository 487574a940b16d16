// Voxel map operations at the sizes of large vehicles: building a map of n voxels, looking
// voxels up and gathering the voxels of small boxes. Positions are a fixed pseudo-random
// set, about half of a cube around the origin, so runs compare.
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
        map.insert(new voxel_entry, v);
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

} // namespace
