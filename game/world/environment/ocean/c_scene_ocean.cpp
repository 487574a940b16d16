/*
 * Seeds a repeating patch of waves with random numbers, turns wind and amplitude into its starting
 * spectrum, lets a thread advance it and uploads the finished vertices as six meshes. A tick
 * collects the pending result, flips the two cell buffers, eases the wind and amplitude, rebuilds
 * the spectrum if they moved and posts the next request. The vertex array is shared with the
 * thread, so once that runs this side touches it only between the wait and the next request. A
 * started update expects one request to be pending; init posts the first.
 */
#include "game/world/environment/ocean/c_scene_ocean.h"

#include "engine/foundation/math/mm_random.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/templates/mm_geometry_data.h"
#include "game/world/environment/ocean/ocean_foam_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr uint32_t ocean_level_count = 6;
constexpr uint32_t ocean_mesh_vertex_size = 32;

// The wind-driven spectrum. Without a usable wind speed there are no waves: the spectrum
// divides by it, and easing toward a zero target can land on zero exactly.
float ocean_phillips(float kx, float kz, float amplitude, float wind_x, float wind_z, float gravity)
{
    const float k = std::sqrt(kx * kx + kz * kz);
    // The zero wave vector has no direction and would divide by zero below, so the constant term
    // of the field stays 0.
    if (k < 1e-6f)
        return 0.0f;
    const float speed = std::sqrt(wind_x * wind_x + wind_z * wind_z);
    if (!(speed > 0.0f) || !std::isfinite(speed))
        return 0.0f;
    const float l = speed * speed / gravity;
    // Waves running against the wind get 0. The sixth power below narrows the rest: at 60 degrees
    // off the wind the alignment is 0.5, which leaves 1/64 of the full strength.
    const float alignment = std::max(0.0f, (wind_z / speed) * (kz / k) + (wind_x / speed) * (kx / k));
    const float k2 = k * k;
    const float l2 = l * l;
    const float long_waves = float(std::exp(double(-1.0f / (l2 * k2))));
    const float short_waves = float(std::exp(double(-l2 * 0.001f * 0.001f * k2)));
    const float a2 = alignment * alignment;
    return amplitude * long_waves / (k2 * k2) * (a2 * a2 * a2) * short_waves;
}

// The 0.0f must stay the first argument: std::max returns its first argument when the comparison
// with NaN is false, so a NaN becomes 0 here.
float ocean_half_root(float p)
{
    // A negative or broken amplitude gives no waves rather than NaN heights.
    return std::sqrt(std::max(0.0f, p * 0.5f));
}
} // namespace

void random_gaussian_pair(uint32_t& random_state, float& out_first, float& out_second)
{
    mm_random random{random_state};
    float u1 = 0.0f;
    float u2 = 0.0f;
    float s = 0.0f;
    // Points outside the unit circle are drawn again, and so is the exact centre, where log(0) / 0
    // would follow. The number of draws therefore varies, and with it the state the caller gets
    // back. For u1 = 0.6 and u2 = 0, s is 0.36, f about 2.38 and the first result about 1.43.
    do
    {
        u1 = float(random.next()) / 32767.0f * 2.0f - 1.0f;
        u2 = float(random.next()) / 32767.0f * 2.0f - 1.0f;
        s = u1 * u1 + u2 * u2;
    } while (s >= 1.0f || s == 0.0f);
    random_state = random.state;
    const float f = std::sqrt(-2.0f * std::log(s) / s);
    out_first = f * u1;
    out_second = f * u2;
}

c_scene_ocean::c_scene_ocean() : wave_thread(&choppiness, nullptr, nullptr)
{
    build_profile_table();
}

c_scene_ocean::~c_scene_ocean()
{
    // The thread holds pointers to the vertices, the cell buffers and the choppiness, so it has to
    // be stopped before the members are freed.
    if (started)
    {
        wave_thread.request_stop();
        wave_thread.wake_for_stop();
        wave_thread.stop();
        wave_thread.previous_valid = false;
        started = false;
    }
    // The meshes go back through the manager that made them, which outlives its scenes.
    for (c_resource_handle& handle : geometry)
        if (!handle.empty() && handle.manager != nullptr)
            handle.manager->destroy_object(handle);
}

void c_scene_ocean::init(mm_profiler_table* profiler, c_resource_manager_deferred& resources,
                         uint32_t& random_state)
{
    if (started)
        return;
    if (!cells_a)
    {
        cells_a.reset(new wave_cell[ocean_cell_count]);
        cells_b.reset(new wave_cell[ocean_cell_count]);
        vertices.reset(new wave_vertex[ocean_vertex_count]());
    }
    // Queries start on buffer A while the first request fills B. The update at the end of init
    // flips them before it returns, so A is not left as the readable buffer before it has been
    // written.
    readable_cells = cells_a.get();
    wave_thread.vertices = vertices.get();
    wave_thread.target_cells = cells_b.get();

    ocean_time = 0;
    patch_size = ocean_patch_size;
    amplitude = 5e-5f;
    built_amplitude = 5e-5f;
    choppiness = 1.0f;
    built_wind_x = 0.0f;
    built_wind_z = 5.0f;
    wind_x = 0.0f;
    wind_z = 5.0f;

    create_geometry(resources);
    water_colors[0] = {3.0f / 255.0f, 5.0f / 255.0f, 6.0f / 255.0f};
    water_colors[1] = {2.0f / 255.0f, 0.0f, 3.0f / 255.0f};

    // The random pairs are drawn once and kept in the vertices. Later rebuilds only rescale them,
    // so a change of wind reshapes the same sea instead of jumping to a new one.
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
    {
        random_gaussian_pair(random_state, vertices[i].xi1.re, vertices[i].xi1.im);
        random_gaussian_pair(random_state, vertices[i].xi2.re, vertices[i].xi2.im);
    }
    build_initial_spectrum(true);

    wave_thread.profiler = profiler;
    wave_thread.start();
    wave_thread.request_update(float(ocean_time), cells_b.get());
    // Set before the update below, which would otherwise take its early return and leave the
    // posted request uncollected.
    started = true;
    update(resources, ocean_time);
}

void c_scene_ocean::update(c_resource_manager_deferred& resources, uint32_t time)
{
    update_rogue_wave(time);
    if (!started)
    {
        // Nothing was requested, so there is nothing to collect.
        ocean_time = time;
        return;
    }
    wait_and_upload_waves(resources);
    ocean_time = time;

    const float dx = target_wind_x - wind_x;
    const float dz = target_wind_z - wind_z;
    const float distance = std::sqrt(dx * dx + dz * dz);
    // The wind moves along the straight line to its target by at most 0.1 m/s per tick. From (0,
    // 5) to (3, 9) the distance is 5, so one tick adds (0.06, 0.08). A gap of 0.01 or less is left
    // alone, which spares the spectrum rebuild.
    if (distance > 0.01f)
    {
        const float step = std::min(distance, 0.1f);
        wind_x += dx * step / distance;
        wind_z += dz * step / distance;
    }
    amplitude += std::clamp(target_amplitude - amplitude, -0.01f, 0.01f);

    // The rebuild writes vertex fields shared with the thread, so it has to stay after the wait
    // above and before the request below.
    if (amplitude != built_amplitude || wind_x != built_wind_x || wind_z != built_wind_z)
    {
        built_amplitude = amplitude;
        built_wind_x = wind_x;
        built_wind_z = wind_z;
        build_initial_spectrum(false);
    }
    // Ticks become seconds at 60 per second. The result goes to the buffer queries are not
    // reading, and the next wait makes that one readable.
    wave_thread.request_update(float(ocean_time) / 60.0f,
                               readable_cells == cells_a.get() ? cells_b.get() : cells_a.get());
}

void c_scene_ocean::set_wave_targets(float wind_per_tick_x, float wind_per_tick_z, float wave_amplitude)
{
    target_wind_x = wind_per_tick_x * 60.0f;
    target_wind_z = wind_per_tick_z * 60.0f;
    target_amplitude = wave_amplitude;
}

void c_scene_ocean::create_geometry(c_resource_manager_deferred& resources)
{
    // Indices are built once per level; later uploads replace only the vertices. Level 0 has 64 x
    // 64 quads and 24576 indices, level 5 has 2 x 2 quads and 24. Even the 4225 vertices of level
    // 0 fit 16-bit indices.
    for (uint32_t level = 0; level < ocean_level_count; ++level)
    {
        resources.create_object_geometry(geometry[level]);
        const uint32_t b = ocean_grid >> level;
        mm_geometry_data<ocean_mesh_vertex_size> data(0, b * b * 6);
        auto* out = reinterpret_cast<uint16_t*>(data.indices.data);
        for (uint32_t i = 0; i < b; ++i)
            for (uint32_t j = 0; j < b; ++j, out += 6)
                ocean_quad_indices(b, i, j, out);
        resources.update_object_geometry_indices(geometry[level], data);
    }
}

void c_scene_ocean::build_initial_spectrum(bool reset)
{
    for (uint32_t r = 0; r < ocean_grid_side; ++r)
    {
        const float kz = ocean_wave_number(r, patch_size);
        for (uint32_t c = 0; c < ocean_grid_side; ++c)
        {
            const float kx = ocean_wave_number(c, patch_size);
            wave_vertex& v = vertices[r * ocean_grid_side + c];
            const float here = ocean_half_root(ocean_phillips(kx, kz, amplitude, wind_x, wind_z, gravity));
            const float opposite = ocean_half_root(ocean_phillips(-kx, -kz, amplitude, wind_x, wind_z, gravity));
            // h0 belongs to the wave vector k, h0m is the conjugated term for -k. Since the
            // alignment is clamped at 0, at most one of the two is non-zero for a given k.
            v.h0 = {v.xi1.re * here, v.xi1.im * here};
            v.h0m = {v.xi2.re * opposite, -v.xi2.im * opposite};
            // Only init places the vertices. A later rebuild must leave position, normal and foam
            // as the last wave update made them.
            if (reset)
            {
                v.normal = {0.0f, 1.0f, 0.0f};
                v.foam = 0.0f;
                v.x0 = (double(c) - 32.0) * ocean_grid_spacing;
                v.y0 = 0.0;
                v.z0 = (double(r) - 32.0) * ocean_grid_spacing;
                v.x = v.x0;
                v.y = v.y0;
                v.z = v.z0;
            }
        }
    }
    wave_thread.amplitudes_changed = true;
}

void c_scene_ocean::wait_and_upload_waves(c_resource_manager_deferred& resources)
{
    wave_thread.wait_until_done();
    // One flip belongs to one finished request. A second call without a new request would hand
    // queries the older buffer again.
    readable_cells = readable_cells == cells_a.get() ? cells_b.get() : cells_a.get();
    for (uint32_t level = 0; level < ocean_level_count; ++level)
    {
        const uint32_t n = (ocean_grid >> level) + 1;
        const uint32_t step = 1u << level;
        mm_geometry_data<ocean_mesh_vertex_size> data(n * n, 0);
        uint8_t* out = data.vertices.data;
        float foam[ocean_vertex_count];
        for (uint32_t i = 0; i < n; ++i)
        {
            for (uint32_t j = 0; j < n; ++j)
            {
                // Coarser levels take every step-th vertex of the same grid, so shared points
                // match between levels. At level 3, n is 9 and step is 8, and the last index 8 * 8
                // = 64 is still the patch's edge.
                const wave_vertex& v = vertices[(i * step) * ocean_grid_side + j * step];
                // The order is the 32-byte vertex layout: position, foam, an unused 0, normal. It
                // must agree with ocean_mesh_vertex_size.
                const float packed[8] = {float(v.x), float(v.y),    float(v.z),    v.foam,
                                         0.0f,       v.normal.x,    v.normal.y,    v.normal.z};
                std::memcpy(out, packed, sizeof(packed));
                out += ocean_mesh_vertex_size;
                foam[i * n + j] = v.foam;
            }
        }
        // Made from the very amounts uploaded, so they hold for the vertices the frame that
        // executes this upload draws.
        ocean_foam_ranges(n - 1, foam, foam_ranges[level]);
        resources.update_object_geometry_vertices(geometry[level], data);
    }
}
