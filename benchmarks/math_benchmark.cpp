// The hot math operations: double 4 x 4 product, quaternion from a matrix, ray against a
// triangle and box overlap. Inputs are fixed pseudo-random sets so runs compare.
#include "engine/foundation/geometry/mm_geometry_box.h"
#include "engine/foundation/geometry/mm_geometry_lines.h"
#include "engine/foundation/math/mm_mat4_f64.h"
#include "engine/foundation/math/mm_quat.h"
#include "engine/templates/mm_quat_from_mat4_f64.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace
{

// Times six math routines one call at a time over tables filled before the timed loop, so
// generating inputs costs nothing in the results. Each benchmark makes its own generator from the
// same fixed seed, fills a table of set_size entries and steps through it with a masked index. The
// mask wraps only because set_size is a power of two: (255 + 1) & 255 is 0. DoNotOptimize keeps
// the compiler from dropping results nobody reads.
const size_t set_size = 256; // a power of two

struct inputs
{
    // Every instance starts here, so the three matrix benchmarks draw the same transforms. Adding
    // or reordering draws changes all later values.
    uint32_t state = 12345;

    float uniform(float lo, float hi)
    {
        state = state * 1664525u + 1013904223u;
        // The low 8 bits are dropped, and the remaining 24 fit a float exactly. Dividing by
        // 16777215, the largest such value, makes both lo and hi reachable.
        return lo + (hi - lo) * float(state >> 8) / 16777215.0f;
    }

    mm_vec3_f64 vec3_f64(float range)
    {
        return {uniform(-range, range), uniform(-range, range), uniform(-range, range)};
    }

    // Draws the axis, then the angle, then a translation within 100 units per axis.
    mm_mat4_f64 transform()
    {
        mm_mat4_f64 m;
        mm_vec3_f64 axis = vec3_f64(1);
        math_vec3_f64_normalize(axis);
        math_mat4_f64_set_axis_angle(m, uniform(-3.1f, 3.1f), axis);
        math_mat4_f64_translation(m) = vec3_f64(100);
        return m;
    }
};

void mat4_f64_mul(benchmark::State& state)
{
    inputs in;
    std::vector<mm_mat4_f64> matrices(set_size);
    for (mm_mat4_f64& m : matrices)
        m = in.transform();
    size_t i = 0;
    for (auto _ : state)
    {
        mm_mat4_f64 product = math_mat4_f64_mul(matrices[i], matrices[(i + 1) & (set_size - 1)]);
        benchmark::DoNotOptimize(product);
        i = (i + 1) & (set_size - 1);
    }
}
BENCHMARK(mat4_f64_mul);

void quat_from_mat4(benchmark::State& state)
{
    inputs in;
    std::vector<mm_mat4> matrices(set_size);
    // Narrowed to mm_mat4 here, outside the timed loop, so the conversion is not measured.
    for (mm_mat4& m : matrices)
        m = math_mat4_from_mat4_f64(in.transform());
    size_t i = 0;
    for (auto _ : state)
    {
        mm_quat q;
        math_quat_from_mat4(q, matrices[i]);
        benchmark::DoNotOptimize(q);
        i = (i + 1) & (set_size - 1);
    }
}
BENCHMARK(quat_from_mat4);

void quat_from_mat4_f64(benchmark::State& state)
{
    inputs in;
    std::vector<mm_mat4_f64> matrices(set_size);
    for (mm_mat4_f64& m : matrices)
        m = in.transform();
    size_t i = 0;
    for (auto _ : state)
    {
        mm_quat q;
        math_quat_from_mat4_f64(q, matrices[i]);
        benchmark::DoNotOptimize(q);
        i = (i + 1) & (set_size - 1);
    }
}
BENCHMARK(quat_from_mat4_f64);

void ray_triangle(benchmark::State& state)
{
    inputs in;
    mm_triangle triangle;
    triangle.vertices[0].position = {0, 0, 0};
    triangle.vertices[1].position = {1, 0, 0};
    triangle.vertices[2].position = {0, 1, 0};
    // About half the rays hit.
    std::vector<mm_ray> rays(set_size);
    for (mm_ray& ray : rays)
    {
        ray.origin = {in.uniform(-0.2f, 1.0f), in.uniform(-0.2f, 1.0f), -1.0};
        // With z at 1 before normalizing, a ray from z = -1 drifts at most 0.1 sideways by the
        // triangle's plane: origin (0.2, 0.3) with direction (0.1, 0, 1) crosses at (0.3, 0.3),
        // inside.
        ray.direction = {in.uniform(-0.1f, 0.1f), in.uniform(-0.1f, 0.1f), 1.0f};
        math_vec3_normalize(ray.direction);
    }
    size_t i = 0;
    for (auto _ : state)
    {
        mm_geometry_hit hit;
        bool found = math_ray_triangle_intersect(rays[i], triangle, hit);
        benchmark::DoNotOptimize(found);
        benchmark::DoNotOptimize(hit);
        i = (i + 1) & (set_size - 1);
    }
}
BENCHMARK(ray_triangle);

void box_overlap(benchmark::State& state)
{
    inputs in;
    std::vector<mm_obb_f64> boxes(set_size);
    for (mm_obb_f64& box : boxes)
    {
        box.transform = in.transform();
        // Replaces the translation of up to 100 units with one of up to 3, so that neighbouring
        // boxes, 1.2 to 2.5 units along each side, are often close enough to need a real test.
        math_mat4_f64_translation(box.transform) = in.vec3_f64(3);
        box.bounds = {{-1, -1, -1}, {in.uniform(0.2f, 1.5f), in.uniform(0.2f, 1.5f), in.uniform(0.2f, 1.5f)}};
    }
    size_t i = 0;
    for (auto _ : state)
    {
        bool overlap = math_obb_overlap(boxes[i], boxes[(i + 1) & (set_size - 1)]);
        benchmark::DoNotOptimize(overlap);
        i = (i + 1) & (set_size - 1);
    }
}
BENCHMARK(box_overlap);

void aabb_behind_plane(benchmark::State& state)
{
    inputs in;
    std::vector<mm_aabb_f64> boxes(set_size);
    for (mm_aabb_f64& box : boxes)
    {
        mm_vec3_f64 c = in.vec3_f64(100);
        box = {{c.x - 1, c.y - 1, c.z - 1}, {c.x + 1, c.y + 1, c.z + 1}};
    }
    // The normal has unit length: 0.36 + 0.64 = 1.
    const mm_plane plane = {10.0, {0.6f, 0.0f, 0.8f}};
    size_t i = 0;
    for (auto _ : state)
    {
        bool behind = math_aabb_f64_behind_plane(boxes[i], plane);
        benchmark::DoNotOptimize(behind);
        i = (i + 1) & (set_size - 1);
    }
}
BENCHMARK(aabb_behind_plane);

} // namespace
