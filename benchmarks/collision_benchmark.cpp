// Region merging of a large generated body: a hull of full cubes with a sloped deck edge
// and scattered holes, so the greedy growth meets blocked slabs, shaped voxels and many
// seeds, as on a real ship.
#include "game/vehicle/body/physics/collision_voxel_set.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

namespace
{

void fill(collision_voxel_set& set, int32_t length)
{
    const mm_mat3_s32 identity;
    uint32_t state = 12345;
    for (int32_t x = 0; x < length; ++x)
        for (int32_t y = 0; y < 16; ++y)
            for (int32_t z = -12; z <= 12; ++z)
            {
                state = state * 1664525u + 1013904223u;
                const bool shell = y == 0 || z == -12 || z == 12 || x == 0 || x == length - 1;
                const bool deck = y == 8 && (state >> 28) != 0;
                if (!shell && !deck)
                    continue;
                // The deck's edges slope; a few holes break the walls.
                uint32_t kind = 0;
                if (y == 15 && (z == -12 || z == 12))
                    kind = 1;
                if (shell && (state >> 24) == 0)
                    continue;
                set.add_voxel(collision_voxel::build(kind, {x, y, z}, z > 0 ? 4 : 0, identity, identity));
            }
}

void merge_regions(benchmark::State& state)
{
    const auto length = int32_t(state.range(0));
    uint64_t voxels = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto set = std::make_unique<collision_voxel_set>();
        fill(*set, length);
        voxels = set->voxels.size();
        state.ResumeTiming();
        set->merge_regions();
        benchmark::DoNotOptimize(set->regions.size());
        state.PauseTiming();
        set.reset();
        state.ResumeTiming();
    }
    state.counters["voxels"] = double(voxels);
}

} // namespace

BENCHMARK(merge_regions)->Arg(32)->Arg(128)->Unit(benchmark::kMillisecond);
