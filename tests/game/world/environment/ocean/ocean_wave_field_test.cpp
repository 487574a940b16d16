/*
 * Runs a real ocean tick by tick and checks the wave field its thread leaves in the shared
 * vertices. The rig starts the ocean, and each tick posts an update, carries out the queued
 * resource work and waits, so that the test can then read the vertices. The heights, slopes and
 * displacements are compared with a slow transform rebuilt here from the amplitudes stored in
 * those same vertices. Other tests follow the field over time, through its foam, its period and
 * its calming, and look at the uploaded geometry, the profiler row and the joining of the thread.
 */
#include "engine/platform/mm_profiler_table.h"
#include "engine/render/c_resource_manager_deferred.h"
#include "engine/render/c_resource_object.h"
#include "engine/render/mm_resource_geometry.h"
#include "engine/render/mm_resource_manager.h"
#include "game/world/environment/ocean/c_scene_ocean.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <complex>
#include <cstring>
#include <thread>
#include <vector>

// The wave field through the real thread and the real deferred manager, headless: every
// GPU request stays pending on the CPU side.

namespace
{

// A started ocean as the world starts it, seed 1; the ocean goes first, then the managers.
struct ocean_field_rig
{
    // Members are destroyed in reverse order of declaration, so moving the ocean above the
    // managers would destroy them while it still exists.
    mm_resource_manager resources;
    c_resource_manager_deferred deferred;
    c_scene_ocean ocean;
    uint32_t seed = 1;

    // The wind (0, 5) m/s and amplitude that init starts from, held as targets.
    void start_steady(float amplitude = 5e-5f)
    {
        // Targets come before init because init already takes an easing step: with none set, the
        // wind has dropped from 5 to 4.9 and the amplitude to 0 by the time it returns.
        ocean.set_wave_targets(0.0f, 5.0f / 60.0f, amplitude);
        ocean.init(nullptr, deferred, seed);
    }

    // One logic tick, then the field of the update it posted (the thread is idle after).
    void tick(uint32_t time)
    {
        // The update queues its resource work on the deferred manager and hands the field to the
        // thread. Without the wait at the end, a test would read vertices that the thread may
        // still be writing.
        ocean.update(deferred, time);
        deferred.execute_all(resources);
        ocean.wave_thread.wait_until_done();
    }

    const ocean_wave_vertex& vertex(uint32_t row, uint32_t column) const
    {
        // The row stride is ocean_grid_side, not ocean_grid: besides the 64 wave points, each row
        // has a closing vertex at column 64.
        return ocean.vertices[row * ocean_grid_side + column];
    }
};

// The five spectra of the field at `seconds`, from the vertices' amplitudes, in double.
std::vector<std::complex<double>> ocean_reference_spectrum(const ocean_field_rig& rig, uint32_t which, float seconds)
{
    std::vector<std::complex<double>> s(ocean_grid * ocean_grid);
    for (uint32_t r = 0; r < ocean_grid; ++r)
    {
        for (uint32_t c = 0; c < ocean_grid; ++c)
        {
            const float kx = ocean_wave_number(c, ocean_patch_size);
            const float kz = ocean_wave_number(r, ocean_patch_size);
            const float k = std::sqrt(kx * kx + kz * kz);
            // Rounds each frequency down to a multiple of 2π/200, so that each wave makes a whole
            // number of turns in 200 seconds. For k = 0.5, sqrt(4.9) = 2.2136 is 70.46 steps,
            // which becomes 70 steps, or 2.1991.
            const float omega = std::floor(std::sqrt(k * 9.8f) / 0.0314159282f) * 0.0314159282f;
            const double phase = double(omega * seconds);
            const ocean_wave_vertex& v = rig.vertex(r, c);
            // Two waves of the same frequency turn in opposite directions, one from each stored
            // amplitude.
            const std::complex<double> h = std::complex<double>(v.h0.re, v.h0.im) * std::polar(1.0, phase) +
                                           std::complex<double>(v.h0m.re, v.h0m.im) * std::polar(1.0, -phase);
            const std::complex<double> i(0.0, 1.0);
            // At k = 0 the direction is undefined. Dividing there would give NaN, which the sums
            // of the transform would spread to all the points.
            const double ux = k < 1e-6f ? 0.0 : double(kx) / double(k);
            const double uz = k < 1e-6f ? 0.0 : double(kz) / double(k);
            // The transform's exponent is -1: the slope of each term is -i k h.
            const std::complex<double> values[5] = {h, -i * double(kx) * h, -i * double(kz) * h, -i * ux * h,
                                                    -i * uz * h};
            s[r * ocean_grid + c] = values[which];
        }
    }
    return s;
}

// A plain 64 × 64 DFT with exponent sign -1, rows then columns.
std::vector<std::complex<double>> ocean_direct_dft(const std::vector<std::complex<double>>& in)
{
    const uint32_t n = ocean_grid;
    // The factors repeat after n steps, so 64 of them serve for all products of indices: 10 × 13 =
    // 130 uses entry 130 % 64 = 2. Doing rows and then columns takes 2 × 64³ products instead of
    // 64⁴.
    std::vector<std::complex<double>> twiddle(n);
    for (uint32_t k = 0; k < n; ++k)
        twiddle[k] = std::polar(1.0, -2.0 * M_PI * double(k) / double(n));
    std::vector<std::complex<double>> rows(n * n), out(n * n);
    for (uint32_t r = 0; r < n; ++r)
        for (uint32_t c = 0; c < n; ++c)
            for (uint32_t m = 0; m < n; ++m)
                rows[r * n + c] += in[r * n + m] * twiddle[(c * m) % n];
    for (uint32_t c = 0; c < n; ++c)
        for (uint32_t r = 0; r < n; ++r)
            for (uint32_t m = 0; m < n; ++m)
                out[r * n + c] += rows[m * n + c] * twiddle[(r * m) % n];
    return out;
}

// What the vertex holds of each spectrum's transform (the checkerboard sign removed).
double ocean_vertex_value(const ocean_wave_vertex& v, uint32_t which)
{
    // The normal points along (-slope x, 1, -slope z), so dividing by its y gives the slope back
    // whatever the normal's length. The displacements are measured from the rest position x0, z0.
    switch (which)
    {
    case 0:
        return v.y;
    case 1:
        return -double(v.normal.x) / double(v.normal.y);
    case 2:
        return -double(v.normal.z) / double(v.normal.y);
    case 3:
        return v.x - v.x0;
    default:
        return v.z - v.z0;
    }
}

} // namespace

TEST(ocean_wave_field, each_transform_matches_a_direct_dft_and_the_patch_closes_on_itself)
{
    // 240 ticks at 60 a second are 4 seconds, the time given to the reference spectrum below. The
    // two must agree, or the phases differ.
    ocean_field_rig rig;
    rig.start_steady();
    for (uint32_t t = 1; t <= 240; ++t)
        rig.tick(t);
    ASSERT_EQ(rig.ocean.ocean_time, 240u);

    const char* names[5] = {"height", "slope x", "slope z", "displacement x", "displacement z"};
    for (uint32_t which = 0; which < 5; ++which)
    {
        const std::vector<std::complex<double>> expected =
            ocean_direct_dft(ocean_reference_spectrum(rig, which, 240.0f / 60.0f));
        double largest = 0.0;
        for (const std::complex<double>& e : expected)
            largest = std::max(largest, std::fabs(e.real()));
        // The tolerance below is relative to this value, so a flat field would otherwise pass with
        // nothing compared.
        ASSERT_GT(largest, 1e-4) << names[which] << ": the field has waves";
        double worst = 0.0;
        for (uint32_t r = 0; r < ocean_grid; ++r)
        {
            for (uint32_t c = 0; c < ocean_grid; ++c)
            {
                // The spectrum has k = 0 at index 32 rather than 0. Shifting the input by half the
                // grid multiplies output (r, c) by (-1)^(r + c), so point (1, 2) changes sign and
                // (1, 1) does not.
                const double sigma = ((r + c) & 1u) != 0 ? -1.0 : 1.0;
                const double got = ocean_vertex_value(rig.vertex(r, c), which);
                worst = std::max(worst, std::fabs(got - sigma * expected[r * ocean_grid + c].real()));
            }
        }
        EXPECT_LE(worst, 1e-4 * largest) << names[which];
    }

    // The point k = 0 carries nothing.
    const ocean_wave_vertex& centre = rig.vertex(32, 32);
    EXPECT_EQ(centre.h0.re, 0.0f);
    EXPECT_EQ(centre.h0.im, 0.0f);
    EXPECT_EQ(centre.h0m.re, 0.0f);
    EXPECT_EQ(centre.h0m.im, 0.0f);

    // Index 64 is included, so the corners are compared too. Opposite edges must differ by exactly
    // one patch of 208 m along their own axis and by nothing else, or repeated patches would show
    // a seam.
    for (uint32_t i = 0; i < ocean_grid_side; ++i)
    {
        const ocean_wave_vertex* pairs[2][2] = {{&rig.vertex(i, 0), &rig.vertex(i, ocean_grid)},
                                                {&rig.vertex(0, i), &rig.vertex(ocean_grid, i)}};
        EXPECT_EQ(pairs[0][1]->x - pairs[0][0]->x, 208.0) << "row " << i;
        EXPECT_EQ(pairs[0][1]->z, pairs[0][0]->z) << "row " << i;
        EXPECT_EQ(pairs[0][1]->y, pairs[0][0]->y) << "row " << i;
        EXPECT_EQ(pairs[1][1]->z - pairs[1][0]->z, 208.0) << "column " << i;
        EXPECT_EQ(pairs[1][1]->x, pairs[1][0]->x) << "column " << i;
        EXPECT_EQ(pairs[1][1]->y, pairs[1][0]->y) << "column " << i;
        EXPECT_EQ(pairs[0][1]->foam, pairs[0][0]->foam);
        EXPECT_EQ(pairs[1][1]->foam, pairs[1][0]->foam);
    }
}

// The normals are what the sea is shaded by: leaning down the slope, the faces seen at a low
// angle turn away from the eye and mirror only the horizon. Each normal's slope is checked
// against the slope of the displaced vertices around it.
TEST(ocean_wave_field, the_normals_lean_the_way_the_displaced_surface_rises)
{
    ocean_field_rig rig;
    rig.start_steady();
    for (uint32_t t = 1; t <= 120; ++t)
        rig.tick(t);

    for (uint32_t axis = 0; axis < 2; ++axis)
    {
        // These sums give the correlation of the two slopes: 1 when they are proportional,
        // negative when the normals lean the wrong way. The loops keep to points 1 to 63, which
        // have a neighbour on both sides.
        double product = 0.0, from_heights = 0.0, from_normals = 0.0;
        for (uint32_t r = 1; r < ocean_grid; ++r)
        {
            for (uint32_t c = 1; c < ocean_grid; ++c)
            {
                const ocean_wave_vertex& a = axis == 0 ? rig.vertex(r, c - 1) : rig.vertex(r - 1, c);
                const ocean_wave_vertex& b = axis == 0 ? rig.vertex(r, c + 1) : rig.vertex(r + 1, c);
                const ocean_wave_vertex& v = rig.vertex(r, c);
                // The run is taken between the displaced neighbours, since the waves move points
                // sideways as well. It has to be positive, because a folded stretch would turn the
                // sign of the slope round.
                const double run = axis == 0 ? b.x - a.x : b.z - a.z;
                ASSERT_GT(run, 0.0) << "the surface folded at " << r << ", " << c;
                const double rise = (b.y - a.y) / run;
                const double slope = -double(axis == 0 ? v.normal.x : v.normal.z) / double(v.normal.y);
                product += rise * slope;
                from_heights += rise * rise;
                from_normals += slope * slope;
            }
        }
        ASSERT_GT(from_heights, 1e-8) << "the field has waves along axis " << axis;
        EXPECT_GT(product / std::sqrt(from_heights * from_normals), 0.8) << "axis " << axis;
    }
}

TEST(ocean_wave_field, the_field_repeats_every_200_seconds_and_moves_only_after_its_first_update)
{
    ocean_field_rig rig;
    rig.start_steady();

    // init ran its own first update; the one it posted is at the same time.
    for (uint32_t i = 0; i < ocean_cell_count; ++i)
    {
        const ocean_wave_cell& cell = rig.ocean.readable_cells[i];
        for (uint32_t t = 0; t < cell.count; ++t)
            for (const mm_triangle_vertex& v : cell.triangles[t].vertices)
                ASSERT_TRUE(v.extra[0] == 0.0f && v.extra[1] == 0.0f && v.extra[2] == 0.0f) << "cell " << i;
    }
    // The posted update may be working on the vertices until this returns. It is at the same time
    // as the first, so the surface has not moved and the velocity stays zero.
    rig.ocean.wave_thread.wait_until_done();
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
        ASSERT_EQ(rig.ocean.vertices[i].velocity.y, 0.0f) << i;

    rig.tick(1);
    float fastest = 0.0f;
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
        fastest = std::max(fastest, std::fabs(rig.ocean.vertices[i].velocity.y));
    EXPECT_GT(fastest, 0.0f) << "the second update moves";

    // The first field is kept at tick 300 and compared 12000 ticks later, which is 200 seconds at
    // 60 a second. The steady targets matter here: a change of wind or amplitude in between would
    // change the heights as well.
    rig.tick(300);
    std::vector<double> heights(ocean_vertex_count);
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
        heights[i] = rig.ocean.vertices[i].y;
    rig.tick(300 + 12000);
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
        ASSERT_NEAR(rig.ocean.vertices[i].y, heights[i], 1e-3) << i;
}

TEST(ocean_wave_field, foam_grows_where_the_surface_folds_and_decays_two_percent_elsewhere)
{
    ocean_field_rig rig;
    // Steep waves, so that the surface folds in places.
    rig.start_steady(0.05f);
    // The foam left by init and its posted update is the starting point for the first comparison.
    rig.ocean.wave_thread.wait_until_done();
    std::vector<float> before(ocean_vertex_count);
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
        before[i] = rig.ocean.vertices[i].foam;
    uint32_t grown = 0;
    uint32_t decayed = 0;
    for (uint32_t t = 1; t <= 120; ++t)
    {
        rig.tick(t);
        // The mask wraps neighbours round the patch: column 64 reads column 0, and column 0 - 1,
        // which wraps as an unsigned number, reads column 63.
        auto dx = [&rig](uint32_t r, uint32_t c) {
            const ocean_wave_vertex& v = rig.vertex(r & 63u, c & 63u);
            return float(v.x - v.x0);
        };
        auto dz = [&rig](uint32_t r, uint32_t c) {
            const ocean_wave_vertex& v = rig.vertex(r & 63u, c & 63u);
            return float(v.z - v.z0);
        };
        for (uint32_t r = 0; r < ocean_grid; ++r)
        {
            for (uint32_t c = 0; c < ocean_grid; ++c)
            {
                const float foam = rig.vertex(r, c).foam;
                ASSERT_TRUE(foam >= 0.0f && foam <= 1.0f) << foam;
                const float jxx = (dx(r, c + 1) - dx(r, c - 1)) * 0.5f;
                const float jzz = (dz(r + 1, c) - dz(r - 1, c)) * 0.5f;
                const float jxz = (dz(r, c + 1) - dz(r, c - 1)) * 0.5f;
                // The Jacobian of the sideways displacement, in differences per grid step: 1 where
                // the surface is undisturbed, smaller where it is squeezed, negative where it has
                // turned over. With jxx = -0.8 and the others 0, j = 0.2, so foam of 0.5 grows by
                // (0.3 - 0.2) × 0.2 to 0.52.
                const float j = (1.0f + jzz) * (1.0f + jxx) - jxz * jxz;
                const float old = before[r * ocean_grid_side + c];
                // Points within 1e-4 of the threshold are left out, since rounding could put them
                // on either side of it.
                if (j >= 0.3f + 1e-4f)
                {
                    ASSERT_FLOAT_EQ(foam, old * 0.98f) << r << ", " << c;
                    // Zero foam passes the decay check trivially, so it is not counted as decayed.
                    decayed += old > 0.0f ? 1u : 0u;
                }
                else if (j < 0.3f - 1e-4f)
                {
                    ASSERT_NEAR(foam, std::min(1.0f, old + (0.3f - j) * 0.2f), 1e-5f) << r << ", " << c;
                    ++grown;
                }
            }
        }
        // Foam builds on the value of the tick before, so the copy is renewed after each tick.
        for (uint32_t i = 0; i < ocean_vertex_count; ++i)
            before[i] = rig.ocean.vertices[i].foam;
    }
    EXPECT_GT(grown, 0u);
    EXPECT_GT(decayed, 0u);
}

TEST(ocean_wave_field, without_targets_the_sea_calms_and_a_zero_wind_gives_a_flat_sea)
{
    ocean_field_rig rig;
    rig.ocean.init(nullptr, rig.deferred, rig.seed);
    EXPECT_EQ(rig.ocean.amplitude, 0.0f);
    EXPECT_EQ(rig.ocean.wind_x, 0.0f);
    EXPECT_EQ(rig.ocean.wind_z, 4.9f);

    // A wind that eases onto zero exactly, with waves still asked for.
    rig.ocean.target_amplitude = 5e-5f;
    rig.tick(1);
    // Less than one easing step of 0.1, so the next update must stop at exactly 0 instead of
    // passing it.
    rig.ocean.wind_z = 0.0625f;
    rig.tick(2);
    ASSERT_EQ(rig.ocean.wind_z, 0.0f);
    // The wind reached zero during the tick before; this update begins with it. A division by that
    // wind would show below as a NaN or an infinity.
    rig.tick(3);
    for (uint32_t i = 0; i < ocean_vertex_count; ++i)
    {
        const ocean_wave_vertex& v = rig.ocean.vertices[i];
        ASSERT_EQ(v.y, 0.0) << i;
        ASSERT_TRUE(std::isfinite(v.x) && std::isfinite(v.z) && std::isfinite(v.normal.y)) << i;
    }
    EXPECT_EQ(rig.ocean.get_surface_height({10.0, 0.0, -20.0}), 0.0);
}

TEST(ocean_wave_field, each_level_uploads_its_grid_of_32_byte_vertices_and_indices)
{
    ocean_field_rig rig;
    rig.start_steady();
    // The uploads stay queued until this runs, and the pending counts and bytes read below are
    // filled by it.
    rig.deferred.execute_all(rig.resources);
    for (uint32_t level = 0; level < 6; ++level)
    {
        ASSERT_FALSE(rig.ocean.geometry[level].empty());
        const mm_resource_geometry* g =
            static_cast<c_resource_object_geometry*>(rig.ocean.geometry[level].object)->geometry;
        ASSERT_NE(g, nullptr);
        // Each level halves the quads per side: level 0 has 65 × 65 = 4225 vertices and 24576
        // indices, level 5 has 3 × 3 = 9 vertices and 24 indices.
        const uint32_t n = (64u >> level) + 1;
        const uint32_t quads = 64u >> level;
        EXPECT_EQ(g->pending_vertex_count, n * n) << level;
        EXPECT_EQ(g->pending_vertex_stride, 32u) << level;
        EXPECT_EQ(g->pending_vertices.size, n * n * 32) << level;
        EXPECT_EQ(g->pending_index_count, quads * quads * 6) << level;

        // The last vertex of each level is the far corner of the grid.
        float last[8];
        // The eight floats make up one 32-byte vertex, with x and z at 0 and 2 and the normal's y
        // at 6. The doubles of the field are narrowed to float on the way, hence the casts.
        std::memcpy(last, g->pending_vertices.data + (n * n - 1) * 32, sizeof(last));
        const ocean_wave_vertex& corner = rig.vertex(64, 64);
        EXPECT_EQ(last[0], float(corner.x)) << level;
        EXPECT_EQ(last[2], float(corner.z)) << level;
        EXPECT_EQ(last[6], corner.normal.y) << level;
    }
}

TEST(ocean_wave_field, each_update_is_a_tick_of_the_ocean_row_with_its_one_cell_timed)
{
    // The session's table: the ocean's row 2 has one cell besides its idle one.
    mm_profiler_table profiler;
    // Row 2 must exist before the ocean is given the table, so three rows are made.
    profiler.set_row_count(3);
    profiler.set_row(2, 1, mm_string("Ocean"));
    {
        // The rig lives in its own scope, so the ocean is gone before the table is read.
        // start_steady passes no profiler, which is why its steps are repeated here.
        ocean_field_rig rig;
        rig.ocean.set_wave_targets(0.0f, 5.0f / 60.0f, 5e-5f);
        rig.ocean.init(&profiler, rig.deferred, rig.seed);
        rig.tick(1);
        // The rate counts the updates of the last second.
        std::this_thread::sleep_for(std::chrono::milliseconds(1050));
        rig.tick(2);
    }
    std::lock_guard<std::mutex> guard(profiler.lock);
    const mm_profiler_row& row = *profiler.rows.at(2);
    // A previous start needs at least two updates, which the ticks on both sides of the sleep
    // provide.
    EXPECT_GT(row.previous_sample_start, 0u);
    EXPECT_GT(row.sample_start, row.previous_sample_start);
    EXPECT_GT(row.rate, 0u);
    const mm_profiler_cell& cell = *row.cells.at(0);
    EXPECT_GE(cell.start, row.sample_start);
    EXPECT_GE(cell.end, cell.start);
    // The idle cell runs from one update's end to the next one's start.
    EXPECT_GE(row.cells.at(1)->start, cell.end);
}

TEST(ocean_wave_field, destroying_at_any_point_of_its_life_joins_the_thread)
{
    for (uint32_t round = 0; round < 24; ++round)
    {
        ocean_field_rig rig;
        // Rounds 0, 8 and 16 destroy an ocean that was never initialised.
        if (round % 8 == 0)
            continue;
        // The rounds mix wind, amplitude and number of updates. Round 7 has wind 1/60, three times
        // the amplitude and two updates, and is destroyed without waiting. A failure shows as a
        // crash or a hang, as there is nothing to compare.
        rig.ocean.set_wave_targets(0.0f, float(round % 3) / 60.0f, 5e-5f * float(round % 4));
        rig.ocean.init(nullptr, rig.deferred, rig.seed);
        for (uint32_t t = 1; t <= round % 5; ++t)
            rig.ocean.update(rig.deferred, t);
        if (round % 2 == 0)
            rig.ocean.wave_thread.wait_until_done();
    }
}
