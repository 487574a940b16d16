#include "game/world/environment/ocean/c_scene_ocean_wave_update_thread_object.h"

#include "engine/platform/mm_profiler_table.h"
#include "engine/templates/mm_thread_task_set_priority.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace
{
// π / 100: every frequency is a multiple of the base frequency of a 200 s period.
constexpr float ocean_base_frequency = 0.0314159282f;
constexpr float ocean_two_pi = 6.28318548f;

uint32_t ocean_vertex_index(uint32_t row, uint32_t column)
{
    return row * ocean_grid_side + column;
}

// The five spectra from the amplitudes and each point's phase. Transform point i sits at 2i
// in each block: rows of 64 in grid order. A function of its own, on plain arrays, so that
// the loop runs in vector lanes.
void ocean_fill_spectra(const float* __restrict h0_re, const float* __restrict h0_im, const float* __restrict h0m_re,
                        const float* __restrict h0m_im, const float* __restrict point_cos,
                        const float* __restrict point_sin,
                        const c_scene_ocean_wave_update_thread_object::wave_number_terms* __restrict terms,
                        float* __restrict s0, float* __restrict s1, float* __restrict s2, float* __restrict s3,
                        float* __restrict s4)
{
    for (uint32_t i = 0; i < ocean_grid * ocean_grid; ++i)
    {
        const float cs = point_cos[i];
        const float sn = point_sin[i];
        // h0 e^(iφ) + h0m e^(-iφ)
        const float re = h0_re[i] * cs - h0_im[i] * sn + h0m_re[i] * cs + h0m_im[i] * sn;
        const float im = h0_re[i] * sn + h0_im[i] * cs + h0m_im[i] * cs - h0m_re[i] * sn;
        s0[2 * i] = re;
        s0[2 * i + 1] = im;
        // The transform runs with exponent -1, so a slope is -i k h: with +i k h the
        // normals would lean down the slope and the sea would mirror the wrong sky.
        s1[2 * i] = terms[i].kx * im;
        s1[2 * i + 1] = -terms[i].kx * re;
        s2[2 * i] = terms[i].kz * im;
        s2[2 * i + 1] = -terms[i].kz * re;
        s3[2 * i] = terms[i].ux * im;
        s3[2 * i + 1] = -terms[i].ux * re;
        s4[2 * i] = terms[i].uz * im;
        s4[2 * i + 1] = -terms[i].uz * re;
    }
}
} // namespace

float ocean_wave_number(uint32_t index, float patch_size)
{
    return float(int32_t(index) - int32_t(ocean_grid / 2)) * ocean_two_pi / patch_size;
}

c_scene_ocean_wave_update_thread_object::c_scene_ocean_wave_update_thread_object(const float* choppiness,
                                                                                 ocean_wave_vertex* wave_vertices,
                                                                                 ocean_wave_cell* target)
    : parameters(choppiness), vertices(wave_vertices), target_cells(target)
{
    if (target_cells != nullptr)
        for (uint32_t i = 0; i < ocean_cell_count; ++i)
            target_cells[i].clear();
}

c_scene_ocean_wave_update_thread_object::~c_scene_ocean_wave_update_thread_object() = default;

void c_scene_ocean_wave_update_thread_object::request_update(float seconds, ocean_wave_cell* target)
{
    std::lock_guard<std::mutex> guard(lock);
    target_cells = target;
    time = seconds;
    done = false;
    request.condition.notify_all();
}

void c_scene_ocean_wave_update_thread_object::wait_until_done()
{
    std::unique_lock<std::mutex> guard(lock);
    finished.condition.wait(guard, [this] { return done; });
}

void c_scene_ocean_wave_update_thread_object::wake_for_stop()
{
    std::lock_guard<std::mutex> guard(lock);
    done = false;
    request.condition.notify_all();
}

void c_scene_ocean_wave_update_thread_object::on_start()
{
    mm_thread_set_priority_above_normal();
    for (ocean_fft_block& block : blocks)
        block.create();
}

void c_scene_ocean_wave_update_thread_object::on_stop()
{
    for (ocean_fft_block& block : blocks)
        block.destroy();
}

void c_scene_ocean_wave_update_thread_object::tick()
{
    std::unique_lock<std::mutex> guard(lock);
    request.condition.wait(guard, [this] { return !done; });
    // Each update is one tick of the thread's row: its rate and busy time are read from it.
    if (profiler != nullptr)
    {
        profiler->begin_row(profiler_row);
        profiler->begin_cell(profiler_row, profiler_cell);
    }
    update_ocean_waves(time);
    if (profiler != nullptr)
    {
        profiler->end_cell(profiler_row, profiler_cell);
        profiler->end_row(profiler_row);
    }
    // The update kept its positions for the next one's velocities.
    if (vertices != nullptr && target_cells != nullptr)
        previous_valid = true;
    done = true;
    finished.condition.notify_all();
}

void c_scene_ocean_wave_update_thread_object::update_ocean_waves(float seconds)
{
    if (vertices == nullptr || target_cells == nullptr)
        return;
    if (!field)
        make_field_arrays();
    bool blocks_made = true;
    for (const ocean_fft_block& block : blocks)
        blocks_made = blocks_made && block.data != nullptr;
    if (blocks_made)
    {
        fill_spectra(seconds);
        for (ocean_fft_block& block : blocks)
            block.execute();
        read_transforms();
    }
    for (uint32_t i = 0; i < ocean_cell_count; ++i)
        target_cells[i].clear();
    ocean_wave_bins::bin_set& set = bins.set_for(target_cells);
    write_vertices(blocks_made, set.points.get());
    bins.bin_triangles(target_cells, set);
}

void c_scene_ocean_wave_update_thread_object::make_field_arrays()
{
    field.reset(new float[size_t(field_array_count) * ocean_grid * ocean_grid]());
}

void c_scene_ocean_wave_update_thread_object::build_wave_terms()
{
    if (!wave_terms)
    {
        wave_terms.reset(new wave_number_terms[ocean_grid * ocean_grid]);
        frequency_of_term.reset(new uint16_t[ocean_grid * ocean_grid]);
    }
    wave_terms_patch_size = patch_size;
    wave_terms_gravity = gravity;
    frequencies.clear();
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        const float kz = ocean_wave_number(r, patch_size);
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            const float kx = ocean_wave_number(c, patch_size);
            const float k = std::sqrt(kx * kx + kz * kz);
            wave_number_terms& terms = wave_terms[r * ocean_grid + c];
            terms = {};
            terms.kx = kx;
            terms.kz = kz;
            const float omega = std::floor(std::sqrt(k * gravity) / ocean_base_frequency) * ocean_base_frequency;
            // Equal frequencies give equal phases, so each distinct one is turned once per
            // update: a hundred or so against 4,096 points.
            auto known = std::find(frequencies.begin(), frequencies.end(), omega);
            if (known == frequencies.end())
                known = frequencies.insert(frequencies.end(), omega);
            frequency_of_term[r * ocean_grid + c] = uint16_t(known - frequencies.begin());
            if (k >= 1e-6f)
            {
                terms.ux = kx / k;
                terms.uz = kz / k;
            }
        }
    }
    frequency_cos.assign(frequencies.size(), 0.0f);
    frequency_sin.assign(frequencies.size(), 0.0f);
}

void c_scene_ocean_wave_update_thread_object::copy_amplitudes()
{
    constexpr uint32_t n = ocean_grid * ocean_grid;
    float* __restrict h0_re = &field[field_h0_re * n];
    float* __restrict h0_im = &field[field_h0_im * n];
    float* __restrict h0m_re = &field[field_h0m_re * n];
    float* __restrict h0m_im = &field[field_h0m_im * n];
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            const ocean_wave_vertex& v = vertices[ocean_vertex_index(r, c)];
            const uint32_t i = r * ocean_grid + c;
            h0_re[i] = v.h0.re;
            h0_im[i] = v.h0.im;
            h0m_re[i] = v.h0m.re;
            h0m_im[i] = v.h0m.im;
        }
    }
    amplitudes_changed = false;
}

void c_scene_ocean_wave_update_thread_object::fill_spectra(float seconds)
{
    // The wave numbers' terms do not change with time: made once for the patch and gravity.
    if (!wave_terms || wave_terms_patch_size != patch_size || wave_terms_gravity != gravity)
        build_wave_terms();
    // The amplitudes change only when the owner eases the wind or the waves' height.
    if (amplitudes_changed)
        copy_amplitudes();
    for (size_t f = 0; f < frequencies.size(); ++f)
    {
        const float phase = frequencies[f] * seconds;
        frequency_cos[f] = std::cos(phase);
        frequency_sin[f] = std::sin(phase);
    }
    constexpr uint32_t n = ocean_grid * ocean_grid;
    // Each point's cosine and sine looked up first, so that the loop below reads plain arrays
    // and runs in vector lanes.
    float* __restrict point_cos = &field[field_cos * n];
    float* __restrict point_sin = &field[field_sin * n];
    const uint16_t* __restrict frequency = frequency_of_term.get();
    for (uint32_t i = 0; i < n; ++i)
    {
        point_cos[i] = frequency_cos[frequency[i]];
        point_sin[i] = frequency_sin[frequency[i]];
    }
    ocean_fill_spectra(&field[field_h0_re * n], &field[field_h0_im * n], &field[field_h0m_re * n],
                       &field[field_h0m_im * n], point_cos, point_sin, wave_terms.get(), blocks[0].data, blocks[1].data,
                       blocks[2].data, blocks[3].data, blocks[4].data);
}

void c_scene_ocean_wave_update_thread_object::read_transforms()
{
    const float lambda = parameters != nullptr ? *parameters : 0.0f;
    constexpr uint32_t n = ocean_grid * ocean_grid;
    const float* __restrict b0 = blocks[0].data;
    const float* __restrict b1 = blocks[1].data;
    const float* __restrict b2 = blocks[2].data;
    const float* __restrict b3 = blocks[3].data;
    const float* __restrict b4 = blocks[4].data;
    float* __restrict height = &field[field_height * n];
    float* __restrict normal_x = &field[field_normal_x * n];
    float* __restrict normal_y = &field[field_normal_y * n];
    float* __restrict normal_z = &field[field_normal_z * n];
    float* __restrict shift_x = &field[field_shift_x * n];
    float* __restrict shift_z = &field[field_shift_z * n];
    float* __restrict jacobian = &field[field_jacobian * n];
    for (uint32_t i = 0; i < n; ++i)
    {
        // The checkerboard undoes the shift of the wave numbers by 32.
        const float sigma = (((i >> 6) + i) & 1u) != 0 ? -1.0f : 1.0f;
        height[i] = sigma * b0[2 * i];
        const float sx = sigma * b1[2 * i];
        const float sz = sigma * b2[2 * i];
        shift_x[i] = sigma * b3[2 * i];
        shift_z[i] = sigma * b4[2 * i];
        // math_vec3_normalize of (-sx, 1, -sz), written out so that the loop runs in vector
        // lanes: the length is at least 1 unless it is not a number, which gives the first
        // axis. The choice is made on the bits, as a float comparison would keep the loop
        // from running in lanes.
        const float nx = -sx;
        const float nz = -sz;
        const float length = float(std::sqrt(double(nx * nx + 1.0f * 1.0f + nz * nz)));
        const uint32_t keep = (std::bit_cast<uint32_t>(length) & 0x7fffffffu) > 0x7f800000u ? 0u : ~0u;
        normal_x[i] = std::bit_cast<float>((std::bit_cast<uint32_t>(nx / length) & keep) |
                                           (std::bit_cast<uint32_t>(1.0f) & ~keep));
        normal_y[i] = std::bit_cast<float>(std::bit_cast<uint32_t>(1.0f / length) & keep);
        normal_z[i] = std::bit_cast<float>(std::bit_cast<uint32_t>(nz / length) & keep);
    }
    // Differences between grid neighbours, wrapping round the patch, for the foam.
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        const float* __restrict dx = &shift_x[r * ocean_grid];
        const float* __restrict dz = &shift_z[r * ocean_grid];
        const float* __restrict dz_up = &shift_z[((r + 1) & (ocean_grid - 1)) * ocean_grid];
        const float* __restrict dz_down = &shift_z[((r - 1) & (ocean_grid - 1)) * ocean_grid];
        float* __restrict out = &jacobian[r * ocean_grid];
        const auto at = [&](uint32_t c, uint32_t left, uint32_t right) {
            const float jxx = (dx[right] - dx[left]) * 0.5f * lambda;
            const float jzz = (dz_up[c] - dz_down[c]) * 0.5f * lambda;
            const float jxz = (dz[right] - dz[left]) * 0.5f * lambda;
            out[c] = (1.0f + jzz) * (1.0f + jxx) - jxz * jxz;
        };
        // The row's ends wrap; its inside runs in vector lanes.
        at(0, ocean_grid - 1, 1);
        for (uint32_t c = 1; c < ocean_grid - 1; ++c)
            at(c, c - 1, c + 1);
        at(ocean_grid - 1, ocean_grid - 2, 0);
    }
}

void c_scene_ocean_wave_update_thread_object::write_vertices(bool transformed, ocean_wave_point* points)
{
    const float lambda = parameters != nullptr ? *parameters : 0.0f;
    constexpr uint32_t n = ocean_grid * ocean_grid;
    const float* height = &field[field_height * n];
    const float* normal_x = &field[field_normal_x * n];
    const float* normal_y = &field[field_normal_y * n];
    const float* normal_z = &field[field_normal_z * n];
    const float* shift_x = &field[field_shift_x * n];
    const float* shift_z = &field[field_shift_z * n];
    const float* jacobian = &field[field_jacobian * n];
    int32_t* point_bins = bins.point_bins.get();
    const double half = double(ocean_patch_size) * 0.5;
    const double cell = double(ocean_cell_size);
    const bool moving = previous_valid;
    // One pass over the grid: the transforms' values placed (the 65th row and column repeat
    // the first), foam, velocities from the positions the vertices still hold from the last
    // update, and what the bins read with each point's bin.
    for (uint32_t r = 0; r < ocean_grid_side; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid_side; ++c)
        {
            const uint32_t at = ocean_vertex_index(r, c);
            ocean_wave_vertex& v = vertices[at];
            // Kept in locals: read back from the vertex just after being written in parts,
            // the velocity would wait for its stores to reach the cache.
            const double last_x = v.x;
            const double last_y = v.y;
            const double last_z = v.z;
            double x = last_x;
            double y = last_y;
            double z = last_z;
            if (transformed)
            {
                const uint32_t i = (r & (ocean_grid - 1)) * ocean_grid + (c & (ocean_grid - 1));
                y = height[i];
                x = double(lambda * shift_x[i]) + v.x0;
                z = double(lambda * shift_z[i]) + v.z0;
                v.x = x;
                v.y = y;
                v.z = z;
                v.normal = {normal_x[i], normal_y[i], normal_z[i]};
                if (r < ocean_grid && c < ocean_grid)
                {
                    const float j = jacobian[i];
                    const float foam = j < 0.3f ? v.foam + (0.3f - j) * 0.2f : v.foam * 0.98f;
                    v.foam = std::clamp(foam, 0.0f, 1.0f);
                }
                else
                {
                    v.foam = vertices[ocean_vertex_index(r & (ocean_grid - 1), c & (ocean_grid - 1))].foam;
                }
            }
            mm_vec3 velocity{};
            if (moving)
            {
                velocity = {float((x - last_x) * 60.0), float((y - last_y) * 60.0), float((z - last_z) * 60.0)};
                v.velocity = velocity;
            }
            ocean_wave_point& point = points[at];
            point.x = x;
            point.y = y;
            point.z = z;
            point.velocity = velocity;
            const int32_t bin_i = ocean_bin_of((x + half) / cell);
            const int32_t bin_j = ocean_bin_of((z + half) / cell);
            const bool binned = bin_i != ocean_unbinned_point && bin_j != ocean_unbinned_point;
            point_bins[at] = binned ? bin_i : ocean_unbinned_point;
            point_bins[ocean_vertex_count + at] = binned ? bin_j : ocean_unbinned_point;
        }
    }
}
