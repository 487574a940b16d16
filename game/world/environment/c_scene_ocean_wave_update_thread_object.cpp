/*
 * Animates a square, repeating patch of sea by inverse wave transforms and sorts its triangles
 * into cells for lookup. A posted time and target wake the thread. It builds five spectra from the
 * amplitudes stored in the vertices, transforms them, writes heights, normals and displaced
 * positions back, updates the foam, and derives velocities from a copy of the last field. Binning
 * comes last because it copies positions and velocities out of the vertices. One mutex covers the
 * pending request and is held for the whole update, so a caller that posts or waits meanwhile
 * blocks until the field is complete.
 */
#include "game/world/environment/c_scene_ocean_wave_update_thread_object.h"

#include "engine/platform/mm_profiler_table.h"
#include "engine/templates/mm_thread_task_set_priority.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace
{
// π / 100: every frequency is a multiple of the base frequency of a 200 s period.
constexpr float ocean_base_frequency = 0.0314159282f;
constexpr float ocean_two_pi = 6.28318548f;
// Cells one triangle may be binned in; a larger spread is cut there.
constexpr uint32_t ocean_cells_per_triangle = 16;
// Displaced points further out than this are taken as a broken field and not binned.
constexpr double ocean_bin_limit = 1.0e6;
// A grid point's bin row or column when it lies beyond that.
constexpr int32_t ocean_unbinned_point = INT32_MIN;

// Rows and columns run from 0 to 64 and do not wrap: index 64 is the duplicated far edge.
uint32_t ocean_vertex_index(uint32_t row, uint32_t column)
{
    return row * ocean_grid_side + column;
}

// Position of a point's real part in a block, its imaginary part being the next float. The mask
// wraps neighbours round the patch, even the unsigned 0 - 1: column -1 becomes 63, so row 0 gives
// 126.
uint32_t ocean_block_index(uint32_t row, uint32_t column)
{
    return ((row & (ocean_grid - 1)) * ocean_grid + (column & (ocean_grid - 1))) * 2;
}

// The remainder of a negative number is negative or zero in C++, hence the second step: -1 becomes
// n - 1, and n becomes 0.
int32_t ocean_wrap_cell(int32_t cell)
{
    const int32_t n = int32_t(ocean_cells_per_side);
    return ((cell % n) + n) % n;
}
} // namespace

// Both operands are made signed before subtracting, since half of the indices give negative wave
// numbers: with a patch of 208, index 0 gives about -0.967, 32 gives 0 and 33 gives about 0.0302.
float ocean_wave_number(uint32_t index, float patch_size)
{
    return float(int32_t(index) - int32_t(ocean_grid / 2)) * ocean_two_pi / patch_size;
}

c_scene_ocean_wave_update_thread_object::c_scene_ocean_wave_update_thread_object(const float* choppiness,
                                                                                 ocean_wave_vertex* wave_vertices,
                                                                                 ocean_wave_cell* target)
    : parameters(choppiness), vertices(wave_vertices), target_cells(target)
{
    // Clears the counts so that a lookup before the first update finds empty cells.
    if (target_cells != nullptr)
        for (uint32_t i = 0; i < ocean_cell_count; ++i)
            target_cells[i].clear();
}

c_scene_ocean_wave_update_thread_object::~c_scene_ocean_wave_update_thread_object() = default;

// Time and target change together under the lock, so an update never mixes two requests. A second
// post before the thread has woken replaces the first.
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
    // The predicate is tested before sleeping, so this returns at once when the update ended
    // earlier and its notification has already passed.
    std::unique_lock<std::mutex> guard(lock);
    finished.condition.wait(guard, [this] { return done; });
}

// Time and target stay as last posted, so the extra update writes to that same cell array again.
void c_scene_ocean_wave_update_thread_object::wake_for_stop()
{
    std::lock_guard<std::mutex> guard(lock);
    done = false;
    request.condition.notify_all();
}

void c_scene_ocean_wave_update_thread_object::on_start()
{
    // The blocks are created and destroyed on the thread itself, around its run of ticks.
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
    // Waiting releases the lock; from the wake-up to the end of the tick it is held again.
    request.condition.wait(guard, [this] { return !done; });
    if (profiler != nullptr)
        profiler->begin_cell(2, 2);
    update_ocean_waves(time);
    if (profiler != nullptr)
        profiler->end_cell(2, 2);
    if (vertices != nullptr)
    {
        if (!previous)
            previous.reset(new ocean_wave_vertex[ocean_vertex_count]);
        // Copied only after the update has used the older copy for its velocities. The first
        // update therefore has no velocities, and later ones compare with the field just before
        // them.
        std::copy(vertices, vertices + ocean_vertex_count, previous.get());
        previous_valid = true;
    }
    // Set even when the update had nothing to work on, or a waiting caller would never return.
    done = true;
    finished.condition.notify_all();
}

void c_scene_ocean_wave_update_thread_object::update_ocean_waves(float seconds)
{
    if (vertices == nullptr || target_cells == nullptr)
        return;
    bool blocks_made = true;
    for (const ocean_fft_block& block : blocks)
        blocks_made = blocks_made && block.data != nullptr;
    // Without all five blocks the vertices keep their present shape, but they are still binned
    // below.
    if (blocks_made)
    {
        fill_spectra(seconds);
        for (ocean_fft_block& block : blocks)
            block.execute();
        // Must run before the foam step, which reads the sign-corrected displacements that this
        // step leaves in blocks 3 and 4.
        write_vertices();
        update_foam();
    }
    // Binning appends, so triangles left from the array's last use have to go first.
    for (uint32_t i = 0; i < ocean_cell_count; ++i)
        target_cells[i].clear();
    if (previous_valid)
        update_velocities();
    bin_triangles();
}

void c_scene_ocean_wave_update_thread_object::build_wave_terms()
{
    if (!wave_terms)
        wave_terms.reset(new wave_number_terms[ocean_grid * ocean_grid]);
    wave_terms_patch_size = patch_size;
    wave_terms_gravity = gravity;
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        const float kz = ocean_wave_number(r, patch_size);
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            const float kx = ocean_wave_number(c, patch_size);
            const float k = std::sqrt(kx * kx + kz * kz);
            wave_number_terms& terms = wave_terms[r * ocean_grid + c];
            terms.kx = kx;
            terms.kz = kz;
            // Rounding down to a multiple of the base frequency makes the whole field repeat every
            // 200 s. For k = 0.0302 and gravity 9.8 the root is 0.544, or 17.3 base steps, so 17
            // are kept: 0.534.
            terms.omega = std::floor(std::sqrt(k * gravity) / ocean_base_frequency) * ocean_base_frequency;
            // At the centre point, row and column 32, k is 0 and has no direction; ux and uz keep
            // their initial 0 instead of becoming NaN.
            if (k >= 1e-6f)
            {
                terms.ux = kx / k;
                terms.uz = kz / k;
            }
        }
    }
}

void c_scene_ocean_wave_update_thread_object::fill_spectra(float seconds)
{
    // The wave numbers' terms do not change with time: made once for the patch and gravity.
    if (!wave_terms || wave_terms_patch_size != patch_size || wave_terms_gravity != gravity)
        build_wave_terms();
    float* s[spectrum_count];
    for (uint32_t b = 0; b < spectrum_count; ++b)
        s[b] = blocks[b].data;
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            const wave_number_terms& terms = wave_terms[r * ocean_grid + c];
            const float kx = terms.kx;
            const float kz = terms.kz;
            const float phase = terms.omega * seconds;
            const float cs = std::cos(phase);
            const float sn = std::sin(phase);
            // Only the first 64 rows and columns carry amplitudes into the transform; the far edge
            // is a copy of the results.
            const ocean_wave_vertex& v = vertices[ocean_vertex_index(r, c)];
            // h0 e^(iφ) + h0m e^(-iφ)
            const float re = v.h0.re * cs - v.h0.im * sn + v.h0m.re * cs + v.h0m.im * sn;
            const float im = v.h0.re * sn + v.h0.im * cs + v.h0m.im * cs - v.h0m.re * sn;
            const uint32_t at = ocean_block_index(r, c);
            s[0][at] = re;
            s[0][at + 1] = im;
            // The transform runs with exponent -1, so a slope is -i k h: with +i k h the
            // normals would lean down the slope and the sea would mirror the wrong sky.
            s[1][at] = kx * im;
            s[1][at + 1] = -kx * re;
            s[2][at] = kz * im;
            s[2][at + 1] = -kz * re;
            // The displacement uses the unit direction, not the wave number, so it has the scale
            // of the height and no division by k is needed here.
            s[3][at] = terms.ux * im;
            s[3][at + 1] = -terms.ux * re;
            s[4][at] = terms.uz * im;
            s[4][at + 1] = -terms.uz * re;
        }
    }
}

void c_scene_ocean_wave_update_thread_object::write_vertices()
{
    // No choppiness means no sideways movement: points then only rise and fall.
    const float lambda = parameters != nullptr ? *parameters : 0.0f;
    auto place = [this, lambda](uint32_t row, uint32_t column, float height, const mm_vec3& normal, float dx,
                                float dz) {
        ocean_wave_vertex& v = vertices[ocean_vertex_index(row, column)];
        v.y = height;
        // Offset from the rest position, not from the last one, so displacements do not add up
        // over the updates.
        v.x = double(lambda * dx) + v.x0;
        v.z = double(lambda * dz) + v.z0;
        v.normal = normal;
    };
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            // The checkerboard undoes the shift of the wave numbers by 32.
            const float sigma = ((r + c) & 1u) != 0 ? -1.0f : 1.0f;
            const uint32_t at = ocean_block_index(r, c);
            const float height = sigma * blocks[0].data[at];
            const float sx = sigma * blocks[1].data[at];
            const float sz = sigma * blocks[2].data[at];
            const float dx = sigma * blocks[3].data[at];
            const float dz = sigma * blocks[4].data[at];
            // Stored back with the sign undone because the foam step takes differences between
            // neighbours, whose raw signs alternate.
            blocks[3].data[at] = dx;
            blocks[4].data[at] = dz;
            mm_vec3 normal{-sx, 1.0f, -sz};
            math_vec3_normalize(normal);
            place(r, c, height, normal, dx, dz);
            // Row 0 and column 0 are repeated on the far edge, each copy keeping its own rest
            // position, so neighbouring patches meet without a gap. Point (0, 0) lands on all four
            // corners.
            if (c == 0)
                place(r, ocean_grid, height, normal, dx, dz);
            if (r == 0)
                place(ocean_grid, c, height, normal, dx, dz);
            if (r == 0 && c == 0)
                place(ocean_grid, ocean_grid, height, normal, dx, dz);
        }
    }
}

void c_scene_ocean_wave_update_thread_object::update_foam()
{
    const float lambda = parameters != nullptr ? *parameters : 0.0f;
    const float* dx = blocks[3].data;
    const float* dz = blocks[4].data;
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            // Differences between grid neighbours, wrapping round the patch.
            const float jxx = (dx[ocean_block_index(r, c + 1)] - dx[ocean_block_index(r, c - 1)]) * 0.5f * lambda;
            const float jzz = (dz[ocean_block_index(r + 1, c)] - dz[ocean_block_index(r - 1, c)]) * 0.5f * lambda;
            const float jxz = (dz[ocean_block_index(r, c + 1)] - dz[ocean_block_index(r, c - 1)]) * 0.5f * lambda;
            // How much the displacement stretches or squeezes the surface locally: 1 where it is
            // undisturbed, below 0 where it folds over. With jxx = jzz = -0.5 and jxz = 0 it is
            // 0.25.
            const float jacobian = (1.0f + jzz) * (1.0f + jxx) - jxz * jxz;
            ocean_wave_vertex& v = vertices[ocean_vertex_index(r, c)];
            // Foam carries over between updates in the vertex. A jacobian of 0.25 adds (0.3 -
            // 0.25) × 0.2 = 0.01; otherwise 2 % fades away, which halves it in about 34 updates.
            float foam = jacobian < 0.3f ? v.foam + (0.3f - jacobian) * 0.2f : v.foam * 0.98f;
            foam = std::clamp(foam, 0.0f, 1.0f);
            v.foam = foam;
            if (c == 0)
                vertices[ocean_vertex_index(r, ocean_grid)].foam = foam;
            if (r == 0)
                vertices[ocean_vertex_index(ocean_grid, c)].foam = foam;
            if (r == 0 && c == 0)
                vertices[ocean_vertex_index(ocean_grid, ocean_grid)].foam = foam;
        }
    }
}

void c_scene_ocean_wave_update_thread_object::update_velocities()
{
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
    {
        ocean_wave_vertex& v = vertices[i];
        const ocean_wave_vertex& p = previous[i];
        // The factor is fixed whatever times were posted: a rise of 0.05 between two updates gives
        // 3.0.
        v.velocity = {float((v.x - p.x) * 60.0), float((v.y - p.y) * 60.0), float((v.z - p.z) * 60.0)};
    }
}

void c_scene_ocean_wave_update_thread_object::build_triangle_indices()
{
    indices.reserve(ocean_triangle_count * 3);
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            const uint16_t here = uint16_t(ocean_vertex_index(r, c));
            const uint16_t right = uint16_t(ocean_vertex_index(r, c + 1));
            const uint16_t below = uint16_t(ocean_vertex_index(r + 1, c));
            const uint16_t diagonal = uint16_t(ocean_vertex_index(r + 1, c + 1));
            // Both triangles share the diagonal from here. The first quad gives 0, 66, 65 and 0,
            // 1, 66; the highest index, 4224, fits 16 bits.
            indices.insert(indices.end(), {here, diagonal, below, here, right, diagonal});
        }
    }
}

// An array keeps its set for as long as it is known, so two alternating arrays never overwrite
// each other's points. A third would take over a set that the cells of an earlier array still
// point to.
ocean_wave_point* c_scene_ocean_wave_update_thread_object::points_for(const ocean_wave_cell* cells)
{
    point_set* set = nullptr;
    for (point_set& candidate : point_sets)
        if (candidate.cells == cells)
            set = &candidate;
    if (set == nullptr)
    {
        set = &point_sets[next_point_set];
        next_point_set = (next_point_set + 1) % 2;
        set->cells = cells;
    }
    if (!set->points)
        set->points.reset(new ocean_wave_point[ocean_vertex_count]);
    return set->points.get();
}

void c_scene_ocean_wave_update_thread_object::bin_triangles()
{
    // Made on first use, so an ocean that never runs (a world only built to convert a save)
    // does not pay for it.
    if (indices.empty())
        build_triangle_indices();
    if (!point_bins)
        point_bins.reset(new int32_t[ocean_vertex_count * 2]);
    // The patch is centred on the origin, so half its size moves x = -104 to bin 0.
    const double half = double(ocean_patch_size) * 0.5;
    const double cell = double(ocean_cell_size);

    // Each grid point once: where the bins read it, and its bin.
    ocean_wave_point* points = points_for(target_cells);
    for (uint32_t n = 0; n < ocean_vertex_count; ++n)
    {
        const ocean_wave_vertex& v = vertices[n];
        ocean_wave_point& p = points[n];
        p.x = v.x;
        p.y = v.y;
        p.z = v.z;
        // Zero until a previous field exists, as the vertices' velocities have not been computed
        // before that.
        p.velocity = previous_valid ? v.velocity : mm_vec3{};
        const double fi = std::floor((v.x + half) / cell);
        const double fj = std::floor((v.z + half) / cell);
        // Also false for NaN, and tested before the casts, because converting a double outside the
        // integer's range is undefined.
        const bool sane = std::fabs(fi) < ocean_bin_limit && std::fabs(fj) < ocean_bin_limit;
        point_bins[n * 2] = sane ? int32_t(fi) : ocean_unbinned_point;
        point_bins[n * 2 + 1] = sane ? int32_t(fj) : ocean_unbinned_point;
    }
    for (uint32_t i = 0; i < ocean_cell_count; ++i)
    {
        target_cells[i].points = points;
        // All cells share one index list, so it must not be resized once cells point into it.
        target_cells[i].corners = indices.data();
    }

    // Each triangle by number into every bin its corners' bins span, in triangle order.
    for (uint32_t t = 0; t < ocean_triangle_count; ++t)
    {
        const uint16_t* corner = &indices[t * 3];
        int32_t lo_i = 0, hi_i = 0, lo_j = 0, hi_j = 0;
        bool sane = true;
        for (uint32_t k = 0; k < 3 && sane; ++k)
        {
            const int32_t i = point_bins[uint32_t(corner[k]) * 2];
            const int32_t j = point_bins[uint32_t(corner[k]) * 2 + 1];
            // Row and column are marked together, so testing the row is enough. One unbinned
            // corner drops the whole triangle.
            sane = i != ocean_unbinned_point;
            lo_i = k == 0 ? i : std::min(lo_i, i);
            hi_i = k == 0 ? i : std::max(hi_i, i);
            lo_j = k == 0 ? j : std::min(lo_j, j);
            hi_j = k == 0 ? j : std::max(hi_j, j);
        }
        if (!sane)
            continue;
        uint32_t binned = 0;
        for (int32_t i = lo_i; i <= hi_i && binned < ocean_cells_per_triangle; ++i)
        {
            for (int32_t j = lo_j; j <= hi_j && binned < ocean_cells_per_triangle; ++j, ++binned)
            {
                const int32_t wi = ocean_wrap_cell(i);
                const int32_t wj = ocean_wrap_cell(j);
                // A triangle across the patch edge is also placed 208 m away on the other side.
                ocean_wave_binned_triangle entry;
                entry.triangle = uint16_t(t);
                // Whole patches to move the triangle by so that it lies in the wrapped bin: i = -1
                // wraps to n - 1 and gives 1, i = n wraps to 0 and gives -1.
                entry.patches_x = int16_t((wi - i) / int32_t(ocean_cells_per_side));
                entry.patches_z = int16_t((wj - j) / int32_t(ocean_cells_per_side));
                target_cells[uint32_t(wi) * ocean_cells_per_side + uint32_t(wj)].append_binned(entry);
            }
        }
    }
}
