// Tracing a tile map picture: the edge scan, loop building with its thinning,
// simplification and ear clipping, and the layer write, over a noise picture of thousands
// of small regions.
#include "game/world/tiles/map/map_outline.h"

#include "support/map_noise_picture.h"

#include <benchmark/benchmark.h>

namespace
{

void map_outline_noise_fill(benchmark::State& state)
{
    const mm_image picture = map_noise_picture();
    map_outline_edge_list edges;
    map_outline_loop_list loops;
    c_tile_map_geometry_layer layer;
    for (auto _ : state)
    {
        map_outline_edges_by_threshold(picture, 127, edges);
        map_outline_build_loops(edges, loops, 1);
        map_outline_write_layer(loops, layer, 0, 1);
        benchmark::DoNotOptimize(layer.vertices.size());
    }
}
BENCHMARK(map_outline_noise_fill)->Unit(benchmark::kMillisecond);

void map_outline_noise_contour(benchmark::State& state)
{
    const mm_image picture = map_noise_picture();
    map_outline_edge_list edges;
    map_outline_loop_list loops;
    for (auto _ : state)
    {
        c_tile_map_geometry_contour contour;
        map_outline_edges_by_threshold(picture, 127, edges);
        map_outline_build_loops(edges, loops, 0);
        map_outline_write_ribbons(loops, contour);
        benchmark::DoNotOptimize(contour.vertices.size());
    }
}
BENCHMARK(map_outline_noise_contour)->Unit(benchmark::kMillisecond);

} // namespace
